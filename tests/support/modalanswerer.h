#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

// Answers the modal dialogs a command opens, as a person would: it waits until a dialog is the
// active modal widget, notes what it shows, then checks a choice, types a text or presses a key
// on it, and finally presses its real soft key.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        enum Kind { Choose, Type, Accept, Cancel, Key } kind;
        int choice = -1;         // Choose: the row to click before accepting
        QString text;            // Type: the text to type before accepting
        int key = 0;             // Key: the key to press on the dialog
        bool byKeyboard = false; // Choose, Type, Accept: keys instead of mouse clicks
    };
    struct Seen {
        QString className;
        QString title;
        QString prompt; // a message: its text
        QStringList items;
        int checkedAtOpen = -1;
        QPixmap picture;                   // a message: its picture
        QPointer<QWindow> transientParent; // the window the dialog stands over
    };

    static Answer choose(int row, bool byKeyboard = false)
    {
        return {Answer::Choose, row, {}, 0, byKeyboard};
    }
    static Answer type(const QString& text, bool byKeyboard = false)
    {
        return {Answer::Type, -1, text, 0, byKeyboard};
    }
    static Answer accept(bool byKeyboard = false)
    {
        return {Answer::Accept, -1, {}, 0, byKeyboard};
    }
    static Answer cancel() { return {Answer::Cancel, -1, {}, 0, false}; }
    static Answer key(int key) { return {Answer::Key, -1, {}, key, false}; }

    ModalAnswerer();
    ~ModalAnswerer() override;

    // Queues answers for the dialogs to come, in order.
    void expect(const Answer& answer);
    void expect(const Answer& answer, int times);
    // Answers every further dialog with this answer once the queue is empty.
    void answerAllWith(const Answer& answer);
    // Runs before each answer, with what the dialog shows: what happens while the user thinks.
    void beforeAnswering(std::function<void(const Seen&)> hook) { whileThinking = std::move(hook); }

    const QList<Seen>& seen() const { return shown; }
    // How many dialogs were answered; with keepRecords off only this count grows (long runs).
    int answered() const { return answeredCount; }
    void setKeepRecords(bool keep) { keepRecords = keep; }
    int pending() const { return int(queue.size()); }

private:
    void poll();
    void answer(QWidget* dialog, const Answer& how);

    QTimer timer;
    QQueue<Answer> queue;
    std::optional<Answer> fallback;
    QList<Seen> shown;
    int answeredCount = 0;
    bool keepRecords = true;
    QPointer<QWidget> last;
    std::function<void(const Seen&)> whileThinking;
};
