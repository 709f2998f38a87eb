#pragma once

#include <QPointer>
#include <QWidget>

// The window a dialog belongs to, and the field of that window that had the focus when the
// dialog came.
//
// A dialog belongs to its parent's window. One made without a parent belongs to the modal
// screen it is opened over, or else to the application's main widget. The dialog stands over
// that window (it is transient for it: the window's one entry in a task bar, and kept above it),
// and when the dialog closes the window takes the keys again, in the field that had them. The
// field is the window's own focus field, which it keeps while another window is active: a
// window manager may hand the activation back only some time after a dialog has closed.
//
// On Wayland the compositor alone places windows and moves the keyboard between them, and a
// phone shell may leave the keys nowhere once a dialog's window has gone. There a dialog is drawn
// inside the window it belongs to instead, over everything in it, as one phone screen over
// another: it lies exactly in the window's frame, and the keys never leave the window.
class DialogOwner
{
public:
    // Just before dialog is first shown (from its setVisible): on Wayland, makes it a screen
    // inside its window. Returns whether it is one.
    bool enterWindow(QWidget* dialog);
    // Whether dialog is shown as a screen inside its window.
    static bool inWindow(const QWidget* dialog);

    // Finds the window of dialog and notes its focus field; call just before dialog is shown.
    void take(QWidget* dialog);
    // As take, for a full-screen dialog: it also takes its window's place on the desktop.
    void takeScreen(QWidget* dialog);
    // Activates the window again and gives the focus back to the field that had it.
    void giveBack();

    QWidget* window() const { return owner; }
    QWidget* focusField() const { return field; }

private:
    static QWidget* windowOf(QWidget* dialog);
    static void keepKeys(QWidget* dialog, QWidget* now);
    static QWidget* firstField(QWidget* dialog);

    QPointer<QWidget> owner;
    QPointer<QWidget> field;
    QPointer<QWidget> ownField; // a dialog drawn inside its window: its own focus field
};
