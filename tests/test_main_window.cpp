/*
 * Tests the main window through its public surface. Each test calls open(), which builds a
 * MainWindow over the fixture's fakes: clock, sound sink, sound check, idle inhibitor, dialogs and
 * writer, plus lambdas that write back into fixture fields. Tests then drive the window by
 * clicking children found by object name. They assert on geometry, enabled states, the recorded
 * dialog calls, the inhibitor and what the sound side was told. open() must come before child(),
 * click() or any window access, since those all go through the window pointer. Parameterised
 * suites repeat checks across the sport editions.
 */
#include "CommandBar.h"
#include "EffectLabel.h"
#include "support/FakeRunPorts.h"
#include "support/RecordingIdleInhibitor.h"
#include "FlatButton.h"
#include "LiveDisplay.h"
#include "support/ResultsFakes.h"
#include "ResultsCommands.h"
#include "SoundOutputCheck.h"
#include "StoredColors.h"
#include "SubjectsTable.h"
#include "MainWindow.h"
#include "TestRun.h"

#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace korvel {
namespace {

using testing::FakeClocks;
using testing::FakeDialogs;
using testing::FakeWriter;
using testing::RecordingSink;

// Sound check whose answers the test sets in advance. soundAvailable counts its calls, so a test
// can tell how many activations ran the check; an unset quiet means an audible output, which
// starts a test with no dialog.
class FakeSoundCheck : public SoundOutputCheck {
public:
    bool soundAvailable() const override
    {
        ++checks;
        return available;
    }
    std::optional<QuietOutput> quietOutput() const override { return quiet; }

    bool available = true;
    // Mutable because soundAvailable is const yet must count.
    mutable int checks = 0;
    std::optional<QuietOutput> quiet;
};

// An expected geometry for the child with this object name, relative to its parent.
struct Placed {
    const char* name;
    QRect rect;
};

// A main window over fakes: a clock the test moves, dialogs answered in advance, and an
// executable folder and working directory of its own.
class MainWindowTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so previousDir already holds the directory in force
    // before setCurrent changes it.
    MainWindowTest()
    {
        // A journal of each test's own: nothing recorded by one test is offered to the next.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        QDir::setCurrent(workingDir.path());
    }
    // Restores the directory before the temporary directories are destroyed. Members go in reverse
    // order of declaration, so window, declared last, goes first, while the fakes it refers to
    // still exist.
    ~MainWindowTest() override { QDir::setCurrent(previousDir); }

    // Replaces any earlier window. The lambdas capture this, so streaming, aboutWindows and
    // voiceCalls are shared live between the fixture and the window for the whole test.
    MainWindow& open(SportEdition edition = SportEdition::Basket)
    {
        window = std::make_unique<MainWindow>(
            edition, MainWindowServices{.clock = clocks,
                                        .wallClock = clocks,
                                        .sound = sink,
                                        .soundCheck = soundCheck,
                                        .soundPlaying = [this] { return streaming; },
                                        .awake = awake,
                                        .dialogs = dialogs,
                                        .writer = writer,
                                        .applicationDirectory = appDir.path(),
                                        .openAbout = [this](QWidget*) { ++aboutWindows; },
                                        .sayCues = [this](bool on) { voiceCalls.push_back(on); }});
        // Showing and then processing events lets the activation work happen before open returns.
        // Tests check its effects right after open: the sound check, the Export folder and the
        // base directory.
        window->show();
        QCoreApplication::processEvents();  // the first activation follows the first show
        return *window;
    }

