/*
 * Collects pictures and paints them onto one sheet in two passes: the first places the cells and
 * finds the sheet's size, the second draws them. Measuring and drawing both derive from the same
 * zoom, so a change to a cell's layout has to be made in both.
 */
#include "contactsheet.h"

#include <QPainter>

namespace {

const QColor sheetGround(0x80, 0x80, 0x80);
const QColor menuGround(0xee, 0xee, 0xee);
const QColor listGround(0xff, 0xff, 0xff);

} // namespace

void ContactSheet::add(const QImage& picture)
{
    pictures.append(picture);
}

int ContactSheet::zoom(const QImage& picture)
{
    // A width of 16 gives 10, held down to 8; 48 gives 3; 128 gives 1, raised to 2. The inner qMax
    // avoids dividing by zero for a null picture.
    return qBound(2, 160 / qMax(1, picture.width()), 8);
}

QSize ContactSheet::cellSize(const QImage& picture)
{
    const QSize big = picture.size() * zoom(picture);
    return QSize(2 * big.width() + Gap, big.height() + Gap + picture.height());
}

void ContactSheet::drawCell(QPainter& painter, QPoint at, const QImage& picture)
{
    const QSize big = picture.size() * zoom(picture);
    const QImage enlarged = picture.scaled(big, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.fillRect(QRect(at, big), menuGround);
    painter.drawImage(at, enlarged);
    const QPoint right = at + QPoint(big.width() + Gap, 0);
    painter.fillRect(QRect(right, big), listGround);
    painter.drawImage(right, enlarged);
    const QPoint below = at + QPoint(0, big.height() + Gap);
    painter.fillRect(QRect(below, picture.size() + QSize(2 * Gap, 0)), menuGround);
    painter.drawImage(below + QPoint(Gap / 2, 0), picture);
}

QImage ContactSheet::render() const
{
    // Lay the cells out in rows no wider than RowWidth.
    QList<QPoint> places;
    QPoint at(Gap, Gap);
    int rowHeight = 0;
    int width = 0;
    for (const QImage& picture : pictures) {
        const QSize cell = cellSize(picture);
        // The first test lets a cell that is wider than a row stand alone instead of leaving an
        // empty row before it.
        if (at.x() > Gap && at.x() + cell.width() > RowWidth) {
            at = QPoint(Gap, at.y() + rowHeight + 2 * Gap);
            rowHeight = 0;
        }
        places.append(at);
        rowHeight = qMax(rowHeight, cell.height());
        // The widest row decides, with a margin at its right.
        width = qMax(width, at.x() + cell.width() + Gap);
        at.rx() += cell.width() + 2 * Gap;
    }
    QImage sheet(width, at.y() + rowHeight + Gap, QImage::Format_ARGB32);
    sheet.fill(sheetGround);
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        drawCell(painter, places[i], pictures[i]);
    painter.end();
    return sheet;
}
