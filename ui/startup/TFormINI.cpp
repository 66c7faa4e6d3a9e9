/*
 * Builds and drives a frameless 323×322 dialog that serves as both the start-up window and the
 * about window. The constructor builds every widget in buildControls, then fills them from the
 * edition's profile and texts in FormCreate; layoutVersionPanel and layoutInfoPanel place the
 * tabbed panel's parts from its size and run again when the event filter sees it resized. The two
 * tabs hide nothing: each raises its own panel and web button above the other pair, which share
 * one geometry. A one-second timer builds the main window on its second tick and runs it modally
 * inside that tick, while reject refuses to close until execAbout shows flatButton4_.
 */
#include "TFormINI.h"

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

// Light grey for the close button's face and the credits lists; name() turns it into "#e4e4e4" in
// their style sheets.
const QColor kListGrey(228, 228, 228);

// The dialog's fixed size; panelAbout_ covers it exactly, and FormCreate centres panelVersion_ and
// panelMarca_ by it.
constexpr int kClientWidth = 323;
constexpr int kClientHeight = 322;
// The information panel starts one pixel above the end of the tabs, at y 16.
constexpr int kTabHeight = 17;
constexpr int kWebButtonHeight = 24;
// Every info label is this high; labelVersion1_'s height sets the row pitch in layoutInfoPanel.
constexpr int kInfoRowHeight = 15;
constexpr int kCaptionGap = 8;  // between the end of a row's caption and its value
// Inset of each credits list on all sides: a 287×105 panel gives lists of 277×95.
constexpr int kListMargin = 5;
// panelMarca_ adds one pixel per side around this, 305×42.
constexpr QSize kLogoSize(303, 40);

QFont pixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    // Copies the widget's palette so only the WindowText role changes.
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
    // Returns the same pointer, so creating, naming and assigning fit in one expression.
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

FlatButton* makeWhiteButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = named(new FlatButton(parent), objectName);
    button->setText(caption);
    button->setFaceColors(Qt::white, Qt::white, Qt::white);
    button->setBorderColor(kGrey);
    return button;
}

QLabel* makeInfoLabel(QWidget* parent, const char* objectName, const QString& text, const QColor& color,
                      Qt::Alignment alignment)
{
    auto* label = named(new QLabel(text, parent), objectName);
    label->setFont(pixelFont("Arial", 12));
    // Vertical centring is always added, so text sits mid-row in the 15-pixel height fitToText
    // gives.
    label->setAlignment(alignment | Qt::AlignVCenter);
    setTextColor(label, color);
    return label;
}

// Labels size themselves to their text, as the row layout expects.
void fitToText(QLabel* label)
{
    // Font and text must be set first: the width is the text's advance in the label's font, so an
    // empty label is 0 wide until fitted again.
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), kInfoRowHeight);
}

}  // namespace