    // A missing name fails the test with the name in the message and returns nullptr.
    template <typename T = QWidget>
    T* child(const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QRect rectOf(const char* name) { return child(name)->geometry(); }
    // QAbstractButton::click emits clicked synchronously, so the window's reaction is complete
    // when click returns.
    void click(const char* name) { child<QAbstractButton>(name)->click(); }
    // Enabled state of the six commands, "Salir" to "A cerca de...".
    std::vector<bool> commandsEnabled()
    {
        // The order here fixes the meaning of each position in the Enabled vectors used by the
        // tests.
        std::vector<bool> enabled;
        for (const char* name :
             {"quitButton", "newTestButton", "startButton", "stopButton", "helpButton", "aboutButton"}) {
            enabled.push_back(child(name)->isEnabled());
        }
        return enabled;
    }
    // Unchecking warm-up before Start makes the run go straight into the effort phase; the big
    // view then reads "ESFUERZO" at once.
    void startEffortTestWithoutWarmUp()
    {
        click("beginButton");
        click("effortTestOption");
        child<QAbstractButton>("warmUpBox")->setChecked(false);
        click("startButton");
    }

    // The places of the composition: the same for every edition but the court panel's name.
    void expectComposition(const char* court)
    {
        // configurationPanel (y 79 to 227) covers both countersPanel (79 to 177) and phasePanel
        // (182 to 227). periodTablesPanel starts at y −52, partly outside its parent. startPanel
        // covers the whole 826×592 window.
        const Placed places[] = {
            {"quitButton", {1, 1, 137, 53}},      {"newTestButton", {139, 1, 137, 53}},
            {"startButton", {277, 1, 137, 53}},    {"stopButton", {415, 1, 137, 53}},
            {"helpButton", {553, 1, 137, 53}},    {"aboutButton", {691, 1, 134, 53}},
            {"countersPanel", {26, 79, 437, 98}},  {"phasePanel", {26, 182, 437, 45}},
            {"configurationPanel", {26, 79, 437, 148}},     {"subjectsPanel", {26, 232, 437, 336}},
            {court, {468, 79, 332, 489}},          {"lapCaption", {721, 550, 60, 16}},
            {"lapCounter", {780, 550, 18, 16}},    {"startPanel", {0, 0, 826, 592}},
            {"periodTablesPanel", {761, -52, 358, 267}}, {"titleLabel", {96, 153, 633, 109}},
            {"subtitleLabel", {52, 220, 721, 42}},  {"infoButton", {260, 474, 65, 72}},
            {"beginButton", {333, 474, 233, 72}},
        };
        // Each place is checked separately, so one wrong rect does not hide the others.
        for (const Placed& place : places) {
            EXPECT_EQ(rectOf(place.name), place.rect) << place.name;
        }
    }

    // Initialised before the constructor body runs, so it holds the directory from before the
    // test.
    QString previousDir = QDir::currentPath();
    // Exported as XDG_DATA_HOME, so stored choices such as the spoken-cue setting live only as
    // long as one test.
    QTemporaryDir dataHome;
    QTemporaryDir appDir;
    QTemporaryDir workingDir;
    FakeClocks clocks;
    RecordingSink sink{clocks};
    FakeSoundCheck soundCheck;
    // Read through the soundPlaying lambda each time the window asks; NoSoundSign flips it while
    // the window polls.
    bool streaming = true;  // whether a sound device plays
    testing::RecordingIdleInhibitor awake;
    FakeDialogs dialogs;
    FakeWriter writer;
    // Counts openAbout calls; the fake returns at once, so focus comes straight back to the
    // window.
    int aboutWindows = 0;
    std::vector<bool> voiceCalls;  // what the sound was told of the spoken cues, in order
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, BasketballCompositionFollowsTheLayoutRules)
{
    open(SportEdition::Basket);
    // min == max is how a fixed size shows up in Qt.
    EXPECT_EQ(window->size(), QSize(826, 592));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window is fixed in size";
    expectComposition("basketCourtPanel");
}

TEST_F(MainWindowTest, FourteenConeEditionHasTheSameComposition)
{
    open(SportEdition::FutSal);
    expectComposition("futSalCourtPanel");
}

TEST_F(MainWindowTest, WindowIsAFixedDialogThatStaysOnTopWithACloseBoxOnly)
{
    open();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // An edition icon must be set.
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainWindowTest, AMaximiseRequestLeavesTheWindowAtItsSize)
{
    open().show();
    const QSize size = window->size();
    // A maximise request; processEvents lets the window handle the state change before the checks.
    window->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->size(), size);
}

// One edition's expected texts, visible court panel and start picture size.
struct SkinCase {
    SportEdition edition;
    const char* caption;
    const char* startTitle;
    const char* subtitle;
    const char* court;
    QSize startPicture;
};

class EditionSkin : public MainWindowTest, public ::testing::WithParamInterface<SkinCase> {};

