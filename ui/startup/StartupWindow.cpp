/*
 * Builds and drives a frameless 323×322 dialog that serves as both the start-up window and the
 * about window. The constructor builds every widget in buildControls, then fills them from the
 * edition's profile and texts in setUp; layoutVersionPanel and layoutInfoPanel place the tabbed
 * panel's parts from its size and run again whenever the event filter sees it resized. The tabs
 * hide nothing: each raises its own panel and web button above the other pair, which share the
 * same geometry. A one-second timer builds the main window on its second tick and runs it modally
 * inside that tick, while reject refuses to close the dialog until execAbout shows the close
 * button.
 */
#include "StartupWindow.h"

#include "ApplicationTitle.h"
#include "BuildConstants.h"
#include "BusyPointer.h"
#include "CreditsLists.h"
#include "DesktopOpener.h"
#include "EditionProfile.h"
#include "EffectLabel.h"
#include "ErrorBox.h"
#include "FixedRowHeightDelegate.h"
#include "FlatButton.h"
#include "NamedColors.h"
#include "StartupEditionTexts.h"
#include "SvgPicture.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>

#include <exception>

namespace korvel {
namespace {

// Light grey for the close button's face and for the credits lists other than basketball; name()
// turns it into "#e4e4e4" in their style sheets.
const QColor kListGrey(228, 228, 228);

// The dialog's fixed size; the background panel covers it exactly, and setUp centres the version
// panel and the logo frame by it.
constexpr int kClientWidth = 323;
constexpr int kClientHeight = 322;
// The information panel starts one pixel above the end of the tabs, at y 16.
constexpr int kTabHeight = 17;
constexpr int kWebButtonHeight = 24;
// Every info label is this high; versionCaption's height sets the row pitch in layoutInfoPanel.
constexpr int kInfoRowHeight = 15;
constexpr int kCaptionGap = 8;  // between the end of a row's caption and its value
// Inset of each credits list on all four sides: a 287×105 credits panel gives lists of 277×95.
constexpr int kListMargin = 5;
// The logo frame adds one pixel per side around this, 305×42.
constexpr QSize kLogoSize(303, 40);

QFont pixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    // Copies the widget's palette so that only the WindowText role changes.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Frames and backgrounds by object name, so a panel's style does not reach its children.
void setFrameStyle(QWidget* widget, const QString& background, const QString& border)
{
    // The selector is the object name, so the widget must be named before this call, as each
    // caller does through named().
    widget->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid %3; }")
                              .arg(widget->objectName(), background, border));
}

template <typename Widget>
Widget* named(Widget* widget, const char* objectName)
{
    // Returns the same pointer, so creating, naming and assigning a widget fit in one expression.
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// The window's font, given to each text that sits on a panel with a style sheet: such a panel
// hands its children the application's default font, not the window's.
QFont windowFont()
{
    return pixelFont("MS Sans Serif", 11);
}

FlatButton* makeWhiteButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = named(new FlatButton(parent), objectName);
    button->setText(caption);
    button->setFont(windowFont());
    button->setFaceColors(Qt::white, Qt::white, Qt::white);
    button->setBorderColor(kGrey);
    return button;
}

QLabel* makeInfoLabel(QWidget* parent, const char* objectName, const QString& text, const QColor& color,
                      Qt::Alignment alignment)
{
    auto* label = named(new QLabel(text, parent), objectName);
    label->setFont(pixelFont("Arial", 12));
    // Vertical centring is always added, so the text sits mid-row in the 15-pixel height that
    // fitToText gives.
    label->setAlignment(alignment | Qt::AlignVCenter);
    setTextColor(label, color);
    return label;
}

// Labels size themselves to their text, as the row layout expects.
void fitToText(QLabel* label)
{
    // Font and text must be set first: the width is the text's advance in the label's font, so a
    // label with empty text is 0 wide until it is fitted again.
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), kInfoRowHeight);
}

}  // namespace

