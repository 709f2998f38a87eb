#pragma once

#include <QColor>

// The colours and strokes all of Brislo's pictures share.
namespace Palette {

inline const QColor ink{0x24, 0x45, 0x6b};  // outlines
inline const QColor blue{0x3b, 0x7b, 0xc8}; // the program's colour
inline const QColor blueLight{0x8f, 0xbb, 0xec};
inline const QColor blueDark{0x25, 0x55, 0x92};
inline const QColor green{0x3f, 0xa3, 0x52};
inline const QColor greenDark{0x27, 0x6e, 0x36};
inline const QColor red{0xd6, 0x4b, 0x3c};
inline const QColor redDark{0x93, 0x2c, 0x22};
inline const QColor yellow{0xf4, 0xc4, 0x54};
inline const QColor yellowLight{0xfa, 0xdd, 0x8a};
inline const QColor yellowDark{0xa9, 0x78, 0x1a};
inline const QColor paper{0xff, 0xff, 0xff};
inline const QColor paperShade{0xdd, 0xe5, 0xee};
inline const QColor white{0xff, 0xff, 0xff};

// In pixels of the small pictures: outlines and the strokes of symbols drawn on a badge.
inline constexpr qreal outline = 1.0;
inline constexpr qreal symbol = 2.0;

} // namespace Palette
