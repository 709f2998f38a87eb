#pragma once

#include <QApplication>
#include <QPointer>

// The phone's application object.
//
// Besides the toolkit's application it shows the program in the user's language (UserLanguage),
// keeps the argument vector as the program received it, honours a quit request made before the
// event loop is entered (a start that has done all its work before exec), and knows the main
// widget.
//
// How it starts is the program's to say, before it makes the application object: a quiet start
// shows no window, so it needs no display at all and lets nothing of the toolkit's through,
// wherever it runs (cron, ssh); only the program's own lines reach standard error, through
// errorOutput(); the toolkit's options are taken out of the arguments all the same, so that the
// program reads the arguments it would read with a window. Any other start needs a display;
// without one, or without the platform plugin that its session asks for, it says so in one line
// on standard error and ends with status 1 (DisplayStart).
class ZApplication : public QApplication
{
    Q_OBJECT

public:
    struct StartOptions {
        // No window will be shown: the minimal platform, which needs no display (nor fonts), and
        // no output of the toolkit's; the program's own lines go to errorOutput().
        bool quiet = false;
        // The one line, ending in a line feed, that a start without a display prints: a source
        // text of the context "ZApplication" (QT_TRANSLATE_NOOP), printed in the user's language.
        const char* noDisplayLine = nullptr;
        // The same for a start whose session asks for a platform plugin that is not installed,
        // with %1 for the plugin's name.
        const char* missingPluginLine = nullptr;
        // The name of the program's desktop entry (without ".desktop"): its windows carry it as
        // their class and application id, so that a task bar finds their entry and icon.
        const char* desktopId = nullptr;
    };
    // For the application object made next.
    static void setStartOptions(const StartOptions& options);

    ZApplication(int& argc, char** argv, int type = 1);
    ~ZApplication() override;

    static ZApplication* instance();

    // Runs the event loop; returns at once with 0 when quit was requested before, or with the
    // code of an exit requested before.
    int exec();
    // Ends the event loop with returnCode, also when it has not been entered yet.
    static void exit(int returnCode);

    // Where the program's own lines for the user go: standard error as the program was started
    // with, also in a quiet start, which keeps the toolkit's output away from it.
    static int errorOutput();

    void showMainWidget(QWidget* widget);
    QWidget* mainWidget() const;

    int argc() const { return argCount; }
    char** argv() const { return argVector; }

    // The program's folder (Paths::programFolder) of element 0 of the argument vector, with its
    // trailing "/", computed anew on every call.
    QString programDir() const;

public slots:
    static void quit();

private:
    static int& prepareStart(int& argc, char** argv);

    int& argCount;
    char** argVector;
    QPointer<QWidget> mainWindow;
    bool inExec = false;
    bool quitPending = false;
    int pendingCode = 0;
};