// Uses the edition's EditionProfile to check colours and the period field's maximum. isVisibleTo
// measures visibility relative to the window, so exactly one court panel counts as shown whatever
// the screen state.
TEST_P(EditionSkin, DressesTheWindow)
{
    const SkinCase& c = GetParam();
    open(c.edition);
    const EditionProfile& profile = profileFor(c.edition);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(child<EffectLabel>("titleLabel")->text(), QString::fromUtf8(c.startTitle));
    EXPECT_EQ(child<EffectLabel>("subtitleLabel")->text(), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(child<QLabel>("startPicture")->pixmap().size(), c.startPicture);

    for (const char* court : {"footballCourtPanel", "basketCourtPanel", "futSalCourtPanel", "voleyCourtPanel"}) {
        EXPECT_EQ(child(court)->isVisibleTo(window.get()), std::string(court) == c.court) << court;
    }
    EXPECT_EQ(window->palette().color(QPalette::Window), toQColor(profile.backColor));
    for (const char* panel : {"countersPanel", "phasePanel", "configurationPanel", "subjectsPanel"}) {
        EXPECT_EQ(child(panel)->palette().color(QPalette::Window), toQColor(profile.panelColor)) << panel;
    }
    auto* quit = child<FlatButton>("quitButton");
    EXPECT_EQ(quit->currentFaceColor(), toQColor(profile.panelColor));
    // setDown gives the pressed look without a click, so no quit question is asked, and the face
    // colour swaps from the panel colour to the back colour.
    quit->setDown(true);
    EXPECT_EQ(quit->currentFaceColor(), toQColor(profile.backColor));
    EXPECT_EQ(child<QSpinBox>("periodField")->maximum(), profile.periodTable.entryCount());
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdition, EditionSkin,
    ::testing::Values(
        SkinCase{SportEdition::Probst, "Test de Probst: OSKABEL en Fútbol", " Test de Probst ", "OSKABEL en Fútbol",
                 "footballCourtPanel", {376, 268}},
        SkinCase{SportEdition::Futbol, "KORVEL-Fútbol 2.0: OSKABEL en Fútbol", " KORVEL-Fútbol 2.0 ",
                 "OSKABEL en Fútbol", "footballCourtPanel", {376, 268}},
        SkinCase{SportEdition::Basket, "KORVEL-Basket 2.0: OSKABEL en Baloncesto", " KORVEL-Basket 2.0 ",
                 "OSKABEL en Baloncesto", "basketCourtPanel", {904, 599}},
        SkinCase{SportEdition::FutSal, "KORVEL-FutSal: OSKABEL en Fútbol-Sala", " KORVEL-FutSal ",
                 "OSKABEL en Fútbol-Sala", "futSalCourtPanel", {376, 268}},
        SkinCase{SportEdition::Voley, "KORVEL-Voley: OSKABEL en Voleibol", " KORVEL-Voley ", "OSKABEL en Voleibol",
                 "voleyCourtPanel", {904, 599}}));

// Walks the command states: opened (quit, help, about), mode chosen (adds start), running (stop
// only), ended (quit, new test, help, about), then new test (back to the mode-chosen set).
TEST_F(MainWindowTest, CommandsFollowTheTestFromOpeningToItsEnd)
{
    open();
    using Enabled = std::vector<bool>;
    EXPECT_EQ(commandsEnabled(), (Enabled{true, false, false, false, true, true})) << "opened";

    click("beginButton");
    EXPECT_FALSE(child("startPanel")->isVisible());
    click("repeatPeriodOption");
    EXPECT_EQ(commandsEnabled(), (Enabled{true, false, true, false, true, true})) << "mode chosen";

    click("startButton");
    EXPECT_EQ(commandsEnabled(), (Enabled{false, false, false, true, false, false})) << "running";
    EXPECT_FALSE(child("configurationPanel")->isVisible());
    EXPECT_FALSE(child("periodField")->isEnabled());

    click("stopButton");
    EXPECT_EQ(commandsEnabled(), (Enabled{true, true, false, false, true, true})) << "ended";
    EXPECT_FALSE(child("configurationPanel")->isVisible());
    EXPECT_TRUE(child("periodField")->isEnabled());

    click("newTestButton");
    EXPECT_EQ(commandsEnabled(), (Enabled{true, false, true, false, true, true})) << "new test";
    EXPECT_TRUE(child("configurationPanel")->isVisible());
}

// The inhibitor is held only while a run lasts. inhibits counts acquisitions, two here for two
// starts, and endSession releases it as a close would.
TEST_F(MainWindowTest, TheDesktopIsKeptAwakeFromTheStartOfATestToItsEnd)
{
    open();
    click("beginButton");
    click("effortTestOption");
    EXPECT_FALSE(awake.held) << "no test runs";
    click("startButton");
    EXPECT_TRUE(awake.held);
    click("stopButton");
    EXPECT_FALSE(awake.held);
    click("newTestButton");
    EXPECT_FALSE(awake.held);
    click("startButton");
    EXPECT_TRUE(awake.held);
    EXPECT_EQ(awake.inhibits, 2);

    window->endSession();
    EXPECT_FALSE(awake.held) << "the program told to end from outside";
}

TEST_F(MainWindowTest, ClosingDuringARunningTestAsksToLeaveAndNothingElse)
{
    open();
    startEffortTestWithoutWarmUp();
    ASSERT_TRUE(window->run().isRunning());
    // Clears the calls from the start so that only the close's own dialogs are compared.
    dialogs.calls.clear();

    dialogs.okAnswer = false;
    // close() returns false when the question is refused, and the run and its ticks carry on.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->run().isRunning()) << "the test goes on behind the question";
    EXPECT_TRUE(window->ticks().running().station);
    // The fake records every question as an "alert" followed by the kind of box.
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "okCancel"}));
    EXPECT_EQ(dialogs.titles.back(), "Salir de KORVEL-Basket 2.0");
    EXPECT_EQ(dialogs.texts.back(), "Esto finaliza su sesión con KORVEL-Basket 2.0.");

    dialogs.okAnswer = true;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "okCancel", "alert", "okCancel"}))
        << "no question about results not exported";
    // An empty TickSet means no timer is left running.
    EXPECT_EQ(window->ticks().running(), TickSet{}) << "nothing sounds once the program ends";
    EXPECT_FALSE(awake.held) << "nor is the desktop kept awake";
}