StartupWindow::StartupWindow(DesktopOpener& opener, MainWindowFactory mainWindowFactory, SportEdition edition,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      opener_(opener),
      mainWindowFactory_(std::move(mainWindowFactory)),
      edition_(edition),
      webPage_(QString::fromUtf8(build::kMakerHomePage))
{
    // Widgets are built outside the try, so an error there leaves the constructor; only setUp's
    // errors are caught.
    buildControls();
    // Like an error in an event handler, an error in the set-up is reported and the window
    // still opens, with the steps after the failing one left out.
    try {
        // The version panel is shown only at setUp's end, so a failure anywhere in it leaves that
        // panel hidden.
        setUp();
    } catch (const std::exception& error) {
        ErrorBox::show(QString::fromUtf8(error.what()));
    }
}

void StartupWindow::buildControls()
{
    setWindowTitle(QStringLiteral("KORVEL"));
    // The size is fixed, so the hard-coded geometries below stay valid.
    setFixedSize(kClientWidth, kClientHeight);
    setFont(windowFont());

    backgroundPanel_ = named(new QFrame(this), "backgroundPanel");
    // Covers the whole client area; every visible part of the window is its child, placed in its
    // coordinates.
    backgroundPanel_->setGeometry(0, 0, kClientWidth, kClientHeight);
    setFrameStyle(backgroundPanel_, QStringLiteral("white"), QStringLiteral("black"));

    titleLabel_ = named(new EffectLabel(backgroundPanel_), "titleLabel");
    titleLabel_->setGeometry(7, 7, 308, 77);
    QFont titleFont = pixelFont("Arial Black", 27);
    titleFont.setWeight(QFont::Black);  // the substitute for Arial Black has to be asked for weight
    titleFont.setItalic(true);
    titleLabel_->setFont(titleFont);
    titleLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titleLabel_->setEffect(EffectLabel::Effect::Shadow);
    titleLabel_->setTextColor(kSilver);
    titleLabel_->setEffectColors(Qt::white, kGrey);
    titleLabel_->setDepth(2);

    subtitleLabel_ = named(new QLabel(backgroundPanel_), "subtitleLabel");
    subtitleLabel_->setGeometry(63, 43, 196, 46);
    subtitleLabel_->setFont(windowFont());
    subtitleLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subtitleLabel_->setWordWrap(true);
    setTextColor(subtitleLabel_, kGrey);

    buildVersionPanel();

    logoFrame_ = named(new QFrame(backgroundPanel_), "logoFrame");
    setFrameStyle(logoFrame_, QStringLiteral("white"), QStringLiteral("black"));
    logoPicture_ = named(new QLabel(logoFrame_), "logoPicture");
    logoPicture_->setGeometry(QRect(QPoint(1, 1), kLogoSize));
    logoPicture_->setPixmap(svgPixmap(QStringLiteral(":/startup/logo_oskabel.svg"), kLogoSize));
    logoPicture_->setCursor(Qt::PointingHandCursor);
    // Double-clicks on the logo reach eventFilter, which opens the maker's home page and consumes
    // them.
    logoPicture_->installEventFilter(this);

    legalNoticeLabel_ = named(new QLabel(backgroundPanel_), "legalNoticeLabel");
    legalNoticeLabel_->setGeometry(39, 287, 247, 30);
    legalNoticeLabel_->setFont(pixelFont("MS Sans Serif", 9));
    legalNoticeLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    legalNoticeLabel_->setWordWrap(true);
    setTextColor(legalNoticeLabel_, Qt::black);

    closeButton_ = named(new FlatButton(backgroundPanel_), "closeButton");
    closeButton_->setGeometry(302, 3, 18, 18);
    closeButton_->setFaceColors(kListGrey, Qt::white, kSilver);
    closeButton_->setBorderColor(kSilver);
    closeButton_->setIconSize(QSize(10, 10));
    closeButton_->setIcon(svgIcon(QStringLiteral(":/startup/blue_cross.svg"), QSize(10, 10)));
    closeButton_->setToolTip(QStringLiteral("Cerrar"));
    // Hidden at start-up, so reject() ignores Escape and close requests until execAbout shows it.
    closeButton_->hide();
    connect(closeButton_, &FlatButton::clicked, this, &StartupWindow::onCloseClicked);

    startupTimer_ = named(new QTimer(this), "startupTimer");
    // onStartupTick acts only from the second tick, about two seconds after this start, and keeps
    // counting after that.
    startupTimer_->setInterval(1000);
    connect(startupTimer_, &QTimer::timeout, this, &StartupWindow::onStartupTick);
    startupTimer_->start();

    // Needs the fixed size set above, since centring uses width() and height().
    centreOnScreen();
}

void StartupWindow::buildVersionPanel()
{
    versionPanel_ = named(new QFrame(backgroundPanel_), "versionPanel");
    versionPanel_->setGeometry(18, 76, 287, 144);
    setFrameStyle(versionPanel_, QStringLiteral("transparent"), QStringLiteral("gray"));
    // Stays hidden until setUp finishes or execAbout runs.
    versionPanel_->hide();

    versionTab_ = makeWhiteButton(versionPanel_, "versionTab", QStringLiteral("Versión"));
    // Only the height is set here; the tabs' x positions and widths come from layoutVersionPanel.
    versionTab_->resize(versionTab_->width(), kTabHeight);
    // The caption colour marks the tab in front: grey for it, silver for the other.
    versionTab_->setCaptionColor(kGrey);
    connect(versionTab_, &FlatButton::clicked, this, &StartupWindow::onVersionTabClicked);

    authorsTab_ = makeWhiteButton(versionPanel_, "authorsTab", QStringLiteral("Autores"));
    authorsTab_->resize(authorsTab_->width(), kTabHeight);
    authorsTab_->setCaptionColor(kSilver);
    connect(authorsTab_, &FlatButton::clicked, this, &StartupWindow::onAuthorsTabClicked);

    // Credits panel first, information panel second: the later sibling is stacked above, so the
    // information panel starts in front.
    buildCreditsPanel();
    buildInfoPanel();

    const auto makeWebButton = [this](const char* objectName, const QString& caption, const char* picture) {
        FlatButton* button = makeWhiteButton(versionPanel_, objectName, caption);
        button->resize(button->width(), kWebButtonHeight);
        button->setCaptionColor(Qt::black);
        button->setIconSize(QSize(16, 16));
        button->setIcon(svgIcon(QString::fromLatin1(picture), QSize(16, 16)));
        button->setIconSpacing(6);
        // Both buttons open the edition's page, which tells about updates and literature.
        connect(button, &FlatButton::clicked, this, &StartupWindow::onEditionPageClicked);
        return button;
    };
    // Literature first, updates second, so the updates button starts on top; both get the same
    // geometry, so stacking alone decides which shows.
    literatureButton_ = makeWebButton("literatureButton", QStringLiteral("Consultar bibliografía..."),
                                     ":/startup/book.svg");
    updatesButton_ = makeWebButton("updatesButton",
                                      QStringLiteral("Comprobar si hay actualizaciones..."),
                                      ":/startup/globe.svg");

    // Installed last, because the layout it triggers touches the tabs, both web buttons and both
    // panels, which only all exist from here.
    versionPanel_->installEventFilter(this);
}

void StartupWindow::buildInfoPanel()
{
    infoPanel_ = named(new QFrame(versionPanel_), "infoPanel");
    setFrameStyle(infoPanel_, QStringLiteral("white"), QStringLiteral("gray"));

    // Captions are fitted to their text at once; the values start empty and are fitted in setUp,
    // except the language value, fitted below.
    const auto caption = [this](const char* objectName, const QString& text) {
        QLabel* label = makeInfoLabel(infoPanel_, objectName, text, kGrey, Qt::AlignRight);
        fitToText(label);
        return label;
    };
    const auto value = [this](const char* objectName, const QColor& color) {
        return makeInfoLabel(infoPanel_, objectName, QString(), color, Qt::AlignLeft);
    };
    titleCaption_ = caption("titleCaption", QStringLiteral("Título:"));
    titleValue_ = value("titleValue", kNavy);
    versionCaption_ = caption("versionCaption", QStringLiteral("Versión:"));
    versionValue_ = value("versionValue", kNavy);
    editionCaption_ = caption("editionCaption", QStringLiteral("Edición:"));
    // Uses the application palette's text colour as it stands when the panel is built.
    editionValue_ = value("editionValue", QApplication::palette().color(QPalette::WindowText));
    languageCaption_ = caption("languageCaption", QStringLiteral("Idioma:"));
    languageValue_ = value("languageValue", Qt::black);
    languageValue_->setText(QStringLiteral("Español"));
    fitToText(languageValue_);
}

void StartupWindow::buildCreditsPanel()
{
    creditsPanel_ = named(new QFrame(versionPanel_), "creditsPanel");
    setFrameStyle(creditsPanel_, QStringLiteral("white"), QStringLiteral("gray"));
    // One hidden list per edition, all placed at the same spot; onAuthorsTabClicked shows only the
    // one named in the edition's texts.
    for (const CreditsList& credits : creditsLists()) {
        auto* list = new QListWidget(creditsPanel_);
        list->setObjectName(credits.objectName);
        list->addItems(credits.lines);
        list->setFont(pixelFont("MS Sans Serif", 9));
        list->setItemDelegate(new FixedRowHeightDelegate(12, list));
        // No selection and no focus: the lists only display text.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        // The basketball list sits white on white; the others are light grey in a silver frame.
        const bool white = credits.objectName == QLatin1String("basketCreditsList");
        list->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid %3; color: navy; }")
                                .arg(credits.objectName, white ? QStringLiteral("white") : kListGrey.name(),
                                     white ? QStringLiteral("white") : QStringLiteral("silver")));
        list->hide();
        creditsLists_.push_back(list);
    }
}

