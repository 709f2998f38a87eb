#pragma once

#include <QByteArray>
#include <QString>

// A path as the program shows it, on standard error, in brislo-preview and in the window: one
// line of characters that are all seen as what they are, so that no name can pass for another
// and no byte of a name reaches a terminal as a control.
//
// The bytes stay as they are but for a backslash, written "\\", and what would change how the
// text is drawn or cannot be seen, written as an escape:
//
//   a line feed and a tab               \n  \t
//   another C0 control, DEL             \x01 ... \x1f, \x7f
//   a byte that is not part of UTF-8    \xff
//   a C1 control (U+0080..U+009F)       \u0085, \u009b
//   a format character (direction       \u202e, \u200b, \ufeff, \U000e0041
//   controls, zero-width characters,
//   the byte-order mark, tags)
//   a line or paragraph separator       \u2028, \u2029
//
// So "holiday<U+202E>gpj.scr" shows as "holiday\u202egpj.scr", never as "holidayrcs.jpg", and a
// C1 control (U+009B) shows as "\u009b" while the lone byte 0x9B shows as "\x9b". What is shown
// is valid UTF-8 and tells the name's bytes back unambiguously.
class ShownPath
{
public:
    static QByteArray of(const QByteArray& path);
    // The same for a name decoded as NameBytes decodes it.
    static QString of(const QString& path);
};
