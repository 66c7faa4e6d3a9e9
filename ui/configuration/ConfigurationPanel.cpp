/*
 * Builds the test configuration panel at fixed design positions and links its controls. Choosing a
 * mode option emits newTestRequested, shows the parts for that mode and previews the period.
 * Choosing a sex or category proposes a period, and a typed period selects the category whose
 * range holds it, with signals blocked so the two never chase each other. Mouse moves over the
 * options, seen through an event filter, highlight the pointed caption until a mode is chosen;
 * after that the chosen caption stays highlighted.
 */
#include "ConfigurationPanel.h"

#include "FlatLabels.h"
#include "FlatRadioButton.h"
#include "NamedColors.h"
#include "PaintBackground.h"
#include "PeriodField.h"
#include "PickList.h"
#include "StoredColors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace korvel {
namespace {

// Design places in the panel; the tops of the boxes follow from their headings.
constexpr QRect kTitle(0, 0, 437, 18);
constexpr QRect kEffortOption(52, 72, 215, 21);
constexpr QRect kRepeatOption(52, 103, 150, 21);
constexpr QRect kWarmUp(217, 27, 188, 14);
// In the free space left of the warm-up, on its row.
constexpr QRect kVoice(52, 27, 150, 14);
constexpr QRect kCategoryHeading(217, 45, 196, 15);
// A box's top is 0 here because hungBelow replaces it; only its x and size are used as they stand.
constexpr QRect kCategoryBox(217, 0, 196, 28);
// The lists and the period field sit inside their boxes, so their coordinates count from the box's
// corner.
constexpr QRect kSexList(18, 3, 76, 22);
constexpr QRect kCategoryList(104, 3, 73, 22);
constexpr QRect kPeriodHeading(217, 90, 104, 16);
constexpr QRect kPeriodBox(217, 0, 97, 29);
constexpr QRect kPeriodField(25, 4, 40, 26);
constexpr QRect kSpeedHeading(310, 90, 103, 16);
constexpr QRect kSpeedBox(317, 0, 96, 29);

const QColor kOptionDot = toQColor(5411654);
const QColor kOptionPressed = toQColor(10538392);

// A box hangs one pixel into the bottom of its heading.
QRect hungBelow(const QRect& heading, QRect box)
{
    // The category heading ends at 45 + 15 = 60, so its box starts at 59.
    box.moveTop(heading.y() + heading.height() - 1);
    return box;
}

QLabel* makeNamedHeading(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* heading = makeHeading(caption, parent);
    heading->setObjectName(QLatin1String(name));
    return heading;
}

QFrame* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Raised);
    paintBackground(*box, kSilver);
    return box;
}

// These are the style sheets for the period field, the two lists and the check boxes' gap between
// mark and caption; the arrow images come from the resources.
const QString kFieldStyle = QStringLiteral(
    "QSpinBox { background-color: rgb(238, 238, 238); border: 1px solid rgb(128, 128, 128); color: black; }"
    "QSpinBox::up-button, QSpinBox::down-button { background-color: rgb(221, 221, 221); width: 12px;"
    " border-left: 1px solid rgb(128, 128, 128); }"
    "QSpinBox::up-button { subcontrol-position: top right; border-bottom: 1px solid rgb(128, 128, 128); }"
    "QSpinBox::down-button { subcontrol-position: bottom right; }"
    "QSpinBox::up-arrow { image: url(:/mainwindow/arrow-up.svg); }"
    "QSpinBox::down-arrow { image: url(:/mainwindow/arrow-down.svg); }");
const QString kListStyle = QStringLiteral(
    "QComboBox { background-color: rgb(238, 238, 238); border: 1px solid rgb(128, 128, 128);"
    " color: black; padding-left: 3px; }"
    "QComboBox::drop-down { background-color: rgb(221, 221, 221); width: 14px;"
    " border-left: 1px solid rgb(128, 128, 128); }"
    "QComboBox::down-arrow { image: url(:/mainwindow/arrow-down.svg); }");
const QString kCheckStyle = QStringLiteral("QCheckBox { spacing: 1px; }");

}  // namespace

