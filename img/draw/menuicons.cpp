/*
 * Draws each menu icon from simple shapes on a canvas of its own and returns the finished image.
 * No grid is given, so the coordinates are pixels of the picture. Shapes are painted from back to
 * front, and pen and brush stay set until replaced, so the order of the calls matters for both
 * covering and outlines.
 */
#include "menuicons.h"

#include "canvas.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace Palette;

namespace {

const QPointF centre(10, 10);

QPen outlinePen(const QColor& colour)
{
    // Square caps and mitred joins keep the corners of the shapes sharp.
    return QPen(colour, outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

void MenuIcons::badge(QPainter& painter, const QColor& fill, const QColor& edge)
{
    // The shade runs from top to bottom, just beyond the disc, which reaches from 1.5 to 18.5
    // without its outline.
    QLinearGradient shade(0, 1, 0, 19);
    shade.setColorAt(0, fill.lighter(125));
    shade.setColorAt(1, fill);
    painter.setPen(outlinePen(edge));
    painter.setBrush(shade);
    painter.drawEllipse(centre, 8.5, 8.5);
}

void MenuIcons::sparkle(QPainter& painter, QPointF at, qreal radius, const QColor& colour)
{
    // The control points lie close to the centre and pull the four sides inwards between the tips.
    // With radius 3.5 at (4.5, 4.5) the top tip is at (4.5, 1) and the first control point at
    // (5.375, 3.625).
    const qreal waist = radius / 4;
    QPainterPath star;
    star.moveTo(at.x(), at.y() - radius);
    star.quadTo(at.x() + waist, at.y() - waist, at.x() + radius, at.y());
    star.quadTo(at.x() + waist, at.y() + waist, at.x(), at.y() + radius);
    star.quadTo(at.x() - waist, at.y() + waist, at.x() - radius, at.y());
    star.quadTo(at.x() - waist, at.y() - waist, at.x(), at.y() - radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(star);
}

QImage MenuIcons::about()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    badge(p, blue, blueDark);
    // The badge leaves its outline pen set, which would also draw an edge around the white symbol.
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(10, 5.6), 1.35, 1.35);
    p.drawRoundedRect(QRectF(9, 8.4, symbol, 7.1), 0.4, 0.4);
    return canvas.image();
}

QImage MenuIcons::clean()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    sparkle(p, QPointF(4.5, 4.5), 3.5, blue);
    sparkle(p, QPointF(15.5, 15), 2.2, blue);

    // Drawn upright about the head of the broom, then turned so that it sweeps to the left.
    p.translate(10.5, 9.5);
    // The turn goes about the point just moved to, so the upper end of the handle, (0, -10), lands
    // near (17.6, 2.4). The sparkles come first because they use the picture's unturned
    // coordinates.
    p.rotate(45);
    p.setPen(QPen(yellowDark, symbol, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -10), QPointF(0, -2));
    QPainterPath bristles;
    bristles.moveTo(-2, -0.5);
    bristles.lineTo(2, -0.5);
    bristles.lineTo(4.5, 7);
    bristles.quadTo(0, 8, -4.5, 7);
    bristles.closeSubpath();
    p.setPen(outlinePen(yellowDark));
    p.setBrush(yellow);
    p.drawPath(bristles);
    p.drawLine(QPointF(-0.8, 1.5), QPointF(-1.8, 6.5));
    p.drawLine(QPointF(0.8, 1.5), QPointF(1.8, 6.5));
    // Drawn last, the band covers the joint between the handle and the bristles.
    p.setPen(outlinePen(ink));
    p.setBrush(blue);
    p.drawRect(QRectF(-2.5, -2.5, 5, 2));
    return canvas.image();
}

QImage MenuIcons::database()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    // The depth is half the height of each ellipse, so the lower one reaches from 12.5 to 17.5.
    const qreal left = 3.5, width = 13, top = 6, bottom = 15, depth = 2.5;
    QPainterPath body;
    body.addRect(QRectF(left, top, width, bottom - top));
    body.addEllipse(QRectF(left, bottom - depth, width, 2 * depth));
    // Merging gives one outline. Left apart, the shapes would show their seams, and their overlap
    // would stay unfilled under the path's default odd-even rule.
    body = body.simplified();
    QLinearGradient shade(left, 0, left + width, 0);
    shade.setColorAt(0, blueLight);
    shade.setColorAt(0.35, blueLight.lighter(112));
    shade.setColorAt(1, blue);
    p.setPen(outlinePen(ink));
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(QPen(ink, outline, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree; half a turn from 180 degrees follows the lower,
    // front side of the ellipse. The flat caps keep the lines from sticking out past the sides.
    for (qreal y : {top + 3, top + 6})
        p.drawArc(QRectF(left, y - depth, width, 2 * depth), 180 * 16, 180 * 16);
    p.setPen(outlinePen(ink));
    p.setBrush(blueLight.lighter(118));
    // The lid comes last to cover the straight upper edge of the body.
    p.drawEllipse(QRectF(left, top - depth, width, 2 * depth));
    return canvas.image();
}

QImage MenuIcons::saveList()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    QPainterPath disk;
    disk.moveTo(3.5, 3.5);
    disk.lineTo(14.5, 3.5);
    // This step cuts off the upper right corner of the disk.
    disk.lineTo(16.5, 5.5);
    disk.lineTo(16.5, 16.5);
    disk.lineTo(3.5, 16.5);
    disk.closeSubpath();
    p.setPen(outlinePen(ink));
    p.setBrush(blue);
    p.drawPath(disk);
    p.setBrush(paperShade);
    p.drawRect(QRectF(6.5, 3.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(10, 4.5, 2, 2));
    p.setPen(outlinePen(ink));
    p.setBrush(paper);
    p.drawRect(QRectF(5.5, 10.5, 9, 6));
    p.setPen(outlinePen(blueLight));
    p.drawLine(QPointF(7.5, 12.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(7.5, 14.5), QPointF(12.5, 14.5));
    return canvas.image();
}

QImage MenuIcons::exit()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    p.setPen(outlinePen(ink));
    p.setBrush(blueDark);
    p.drawRect(QRectF(3.5, 2.5, 9, 15));
    // The door stands open towards the viewer on its left hinge.
    QPainterPath door;
    door.moveTo(3.5, 2.5);
    door.lineTo(8.5, 4.5);
    // The free edge ends one unit lower than the hinge side, which brings it nearer to the viewer.
    door.lineTo(8.5, 18.5);
    door.lineTo(3.5, 17.5);
    door.closeSubpath();
    p.setBrush(blueLight);
    p.drawPath(door);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(7.2, 11), 0.8, 0.8);

    QPainterPath arrow;
    // The arrow starts inside the doorway and ends at 18, beyond the frame's right side at 12.5;
    // painted last, it covers that side.
    arrow.moveTo(9.5, 8.5);
    arrow.lineTo(13.5, 8.5);
    arrow.lineTo(13.5, 5.5);
    arrow.lineTo(18, 10);
    arrow.lineTo(13.5, 14.5);
    arrow.lineTo(13.5, 11.5);
    arrow.lineTo(9.5, 11.5);
    arrow.closeSubpath();
    p.setPen(outlinePen(greenDark));
    p.setBrush(green);
    p.drawPath(arrow);
    return canvas.image();
}

QImage MenuIcons::add()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    badge(p, green, greenDark);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    // The two bars overlap in the middle; without a pen no line shows where they cross.
    p.drawRect(QRectF(5, 9, 10, symbol));
    p.drawRect(QRectF(9, 5, symbol, 10));
    return canvas.image();
}

QImage MenuIcons::remove()
{
    Canvas canvas(Size);
    QPainter& p = canvas.painter();
    badge(p, red, redDark);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    // The same bar as the level one in add(), so that the two icons match.
    p.drawRect(QRectF(5, 9, 10, symbol));
    return canvas.image();
}
