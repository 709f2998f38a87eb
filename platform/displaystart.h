#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The toolkit's start on a display, told in the program's own words.
//
// While the application object connects to the display, everything the toolkit prints, and what
// the libraries beneath it write straight to standard error (libwayland's complaint about a
// missing XDG_RUNTIME_DIR), is held back. A start that succeeds prints all of it then; a start
// that fails prints one line of the program's own instead, whatever platform plugins are
// installed, and ends with status 1. The line names the cause: a platform plugin that the session
// asks for and that is not installed, else the missing display.
class DisplayStart
{
public:
    struct Lines {
        // No display could be reached: a source text of the context "ZApplication"
        // (QT_TRANSLATE_NOOP), ending in a line feed.
        const char* noDisplay = nullptr;
        // A platform plugin the session asks for is not installed: the same, with %1 for the
        // plugins' names.
        const char* missingPlugin = nullptr;
    };

    // Holds the start's output back; call just before the application object is made. The
    // arguments are the program's (a "-platform NAME" among them asks for that platform).
    static void begin(const Lines& lines, int argc, char** arguments);
    // The start succeeded: prints what was held back.
    static void end();

    // The platform plugins that the session asks for: those of QT_QPA_PLATFORM and of a
    // -platform argument, "wayland" in a Wayland session, "xcb" with an X display.
    static QByteArrayList askedPlatforms(int argc, char** arguments);
    // The plugin that a message of the toolkit's plugin loader finds missing, or nothing.
    static QByteArray missingPlatform(const QString& message);
    // The line for a start that failed, in the user's language: the plugins both asked for and
    // missing, else the missing display.
    static QString failureLine(const Lines& lines, const QByteArrayList& asked,
                               const QByteArrayList& missing);
};
