/*
 * Builds and drives the live display of a running test. The constructor lays out counters, a phase
 * banner with a gauge and two marks, a no-sound sign and a lap counter on widgets supplied by
 * LivePanels. Each show method is called with the TestRun and copies part of its state onto those
 * widgets: run start and effort bring up the running mark and a station gauge; recovery switches
 * the gauge to seconds and the court picture to a resting one; stop and reset hide the phase row.
 * While a run is shown, a timer polls the soundPlaying callback and toggles the no-sound sign.
 */
#include "LiveDisplay.h"

#include "CourtPanel.h"
#include "FlatButton.h"
#include "FlatLabels.h"
#include "LiveIcons.h"
#include "NamedColors.h"
#include "ProgressGauge.h"
#include "StoredColors.h"
#include "TestRun.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <utility>

namespace korvel {
namespace {

const QColor kDarkRed(193, 0, 0);

constexpr StoredColor kEffortBannerBack = 255;
constexpr StoredColor kRecoveryBannerText = 32768;
constexpr StoredColor kRecoveryBannerBack = 9830293;

// setEffortGauge and showRecoveryBegun swap between these two sets of gauge colours.
GaugeColors effortColors()
{
    return {toQColor(9165301), toQColor(1027577), toQColor(33023)};
}

GaugeColors recoveryColors()
{
    return {toQColor(13565902), toQColor(9830293), toQColor(65280)};
}

const QString kStationPrefix = QStringLiteral("Estación Nº: ");
const QString kSecondsSuffix = QStringLiteral(" seg.");

// The counters panel: a title bar, then four headed counters side by side.
constexpr int kMargin = 2;
// The four counters are 152, 77, 102 and 99 wide with one-pixel gaps between them: 430 + 3 = 433,
// the title bar's width, both starting at the margin.
constexpr QRect kTitleBar(kMargin, kMargin, 433, 19);
constexpr int kHeadingTop = 23;
constexpr int kHeadingHeight = 30;
constexpr int kBoxTop = 56;
constexpr int kBoxHeight = 36;

// The phase panel: the banner over the gauge, the marks at the right end.
constexpr int kMarkWidth = 34;
constexpr int kBannerTop = 3;
constexpr QSize kBannerSize(404, 17);
constexpr int kGaugeLeft = 4;
constexpr int kGaugeTop = 23;
constexpr int kGaugeHeight = 18;

// The no-sound sign: dark red on yellow in a dark red frame, so that it stands out on the red
// effort banner and the green recovery banner alike; a little taller than the banner, whose
// centred text it leaves clear, and above the gauge.
const QColor kNoSoundInk(193, 0, 0);
const QColor kNoSoundBack(255, 255, 0);
const QString kNoSoundCaption = QStringLiteral("SIN SONIDO");
constexpr int kNoSoundFontSize = 13;
constexpr int kNoSoundFrame = 2;
constexpr int kNoSoundPadding = 5;
constexpr QPoint kNoSoundPlace(2, 1);
constexpr int kNoSoundHeight = 21;

constexpr QSize kLapBox(18, 16);
constexpr int kLapCaptionWidth = 60;
constexpr int kLapInset = 2;

QLabel* makeCounter(const QString& name, const QString& text, const QColor& colour, QWidget* parent)
{
    auto* box = new QLabel(text, parent);
    box->setObjectName(name);
    box->setFont(arialFont(27, true));
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLabelColors(*box, colour, kSilver);
    return box;
}

FlatButton* makeMark(const QString& name, const QIcon& icon, const EditionProfile& profile, QWidget* parent)
{
    auto* mark = new FlatButton(parent);
    mark->setObjectName(name);
    mark->setIcon(icon);
    mark->setIconSize(QSize(28, 28));
    mark->setFaceColors(toQColor(profile.panelColor), toQColor(profile.panelColor), toQColor(profile.panelColor));
    mark->setBorderColor(toQColor(profile.highlightColor));
    mark->setEnabled(false);
    return mark;
}

}  // namespace

LiveDisplay::LiveDisplay(const EditionProfile& profile, const LivePanels& panels, std::function<bool()> soundPlaying)
    : court_(panels.court), speedBox_(panels.speedBox), soundPlaying_(std::move(soundPlaying))
{
    buildCounters(panels.counters, profile);
    buildPhaseRow(panels.phase, profile);
    // The sign is made after the phase row because later siblings lie above earlier ones, and it
    // must sit over the banner and gauge. buildLapCounter relies on court_, already set in the
    // initializer list.
    buildNoSoundSign(panels.phase);
    buildLapCounter(panels.window, profile);

    // The sink's state changes on its own thread; reading it here, on the GUI thread, a few
    // times a second needs no signal across threads and shows a loss within a poll.
    soundPoll_.setInterval(kSoundPollMs);
    // The timer is a member and is not started until watchSound(true).
    QObject::connect(&soundPoll_, &QTimer::timeout, [this] { checkSound(); });
}

void LiveDisplay::buildCounters(QWidget* panel, const EditionProfile& profile)
{
    auto* title = makeTitleBar(QStringLiteral("Parámetros"), toQColor(profile.highlightColor), panel);
    title->setObjectName(QStringLiteral("countersTitle"));
    title->setGeometry(kTitleBar);

    struct Counter {
        QString heading;
        QString name;
        QString text;
        QColor colour;
        int width;
        QLabel** box;
    };
    // Each entry holds the address of the member pointer that receives its label.
    const Counter counters[] = {
        {QStringLiteral("Tiempo de la prueba (mm:ss)"), QStringLiteral("timeCounter"), QStringLiteral("00:00"), Qt::black,
         152, &timeCounter_},
        {QStringLiteral("Periodos completados"), QStringLiteral("completedCounter"), QStringLiteral("0"), kNavy, 77,
         &completed_},
        {QStringLiteral("Distancia recorrida (m)"), QStringLiteral("distanceCounter"), QStringLiteral("0"), kDarkRed,
         102, &distance_},
        {QStringLiteral("Velocidad actual (km/h)"), QStringLiteral("speedCounter"), QStringLiteral("0"), kGreen, 99,
         &speed_},
    };
    int left = kMargin;
    for (const Counter& counter : counters) {
        makeHeading(counter.heading, panel)->setGeometry(left, kHeadingTop, counter.width, kHeadingHeight);
        *counter.box = makeCounter(counter.name, counter.text, counter.colour, panel);
        (*counter.box)->setGeometry(left, kBoxTop, counter.width, kBoxHeight);
        // The extra pixel leaves a one-pixel gap between counters.
        left += counter.width + 1;
    }

    // Kept for diagnosis, never shown to the operator.
    QLabel* periodHeading = makeHeading(QStringLiteral("Periodo actual"), panel);
    // These hidden counters sit over the first visible ones but are still updated by the show
    // methods.
    periodHeading->setGeometry(kMargin, kHeadingTop, 77, kHeadingHeight);
    periodHeading->hide();
    period_ = makeCounter(QStringLiteral("periodCounter"), QStringLiteral("0"), kNavy, panel);
    period_->setGeometry(kMargin, kBoxTop, 77, kBoxHeight);
    period_->hide();
    beep_ = makeCounter(QStringLiteral("beepCounter"), QStringLiteral("0"), kNavy, panel);
    beep_->setGeometry(kMargin + 78, kBoxTop, 77, kBoxHeight);
    beep_->hide();
}

void LiveDisplay::buildPhaseRow(QWidget* panel, const EditionProfile& profile)
{
    banner_ = new QLabel(panel);
    banner_->setObjectName(QStringLiteral("phaseBanner"));
    banner_->setFont(arialFont(11, false));
    banner_->setAlignment(Qt::AlignCenter);
    banner_->setGeometry(QRect(QPoint(0, kBannerTop), kBannerSize));
    banner_->hide();

    gauge_ = new ProgressGauge(panel);
    gauge_->setObjectName(QStringLiteral("phaseGauge"));
    gauge_->setFont(arialFont(11, true));
    // This is only the starting maximum; setEffortGauge and showRecoveryBegun replace it.
    gauge_->setMaximum(30);
    gauge_->setPrefix(kStationPrefix);
    gauge_->setColors(effortColors());
    gauge_->hide();

    // Both marks stand at the right end, as high as the panel; the banner reaches one pixel
    // into them, so they are made after it to lie above it.
    const QRect markPlace(panel->width() - kMarkWidth, 0, kMarkWidth, panel->height());
    runningMark_ = makeMark(QStringLiteral("runningMark"), runningMarkIcon(), profile, panel);
    runningMark_->setGeometry(markPlace);
    restingMark_ = makeMark(QStringLiteral("restingMark"), restingMarkIcon(), profile, panel);
    restingMark_->setGeometry(markPlace);

    // The gauge keeps the same 4-pixel gap on both sides. With the mark at x 400 it spans x 4 to
    // 395, leaving 396 to 399 clear.
    gauge_->setGeometry(kGaugeLeft, kGaugeTop, runningMark_->x() - 2 * kGaugeLeft, kGaugeHeight);
}

void LiveDisplay::buildNoSoundSign(QWidget* panel)
{
    noSoundSign_ = new QLabel(kNoSoundCaption, panel);
    noSoundSign_->setObjectName(QStringLiteral("noSoundSign"));
    noSoundSign_->setFont(arialFont(kNoSoundFontSize, true));
    noSoundSign_->setAlignment(Qt::AlignCenter);
    // A plain frame is drawn in the text's colour.
    noSoundSign_->setFrameStyle(QFrame::Box | QFrame::Plain);
    noSoundSign_->setLineWidth(kNoSoundFrame);
    setLabelColors(*noSoundSign_, kNoSoundInk, kNoSoundBack);
    // The text's advance plus frame and padding on both sides: text 100 pixels wide gives 100 + 2
    // * (2 + 5) = 114.
    const int width = QFontMetrics(noSoundSign_->font()).horizontalAdvance(kNoSoundCaption)
                      + 2 * (kNoSoundFrame + kNoSoundPadding);
    noSoundSign_->setGeometry(QRect(kNoSoundPlace, QSize(width, kNoSoundHeight)));
    noSoundSign_->hide();
}

void LiveDisplay::buildLapCounter(QWidget* window, const EditionProfile& profile)
{
    // In front of the court panel's bottom right corner: the box two pixels in, the caption
    // ending one pixel inside the box and centred on it.
    const QRect court(court_->mapTo(window, QPoint(0, 0)), court_->size());
    // right() and bottom() are the last pixels, hence the + 1. For a 332 by 489 court at (10, 20),
    // right() is 341 and bottom() is 508, so the box's top-left is (322, 491).
    const QRect box(court.right() + 1 - kLapInset - kLapBox.width(), court.bottom() + 1 - kLapInset - kLapBox.height(),
                    kLapBox.width(), kLapBox.height());

    lapCaption_ = new QLabel(QStringLiteral("Vuelta Nº"), window);
    lapCaption_->setObjectName(QStringLiteral("lapCaption"));
    lapCaption_->setFont(arialFont(11, true));
    lapCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette captionPalette = lapCaption_->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    lapCaption_->setPalette(captionPalette);
    // The caption overlaps the box by one pixel. The vertical offset is zero here, since the box
    // has kLapBox's height.
    lapCaption_->setGeometry(box.left() + 1 - kLapCaptionWidth, box.top() + (box.height() - kLapBox.height()) / 2,
                             kLapCaptionWidth, kLapBox.height());

    lapNumber_ = new QLabel(QStringLiteral("0"), window);
    lapNumber_->setObjectName(QStringLiteral("lapCounter"));
    lapNumber_->setFont(arialFont(11, true));
    lapNumber_->setAlignment(Qt::AlignCenter);
    setLabelColors(*lapNumber_, Qt::white, toQColor(profile.panelColor));
    lapNumber_->setGeometry(box);

    // The lap counter stays hidden until an effort phase shows it.
    setLapShown(false);
}

void LiveDisplay::showRunStarted(const TestRun& run)
{
    court_->setRestMarkerShown(false);
    court_->putPictureOnTop(2);
    completed_->setText(QStringLiteral("0"));
    lapNumber_->setText(QStringLiteral("1"));
    // The same effort look serves the warm-up; only the banner text differs.
    showBanner(run.warmUpActive() ? QStringLiteral("CALENTAMIENTO") : QStringLiteral("Periodo de ESFUERZO"), false);
    setLapShown(true);
    gauge_->show();
    bringMarkForward(runningMark_);
    period_->setText(QString::number(run.currentPeriod()));
    watchSound(true);
}

void LiveDisplay::showBeep(const TestRun& run)
{
    // During effort the gauge position is the beep count, shown after the station prefix.
    gauge_->setPosition(run.beepCount());
    lapNumber_->setText(QString::number(run.lapNumber()));
    beep_->setText(QString::number(run.beepCount()));
}

void LiveDisplay::showCone(const TestRun& run)
{
    court_->lightCone(run.highlightedCone());
}

void LiveDisplay::showDistance(const TestRun& run)
{
    // llround rounds halves away from zero: 12.5 m shows as 13.
    distance_->setText(QString::number(std::llround(run.distance())));
}

void LiveDisplay::showSpeed(const TestRun& run)
{
    const QString speed = QString::fromStdString(run.speedText());
    speed_->setText(speed);
    // The same speed text also goes to the speed box outside this display, with its unit.
    speedBox_->setText(speed + QStringLiteral(" Km/h"));
    period_->setText(QString::number(run.currentPeriod()));
}

void LiveDisplay::showRecoveryBegun(const TestRun& run)
{
    const EditionProfile& profile = run.profile();
    const bool beforeTest = run.warmUpActive();
    gauge_->setPosition(0);
    lapNumber_->setText(QStringLiteral("0"));
    completed_->setText(QString::number(run.completedPeriods()));
    gauge_->show();
    court_->setRestMarkerShown(true);
    if (beforeTest) {
        court_->putPictureOnTop(1);
    } else if (!profile.alternatesDirection) {
        court_->putPictureOnTop(3);
    } else {
        // When direction alternates, an odd number of completed periods shows picture 3 and an
        // even number picture 5: after 1 period 3, after 2 periods 5.
        court_->putPictureOnTop(run.completedPeriods() % 2 != 0 ? 3 : 5);
    }
    showBanner(beforeTest ? QStringLiteral("RECUPERACIÓN previa al Test") : QStringLiteral("Periodo de RECUPERACIÓN"),
               true);
    setLapShown(false);
    // Integer division truncates milliseconds to whole seconds: 45500 gives a maximum of 45.
    gauge_->setMaximum((beforeTest ? profile.preTestRecoveryMs : profile.recoveryMs) / 1000);
    gauge_->setPrefix(QString());
    gauge_->setSuffix(kSecondsSuffix);
    gauge_->setColors(recoveryColors());
    bringMarkForward(restingMark_);
    beep_->setText(QString::number(run.beepCount()));
}

void LiveDisplay::showRecoveryTick(const TestRun& run)
{
    gauge_->setPosition(run.elapsedMs() / 1000);
}

void LiveDisplay::showEffortBegun(const TestRun& run)
{
    court_->setRestMarkerShown(false);
    // This matches the recovery choice: after an odd number of periods recovery shows picture 3
    // and the next effort picture 4; otherwise 5 then 2.
    const bool backwards = run.profile().alternatesDirection && run.completedPeriods() % 2 != 0;
    court_->putPictureOnTop(backwards ? 4 : 2);
    lapNumber_->setText(QStringLiteral("1"));
    showBanner(QStringLiteral("Periodo de ESFUERZO"), false);
    setLapShown(true);
    setEffortGauge(run);
    gauge_->setPosition(0);
    bringMarkForward(runningMark_);
    beep_->setText(QString::number(run.beepCount()));
}

void LiveDisplay::showTime(const TestRun& run)
{
    timeCounter_->setText(QString::fromStdString(run.timeText()));
}

void LiveDisplay::showStopped(const TestRun&)
{
    watchSound(false);
    // Counters, the lap counter and the court are left as they stood when the run stopped.
    banner_->hide();
    gauge_->hide();
    runningMark_->hide();
    restingMark_->hide();
}

void LiveDisplay::showReset(const TestRun& run)
{
    timeCounter_->setText(QStringLiteral("00:00"));
    court_->setRestMarkerShown(true);
    court_->putPictureOnTop(1);
    completed_->setText(QStringLiteral("0"));
    gauge_->setPosition(0);
    lapNumber_->setText(QStringLiteral("0"));
    setLapShown(false);
    setEffortGauge(run);
    // The cone lit by the preceding showCone stays in sight as a red ring.
    court_->resetCones();
    watchSound(false);
    banner_->hide();
    gauge_->hide();
    // The width is computed again from the mark's place by the same rule as in buildPhaseRow.
    gauge_->resize(runningMark_->x() - 2 * gauge_->x(), gauge_->height());
    period_->setText(QStringLiteral("0"));
    beep_->setText(QStringLiteral("0"));
}

void LiveDisplay::showBanner(const QString& text, bool recovery)
{
    banner_->setText(text);
    if (recovery) {
        setLabelColors(*banner_, toQColor(kRecoveryBannerText), toQColor(kRecoveryBannerBack));
    } else {
        setLabelColors(*banner_, Qt::white, toQColor(kEffortBannerBack));
    }
    banner_->show();
}

void LiveDisplay::setEffortGauge(const TestRun& run)
{
    gauge_->setMaximum(run.profile().beepsPerPeriod);
    gauge_->setPrefix(kStationPrefix);
    gauge_->setSuffix(QString());
    gauge_->setColors(effortColors());
}

void LiveDisplay::setLapShown(bool shown)
{
    lapCaption_->setVisible(shown);
    lapNumber_->setVisible(shown);
    if (shown) {
        // Lap labels are children of the window, so raising keeps them in front of the court
        // panel.
        lapCaption_->raise();
        lapNumber_->raise();
    }
}

void LiveDisplay::bringMarkForward(FlatButton* mark)
{
    mark->show();
    mark->raise();
}

void LiveDisplay::watchSound(bool watching)
{
    // Without a callback, or when watching ends, the timer stops and the sign is hidden, so no
    // sign is left over from an earlier run.
    if (!watching || !soundPlaying_) {
        soundPoll_.stop();
        noSoundSign_->hide();
        return;
    }
    // One check at once shows a loss present at start before the first timeout.
    checkSound();
    soundPoll_.start();
}

void LiveDisplay::checkSound()
{
    const bool lost = !soundPlaying_();
    // The sign is raised only when it goes from hidden to shown, not on every poll while the sound
    // stays lost.
    if (lost && noSoundSign_->isHidden()) {
        noSoundSign_->show();
        noSoundSign_->raise();
    } else if (!lost) {
        noSoundSign_->hide();
    }
}

}  // namespace korvel
