#pragma once

#include <QAbstractButton>
#include <QColor>

#include <utility>

namespace korvel {

// A flat push button, as on the command bar, the start panel and the start-up window.
// A plain face that changes colour under the pointer and while pressed, a one-pixel border, and an
// icon left of the caption, the pair centred. The icon shows its greyed image while the button is
// disabled; the caption then takes a readable shade of the face.
class FlatButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FlatButton(QWidget* parent = nullptr);

    void setFaceColors(const QColor& face, const QColor& hover, const QColor& pressed);
    void setBorderColor(const QColor& color);
    void setCaptionColor(const QColor& color);
    void setIconSpacing(int pixels);

    QColor captionColor() const { return caption_; }
    // The face colour for the current pointer and pressed state.
    QColor currentFaceColor() const;
    // The time stamp (QInputEvent::timestamp) of the mouse or key press that began the latest
    // press, or 0 when none has since the last call: a click made by the program has none.
    quint64 takePressStamp() { return std::exchange(pressStamp_, 0); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor face_ = Qt::white;
    QColor hover_ = Qt::white;
    QColor pressed_ = Qt::white;
    QColor border_ = Qt::black;
    QColor caption_ = Qt::black;
    int iconSpacing_ = 4;
    bool hovered_ = false;
    quint64 pressStamp_ = 0;
};

}  // namespace korvel