void StartupWindow::setUp()
{
    // startupTextsFor throws for an edition past its table; the constructor's catch reports it and
    // every step below is skipped.
    const EditionProfile& profile = profileFor(edition_);
    const StartupEditionTexts& texts = startupTextsFor(edition_);
    const QString title = QString::fromStdString(profile.editionTitle);
    titleLabel_->setText(title);
    subtitleLabel_->setText(QString::fromUtf8(texts.subtitle));
    legalNoticeLabel_->setText(QString::fromUtf8(texts.legalNotice));

    // The count that onStartupTick compares with 1 starts again from zero here.
    startupTicks_ = 0;

    // 323 − 2×18 = 287 keeps equal margins on both sides of the version panel.
    versionPanel_->resize(backgroundPanel_->width() - 2 * versionPanel_->x(), versionPanel_->height());
    // The panel is hidden, so it hears of its new size only when shown: lay it out now, so the
    // window is right as soon as its set-up ends.
    layoutVersionPanel();

    ApplicationTitle::set(title);

    // The frame becomes 305×42 around the picture at 1,1; then x = 161 − 152 = 9 and y = 322 − 30
    // − 42 − 10 = 240.
    logoFrame_->resize(logoPicture_->width() + 2, logoPicture_->height() + 2);
    logoFrame_->move(width() / 2 - logoFrame_->width() / 2,
                      backgroundPanel_->height() - legalNoticeLabel_->height() - logoFrame_->height() - 10);

    titleValue_->setText(title);
    editionValue_->setText(QString::fromUtf8(build::kEditionYear));
    versionValue_->setText(QString::fromUtf8(build::kVersionText));
    // Fitted after their texts are set; layoutInfoPanel has already run, and the values' x
    // positions do not depend on their widths, so no new layout is needed.
    for (QLabel* label : {titleValue_, editionValue_, versionValue_}) {
        fitToText(label);
    }

    // The window starts on the "Versión" tab: information panel and updates button in front.
    infoPanel_->raise();
    updatesButton_->raise();

    versionPanel_->show();
    versionPanel_->raise();

    // Pops every level of the application's override cursor, however many were pushed, so none
    // stays over the window.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void StartupWindow::layoutVersionPanel()
{
    const int width = versionPanel_->width();
    const int height = versionPanel_->height();
    // For width 287: "Versión" gets 143, "Autores" starts at 142 with 145, so the tabs cover the
    // width and share one pixel column.
    versionTab_->setGeometry(0, versionTab_->y(), width / 2, versionTab_->height());
    const int authorsLeft = versionTab_->width() - 1;  // the tabs overlap by one pixel
    authorsTab_->setGeometry(authorsLeft, authorsTab_->y(), width - authorsLeft, authorsTab_->height());
    const int buttonHeight = updatesButton_->height();
    // Both web buttons fill the bottom 24 pixels: y = 144 − 24 = 120.
    updatesButton_->setGeometry(0, height - buttonHeight, width, buttonHeight);
    updatesButton_->raise();
    literatureButton_->setGeometry(updatesButton_->geometry());
    // The information panel overlaps the tab row and the bottom button by one pixel each.
    const int infoTop = versionTab_->height() - 1;
    // With 17-pixel tabs: top 16 and height 120 − 16 + 1 = 105.
    infoPanel_->setGeometry(0, infoTop, width, updatesButton_->y() - infoTop + 1);
    // The information panel is only ever sized here.
    layoutInfoPanel();
}

void StartupWindow::layoutInfoPanel()
{
    const int width = infoPanel_->width();
    const int height = infoPanel_->height();
    // The rows stack around the vertical middle, two above and two below, spaced by a sixteenth of
    // the height.
    const int gap = height / 16;
    const int halfGap = gap / 2;
    const int rowHeight = versionCaption_->height();

    // For height 105: gap 6, halfGap 3 and rows 15 high put the rows at y 13, 34, 55 and 76.
    versionCaption_->move(versionCaption_->x(), height / 2 - rowHeight - halfGap);
    titleCaption_->move(titleCaption_->x(), versionCaption_->y() - rowHeight - gap);
    editionCaption_->move(editionCaption_->x(), height / 2 + halfGap);
    languageCaption_->move(languageCaption_->x(), editionCaption_->y() + rowHeight + gap);

    // Values start at a third of the width, 95 for 287; each caption keeps its fitted width and
    // ends kCaptionGap before that, at 87.
    const int valueLeft = width / 3;
    const std::pair<QLabel*, QLabel*> rows[] = {{titleCaption_, titleValue_},
                                               {versionCaption_, versionValue_},
                                               {editionCaption_, editionValue_},
                                               {languageCaption_, languageValue_}};
    for (const auto& [caption, value] : rows) {
        value->move(valueLeft, caption->y());
        caption->move(valueLeft - caption->width() - kCaptionGap, caption->y());
    }

    // The credits panel covers the information panel exactly.
    creditsPanel_->setGeometry(0, infoPanel_->y(), width, height);
    // For 287×105 each list is 277×95 at 5,5.
    for (QListWidget* list : creditsLists_) {
        list->setGeometry(kListMargin, kListMargin, creditsPanel_->width() - 2 * kListMargin,
                          creditsPanel_->height() - 2 * kListMargin);
    }
}

bool StartupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == versionPanel_ && event->type() == QEvent::Resize) {
        layoutVersionPanel();
    } else if (watched == logoPicture_ && event->type() == QEvent::MouseButtonDblClick) {
        onLogoDoubleClicked();
        // Consumes the double-click, so the logo label gets no further handling of it.
        return true;
    }
    // A resize is handled but not consumed: the base class still receives the event.
    return QDialog::eventFilter(watched, event);
}