// Escape closes nothing and asks nothing; the quit button asks the same ok/cancel question as
// close.
TEST_F(MainWindowTest, QuitAsksTheSameQuestionAndEscapeNone)
{
    open();
    click("beginButton");
    dialogs.okAnswer = false;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(window->isVisible());

    click("quitButton");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "okCancel"}));
    EXPECT_TRUE(window->isVisible());
    dialogs.okAnswer = true;
    click("quitButton");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ExportFolderIsMadeBesideTheExecutable)
{
    open();
    EXPECT_TRUE(QFileInfo(appDir.filePath(QStringLiteral("Export"))).isDir());
}

TEST_F(MainWindowTest, ExistingExportFolderIsLeftAlone)
{
    QDir(appDir.path()).mkdir(QStringLiteral("Export"));
    QFile earlier(appDir.filePath(QStringLiteral("Export/earlier.txt")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept");
    earlier.close();
    open();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("kept"));
}

// A plain file named Export is neither replaced nor reported: no dialog is recorded.
TEST_F(MainWindowTest, FileInThePlaceOfTheExportFolderIsNoHindrance)
{
    QFile blocker(appDir.filePath(QStringLiteral("Export")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    EXPECT_TRUE(dialogs.calls.empty()) << "nothing is reported";
}

TEST_F(MainWindowTest, ActivationTakesTheWorkingDirectoryAsBase)
{
    open();
    // The base directory is the working directory at activation, with a trailing slash.
    EXPECT_EQ(window->baseDirectory(), workingDir.path() + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(workingDir.filePath(QStringLiteral("Export"))).isDir())
        << "the proposed export folder exists";
}

// Both the start panel's infoButton and the command bar's aboutButton open the about window.
TEST_F(MainWindowTest, AboutWindowAndItsReturn)
{
    open();
    click("infoButton");
    EXPECT_EQ(aboutWindows, 1);
    click("beginButton");
    click("aboutButton");
    EXPECT_EQ(aboutWindows, 2);
}

TEST_F(MainWindowTest, MissingSoundOutputIsReportedOncePerActivation)
{
    // Makes the check fail, so activation reports a warning.
    soundCheck.available = false;
    open();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "warning"}));
    EXPECT_EQ(dialogs.titles.back(), "KORVEL-Basket 2.0");
    EXPECT_EQ(dialogs.texts.back(), "No se ha encontrado ninguna tarjeta de sonido instalada en su sistema.");

    // The focus coming back from the message box is no new activation.
    QEvent activate(QEvent::WindowActivate);
    // A WindowActivate sent by hand, as when focus returns from the message box; it must not run a
    // second check.
    QApplication::sendEvent(window.get(), &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(soundCheck.checks, 1);
    EXPECT_EQ(dialogs.calls.size(), 2u);

    click("infoButton");
    // Closing the about window counts as a new activation: a second check and a second warning.
    EXPECT_EQ(soundCheck.checks, 2) << "coming back from the about window is";
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "warning", "alert", "warning"}));

    soundCheck.available = true;
    click("infoButton");
    // With sound available the third activation adds no dialog.
    EXPECT_EQ(dialogs.calls.size(), 4u);
}

