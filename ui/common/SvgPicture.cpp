/*
 * Renders an SVG resource onto a transparent pixmap of the logical size times the picture ratio.
 * The pixmap carries that ratio, so the renderer works in logical coordinates; svgIcon wraps the
 * same pixmap in an icon.
 */
#include "SvgPicture.h"

#include "PixelRatio.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korvel {

QPixmap svgPixmap(const QString& resource, QSize size)
{
    const qreal ratio = pictureRatio();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

QIcon svgIcon(const QString& resource, QSize size)
{
    return QIcon(svgPixmap(resource, size));
}

}  // namespace korvel