QListWidget* StartupWindow::creditsList() const
{
    const QString name = QString::fromLatin1(startupTextsFor(edition_).creditsListName);
    // Looks only at the credits panel's direct children, by the object name from the edition's
    // texts.
    return creditsPanel_->findChild<QListWidget*>(name, Qt::FindDirectChildrenOnly);
}

void StartupWindow::onVersionTabClicked()
{
    authorsTab_->setCaptionColor(kSilver);
    versionTab_->setCaptionColor(kGrey);
    // Only the stacking changes: the information panel and updates button go in front of the
    // credits panel and literature button, which stay shown underneath.
    infoPanel_->raise();
    updatesButton_->raise();
}

void StartupWindow::onAuthorsTabClicked()
{
    authorsTab_->setCaptionColor(kGrey);
    versionTab_->setCaptionColor(kSilver);
    QListWidget* list = creditsList();
    // Shows only this edition's list; the others were hidden when built and stay so.
    list->show();
    list->raise();
    creditsPanel_->raise();
    literatureButton_->raise();
}

void StartupWindow::onEditionPageClicked()
{
    const char* editionPage = startupTextsFor(edition_).editionPage;
    // An empty page leaves webPage_ as the maker's home page set in the constructor; otherwise it
    // becomes the home page, a slash and the page.
    if (*editionPage != '\0') {
        webPage_ = QUrl(QString::fromUtf8(build::kMakerHomePage) + QLatin1Char('/') +
                                QString::fromUtf8(editionPage));
    }
    opener_.open(webPage_);
}

