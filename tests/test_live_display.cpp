/*
 * Drives a TestRun through fake clocks and recording ports, and checks what LiveDisplay shows in a
 * bare window laid out like the main one. It covers the counters, the phase row with its banner,
 * gauge and marks, the court's cones and pictures, the lap counter and the no-sound sign. Each
 * test first calls build for an edition, which wires the panels into a LiveDisplay and that
 * display into the run's ports. The helpers then set clocks.now and call the run's tick methods
 * directly, so beeps and recoveries happen without real time passing. Only the sound-sign tests
 * spin the Qt event loop, because the display polls the streaming callback over real time.
 */
#include "ConeMarker.h"
#include "CourtPanel.h"
#include "FlatButton.h"
#include "LiveDisplay.h"
#include "ProgressGauge.h"
#include "StoredColors.h"
#include "TestRun.h"
#include "support/FakeRunPorts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvel {
namespace {

// The main window's share, reduced to the panels the display is given, at their places.
class LiveDisplayTest : public ::testing::Test {
protected:
    // Must run before any other helper, since they all dereference window, display or run.
    void build(SportEdition edition)
    {
        const EditionProfile& profile = profileFor(edition);
        window = std::make_unique<QWidget>();
        // Sizes and places follow the main window. The layout test checks geometry in these
        // coordinates: the window itself is passed as the third panel, so the lap counter and its
        // caption sit directly in it.
        window->resize(826, 592);
        auto* counters = new QWidget(window.get());
        counters->setGeometry(26, 79, 437, 98);
        auto* phase = new QWidget(window.get());
        phase->setGeometry(26, 182, 437, LiveDisplay::kMarkHeight + 4);
        speedBox = new QLineEdit(window.get());
        court = new CourtPanel(profile.court, window.get());
        court->move(468, 79);
        // The lambda reads the streaming member on each call, so a test can switch sound on and
        // off by assigning to it after build.
        display = std::make_unique<LiveDisplay>(profile, LivePanels{counters, phase, window.get(), speedBox, court},
                                                [this] { return streaming; });
        // clocks serves as two of the ports and the display as another, so the run's updates reach
        // the widgets without any event loop.
        run = std::make_unique<TestRun>(
            profile, RunPorts{clocks, clocks, sink, *display, ticks, configuration, subjects});
    }

    // Choosing a mode resets the run before the first start.
    void start()
    {
        run->newTest();
        run->start();
    }

    // Moves the fake clock one millisecond past the current period's interval, counted from the
    // interval's start, and ticks once. The counts the tests expect, such as 13 calls giving gauge
    // position 13, rely on each call adding one beep. The current period must have an entry in the
    // period table, because the lookup's result is dereferenced as it stands.
    void nextBeep()
    {
        const int interval = *intervalFor(run->profile().periodTable, run->currentPeriod());
        clocks.now = run->intervalStartMs() + static_cast<std::uint32_t>(interval) + 1;
        run->stationTick();
    }

    void beeps(int count)
    {
        for (int i = 0; i < count; ++i) {
            nextBeep();
        }
    }

    // Times are given relative to the start of the current interval, that is, from when the
    // recovery began.
    void recoveryTickAt(int elapsedMs)
    {
        clocks.now = run->intervalStartMs() + static_cast<std::uint32_t>(elapsedMs);
        run->recoveryTick();
    }

    void finishRecovery()
    {
        // The warm-up's recovery has its own length. The extra millisecond is needed because a
        // recovery still runs at exactly its duration, as RecoveryGaugeCountsWholeSeconds shows at
        // 30000.
        const int duration = run->warmUpActive() ? run->profile().preTestRecoveryMs : run->profile().recoveryMs;
        recoveryTickAt(duration + 1);
    }

    // A whole effort period followed by its recovery, which leaves the run at the start of the
    // next period.
    void runWholePeriod()
    {
        beeps(run->profile().beepsPerPeriod);
        finishRecovery();
    }

    // findChild searches every level below the window by object name. A missing name throws with
    // the name as its message, so a misspelt name fails the test instead of dereferencing null.
    template <typename W>
    W& widget(const char* name)
    {
        auto* found = window->findChild<W*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(name);
        }
        return *found;
    }

