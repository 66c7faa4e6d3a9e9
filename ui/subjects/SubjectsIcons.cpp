/*
 * Builds the subjects panel's icons in code rather than from image files. Each function hands
 * drawnPixmap a size in pixels and a lambda that paints on a QPainter, then wraps the result in a
 * QIcon. All coordinates are in that size's pixel space. Only the clock and screen icons turn on
 * antialiasing; the others paint with the painter's default hints.
 */
#include "SubjectsIcons.h"

#include "DrawnPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace korvel {

QIcon exportIcon()
{
    return QIcon(drawnPixmap(20, [](QPainter& p) {
        // The page outline has its top-right corner cut from (13,1) to (17,5), and the polyline
        // after the fill draws the fold across that corner.
        QPainterPath page;
        page.moveTo(3, 1);
        page.lineTo(13, 1);
        page.lineTo(17, 5);
        page.lineTo(17, 19);
        page.lineTo(3, 19);
        page.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawPolyline(QPolygonF{QPointF(13, 1), QPointF(13, 5), QPointF(17, 5)});
        // A green sheet of cells.
        p.setPen(QPen(QColor(0, 128, 0), 1));
        p.setBrush(QColor(200, 240, 200));
        // A 9-pixel square split by lines at 8.5 and 11.5 across and 10.5 and 13.5 down, which
        // gives a three-by-three grid of 3-pixel cells.
        p.drawRect(QRectF(5.5, 7.5, 9, 9));
        for (const qreal x : {8.5, 11.5}) {
            p.drawLine(QPointF(x, 7.5), QPointF(x, 16.5));
        }
        for (const qreal y : {10.5, 13.5}) {
            p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
        }
    }));
}

QIcon clearTableIcon()
{
    return QIcon(drawnPixmap(20, [](QPainter& p) {
        p.setPen(QPen(QColor(40, 40, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 15, 13));
        // The header strip fills the inside of the outline from y 4 to 7, so it ends just above
        // the first row line at 7.5.
        p.fillRect(QRectF(3, 4, 14, 3), QColor(100, 130, 200));
        for (const qreal y : {7.5, 10.5, 13.5}) {
            p.drawLine(QPointF(2.5, y), QPointF(17.5, y));
        }
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 16.5));
        p.setPen(QPen(QColor(220, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        // The red cross runs from corner to corner over the table, from (3,3) to (17,17) and from
        // (17,3) to (3,17), with round caps on its thick pen.
        p.drawLine(QPointF(3, 3), QPointF(17, 17));
        p.drawLine(QPointF(17, 3), QPointF(3, 17));
    }));
}

QIcon historyIcon()
{
    return QIcon(drawnPixmap(20, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 120), 1.5));
        p.setBrush(Qt::white);
        // The face has radius 8 around the centre of the 20-pixel icon. Both hands start at the
        // centre: one points straight up 5 pixels and the other towards the lower right.
        p.drawEllipse(QPointF(10, 10), 8, 8);
        p.setPen(QPen(QColor(40, 40, 120), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(10, 5));
        p.drawLine(QPointF(10, 10), QPointF(13.5, 12));
    }));
}

QIcon bigViewIcon()
{
    return QIcon(drawnPixmap(20, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 120), 1.5));
        p.setBrush(QColor(40, 40, 120));
        p.drawRect(QRectF(2, 3, 16, 11));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // The white 12 by 7 inset inside the filled 16 by 11 rectangle leaves a 2-pixel bezel on
        // every side: (16 - 12) / 2 and (11 - 7) / 2.
        p.drawRect(QRectF(4, 5, 12, 7));
        p.setPen(QPen(QColor(40, 40, 120), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 14), QPointF(10, 17));
        p.drawLine(QPointF(6, 17.5), QPointF(14, 17.5));
    }));
}

QIcon rowButtonIcon()
{
    return QIcon(drawnPixmap(13, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        // Seven points make the arrow: a shaft from x 1 to 6 between y 4.5 and 8.5, and a head
        // from x 6 to the tip at (12, 6.5), the vertical middle of the 13-pixel icon.
        p.drawPolygon(QPolygonF{QPointF(1, 4.5), QPointF(6, 4.5), QPointF(6, 1), QPointF(12, 6.5), QPointF(6, 12),
                                QPointF(6, 8.5), QPointF(1, 8.5)});
    }));
}

QIcon reactivateIcon()
{
    return QIcon(drawnPixmap(16, [](QPainter& p) {
        const QColor orange(240, 130, 0);
        p.setPen(QPen(orange, 2.5, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt gives arc angles in sixteenths of a degree. The arc starts at the top (90°) and
        // sweeps 270° counterclockwise, so it ends at the right and leaves the top-right quarter
        // open; the triangle at the top end is the arrowhead.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawPolygon(QPolygonF{QPointF(8, -0.5), QPointF(12.5, 3), QPointF(8, 6.5)});
    }));
}

}  // namespace korvel