struct QuietCase {
    QuietOutput output;
    const char* warning;
};

class QuietOutputAtTheStart : public MainWindowTest, public ::testing::WithParamInterface<QuietCase> {};

// The output's state is checked when Start is clicked. The fake dialogs return at once, so the run
// is already going when the warning's text is checked.
TEST_P(QuietOutputAtTheStart, IsToldWithItsMendAndTheTestStartsOnceTheNoticeIsClosed)
{
    open();
    click("beginButton");
    click("effortTestOption");
    soundCheck.quiet = GetParam().output;
    dialogs.calls.clear();
    click("startButton");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "warning"}));
    EXPECT_EQ(dialogs.titles.back(), "KORVEL-Basket 2.0");
    EXPECT_EQ(dialogs.texts.back(), GetParam().warning);
    EXPECT_TRUE(window->run().isRunning());
}

// One case muted at 80 % volume, one unmuted at 4 %; each gets its own wording.
INSTANTIATE_TEST_SUITE_P(
    MutedOrLow, QuietOutputAtTheStart,
    ::testing::Values(
        QuietCase{{.description = "Altavoces internos", .muted = true, .volumePercent = 80},
                  "El sonido de la salida «Altavoces internos» está silenciado. Actívelo o suba el volumen del sistema "
                  "antes de empezar."},
        QuietCase{{.description = "Altavoces internos", .muted = false, .volumePercent = 4},
                  "El volumen de la salida «Altavoces internos» está al 4 %. Súbalo en el control de volumen del "
                  "sistema antes de empezar."}));

// duringWarning ends the session while the notice is open. Once the notice returns, no run,
// inhibitor or tick may be left.
TEST_F(MainWindowTest, TheProgramToldToEndDuringTheQuietOutputNoticeStartsNoTest)
{
    open();
    click("beginButton");
    click("effortTestOption");
    soundCheck.quiet = QuietOutput{.description = "Altavoces", .muted = true, .volumePercent = 100};
    dialogs.duringWarning = [this] { window->endSession(); };
    click("startButton");
    EXPECT_FALSE(window->run().isRunning());
    EXPECT_FALSE(awake.held);
    EXPECT_EQ(window->ticks().running(), TickSet{});
}

TEST_F(MainWindowTest, AnAudibleOutputStartsTheTestWithoutAWord)
{
    open();
    click("beginButton");
    click("effortTestOption");
    dialogs.calls.clear();
    click("startButton");
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(window->run().isRunning());
}

TEST_F(MainWindowTest, WithNoSoundAtTheStartTheBeepsStillGoToTheSinkForAServerThatComesLater)
{
    soundCheck.available = false;
    open();
    startEffortTestWithoutWarmUp();
    // 5340 ms passes the 5333 ms first station interval named in EditOfTheWorkingTable, so one
    // beep is counted.
    clocks.now += 5340;
    window->run().stationTick();
    EXPECT_EQ(window->run().beepCount(), 1);
    EXPECT_EQ(sink.stationBeeps().size(), 3u) << "the start beep, the one counted and the next";
}

// The sign depends on soundPlaying alone, not on the sound check. It shows only while a run is
// going and nothing streams; the window polls every LiveDisplay::kSoundPollMs.
TEST_F(MainWindowTest, NoSoundSignStandsInSightWhileATestRunsAndNothingPlays)
{
    streaming = false;
    open();
    QWidget* sign = child("noSoundSign");
    EXPECT_FALSE(sign->isVisible()) << "no test runs";
    EXPECT_TRUE(dialogs.calls.empty()) << "the activation's message depends on the sound check alone";

    startEffortTestWithoutWarmUp();
    ASSERT_TRUE(sign->isVisible());
    // childAt at the sign's centre must return the sign itself, so no other widget covers it.
    EXPECT_EQ(window->childAt(sign->mapTo(window.get(), sign->rect().center())), sign) << "nothing lies over it";

    streaming = true;
    // Waits up to ten poll periods for the sign to follow the change of streaming.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sign->isVisible(); }, 10 * LiveDisplay::kSoundPollMs));
    streaming = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return sign->isVisible(); }, 10 * LiveDisplay::kSoundPollMs));
    click("stopButton");
    EXPECT_FALSE(sign->isVisible());
}