    QString text(const char* name) { return widget<QLabel>(name).text(); }
    // Visibility is judged relative to the window because the window is never shown, so plain
    // isVisible would stay false.
    bool shown(const char* name) { return widget<QWidget>(name).isVisibleTo(window.get()); }
    ProgressGauge& gauge() { return widget<ProgressGauge>("phaseGauge"); }

    // The mark seen: the topmost of the two that is shown.
    QString markInFront()
    {
        // Qt keeps siblings in stacking order, and raise moves a widget to the end of its parent's
        // children. Scanning from the back therefore finds the topmost shown FlatButton, skipping
        // siblings of other types.
        const QObjectList& stack = widget<QWidget>("runningMark").parentWidget()->children();
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            const auto* mark = qobject_cast<const FlatButton*>(*it);
            if (mark != nullptr && mark->isVisibleTo(window.get())) {
                return mark->objectName();
            }
        }
        return QStringLiteral("none");
    }

    // Cones are numbered from 1, the same way the cone cases and failure messages count them.
    std::vector<int> shownCones() const
    {
        std::vector<int> cones;
        for (int i = 0; i < court->coneCount(); ++i) {
            if (court->cone(i).isVisibleTo(court)) {
                cones.push_back(i + 1);
            }
        }
        return cones;
    }

    // The one cone shown, numbered from 1, after checking it is lit.
    int litCone()
    {
        // Anything but exactly one visible cone gives -1, which no expected cone equals, so the
        // caller's check fails and prints it.
        const std::vector<int> cones = shownCones();
        if (cones.size() != 1) {
            return -1;
        }
        const ConeMarker& cone = court->cone(cones.front() - 1);
        EXPECT_EQ(cone.fillColor(), toQColor(65535));
        EXPECT_TRUE(cone.isSolid());
        return cones.front();
    }

    // Whether a sound device plays, as the sink would tell.
    bool streaming = true;
    // Declared before sink, which is built from it, because members are constructed in declaration
    // order.
    testing::FakeClocks clocks;
    testing::RecordingSink sink{clocks};
    testing::RecordingTicks ticks;
    testing::FakeConfiguration configuration;
    testing::RecordingSubjects subjects;
    // Declared before display and run, so it is destroyed after them. The widgets it owns
    // therefore outlive the display and run that refer to them.
    std::unique_ptr<QWidget> window;
    QLineEdit* speedBox = nullptr;
    CourtPanel* court = nullptr;
    std::unique_ptr<LiveDisplay> display;
    std::unique_ptr<TestRun> run;
};

// Before any start the gauge's maximum is 30, the value the recovery phase uses later, not the 36
// of an effort period. Both marks are shown, and the court sits on picture 1 with its rest marker.
TEST_F(LiveDisplayTest, WindowOpensWithCountersAtZeroAndThePhaseRowHidden)
{
    build(SportEdition::Basket);
    EXPECT_EQ(text("timeCounter"), "00:00");
    EXPECT_EQ(text("completedCounter"), "0");
    EXPECT_EQ(text("distanceCounter"), "0");
    EXPECT_EQ(text("speedCounter"), "0");
    EXPECT_FALSE(shown("phaseBanner"));
    EXPECT_FALSE(shown("phaseGauge"));
    EXPECT_FALSE(shown("lapCaption"));
    EXPECT_FALSE(shown("lapCounter"));
    EXPECT_FALSE(shown("periodCounter"));
    EXPECT_FALSE(shown("beepCounter"));
    EXPECT_EQ(gauge().maximum(), 30);
    EXPECT_TRUE(shown("runningMark"));
    EXPECT_TRUE(shown("restingMark"));
    EXPECT_EQ(court->pictureOnTop(), 1);
    EXPECT_TRUE(court->restMarker().isVisibleTo(court));
    EXPECT_TRUE(shownCones().empty());
}

// The futsal court starts with all 14 cones visible, and only newTest trims it down to the start
// cone.
TEST_F(LiveDisplayTest, FutsalCourtShowsItsWholeLayoutUntilTheFirstReset)
{
    build(SportEdition::FutSal);
    EXPECT_EQ(shownCones().size(), 14u);
    run->newTest();
    EXPECT_EQ(shownCones(), std::vector<int>{1});
}

