#include "pictures.h"

#include "canvas.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

using namespace Palette;

namespace {

QPen outlinePen(const QColor& colour, qreal width = outline)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QImage Pictures::brislo(int size)
{
    Canvas canvas(size, 64);
    QPainter& p = canvas.painter();
    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.cubicTo(25, 9, 16, 11, 8, 11);
    shield.lineTo(8, 29);
    shield.cubicTo(8, 45, 18, 54, 32, 60);
    shield.cubicTo(46, 54, 56, 45, 56, 29);
    shield.lineTo(56, 11);
    shield.cubicTo(48, 11, 39, 9, 32, 4);
    shield.closeSubpath();
    QLinearGradient shade(8, 4, 56, 60);
    shade.setColorAt(0, blue.lighter(130));
    shade.setColorAt(1, blueDark);
    p.setPen(outlinePen(ink, 2.5));
    p.setBrush(shade);
    p.drawPath(shield);

    // The left half a shade lighter, as if lit from the left.
    QPainterPath lit;
    lit.moveTo(32, 8);
    lit.cubicTo(26, 12, 18, 14, 11.5, 14);
    lit.lineTo(11.5, 29);
    lit.cubicTo(11.5, 43, 20, 51, 32, 56);
    lit.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(lit);

    p.setPen(QPen(white, 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(20, 32), QPointF(28.5, 40.5), QPointF(44, 23)});
    return canvas.image();
}

void Pictures::drawFolder(QPainter& p, const QRectF& body, qreal tabWidth, qreal tabHeight)
{
    QPainterPath back;
    back.moveTo(body.left(), body.top() + tabHeight);
    back.lineTo(body.left(), body.top());
    back.lineTo(body.left() + tabWidth, body.top());
    back.lineTo(body.left() + tabWidth + tabHeight, body.top() + tabHeight);
    back.lineTo(body.right(), body.top() + tabHeight);
    back.lineTo(body.right(), body.bottom());
    back.lineTo(body.left(), body.bottom());
    back.closeSubpath();
    p.setPen(outlinePen(yellowDark));
    p.setBrush(yellow.darker(112));
    p.drawPath(back);

    const qreal frontTop = body.top() + 2 * tabHeight + 1;
    QLinearGradient shade(0, frontTop, 0, body.bottom());
    shade.setColorAt(0, yellowLight);
    shade.setColorAt(1, yellow);
    p.setBrush(shade);
    p.drawRect(QRectF(QPointF(body.left(), frontTop), body.bottomRight()));
}

// A folder of the phone that Brislo has looked through: a green badge with a check mark on its
// front, and a glint above it, as a clean thing shines.
QImage Pictures::folder()
{
    Canvas canvas(32);
    QPainter& p = canvas.painter();
    drawFolder(p, QRectF(1.5, 7.5, 25, 19), 9, 2);

    QLinearGradient shade(0, 16, 0, 31);
    shade.setColorAt(0, green.lighter(125));
    shade.setColorAt(1, green);
    p.setPen(outlinePen(greenDark));
    p.setBrush(shade);
    p.drawEllipse(QPointF(23.5, 23.5), 7, 7);
    p.setPen(QPen(white, symbol, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(20, 23.5), QPointF(22.5, 26), QPointF(27, 21)});

    // The glint: a four-pointed star.
    QPainterPath star;
    const QPointF c(27, 6);
    star.moveTo(c.x(), c.y() - 4.5);
    star.quadTo(c, QPointF(c.x() + 4.5, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() + 4.5));
    star.quadTo(c, QPointF(c.x() - 4.5, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() - 4.5));
    p.setPen(outlinePen(yellowDark, 0.75));
    p.setBrush(yellowLight);
    p.drawPath(star);
    return canvas.image();
}

QImage Pictures::smallFolder()
{
    Canvas canvas(16);
    drawFolder(canvas.painter(), QRectF(1.5, 2.5, 13, 11), 5, 1);
    return canvas.image();
}

QImage Pictures::smallFile()
{
    Canvas canvas(16);
    QPainter& p = canvas.painter();
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(outlinePen(ink));
    p.setBrush(paper);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(9.5, 1.5);
    corner.lineTo(9.5, 4.5);
    corner.lineTo(12.5, 4.5);
    p.setBrush(paperShade);
    p.drawPath(corner);
    p.setPen(outlinePen(blueLight));
    for (qreal y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    return canvas.image();
}

QImage Pictures::questionMark()
{
    Canvas canvas(32);
    QPainter& p = canvas.painter();
    QLinearGradient shade(0, 2, 0, 30);
    shade.setColorAt(0, blue.lighter(125));
    shade.setColorAt(1, blue);
    p.setPen(outlinePen(blueDark));
    p.setBrush(shade);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);

    // The hook: most of a circle, from the left over the top, then down to the middle.
    const QRectF hook(11, 7, 10, 10);
    QPainterPath mark;
    mark.arcMoveTo(hook, 165);
    mark.arcTo(hook, 165, -225);
    mark.quadTo(QPointF(16, 17.5), QPointF(16, 20));
    p.setPen(QPen(white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(QPointF(16, 24.5), 2.1, 2.1);
    return canvas.image();
}
