/*
 * Paints a flat button and keeps the state its look depends on. Enter and leave events set the
 * hover flag, and the colour setters store their colours and repaint. paintEvent picks the face
 * from the pressed and hover state, then draws the border, the icon and the caption over it. Mouse
 * presses, and key presses that are not auto-repeats, record their event time stamp, which
 * takePressStamp hands out and clears.
 */
#include "FlatButton.h"

#include "CaptionContrast.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace korvel {

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
}

void FlatButton::setFaceColors(const QColor& face, const QColor& hover, const QColor& pressed)
{
    face_ = face;
    hover_ = hover;
    pressed_ = pressed;
    update();
}

void FlatButton::setBorderColor(const QColor& color)
{
    border_ = color;
    update();
}

void FlatButton::setCaptionColor(const QColor& color)
{
    caption_ = color;
    update();
}

void FlatButton::setIconSpacing(int pixels)
{
    iconSpacing_ = pixels;
    update();
}

QColor FlatButton::currentFaceColor() const
{
    if (isDown()) {
        return pressed_;
    }
    // A pressed button shows the pressed face whether or not it is enabled; the hover face shows
    // only on an enabled button.
    return hovered_ && isEnabled() ? hover_ : face_;
}

QSize FlatButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + iconSpacing_;
    // Pads by 12 pixels across and 8 down: a 40-pixel caption with a 16-pixel icon and the default
    // spacing of 4 asks for 72 pixels of width.
    return {textWidth + iconWidth + 12, std::max(metrics.height(), iconSize().height()) + 8};
}

void FlatButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A command takes effect for when its button went down, not when it came up or when the click
// is handled: a stalled program handles it late.
void FlatButton::mousePressEvent(QMouseEvent* event)
{
    pressStamp_ = event->timestamp();
    QAbstractButton::mousePressEvent(event);
}

void FlatButton::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats its press; only the first press sets the stamp.
    if (!event->isAutoRepeat()) {
        pressStamp_ = event->timestamp();
    }
    QAbstractButton::keyPressEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), currentFaceColor());
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics metrics(font());
    QString shown = text();
    // The mnemonic marker is drawn as an underline, not as a character, so the caption is measured
    // without it.
    shown.remove(QLatin1Char('&'));
    const int textWidth = metrics.horizontalAdvance(shown);
    const bool hasIcon = !icon().isNull();
    const int iconWidth = hasIcon ? iconSize().width() : 0;
    const int spacing = hasIcon && !shown.isEmpty() ? iconSpacing_ : 0;
    const int groupWidth = iconWidth + spacing + textWidth;
    // Icon and caption are centred as one group: on a 100-pixel button with a 16-pixel icon,
    // spacing 4 and a 40-pixel caption, the group is 60 wide, the icon starts at x 20 and the
    // caption at 40.
    int x = (width() - groupWidth) / 2;
    const int shift = isDown() ? 1 : 0;  // the pressed look moves the contents a little

    if (hasIcon) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QRect iconRect(x + shift, (height() - iconSize().height()) / 2 + shift, iconSize().width(),
                             iconSize().height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
        x += iconWidth + spacing;
    }
    // A disabled button never shows its hover face, so the shade is taken from the plain or
    // pressed face.
    painter.setPen(isEnabled() ? caption_ : disabledCaptionColor(currentFaceColor()));
    const QRect textRect(x + shift, shift, textWidth + 2, height());
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), true, text());
}

}  // namespace korvel
