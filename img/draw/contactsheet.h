#pragma once

#include <QColor>
#include <QImage>
#include <QList>

// All pictures side by side, each enlarged with hard pixel edges on a light and on a white
// ground, and at its real size beneath, to look them over. Small pictures are enlarged more
// (up to 8 times), large ones less (at least twice).
class ContactSheet
{
public:
    void add(const QImage& picture);
    QImage render() const;

private:
    static constexpr int Gap = 8;
    static constexpr int RowWidth = 1000;

    static int zoom(const QImage& picture);
    static QSize cellSize(const QImage& picture);
    static void drawCell(QPainter& painter, QPoint at, const QImage& picture);

    QList<QImage> pictures;
};