TFormINI::TFormINI(DesktopOpener& opener, MainWindowFactory mainWindowFactory, SportEdition edition,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      opener_(opener),
      mainWindowFactory_(std::move(mainWindowFactory)),
      edition_(edition),
      urlLinkInternet_(QString::fromUtf8(build::kMakerHomePage))
{
    // Widgets are built outside the try, so an error there leaves the constructor; only
    // FormCreate's errors are caught.
    buildControls();
    // Like an error in an event handler, an error in the set-up is reported and the window
    // still opens, with the steps after the failing one left out.
    try {
        // panelVersion_ is shown only at FormCreate's end, so any failure inside it leaves that
        // panel hidden.
        FormCreate();
    } catch (const std::exception& error) {
        ErrorBox::show(QString::fromUtf8(error.what()));
    }
}

void TFormINI::buildControls()
{
    setWindowTitle(QStringLiteral("KORVEL"));
    // The size is fixed, so the hard-coded geometries below stay valid.
    setFixedSize(kClientWidth, kClientHeight);
    setFont(pixelFont("MS Sans Serif", 11));

    panelAbout_ = named(new QFrame(this), "PanelAbout");
    // Covers the whole client area; every visible part is its child, placed in its coordinates.
    panelAbout_->setGeometry(0, 0, kClientWidth, kClientHeight);
    setFrameStyle(panelAbout_, QStringLiteral("white"), QStringLiteral("black"));

    labelEffect3_ = named(new EffectLabel(panelAbout_), "LabelEffect3");
    labelEffect3_->setGeometry(7, 7, 308, 77);
    QFont titleFont = pixelFont("Arial Black", 27);
    titleFont.setWeight(QFont::Black);  // the substitute for Arial Black has to be asked for weight
    titleFont.setItalic(true);
    labelEffect3_->setFont(titleFont);
    labelEffect3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labelEffect3_->setEffect(EffectLabel::Effect::Shadow);
    labelEffect3_->setTextColor(kSilver);
    labelEffect3_->setEffectColors(Qt::white, kGrey);
    labelEffect3_->setDepth(2);

    label2_ = named(new QLabel(panelAbout_), "Label2");
    label2_->setGeometry(63, 43, 196, 46);
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2_->setWordWrap(true);
    setTextColor(label2_, kGrey);

    buildVersionPanel();

    panelMarca_ = named(new QFrame(panelAbout_), "PanelMarca");
    setFrameStyle(panelMarca_, QStringLiteral("white"), QStringLiteral("black"));
    imageMarca_ = named(new QLabel(panelMarca_), "ImageMarca");
    imageMarca_->setGeometry(QRect(QPoint(1, 1), kLogoSize));
    imageMarca_->setPixmap(svgPixmap(QStringLiteral(":/startup/logo_oskabel.svg"), kLogoSize));
    imageMarca_->setCursor(Qt::PointingHandCursor);
    // Double-clicks on the logo reach eventFilter, which calls ImageMarcaDblClick and consumes
    // them.
    imageMarca_->installEventFilter(this);

    labelAviso_ = named(new QLabel(panelAbout_), "LabelAviso");
    labelAviso_->setGeometry(39, 287, 247, 30);
    labelAviso_->setFont(pixelFont("MS Sans Serif", 9));
    labelAviso_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labelAviso_->setWordWrap(true);
    setTextColor(labelAviso_, Qt::black);

    flatButton4_ = named(new FlatButton(panelAbout_), "FlatButton4");
    flatButton4_->setGeometry(302, 3, 18, 18);
    flatButton4_->setFaceColors(kListGrey, Qt::white, kSilver);
    flatButton4_->setBorderColor(kSilver);
    flatButton4_->setIconSize(QSize(10, 10));
    flatButton4_->setIcon(svgIcon(QStringLiteral(":/startup/blue_cross.svg"), QSize(10, 10)));
    flatButton4_->setToolTip(QStringLiteral("Cerrar"));
    // Hidden at start-up, so reject() ignores Escape and close requests until execAbout shows it.
    flatButton4_->hide();
    connect(flatButton4_, &FlatButton::clicked, this, &TFormINI::FlatButton4Click);

    timerInicio_ = named(new QTimer(this), "Timer_Inicio");
    // Timer_InicioTimer acts only from the second tick, about two seconds after this start, and
    // keeps counting after it.
    timerInicio_->setInterval(1000);
    connect(timerInicio_, &QTimer::timeout, this, &TFormINI::Timer_InicioTimer);
    timerInicio_->start();

    // Needs the fixed size set above, since centring uses width() and height().
    centreOnScreen();
}

void TFormINI::buildVersionPanel()
{
    panelVersion_ = named(new QFrame(panelAbout_), "Panel_Version");
    panelVersion_->setGeometry(18, 76, 287, 144);
    setFrameStyle(panelVersion_, QStringLiteral("transparent"), QStringLiteral("gray"));
    // Stays hidden until FormCreate finishes or execAbout runs.
    panelVersion_->hide();

    btnVersion_ = makeWhiteButton(panelVersion_, "Btn_Version", QStringLiteral("Versión"));
    // Only the height is set here; x positions and widths of the tabs come from
    // layoutVersionPanel.
    btnVersion_->resize(btnVersion_->width(), kTabHeight);
    // The caption colour marks the tab in front: grey for it, silver for the other.
    btnVersion_->setCaptionColor(kGrey);
    connect(btnVersion_, &FlatButton::clicked, this, &TFormINI::Btn_VersionClick);

    btnAutores_ = makeWhiteButton(panelVersion_, "Btn_Autores", QStringLiteral("Autores"));
    btnAutores_->resize(btnAutores_->width(), kTabHeight);
    btnAutores_->setCaptionColor(kSilver);
    connect(btnAutores_, &FlatButton::clicked, this, &TFormINI::Btn_AutoresClick);

    // Credits first, information second: the later sibling stacks above, so flatPanelInfo_ starts
    // in front.
    buildCreditsPanel();
    buildInfoPanel();

    const auto makeWebButton = [this](const char* objectName, const QString& caption, const char* picture) {
        FlatButton* button = makeWhiteButton(panelVersion_, objectName, caption);
        button->resize(button->width(), kWebButtonHeight);
        button->setFont(pixelFont("MS Sans Serif", 11));
        button->setCaptionColor(Qt::black);
        button->setIconSize(QSize(16, 16));
        button->setIcon(svgIcon(QString::fromLatin1(picture), QSize(16, 16)));
        button->setIconSpacing(6);
        // Both buttons open the edition's page, which tells about updates and literature.
        connect(button, &FlatButton::clicked, this, &TFormINI::Btn_ActualizacionClick);
        return button;
    };
    // Bibliografia first, Actualizacion second, so btnActualizacion_ starts on top; both get one
    // geometry, and stacking alone decides which shows.
    btnBibliografia_ = makeWebButton("Btn_Bibliografia", QStringLiteral("Consultar bibliografía..."),
                                     ":/startup/book.svg");
    btnActualizacion_ = makeWebButton("Btn_Actualizacion",
                                      QStringLiteral("Comprobar si hay actualizaciones..."),
                                      ":/startup/globe.svg");

    // Installed last, because the layout it triggers touches the tabs, both web buttons and both
    // panels, which only all exist from here.
    panelVersion_->installEventFilter(this);
}

void TFormINI::buildInfoPanel()
{
    flatPanelInfo_ = named(new QFrame(panelVersion_), "FlatPanel_Info");
    setFrameStyle(flatPanelInfo_, QStringLiteral("white"), QStringLiteral("gray"));

    // Captions are fitted at once; values start empty and are fitted in FormCreate, except
    // labelIdiomaWin2_, fitted below.
    const auto caption = [this](const char* objectName, const QString& text) {
        QLabel* label = makeInfoLabel(flatPanelInfo_, objectName, text, kGrey, Qt::AlignRight);
        fitToText(label);
        return label;
    };
    const auto value = [this](const char* objectName, const QColor& color) {
        return makeInfoLabel(flatPanelInfo_, objectName, QString(), color, Qt::AlignLeft);
    };
    labelTitulo1_ = caption("LabelTitulo1", QStringLiteral("Título:"));
    labelTitulo2_ = value("LabelTitulo2", kNavy);
    labelVersion1_ = caption("LabelVersion1", QStringLiteral("Versión:"));
    labelVersion2_ = value("LabelVersion2", kNavy);
    labelEdicion1_ = caption("LabelEdicion1", QStringLiteral("Edición:"));
    // Uses the application palette's text colour as it stands when the panel is built.
    labelEdicion2_ = value("LabelEdicion2", QApplication::palette().color(QPalette::WindowText));
    labelIdioma1_ = caption("LabelIdioma1", QStringLiteral("Idioma:"));
    labelIdiomaWin2_ = value("LabelIdiomaWin2", Qt::black);
    labelIdiomaWin2_->setText(QStringLiteral("Español"));
    fitToText(labelIdiomaWin2_);
}

void TFormINI::buildCreditsPanel()
{
    panelAutores_ = named(new QFrame(panelVersion_), "Panel_Autores");
    setFrameStyle(panelAutores_, QStringLiteral("white"), QStringLiteral("gray"));
    // One hidden list per edition, all at the same spot; Btn_AutoresClick shows only the one named
    // in the edition's texts.
    for (const CreditsList& credits : creditsLists()) {
        auto* list = new QListWidget(panelAutores_);
        list->setObjectName(credits.objectName);
        list->addItems(credits.lines);
        list->setFont(pixelFont("MS Sans Serif", 9));
        list->setItemDelegate(new FixedRowHeightDelegate(12, list));
        // No selection and no focus: the lists only display text.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        // The basketball list sits white on white; the others are light grey in a silver frame.
        const bool white = credits.objectName == QLatin1String("ListBox_Basket");
        list->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid %3; color: navy; }")
                                .arg(credits.objectName, white ? QStringLiteral("white") : kListGrey.name(),
                                     white ? QStringLiteral("white") : QStringLiteral("silver")));
        list->hide();
        creditsLists_.push_back(list);
    }
}

