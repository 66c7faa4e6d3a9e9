/*
 * Draws the start panel's pictures: drawStartPicture picks the drawing for a picture kind, with
 * Cone and any unlisted value falling to the cone, and finishAsPhotograph ages an image in place
 * with grain and a vignette.
 */
#include "StartPictures.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace korvel {

QImage drawStartPicture(StartPicture picture)
{
    switch (picture) {
    case StartPicture::Football:
        return drawPitchPicture();
    case StartPicture::Futsal:
        return drawFutsalPicture();
    case StartPicture::Cone:
        break;
    }
    return drawConePicture();
}

void finishAsPhotograph(QImage& image, int grainStrength, double vignette)
{
    // A fixed seed: the same picture every time.
    QRandomGenerator grain(2015);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded's upper end is exclusive, so noise spans -grainStrength to grainStrength;
            // one value shifts all three channels, so the grain changes brightness, not hue.
            const int noise = grain.bounded(-grainStrength, grainStrength + 1);
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + noise, 0, 255), std::clamp(qGreen(p) + noise, 0, 255),
                           std::clamp(qBlue(p) + noise, 0, 255));
        }
    }
    QPainter painter(&image);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    // The radius is half the diagonal, so corners sit at 1.0: for 376×268 it is about 231, and
    // vignette 0.4 gives a corner alpha of 102.
    QRadialGradient shade(centre, std::hypot(centre.x(), centre.y()));
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, static_cast<int>(255 * vignette)));
    painter.fillRect(image.rect(), shade);
}

}  // namespace korvel