// rowStopButton02 stops row 2 at its current reading: 0 periods at 4,2. Export stays off until the
// whole test ends. dialogs.savePath keeps its default here, so the save goes ahead and the results
// count as exported.
TEST_F(MainWindowTest, RowButtonRecordsTheSubjectAndTheEndEnablesExport)
{
    open();
    window->subjects().setCell(SubjectColumn::Name, 2, "Jugador dos");
    startEffortTestWithoutWarmUp();
    ASSERT_TRUE(window->subjects().isActive(2));
    EXPECT_FALSE(child("exportButton")->isEnabled());
    click("rowStopButton02");
    EXPECT_FALSE(window->subjects().isActive(2));
    EXPECT_EQ(window->subjects().cell(SubjectColumn::PeriodsCompleted, 2), "0");
    EXPECT_EQ(window->subjects().cell(SubjectColumn::MaxSpeed, 2), "4,2");
    click("stopButton");
    EXPECT_TRUE(child("exportButton")->isEnabled());
    EXPECT_TRUE(child("clearTableButton")->isEnabled());

    click("exportButton");
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // The proposed folder is the Export folder under the working directory, not the one beside the
    // executable.
    EXPECT_EQ(dialogs.saveRequests.back().initialFolder, (workingDir.path() + QStringLiteral("/Export")).toStdString());
    EXPECT_TRUE(window->results().resultsExported());
}

// A press handled 7.5 s after it was made, as after a stall of the program: the result is the
// one shown when the button went down, found from the press event's own time stamp.
TEST_F(MainWindowTest, RowButtonRecordsTheMomentOfItsPressNotOfItsHandling)
{
    open();
    window->subjects().setCell(SubjectColumn::Name, 2, "Jugador dos");
    startEffortTestWithoutWarmUp();
    // 10680 is twice 5340. The fake clock ends at 12000 ms after one station beep.
    for (const std::uint32_t tick : {5'340u, 10'680u, 12'000u}) {
        clocks.now = tick;
        window->run().stationTick();
        window->run().chronoTick();
    }
    ASSERT_EQ(window->run().reading(), (RunReading{"00:12", 1, 1, 16, "4,2"}));

    auto* button = child<QWidget>("rowStopButton02");
    // Milliseconds on std::chrono::steady_clock, the base for the event stamps below.
    const auto monotonicMs = [] {
        return static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    };
    const auto sendMouse = [&](QEvent::Type type, quint64 stamp) {
        QMouseEvent event(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stamp);
        QApplication::sendEvent(button, &event);
    };
    // The fake clock reads 12000, so a stamp 7500 ms back maps to 4500 ms, shown as "00:04". That
    // is also before the first station beep near 5333 ms, so the distance is "0".
    sendMouse(QEvent::MouseButtonPress, monotonicMs() - 7'500);  // 4.5 s into the test
    sendMouse(QEvent::MouseButtonRelease, monotonicMs() - 7'400);
    EXPECT_FALSE(window->subjects().isActive(2));
    EXPECT_EQ(window->subjects().cell(SubjectColumn::Time, 2), "00:04");
    EXPECT_EQ(window->subjects().cell(SubjectColumn::Distance, 2), "0") << "before the first station beep";
}

// "Yes" with a cancelled save keeps the results. Choosing a mode afterwards asks "Guardar datos"
// again, and "No" clears the table.
TEST_F(MainWindowTest, ChoosingAnotherModeAsksAboutResultsNotExported)
{
    open();
    window->subjects().setCell(SubjectColumn::Name, 1, "Jugador uno");
    startEffortTestWithoutWarmUp();
    click("stopButton");
    dialogs.savePath.reset();  // "Yes", then the save dialog is cancelled: the results stay
    click("newTestButton");
    ASSERT_FALSE(window->subjects().cell(SubjectColumn::PeriodsCompleted, 1).empty());

    dialogs.calls.clear();
    dialogs.yesAnswer = false;
    click("repeatPeriodOption");
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"alert", "yesNo"}));
    EXPECT_EQ(dialogs.titles.back(), "Guardar datos");
    EXPECT_TRUE(window->subjects().cell(SubjectColumn::PeriodsCompleted, 1).empty()) << "cleared after No";
}

