#pragma once

#include <QImage>

// GIF knows only opaque and transparent pixels: a half-covered edge pixel is blended with a
// light ground and made opaque, a less covered one becomes transparent, so that the outline
// stays smooth on the light screens these pictures are shown on.
class GifGround
{
public:
    static constexpr int Cut = 96; // the least alpha of a pixel that is kept

    static QImage flatten(const QImage& image, int cut = Cut);
};