ConfigurationPanel::ConfigurationPanel(const EditionProfile& profile, QWidget* parent)
    : QFrame(parent), profile_(profile)
{
    setObjectName(QStringLiteral("configurationPanel"));
    // Tracking lets the panel see pointer moves with no button held, which mouseMoveEvent uses to
    // clear the highlight.
    paintBackground(*this, toQColor(profile_.panelColor));
    setMouseTracking(true);
    buildControls();
    placeControls();

    // These signals are connected only after buildControls, so setting the lists' starting indexes
    // proposes no period.
    connect(effortOption_, &QAbstractButton::toggled, this, [this](bool on) {
        // toggled also fires for an option that turns off; only the option that turns on counts.
        if (on) {
            onModeChosen(effortOption_);
        }
    });
    connect(repeatOption_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            onModeChosen(repeatOption_);
        }
    });
    // A typed period and a proposed one both pass through onPeriodChanged.
    connect(periodField_, &QSpinBox::valueChanged, this, &ConfigurationPanel::onPeriodChanged);
    connect(sexList_, &QComboBox::currentIndexChanged, this, &ConfigurationPanel::onSexOrCategoryChanged);
    connect(categoryList_, &QComboBox::currentIndexChanged, this, &ConfigurationPanel::onSexOrCategoryChanged);
}

void ConfigurationPanel::buildControls()
{
    title_ = makeNamedHeading(this, "configurationTitle", QStringLiteral("Configurar medición"));

    const auto makeOption = [this](const char* name, const QString& caption) {
        auto* option = new FlatRadioButton(this);
        option->setObjectName(QLatin1String(name));
        option->setText(caption);
        option->setFont(arialFont(15, true));
        option->setCaptionColor(toQColor(profile_.backColor));
        option->setMarkColors(Qt::black, kOptionDot, kOptionPressed);
        option->setMouseTracking(true);
        // The panel filters each option's events to see pointer moves over it; tracking makes
        // those moves arrive without a button held.
        option->installEventFilter(this);
        return option;
    };
    effortOption_ = makeOption("effortTestOption", QStringLiteral("Test de esfuerzo"));
    repeatOption_ = makeOption("repeatPeriodOption", QStringLiteral("Repetir periodo ..."));

    const auto makeCheckBox = [this](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        QFont small(QStringLiteral("MS Sans Serif"));
        small.setPixelSize(12);
        box->setFont(small);
        QPalette navyText = box->palette();
        navyText.setColor(QPalette::WindowText, kNavy);
        box->setPalette(navyText);
        box->setStyleSheet(kCheckStyle);
        return box;
    };
    warmUp_ = makeCheckBox("warmUpBox", QStringLiteral(" Iniciar con fase de Calentamiento"));
    warmUp_->setChecked(true);
    voice_ = makeCheckBox("voiceBox", QStringLiteral(" Avisos por voz"));
    voice_->setToolTip(QStringLiteral("Dice en voz alta el periodo completado, el siguiente y la cuenta atrás"));
    // setVoiceOption also reaches this signal whenever it changes the state.
    connect(voice_, &QCheckBox::toggled, this, &ConfigurationPanel::voiceOptionChanged);

    categoryHeading_ = makeNamedHeading(this, "categoryHeading", QStringLiteral("Categoría"));
    categoryBox_ = makeBox(this, "categoryBox");
    sexList_ = new PickList(categoryBox_);
    sexList_->setObjectName(QStringLiteral("sexList"));
    sexList_->addItems({QStringLiteral("Masculina"), QStringLiteral("Femenina")});
    sexList_->setCurrentIndex(static_cast<int>(Sex::Male));
    categoryList_ = new PickList(categoryBox_);
    categoryList_->setObjectName(QStringLiteral("categoryList"));
    categoryList_->addItems({QStringLiteral("Cadete"), QStringLiteral("Juvenil"), QStringLiteral("Senior")});
    // No category is chosen at first, although the list reads "Cadete".
    categoryList_->setPlaceholderText(QStringLiteral("Cadete"));
    // With index -1 the list shows its placeholder, and category() returns none until a category
    // is picked or a typed period selects one.
    categoryList_->setCurrentIndex(-1);
    for (PickList* list : {sexList_, categoryList_}) {
        list->setStyleSheet(kListStyle);
        list->setFont(arialFont(11, false));
    }

    periodHeading_ = makeNamedHeading(this, "periodHeading", QStringLiteral("Periodo inicial"));
    periodBox_ = makeBox(this, "periodBox");
    periodField_ = new PeriodField(periodBox_);
    periodField_->setObjectName(QStringLiteral("periodField"));
    periodField_->setStyleSheet(kFieldStyle);
    periodField_->setFont(arialFont(13, true));

    speedHeading_ = makeNamedHeading(this, "speedHeading", QStringLiteral("Velocidad inicial"));
    speedBox_ = new QLineEdit(QStringLiteral("4,2 Km/h"), this);
    speedBox_->setObjectName(QStringLiteral("speedBox"));
    speedBox_->setReadOnly(true);
    speedBox_->setFocusPolicy(Qt::NoFocus);
    speedBox_->setAlignment(Qt::AlignCenter);
    speedBox_->setFont(arialFont(15, true));
    QPalette green = speedBox_->palette();
    green.setColor(QPalette::Base, kSilver);
    green.setColor(QPalette::Text, kGreen);
    speedBox_->setPalette(green);

    // Until a mode is chosen only the title and the two options show.
    for (QWidget* part : {static_cast<QWidget*>(warmUp_), static_cast<QWidget*>(voice_),
                          static_cast<QWidget*>(categoryHeading_),
                          static_cast<QWidget*>(categoryBox_), static_cast<QWidget*>(periodHeading_),
                          static_cast<QWidget*>(periodBox_), static_cast<QWidget*>(speedHeading_),
                          static_cast<QWidget*>(speedBox_)}) {
        // Hidden parts keep their values; onModeChosen shows them.
        part->hide();
    }
}