void TFormINI::FormCreate()
{
    // startupTextsFor throws for an edition past its table; the constructor's catch reports it and
    // every step below is skipped.
    const EditionProfile& profile = profileFor(edition_);
    const StartupEditionTexts& texts = startupTextsFor(edition_);
    const QString title = QString::fromStdString(profile.editionTitle);
    labelEffect3_->setText(title);
    label2_->setText(QString::fromUtf8(texts.subtitle));
    labelAviso_->setText(QString::fromUtf8(texts.legalNotice));

    // The count Timer_InicioTimer compares with 1 starts again from zero here.
    startupTicks_ = 0;

    // 323 − 2×18 = 287 keeps equal margins on both sides of panelVersion_.
    panelVersion_->resize(panelAbout_->width() - 2 * panelVersion_->x(), panelVersion_->height());
    // The panel is hidden, so it hears of its new size only when shown: lay it out now, so the
    // window is right as soon as its set-up ends.
    layoutVersionPanel();

    ApplicationTitle::set(title);

    // The frame becomes 305×42 around imageMarca_ at 1,1; then x = 161 − 152 = 9 and y = 322 − 30
    // − 42 − 10 = 240.
    panelMarca_->resize(imageMarca_->width() + 2, imageMarca_->height() + 2);
    panelMarca_->move(width() / 2 - panelMarca_->width() / 2,
                      panelAbout_->height() - labelAviso_->height() - panelMarca_->height() - 10);

    labelTitulo2_->setText(title);
    labelEdicion2_->setText(QString::fromUtf8(build::kEditionYear));
    labelVersion2_->setText(QString::fromUtf8(build::kVersionText));
    // Fitted after their texts are set; the values' x positions from layoutInfoPanel do not depend
    // on their widths, so no new layout is needed.
    for (QLabel* label : {labelTitulo2_, labelEdicion2_, labelVersion2_}) {
        fitToText(label);
    }

    // The window starts on the "Versión" tab: information panel and update button in front.
    flatPanelInfo_->raise();
    btnActualizacion_->raise();

    panelVersion_->show();
    panelVersion_->raise();

    // Pops every level of the override cursor, however many were pushed, so none stays over the
    // window.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void TFormINI::layoutVersionPanel()
{
    const int width = panelVersion_->width();
    const int height = panelVersion_->height();
    // For width 287: btnVersion_ gets 143, btnAutores_ starts at 142 with 145, sharing one pixel
    // column.
    btnVersion_->setGeometry(0, btnVersion_->y(), width / 2, btnVersion_->height());
    const int autoresLeft = btnVersion_->width() - 1;  // the tabs overlap by one pixel
    btnAutores_->setGeometry(autoresLeft, btnAutores_->y(), width - autoresLeft, btnAutores_->height());
    const int buttonHeight = btnActualizacion_->height();
    // Both web buttons fill the bottom 24 pixels: y = 144 − 24 = 120.
    btnActualizacion_->setGeometry(0, height - buttonHeight, width, buttonHeight);
    btnActualizacion_->raise();
    btnBibliografia_->setGeometry(btnActualizacion_->geometry());
    // The information panel overlaps the tab row and the bottom button by one pixel each.
    const int infoTop = btnVersion_->height() - 1;
    // With 17-pixel tabs: top 16 and height 120 − 16 + 1 = 105.
    flatPanelInfo_->setGeometry(0, infoTop, width, btnActualizacion_->y() - infoTop + 1);
    // The information panel is only ever sized here.
    layoutInfoPanel();
}

void TFormINI::layoutInfoPanel()
{
    const int width = flatPanelInfo_->width();
    const int height = flatPanelInfo_->height();
    // Rows stack around the vertical middle, two above and two below, spaced by a sixteenth of the
    // height.
    const int gap = height / 16;
    const int halfGap = gap / 2;
    const int rowHeight = labelVersion1_->height();

    // For height 105: gap 6, halfGap 3 and rows 15 high put the rows at y 13, 34, 55 and 76.
    labelVersion1_->move(labelVersion1_->x(), height / 2 - rowHeight - halfGap);
    labelTitulo1_->move(labelTitulo1_->x(), labelVersion1_->y() - rowHeight - gap);
    labelEdicion1_->move(labelEdicion1_->x(), height / 2 + halfGap);
    labelIdioma1_->move(labelIdioma1_->x(), labelEdicion1_->y() + rowHeight + gap);

    // Values start at a third of the width, 95 for 287; captions keep their fitted width and end
    // kCaptionGap before it, at 87.
    const int valueLeft = width / 3;
    const std::pair<QLabel*, QLabel*> rows[] = {{labelTitulo1_, labelTitulo2_},
                                               {labelVersion1_, labelVersion2_},
                                               {labelEdicion1_, labelEdicion2_},
                                               {labelIdioma1_, labelIdiomaWin2_}};
    for (const auto& [caption, value] : rows) {
        value->move(valueLeft, caption->y());
        caption->move(valueLeft - caption->width() - kCaptionGap, caption->y());
    }

    // The credits panel covers the information panel exactly.
    panelAutores_->setGeometry(0, flatPanelInfo_->y(), width, height);
    // For 287×105 each list is 277×95 at 5,5.
    for (QListWidget* list : creditsLists_) {
        list->setGeometry(kListMargin, kListMargin, panelAutores_->width() - 2 * kListMargin,
                          panelAutores_->height() - 2 * kListMargin);
    }
}

bool TFormINI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panelVersion_ && event->type() == QEvent::Resize) {
        layoutVersionPanel();
    } else if (watched == imageMarca_ && event->type() == QEvent::MouseButtonDblClick) {
        ImageMarcaDblClick();
        // Consumes the double-click, so imageMarca_ gets no further handling of it.
        return true;
    }
    // A resize is handled but not consumed: the base class still receives the event.
    return QDialog::eventFilter(watched, event);
}

