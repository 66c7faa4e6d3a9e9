#include "DrawnPixmap.h"

#include "PixelRatio.h"

#include <QPainter>

namespace korvel {

QPixmap drawnPixmap(int size, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = pictureRatio();
    QPixmap pixmap(QSize(size, size) * ratio);
    // The painter takes the ratio from the pixmap: the drawing keeps its logical coordinates.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

}  // namespace korvel