void ConfigurationPanel::placeControls()
{
    title_->setGeometry(kTitle);
    effortOption_->setGeometry(kEffortOption);
    repeatOption_->setGeometry(kRepeatOption);
    // The caption's font may be wider than the one the design was made with: never cut it.
    warmUp_->setGeometry(kWarmUp.adjusted(0, 0, std::max(0, warmUp_->sizeHint().width() - kWarmUp.width()), 0));
    voice_->setGeometry(kVoice.adjusted(0, 0, std::max(0, voice_->sizeHint().width() - kVoice.width()), 0));
    categoryHeading_->setGeometry(kCategoryHeading);
    categoryBox_->setGeometry(hungBelow(kCategoryHeading, kCategoryBox));
    sexList_->setGeometry(kSexList);
    categoryList_->setGeometry(kCategoryList);
    periodHeading_->setGeometry(kPeriodHeading);
    periodBox_->setGeometry(hungBelow(kPeriodHeading, kPeriodBox));
    periodField_->setGeometry(kPeriodField);
    speedHeading_->setGeometry(kSpeedHeading);
    speedBox_->setGeometry(hungBelow(kSpeedHeading, kSpeedBox));
}

std::optional<TestMode> ConfigurationPanel::testMode() const
{
    if (effortOption_->isChecked()) {
        return TestMode::EffortTest;
    }
    if (repeatOption_->isChecked()) {
        return TestMode::RepeatPeriod;
    }
    return std::nullopt;
}

int ConfigurationPanel::initialPeriod() const
{
    return periodField_->value();
}

bool ConfigurationPanel::warmUpOption() const
{
    return warmUp_->isChecked();
}

bool ConfigurationPanel::voiceOption() const
{
    return voice_->isChecked();
}

void ConfigurationPanel::setVoiceOption(bool on)
{
    voice_->setChecked(on);
}

std::optional<Category> ConfigurationPanel::category() const
{
    const int index = categoryList_->currentIndex();
    // Index -1, the starting state, maps to no category; indexes 0 to 2 map to the enum by value.
    return index < 0 ? std::nullopt : std::optional(static_cast<Category>(index));
}