QListWidget* TFormINI::creditsList() const
{
    const QString name = QString::fromLatin1(startupTextsFor(edition_).creditsListName);
    // Looks only at panelAutores_'s direct children, by the object name from the edition's texts.
    return panelAutores_->findChild<QListWidget*>(name, Qt::FindDirectChildrenOnly);
}

void TFormINI::Btn_VersionClick()
{
    btnAutores_->setCaptionColor(kSilver);
    btnVersion_->setCaptionColor(kGrey);
    // Only the stacking changes: flatPanelInfo_ and btnActualizacion_ go in front of panelAutores_
    // and btnBibliografia_, which stay shown underneath.
    flatPanelInfo_->raise();
    btnActualizacion_->raise();
}

void TFormINI::Btn_AutoresClick()
{
    btnAutores_->setCaptionColor(kGrey);
    btnVersion_->setCaptionColor(kSilver);
    QListWidget* list = creditsList();
    // Shows only this edition's list; the others were hidden when built and stay so.
    list->show();
    list->raise();
    panelAutores_->raise();
    btnBibliografia_->raise();
}

void TFormINI::Btn_ActualizacionClick()
{
    const char* editionPage = startupTextsFor(edition_).editionPage;
    // An empty page leaves urlLinkInternet_ as the maker's home page set in the constructor;
    // otherwise it becomes the home page, a slash and the page.
    if (*editionPage != '\0') {
        urlLinkInternet_ = QUrl(QString::fromUtf8(build::kMakerHomePage) + QLatin1Char('/') +
                                QString::fromUtf8(editionPage));
    }
    opener_.open(urlLinkInternet_);
}