TEST_F(MainWindowTest, BeginAnswersItsMnemonic)
{
    open();
    window->activateWindow();
    // The Alt shortcut reaches the window only when it is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
    // qWaitFor allows for the shortcut being delivered through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !child("startPanel")->isVisible(); }, 1000));
}

TEST_F(MainWindowTest, HelpOpensTheHelpOverTheWholeWindow)
{
    open();
    click("beginButton");
    click("helpButton");
    EXPECT_TRUE(child("helpPanel")->isVisible());
    EXPECT_EQ(rectOf("helpPanel"), QRect(0, 0, 826, 592));
}

TEST_F(MainWindowTest, DoubleClickOnTheBackgroundAloneTogglesTheTables)
{
    open();
    // Sends the double-click to the deepest child under the point, or to the window where none is.
    const auto doubleClickAt = [&](QPoint at) {
        QWidget* target = window->childAt(at);
        QWidget* receiver = target != nullptr ? target : window.get();
        QTest::mouseDClick(receiver, Qt::LeftButton, Qt::NoModifier, receiver->mapFrom(window.get(), at));
    };
    QWidget* tables = child("periodTablesPanel");
    // x 10 lies left of the panels, which start at x 26, so it is background. Before Begin,
    // though, startPanel covers it.
    doubleClickAt({10, 300});
    EXPECT_FALSE(tables->isVisible()) << "the start panel covers the background";

    click("beginButton");
    doubleClickAt({10, 300});
    EXPECT_TRUE(tables->isVisible());
    // (100, 400) falls inside subjectsPanel (x 26 to 463, y 232 to 568).
    doubleClickAt({100, 400});
    EXPECT_TRUE(tables->isVisible()) << "a double-click on a panel does nothing";
    doubleClickAt({10, 300});
    EXPECT_FALSE(tables->isVisible());
}

// sayCues is called once when a window opens, with the stored choice, and again on each toggle.
// The choice survives window.reset() within one test, and each edition keeps its own: Futbol still
// starts off after Basket was turned on.
TEST_F(MainWindowTest, SpokenCuesAreOffUntilChosenAndTheChoiceOutlastsTheProgram)
{
    open();
    EXPECT_EQ(voiceCalls, std::vector<bool>{false});
    click("beginButton");
    click("effortTestOption");
    auto* voice = child<QAbstractButton>("voiceBox");
    EXPECT_FALSE(voice->isChecked());
    voice->click();
    EXPECT_EQ(voiceCalls, (std::vector<bool>{false, true}));

    window.reset();
    voiceCalls.clear();
    open(SportEdition::Futbol);
    EXPECT_EQ(voiceCalls, std::vector<bool>{false}) << "each program keeps its own choice";
    window.reset();
    voiceCalls.clear();
    open();
    EXPECT_EQ(voiceCalls, std::vector<bool>{true});
    EXPECT_TRUE(child<QAbstractButton>("voiceBox")->isChecked());
    child<QAbstractButton>("voiceBox")->click();
    window.reset();
    voiceCalls.clear();
    open();
    EXPECT_EQ(voiceCalls, std::vector<bool>{false});
}

