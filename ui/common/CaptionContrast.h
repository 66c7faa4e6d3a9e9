#pragma once

#include <QColor>

namespace korvel {

// Contrast between two colours as the accessibility guidelines (WCAG 2) measure it, from
// 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The caption colour of a disabled button on this face: a shade of the face itself, dark on a
// light face and light on a dark one, with a contrast of at least 3:1, so the command stays
// readable while the greyed icon shows that it cannot be used.
QColor disabledCaptionColor(const QColor& face);

}  // namespace korvel
