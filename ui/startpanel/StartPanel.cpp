/*
 * Builds the opening panel. A generated picture fills the frame, a raised title and a sunken
 * subtitle come from the edition profile, and three white buttons forward their clicks as the
 * panel's startRequested, historyRequested and aboutRequested signals. The constructor only
 * creates and styles these children. resizeEvent places all of them, each at a fixed size, centred
 * horizontally and at a fixed distance from the top.
 */
#include "StartPanel.h"

#include "EffectLabel.h"
#include "FlatButton.h"
#include "NamedColors.h"
#include "PaintBackground.h"
#include "StartPictures.h"

#include <QIcon>
#include <QLabel>

namespace korvel {
namespace {

constexpr QSize kTitleBox(633, 109);
constexpr int kTitleTop = 153;
constexpr QSize kSubtitleBox(721, 42);
constexpr int kSubtitleTop = 220;
constexpr QSize kAboutButton(65, 72);
constexpr QSize kStartButton(233, 72);
constexpr int kButtonGap = 8;
constexpr int kButtonsTop = 474;
constexpr QSize kHistoryButton(181, 28);
// 474 + 72 + 8 = 554, which is 8 px below the bottom of the 72 px tall button pair.
constexpr int kHistoryTop = kButtonsTop + 72 + 8;

const QColor kMaroon(128, 0, 0);

QFont italicFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setItalic(true);
    font.setBold(bold);
    return font;
}

// The shared look for all three buttons. An empty icon path and size give a text-only button.
FlatButton* makeWhiteButton(QWidget* parent, const char* name, const QString& iconPath, QSize iconSize)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFaceColors(Qt::white, QColor(240, 240, 240), kSilver);
    button->setBorderColor(kGrey);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(iconSize);
    button->setIconSpacing(8);
    return button;
}

}  // namespace

StartPanel::StartPanel(const EditionProfile& profile, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("startPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    paintBackground(*this, kSilver);

    // Created before the other children, so those later siblings are stacked above it.
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("startPicture"));
    // With scaled contents, the picture stretches to whatever size the label is given.
    picture_->setScaledContents(true);
    picture_->setPixmap(QPixmap::fromImage(drawStartPicture(profile.startPicture)));

    const QString title = QString::fromStdString(profile.editionTitle);
    const QString sport = QString::fromStdString(profile.sportName);

    title_ = new EffectLabel(this);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setText(QLatin1Char(' ') + title + QLatin1Char(' '));
    title_->setFont(italicFont(QStringLiteral("Arial Black"), 49, true));
    title_->setTextColor(kSilver);
    title_->setEffect(EffectLabel::Effect::Raised);
    title_->setEffectColors(Qt::white, Qt::black);
    title_->setDepth(1);

    subtitle_ = new EffectLabel(this);
    subtitle_->setObjectName(QStringLiteral("subtitleLabel"));
    subtitle_->setText(QStringLiteral("OSKABEL en ") + sport);
    subtitle_->setFont(italicFont(QStringLiteral("Arial"), 19, false));
    subtitle_->setTextColor(kMaroon);
    subtitle_->setEffect(EffectLabel::Effect::Sunken);
    subtitle_->setEffectColors(Qt::white, Qt::black);
    subtitle_->setDepth(1);

    aboutButton_ = makeWhiteButton(this, "infoButton", QStringLiteral(":/mainwindow/information.svg"), QSize(40, 40));
    aboutButton_->setToolTip(QStringLiteral("Acerca de..."));
    beginButton_ = makeWhiteButton(this, "beginButton", QStringLiteral(":/mainwindow/cone.svg"), QSize(40, 40));
    // The ampersand makes the next letter the button's keyboard mnemonic.
    beginButton_->setText(QStringLiteral("&Empezar..."));
    beginButton_->setFont(italicFont(QStringLiteral("Arial"), 19, true));
    beginButton_->setCaptionColor(kGrey);

    historyButton_ = makeWhiteButton(this, "historyButton", QString(), QSize());
    historyButton_->setText(QStringLiteral("&Historial de pruebas..."));
    historyButton_->setFont(italicFont(QStringLiteral("Arial"), 13, false));
    historyButton_->setCaptionColor(kGrey);

    // Clicks go straight out as the panel's own signals and are handled outside the panel.
    connect(beginButton_, &QAbstractButton::clicked, this, &StartPanel::startRequested);
    connect(historyButton_, &QAbstractButton::clicked, this, &StartPanel::historyRequested);
    connect(aboutButton_, &QAbstractButton::clicked, this, &StartPanel::aboutRequested);
}

void StartPanel::resizeEvent(QResizeEvent* event)
{
    const int width = this->width();
    // The picture covers the panel's whole rectangle, behind everything else.
    picture_->setGeometry(rect());
    title_->setGeometry(QRect(QPoint((width - kTitleBox.width()) / 2, kTitleTop), kTitleBox));
    subtitle_->setGeometry(QRect(QPoint((width - kSubtitleBox.width()) / 2, kSubtitleTop), kSubtitleBox));
    const int pairWidth = kAboutButton.width() + kButtonGap + kStartButton.width();
    // On a 904 px wide panel, the pair is 65 + 8 + 233 = 306 px wide and starts at x 299. Integer
    // division puts any odd pixel on the right.
    const int pairLeft = (width - pairWidth) / 2;
    aboutButton_->setGeometry(QRect(QPoint(pairLeft, kButtonsTop), kAboutButton));
    beginButton_->setGeometry(QRect(QPoint(pairLeft + kAboutButton.width() + kButtonGap, kButtonsTop), kStartButton));
    // Below the pair, which keeps its place.
    historyButton_->setGeometry(QRect(QPoint((width - kHistoryButton.width()) / 2, kHistoryTop), kHistoryButton));
    QFrame::resizeEvent(event);
}

}  // namespace korvel