// The big view is a separate top-level widget found by object name. It takes no focus, fills its
// screen and mirrors the phase, speed, runners and results. The same button toggles it, and
// destroying the window removes it.
TEST_F(MainWindowTest, TheBigViewFollowsTheTestWithoutTakingTheKeyboardAndClosesWithTheWindow)
{
    open();
    window->subjects().setCell(SubjectColumn::Name, 1, "Ana");
    window->subjects().setCell(SubjectColumn::Name, 2, "Luis");
    click("bigViewButton");  // one screen: no question
    const auto bigView = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("bigView") && top->isVisible()) {
                return top;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* big = bigView();
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(big->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(big->geometry(), big->screen()->geometry()) << "full screen";
    const auto text = [&](const char* name) { return big->findChild<QLabel*>(QLatin1String(name))->text(); };
    EXPECT_EQ(text("bigPhase"), QString());

    startEffortTestWithoutWarmUp();
    EXPECT_EQ(text("bigPhase"), QStringLiteral("ESFUERZO"));
    EXPECT_EQ(text("bigSpeed"), QStringLiteral("4,2 km/h"));
    EXPECT_EQ(text("bigRunning"), QStringLiteral("Ana   ·   Luis"));
    click("rowStopButton02");
    EXPECT_EQ(text("bigRunning"), QStringLiteral("Ana"));
    // Only the start is compared; the rest of the results line follows the stop time.
    EXPECT_TRUE(text("bigResults").startsWith(QStringLiteral("Luis — 0 periodos · 4,2 km/h · ")))
        << text("bigResults").toStdString();

    click("bigViewButton");
    EXPECT_EQ(bigView(), nullptr) << "the same button closes it";
    EXPECT_TRUE(window->subjects().isActive(1)) << "and the test runs on";
    click("bigViewButton");
    ASSERT_NE(bigView(), nullptr);
    window.reset();
    EXPECT_EQ(bigView(), nullptr);
}

// Sex index 1 with category 1 proposes period 4 at "6,0 Km/h". Changing the sex to 0 leaves it at
// 4. Category 2 proposes 6 at "7,2 Km/h", and the run's current period follows the field.
TEST_F(MainWindowTest, CategoryAndSexProposeThePeriodAndItsSpeed)
{
    open();
    click("beginButton");
    click("effortTestOption");
    EXPECT_EQ(child<QComboBox>("categoryList")->currentIndex(), -1) << "no category at start";
    child<QComboBox>("sexList")->setCurrentIndex(1);
    child<QComboBox>("categoryList")->setCurrentIndex(1);
    EXPECT_EQ(child<QSpinBox>("periodField")->value(), 4);
    EXPECT_EQ(child<QLineEdit>("speedBox")->text(), QStringLiteral("6,0 Km/h"));
    child<QComboBox>("sexList")->setCurrentIndex(0);
    EXPECT_EQ(child<QSpinBox>("periodField")->value(), 4);
    child<QComboBox>("categoryList")->setCurrentIndex(2);
    EXPECT_EQ(child<QSpinBox>("periodField")->value(), 6);
    EXPECT_EQ(child<QLineEdit>("speedBox")->text(), QStringLiteral("7,2 Km/h"));
    EXPECT_EQ(window->run().currentPeriod(), 6);
}

struct LimitCase {
    SportEdition edition;
    int highest;
};

class PeriodLimits : public MainWindowTest, public ::testing::WithParamInterface<LimitCase> {};

// Forty Up presses exceed every table length here (30, 28, 25), so the value must stop at the
// edition's highest. Down first shows the floor is 1.
TEST_P(PeriodLimits, PeriodFieldStopsAtOneAndAtTheTablesLength)
{
    open(GetParam().edition);
    auto* period = child<QSpinBox>("periodField");
    QTest::keyClick(period, Qt::Key_Down);
    EXPECT_EQ(period->value(), 1);
    QTest::keyClicks(period, QStringLiteral("25"));
    EXPECT_EQ(period->value(), 1) << "typed digits change nothing";
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(period, Qt::Key_Up);
    }
    EXPECT_EQ(period->value(), GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Editions, PeriodLimits,
                         ::testing::Values(LimitCase{SportEdition::Basket, 30}, LimitCase{SportEdition::FutSal, 28},
                                           LimitCase{SportEdition::Voley, 25}));

TEST_F(MainWindowTest, EditOfTheWorkingTablePacesTheNextInterval)
{
    open();
    startEffortTestWithoutWarmUp();

    auto* working = child<QListWidget>("workingTableList");
    working->setCurrentRow(0);
    working->editItem(working->item(0));
    auto* editor = working->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("1000"));
    // Changing the current row commits the open editor's "1000" to row 0, the standard behaviour
    // of item views when the current index moves.
    working->setCurrentRow(1);
    QCoreApplication::processEvents();

    // The next tick hands the beep over anew, due at the new interval.
    clocks.now += 10;
    window->run().stationTick();
    clocks.now += 1000;
    window->run().stationTick();
    // 1010 ms after the edit, a beep at the old 5333 ms interval would not yet be due; one counted
    // beep shows the new interval is in force.
    EXPECT_EQ(window->run().beepCount(), 1) << "the first station beep comes after 1000 ms, not 5333";
}

}  // namespace
}  // namespace korvel
