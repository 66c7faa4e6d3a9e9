#include "CaptionContrast.h"

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

constexpr double kReadableContrast = 3.0;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor disabledCaptionColor(const QColor& face)
{
    // Against black a face reaches 3:1 once its luminance is above 0.1; below that, light
    // shades are the only readable ones.
    const bool lightFace = relativeLuminance(face) > 0.1;
    for (int factor = 150; factor <= 1000; factor += 10) {
        const QColor shade = lightFace ? face.darker(factor) : face.lighter(factor);
        if (contrastRatio(shade, face) >= kReadableContrast) {
            return shade;
        }
    }
    return lightFace ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace korvel
