/*
 * Paints a checkable button as a round mark, filled with a dot when checked, with a caption to its
 * right, all drawn in paintEvent. The colour setters store their colours and call update, so the
 * next paint uses them. sizeHint and paintEvent use the same mark size and gap, so the width the
 * hint reserves matches where the caption is drawn. A click anywhere in the widget counts as a
 * hit.
 */
#include "FlatRadioButton.h"

#include <QPainter>

namespace korvel {
namespace {

// Pixel sizes shared by sizeHint and paintEvent: the ring's outer size, the inner dot's diameter,
// and the space between the mark and the caption.
constexpr int kMarkSize = 13;
constexpr int kDotSize = 5;
constexpr int kCaptionGap = 6;

}  // namespace

FlatRadioButton::FlatRadioButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Auto-exclusive buttons under the same parent act as one group, so checking one unchecks the
    // others.
    setAutoExclusive(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FlatRadioButton::setCaptionColor(const QColor& color)
{
    caption_ = color;
    update();
}

void FlatRadioButton::setMarkColors(const QColor& border, const QColor& dot, const QColor& pressed)
{
    border_ = border;
    dot_ = dot;
    pressed_ = pressed;
    update();
}

QSize FlatRadioButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The +2 leaves a pixel of margin on each side; for example, a caption 80 px wide in a 16 px
    // font gives 13 + 6 + 80 + 2 = 101 by max(13, 16) + 2 = 18.
    return {kMarkSize + kCaptionGap + metrics.horizontalAdvance(text()) + 2,
            std::max(kMarkSize, metrics.height()) + 2};
}

bool FlatRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);  // the caption is part of the button, as with a check box
}

void FlatRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the 1-pixel pen on whole pixels, and the 12-pixel diameter keeps
    // the stroke inside 13 pixels; for a height of 18 the top is (18 − 13) / 2 = 2 in integer
    // division, plus 0.5.
    const QRectF mark(0.5, (height() - kMarkSize) / 2 + 0.5, kMarkSize - 1, kMarkSize - 1);
    painter.setPen(border_);
    painter.setBrush(isDown() ? pressed_ : QColor(Qt::white));
    painter.drawEllipse(mark);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot_);
        // (13 − 1 − 5) / 2 = 3.5 on each side leaves a 5-pixel dot centred in the ring.
        const double inset = (kMarkSize - 1 - kDotSize) / 2.0;
        painter.drawEllipse(mark.adjusted(inset, inset, -inset, -inset));
    }
    painter.setPen(isEnabled() ? caption_ : caption_.lighter(150));
    painter.setFont(font());
    const QRect captionBox(kMarkSize + kCaptionGap, 0, width() - kMarkSize - kCaptionGap, height());
    painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace korvel