TEST_F(LiveDisplayTest, PhaseRowAndLapCounterFollowTheLayoutRules)
{
    build(SportEdition::Basket);
    const QRect mark = widget<QWidget>("runningMark").geometry();
    EXPECT_EQ(mark, QRect(403, 0, 34, 45));
    EXPECT_EQ(widget<QWidget>("restingMark").geometry(), mark);
    // QRect::right is left plus width minus one, so a 404-wide banner at x 0 ends at 403, the
    // marks' left edge.
    const QRect banner = widget<QWidget>("phaseBanner").geometry();
    EXPECT_EQ(banner.size(), QSize(404, 17));
    EXPECT_EQ(banner.right(), mark.left()) << "the banner reaches one pixel into the marks";
    EXPECT_EQ(gauge().height(), 18);
    // The gauge's x serves as a margin on both sides of the space before the marks.
    EXPECT_EQ(gauge().width(), mark.left() - 2 * gauge().x());
    EXPECT_EQ(widget<QWidget>("lapCounter").geometry(), QRect(780, 550, 18, 16));
    // With its left at 721 and its right at 780, the caption is 60 pixels wide and its last column
    // overlaps the counter's first.
    const QRect caption = widget<QWidget>("lapCaption").geometry();
    EXPECT_EQ(caption.topLeft(), QPoint(721, 550));
    EXPECT_EQ(caption.right(), 780) << "the caption ends one pixel inside the box";
}

TEST_F(LiveDisplayTest, CountersHaveTheirSizes)
{
    build(SportEdition::Basket);
    EXPECT_EQ(widget<QWidget>("countersTitle").parentWidget()->size(), QSize(437, 98));
    EXPECT_EQ(text("countersTitle"), "Parámetros");
    EXPECT_EQ(widget<QWidget>("timeCounter").size(), QSize(152, 36));
    EXPECT_EQ(widget<QWidget>("completedCounter").size(), QSize(77, 36));
    EXPECT_EQ(widget<QWidget>("distanceCounter").size(), QSize(102, 36));
    EXPECT_EQ(widget<QWidget>("speedCounter").size(), QSize(99, 36));
    // The union of the time and speed counters' rectangles must fit inside the 437 by 98 panel.
    const QRect counters = widget<QWidget>("timeCounter").geometry() | widget<QWidget>("speedCounter").geometry();
    EXPECT_TRUE(QRect(0, 0, 437, 98).contains(counters));
}

// Whether warm-up is configured, and the banner text expected at start in that case.
struct StartCase {
    bool warmUp;
    const char* banner;
};

class RunStartTest : public LiveDisplayTest, public ::testing::WithParamInterface<StartCase> {};