Sex ConfigurationPanel::sex() const
{
    // The sex list is set to Male at build time, and the item index is the enum's value.
    return static_cast<Sex>(sexList_->currentIndex());
}

void ConfigurationPanel::setPeriodMaximum(int maximum)
{
    periodField_->setMaximum(maximum);
}

void ConfigurationPanel::setTestRunning(bool running)
{
    // The mode options and the check boxes stay enabled.
    periodField_->setEnabled(!running);
    sexList_->setEnabled(!running);
    categoryList_->setEnabled(!running);
}

void ConfigurationPanel::onModeChosen(FlatRadioButton* chosen)
{
    // Emitted first, so the new test is prepared before the parts show and before the period is
    // previewed.
    emit newTestRequested();

    for (QWidget* part : {static_cast<QWidget*>(periodHeading_), static_cast<QWidget*>(periodBox_),
                          static_cast<QWidget*>(speedHeading_), static_cast<QWidget*>(speedBox_)}) {
        part->show();
    }
    // Period and speed show for both modes; the category box, the warm-up box and the voice box
    // show only for the effort test.
    const bool effort = chosen == effortOption_;
    categoryHeading_->setVisible(effort);
    categoryBox_->setVisible(effort);
    warmUp_->setVisible(effort);  // hidden, it keeps its state
    voice_->setVisible(effort);   // only recoveries have cues

    FlatRadioButton* other = effort ? repeatOption_ : effortOption_;
    // The chosen caption takes the highlight colour and keeps it, since highlightCaptions stops
    // working once a mode exists.
    chosen->setCaptionColor(toQColor(profile_.highlightColor));
    other->setCaptionColor(toQColor(profile_.backColor));

    // Previewed even though the value did not change, so the speed box follows the period from the
    // start.
    emit periodPreviewed(periodField_->value());
}

void ConfigurationPanel::onPeriodChanged(int period)
{
    emit periodPreviewed(period);
    // A period outside every range leaves the category as it was. For Probst male, a typed 9
    // selects Junior silently; without the blocker, the list's change would propose Junior's
    // period 8 and overwrite the 9.
    if (const std::optional<Category> fitting = categoryForPeriod(profile_.edition, sex(), period)) {
        // Following the period must not propose a period in turn.
        const QSignalBlocker quiet(categoryList_);
        categoryList_->setCurrentIndex(static_cast<int>(*fitting));
    }
}

void ConfigurationPanel::onSexOrCategoryChanged()
{
    // Nothing happens while no category is chosen, so picking a sex first proposes no period.
    if (const std::optional<Category> chosen = category()) {
        // Futbol female Junior proposes 5. The field clamps a value above the maximum set by
        // setPeriodMaximum, and setting an unchanged value emits nothing.
        periodField_->setValue(initialPeriodFor(profile_.edition, sex(), *chosen));
    }
}

void ConfigurationPanel::highlightCaptions(const FlatRadioButton* pointed)
{
    if (testMode()) {
        return;  // once a mode is chosen its caption stays highlighted
    }
    for (FlatRadioButton* option : {effortOption_, repeatOption_}) {
        // The pointed option takes the highlight colour and the other the back colour; a null
        // pointer returns both to the back colour.
        option->setCaptionColor(toQColor(option == pointed ? profile_.highlightColor : profile_.backColor));
    }
}

void ConfigurationPanel::mouseMoveEvent(QMouseEvent* event)
{
    // childAt gives null only over the panel's own background; over any child, including the
    // headings and boxes, the highlight is left alone.
    if (childAt(event->position().toPoint()) == nullptr) {
        highlightCaptions(nullptr);
    }
    QFrame::mouseMoveEvent(event);
}

bool ConfigurationPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == effortOption_ || watched == repeatOption_)) {
        highlightCaptions(static_cast<FlatRadioButton*>(watched));
    }
    // The event is passed on, so the option still handles its own move.
    return QFrame::eventFilter(watched, event);
}

}  // namespace korvel