void StartupWindow::onLogoDoubleClicked()
{
    // Held for the time of the open call and released when the slot returns.
    const BusyPointer busy;
    opener_.open(QUrl(QString::fromUtf8(build::kMakerHomePage)));
}

void StartupWindow::onCloseClicked()
{
    // close() goes through QDialog's close handling into reject(), which lets it pass because the
    // close button is shown.
    close();
}

void StartupWindow::reject()
{
    // A hidden close button marks the start-up window: Escape or a close request then does
    // nothing.
    if (closeButton_->isHidden()) {
        return;
    }
    QDialog::reject();
}

void StartupWindow::onStartupTick()
{
    ++startupTicks_;
    // Tick 1 returns at once and tick 2 goes on; later ticks, and every tick of a window built
    // with an empty factory, return here.
    if (startupTicks_ <= 1 || mainWindowCreated_ || !mainWindowFactory_) {
        return;
    }
    // Published before the main window's own set-up runs: every tick from here on, also those
    // arriving while the main window runs inside this one, does nothing.
    mainWindowCreated_ = true;
    try {
        mainWindow_ = mainWindowFactory_();
    } catch (const std::exception& error) {
        // Without a main window there is nothing left to do, and this window cannot be closed.
        ErrorBox::show(QString::fromUtf8(error.what()));
        emit mainWindowFinished();
        return;
    }
    // Hidden first, so only the main window shows; exec() then runs a nested event loop inside
    // this slot until the main window closes.
    hide();
    mainWindow_->exec();
    // Emitted once at most, because the flag makes every later tick return before reaching here.
    emit mainWindowFinished();
}

int StartupWindow::execAbout()
{
    // Shows the version panel even when setUp failed before showing it, and the close button so
    // that reject() lets the window close.
    versionPanel_->show();
    versionPanel_->raise();
    closeButton_->show();
    return exec();
}

void StartupWindow::centreOnScreen()
{
    // Uses the dialog's screen: for a 1920×1040 area at 0,0 the centre 959,519 minus 161,161 puts
    // the window at 798,358.
    const QRect available = screen()->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace korvel