void TFormINI::ImageMarcaDblClick()
{
    // Held for the time of the open call and released when the slot returns.
    const BusyPointer busy;
    opener_.open(QUrl(QString::fromUtf8(build::kMakerHomePage)));
}

void TFormINI::FlatButton4Click()
{
    // close() goes through QDialog's close handling into reject(), which lets it pass because
    // flatButton4_ is shown.
    close();
}

void TFormINI::reject()
{
    // A hidden flatButton4_ marks the start-up window: Escape or a close request then does
    // nothing.
    if (flatButton4_->isHidden()) {
        return;
    }
    QDialog::reject();
}

void TFormINI::Timer_InicioTimer()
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
    // this slot until it closes.
    hide();
    mainWindow_->exec();
    // Emitted once at most, because the flag makes every later tick return before reaching here.
    emit mainWindowFinished();
}

int TFormINI::execAbout()
{
    // Shows panelVersion_ even when FormCreate failed before showing it, and flatButton4_ so that
    // reject() lets the window close.
    panelVersion_->show();
    panelVersion_->raise();
    flatButton4_->show();
    return exec();
}

void TFormINI::centreOnScreen()
{
    // Uses the dialog's screen: for a 1920×1040 area at 0,0 the centre 959,519 minus 161,161 puts
    // the window at 798,358.
    const QRect available = screen()->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace korvel