// Both kinds of start share the red effort look and a 36-step gauge; only the banner text differs.
// Speed is written with a decimal comma, and the speed box adds the unit.
TEST_P(RunStartTest, StartShowsTheEffortLook)
{
    build(SportEdition::Basket);
    configuration.warmUp = GetParam().warmUp;
    start();
    EXPECT_EQ(text("phaseBanner"), GetParam().banner);
    const QPalette banner = widget<QLabel>("phaseBanner").palette();
    EXPECT_EQ(banner.color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(banner.color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(shown("phaseBanner"));
    EXPECT_TRUE(shown("phaseGauge"));
    EXPECT_TRUE(shown("lapCaption"));
    EXPECT_TRUE(shown("lapCounter"));
    EXPECT_EQ(text("lapCounter"), "1");
    EXPECT_EQ(text("completedCounter"), "0");
    EXPECT_EQ(gauge().maximum(), 36);
    EXPECT_EQ(gauge().text(), "Estación Nº: 0");
    EXPECT_EQ(gauge().colors().end, QColor(255, 128, 0));
    EXPECT_EQ(markInFront(), "runningMark");
    EXPECT_EQ(court->pictureOnTop(), 2);
    EXPECT_FALSE(court->restMarker().isVisibleTo(court));
    EXPECT_EQ(text("speedCounter"), "4,2");
    EXPECT_EQ(speedBox->text(), "4,2 Km/h");
}

INSTANTIATE_TEST_SUITE_P(WarmUpOrNot, RunStartTest,
                         ::testing::Values(StartCase{false, "Periodo de ESFUERZO"}, StartCase{true, "CALENTAMIENTO"}));

// The expectations imply 8 of distance per beep (13 × 8 = 104) and a 12-beep lap on the basket
// court, since beep 13 begins lap 2.
TEST_F(LiveDisplayTest, BeepsMoveTheGaugeLapAndDistance)
{
    build(SportEdition::Basket);
    start();
    beeps(13);
    EXPECT_EQ(gauge().position(), 13);
    EXPECT_EQ(gauge().text(), "Estación Nº: 13");
    EXPECT_EQ(text("lapCounter"), "2");
    EXPECT_EQ(text("distanceCounter"), "104");
    EXPECT_EQ(text("beepCounter"), "13");
}

// beepToCone pairs a beep count within the watched period with the cone lit after that beep.
// effortPicture is the court picture during that period.
struct ConeCase {
    SportEdition edition;
    int periodsBefore;  // whole periods run before the one watched
    std::vector<std::pair<int, int>> beepToCone;
    int effortPicture;
};

class ConeOrderTest : public LiveDisplayTest, public ::testing::WithParamInterface<ConeCase> {};

// Each pair fires only the beeps since the previous pair, so the pairs must rise in beep count.
TEST_P(ConeOrderTest, ConesLightInRunningOrder)
{
    const ConeCase& c = GetParam();
    build(c.edition);
    start();
    EXPECT_EQ(litCone(), 1) << "the start cone at the start";
    for (int i = 0; i < c.periodsBefore; ++i) {
        runWholePeriod();
    }
    EXPECT_EQ(court->pictureOnTop(), c.effortPicture);
    int beepsSoFar = 0;
    for (const auto& [beep, cone] : c.beepToCone) {
        beeps(beep - beepsSoFar);
        beepsSoFar = beep;
        EXPECT_EQ(litCone(), cone) << "after beep " << beep;
    }
}

// On the basket court the first and third periods run forward from cone 1 on picture 2. The second
// runs backward on picture 4: 12, 11 and so on, back to cone 1 at beep 12. Futsal reverses its 14
// cones the same way in its second period, while volleyball keeps forward order and picture 2.
INSTANTIATE_TEST_SUITE_P(
    Editions, ConeOrderTest,
    ::testing::Values(ConeCase{SportEdition::Basket, 0, {{1, 2}, {12, 1}, {13, 2}}, 2},
                    ConeCase{SportEdition::Basket, 1, {{1, 12}, {2, 11}, {12, 1}, {13, 12}}, 4},
                    ConeCase{SportEdition::Basket, 2, {{1, 2}, {2, 3}}, 2},
                    ConeCase{SportEdition::FutSal, 1, {{1, 14}, {14, 1}}, 4},
                    ConeCase{SportEdition::Voley, 1, {{1, 2}, {2, 3}, {12, 1}}, 2}));

// The 36th beep ends the effort period and starts recovery. The gauge becomes a 30-step seconds
// count, the lap counter hides and resets to 0, one period counts as completed, and distance
// reaches 36 × 8 = 288.
TEST_F(LiveDisplayTest, RecoveryShowsTheRestingLook)
{
    build(SportEdition::Basket);
    start();
    beeps(36);
    EXPECT_EQ(text("phaseBanner"), "Periodo de RECUPERACIÓN");
    const QPalette banner = widget<QLabel>("phaseBanner").palette();
    EXPECT_EQ(banner.color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(banner.color(QPalette::Window), QColor(149, 255, 149));
    EXPECT_EQ(gauge().maximum(), 30);
    EXPECT_EQ(gauge().text(), "0 seg.");
    EXPECT_EQ(gauge().colors().end, QColor(0, 255, 0));
    EXPECT_TRUE(shown("phaseGauge"));
    EXPECT_FALSE(shown("lapCaption"));
    EXPECT_FALSE(shown("lapCounter"));
    EXPECT_EQ(text("lapCounter"), "0");
    EXPECT_EQ(text("completedCounter"), "1");
    EXPECT_EQ(markInFront(), "restingMark");
    EXPECT_TRUE(court->restMarker().isVisibleTo(court));
    EXPECT_EQ(court->pictureOnTop(), 3);
    EXPECT_EQ(text("distanceCounter"), "288");

    finishRecovery();
    EXPECT_EQ(text("phaseBanner"), "Periodo de ESFUERZO");
    EXPECT_EQ(gauge().text(), "Estación Nº: 0");
    EXPECT_EQ(gauge().maximum(), 36);
    EXPECT_EQ(markInFront(), "runningMark");
    EXPECT_FALSE(court->restMarker().isVisibleTo(court));
    EXPECT_TRUE(shown("lapCounter"));
    EXPECT_EQ(text("lapCounter"), "1");

    // After the second period the resting picture is 5 rather than 3.
    beeps(36);
    EXPECT_EQ(court->pictureOnTop(), 5) << "resting after an even count of periods";
}

// Volleyball alternates only between the effort picture 2 and the resting picture 3.
TEST_F(LiveDisplayTest, VolleyballRestsOnPictureThreeAfterEveryPeriod)
{
    build(SportEdition::Voley);
    start();
    beeps(36);
    EXPECT_EQ(court->pictureOnTop(), 3);
    finishRecovery();
    EXPECT_EQ(court->pictureOnTop(), 2);
    beeps(36);
    EXPECT_EQ(court->pictureOnTop(), 3);
}

// The gauge shows whole seconds by truncation, so 29999 ms reads 29.
TEST_F(LiveDisplayTest, RecoveryGaugeCountsWholeSeconds)
{
    build(SportEdition::Basket);
    start();
    beeps(36);
    recoveryTickAt(29999);
    EXPECT_EQ(gauge().text(), "29 seg.");
    recoveryTickAt(30000);
    EXPECT_EQ(gauge().text(), "30 seg.");
    EXPECT_EQ(text("phaseBanner"), "Periodo de RECUPERACIÓN") << "the recovery goes on at exactly 30 s";
    recoveryTickAt(30001);
    EXPECT_EQ(text("phaseBanner"), "Periodo de ESFUERZO");
}

// After three completed periods the recovery already shows the speed of the coming period: 6,0,
// against 4,2 at the start.
TEST_F(LiveDisplayTest, SpeedOfTheComingPeriodShowsDuringTheRecovery)
{
    build(SportEdition::Basket);
    start();
    runWholePeriod();
    runWholePeriod();
    beeps(36);
    EXPECT_EQ(text("completedCounter"), "3");
    EXPECT_EQ(text("speedCounter"), "6,0");
    EXPECT_EQ(speedBox->text(), "6,0 Km/h");
}

// The warm-up period adds no distance, and its recovery uses a 180-step gauge on picture 1. The
// test proper then begins on picture 2.
TEST_F(LiveDisplayTest, WarmUpRecoveryThenTheTestProper)
{
    build(SportEdition::Basket);
    configuration.warmUp = true;
    start();
    beeps(36);
    EXPECT_EQ(text("phaseBanner"), "RECUPERACIÓN previa al Test");
    EXPECT_EQ(gauge().maximum(), 180);
    EXPECT_EQ(gauge().text(), "0 seg.");
    EXPECT_EQ(court->pictureOnTop(), 1);
    EXPECT_EQ(markInFront(), "restingMark");
    EXPECT_EQ(text("distanceCounter"), "0") << "the warm-up covers no test distance";
    finishRecovery();
    EXPECT_EQ(text("phaseBanner"), "Periodo de ESFUERZO");
    EXPECT_EQ(court->pictureOnTop(), 2);
    EXPECT_EQ(gauge().maximum(), 36);
}

// 65,400 ms shows as 01:05; the part of a second is dropped.
TEST_F(LiveDisplayTest, ChronometerTextReachesTheBox)
{
    build(SportEdition::Basket);
    start();
    clocks.now += 65'400;
    run->chronoTick();
    EXPECT_EQ(text("timeCounter"), "01:05");
}

// Stopping 4 beeps into the second period leaves 288 + 4 × 8 = 320 of distance and one completed
// period. The court stays on the backward-period picture 4 while neither mark is shown.
TEST_F(LiveDisplayTest, StopHidesThePhaseRowAndKeepsTheCounters)
{
    build(SportEdition::Basket);
    start();
    runWholePeriod();
    beeps(4);
    run->stop();
    EXPECT_FALSE(shown("phaseBanner"));
    EXPECT_FALSE(shown("phaseGauge"));
    EXPECT_EQ(markInFront(), "none");
    EXPECT_EQ(text("completedCounter"), "1");
    EXPECT_EQ(text("distanceCounter"), "320");
    EXPECT_FALSE(court->restMarker().isVisibleTo(court));
    EXPECT_EQ(court->pictureOnTop(), 4);

    start();
    EXPECT_EQ(markInFront(), "runningMark") << "the next start shows the running mark again";
}

TEST_F(LiveDisplayTest, ResetBringsEverythingBackToRest)
{
    build(SportEdition::Basket);
    start();
    runWholePeriod();
    beeps(4);
    // The clock jump and chronoTick put a nonzero time in the box, so the reset has a time to
    // clear.
    clocks.now += 200'000;
    run->chronoTick();
    run->stop();
    run->newTest();

    EXPECT_EQ(text("timeCounter"), "00:00");
    EXPECT_EQ(text("completedCounter"), "0");
    EXPECT_EQ(text("distanceCounter"), "0");
    EXPECT_EQ(text("lapCounter"), "0");
    EXPECT_FALSE(shown("lapCounter"));
    EXPECT_FALSE(shown("lapCaption"));
    EXPECT_FALSE(shown("phaseBanner"));
    EXPECT_FALSE(shown("phaseGauge"));
    EXPECT_EQ(gauge().position(), 0);
    EXPECT_EQ(gauge().maximum(), 36);
    EXPECT_EQ(gauge().prefix(), "Estación Nº: ");
    EXPECT_EQ(gauge().suffix(), "");
    EXPECT_EQ(gauge().colors().end, QColor(255, 128, 0));
    EXPECT_EQ(gauge().width(), widget<QWidget>("runningMark").x() - 2 * gauge().x());
    EXPECT_EQ(court->pictureOnTop(), 1);
    EXPECT_TRUE(court->restMarker().isVisibleTo(court));
    EXPECT_EQ(shownCones(), std::vector<int>{1});
    for (int i = 0; i < court->coneCount(); ++i) {
        // Every cone, not only the visible start cone, returns to this fill and is no longer
        // solid.
        EXPECT_EQ(court->cone(i).fillColor(), QColor(255, 0, 0)) << "cone " << i + 1;
        EXPECT_FALSE(court->cone(i).isSolid()) << "cone " << i + 1;
    }
}

// A few polls of the sound's state, so that a sign that should not change has had the chance.
void waitSomePolls()
{
    // qWait spins the event loop for real time, independent of clocks.now, so the display's sound
    // polling gets about three turns.
    QTest::qWait(3 * LiveDisplay::kSoundPollMs);
}

// signSoon waits up to ten poll periods for the sign to reach the wanted state and reports whether
// it did. The sign stands only while a test runs and no device plays: not before start, and not
// after stop or reset.
TEST_F(LiveDisplayTest, NoSoundSignStandsWhileNoDevicePlaysDuringATest)
{
    build(SportEdition::Basket);
    const auto signSoon = [this](bool expected) {
        return QTest::qWaitFor([&] { return shown("noSoundSign") == expected; }, 10 * LiveDisplay::kSoundPollMs);
    };
    streaming = false;
    waitSomePolls();
    EXPECT_FALSE(shown("noSoundSign")) << "no test runs";

    streaming = true;
    start();
    waitSomePolls();
    EXPECT_FALSE(shown("noSoundSign"));

    streaming = false;
    EXPECT_TRUE(signSoon(true)) << "the stream dropped";
    // These beeps and the recovery move only the fake clock, so the sign has to survive the phase
    // changes without any poll in between.
    nextBeep();
    runWholePeriod();
    EXPECT_TRUE(shown("noSoundSign")) << "through beeps, recovery and the next period";

    streaming = true;
    EXPECT_TRUE(signSoon(false)) << "sound is back";

    streaming = false;
    EXPECT_TRUE(signSoon(true));
    run->stop();
    EXPECT_FALSE(shown("noSoundSign")) << "the test stopped";
    waitSomePolls();
    EXPECT_FALSE(shown("noSoundSign")) << "and stays so without a test";
    run->newTest();
    waitSomePolls();
    EXPECT_FALSE(shown("noSoundSign"));
}

// No wait follows start, so the sign must come from the start itself rather than from a later
// poll.
TEST_F(LiveDisplayTest, ATestBegunWithoutSoundShowsTheSignAtOnce)
{
    build(SportEdition::Basket);
    streaming = false;
    start();
    EXPECT_TRUE(shown("noSoundSign"));
    EXPECT_EQ(text("noSoundSign"), "SIN SONIDO");
}

// WCAG's relative luminance, for the contrast of the sign's text on its ground.
double luminance(const QColor& colour)
{
    // Each channel is linearised, then weighted, with green counting most and blue least.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

TEST_F(LiveDisplayTest, NoSoundSignIsReadableAndCoversNeitherCountersGaugeNorPhaseText)
{
    build(SportEdition::Basket);
    streaming = false;
    start();
    const QLabel& sign = widget<QLabel>("noSoundSign");
    ASSERT_TRUE(sign.isVisibleTo(window.get()));

    const QColor ink = sign.palette().color(QPalette::WindowText);
    const QColor ground = sign.palette().color(QPalette::Window);
    EXPECT_TRUE(ink.red() > 150 && ink.green() < 50 && ink.blue() < 50) << "red text";
    // The ratio runs from 1 for equal colours to 21 for white on black: (1 + 0.05) / (0 + 0.05) =
    // 21.
    const double contrast = (std::max(luminance(ink), luminance(ground)) + 0.05)
                            / (std::min(luminance(ink), luminance(ground)) + 0.05);
    EXPECT_GE(contrast, 4.5);
    EXPECT_NE(ground, toQColor(255)) << "stands out on the red effort banner";
    EXPECT_TRUE(sign.font().bold());
    EXPECT_GT(sign.font().pixelSize(), widget<QLabel>("phaseBanner").font().pixelSize());
    EXPECT_GE(sign.contentsRect().width(), QFontMetrics(sign.font()).horizontalAdvance(sign.text()))
        << "the whole text fits";
    EXPECT_GE(sign.contentsRect().height(), QFontMetrics(sign.font()).height() - 2);

    // childAt returns the topmost child at that point, so the sign must lie above the banner
    // there.
    EXPECT_EQ(sign.parentWidget()->childAt(sign.geometry().center()), &sign) << "in front of the banner";

    // Maps a widget's top-left corner into window coordinates, so widgets in different panels can
    // be compared in one frame.
    const auto inWindow = [this](const QWidget& w) { return QRect(w.mapTo(window.get(), QPoint(0, 0)), w.size()); };
    const QRect place = inWindow(sign);
    EXPECT_TRUE(inWindow(*sign.parentWidget()).contains(place)) << "inside the phase panel";
    for (const char* name : {"timeCounter", "completedCounter", "distanceCounter", "speedCounter", "phaseGauge",
                             "runningMark", "restingMark"}) {
        EXPECT_FALSE(place.intersects(inWindow(widget<QWidget>(name)))) << name;
    }
    // Every banner's centred text stays clear of the sign.
    QLabel& banner = widget<QLabel>("phaseBanner");
    for (const char* caption : {"CALENTAMIENTO", "Periodo de ESFUERZO", "RECUPERACIÓN previa al Test",
                                "Periodo de RECUPERACIÓN"}) {
        // Each caption is approximated by its font-metric width centred on the banner's middle,
        // over the banner's full height.
        const int textWidth = QFontMetrics(banner.font()).horizontalAdvance(QString::fromUtf8(caption));
        const QRect text(inWindow(banner).center().x() - textWidth / 2, inWindow(banner).y(), textWidth,
                         banner.height());
        EXPECT_FALSE(place.intersects(text)) << caption;
    }
}

}  // namespace
}  // namespace korvel
