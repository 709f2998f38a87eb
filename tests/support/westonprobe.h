#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Looks at the scene of the compositor of WAYLAND_DISPLAY as weston has it (weston started with
// --debug): where its output lies and where each window and popup of a program lies, in the
// output's pixels; and takes screenshots of the output.
class WestonProbe
{
public:
    struct View {
        QString role;  // "xdg_toplevel", "xdg_popup"
        QString title; // a window's title
        qint64 pid = 0;
        QRect rect;
    };

    // The scene now; empty when it cannot be read.
    QList<View> views() const;
    // The views of the program pid, of a role, top first.
    QList<View> viewsOf(qint64 pid, const QString& role) const;
    QRect output() const;
    // The output as it shows now, written to path as PNG.
    bool screenshot(const QString& path) const;

    // Whether the tools are there (Debian package weston).
    static QString whyNot();

private:
    QByteArray scene() const;
};
