/*
 * Checks the start-up window: its fixed geometry and how it follows a resized version panel, the
 * texts and credits of each sport edition, and the two tabs that swap which panel and button sit
 * in front. It also covers the links opened through a recording opener and the hand-over to the
 * main window on the second tick. The fixture stops the window's own timer, so ticks come only
 * from calls to onStartupTick. It also supplies a main-window factory that counts builds, can run
 * one hook during the build and another while the returned dialog runs, and then accepts that
 * dialog from a zero-delay timer.
 */
#include "StartupWindow.h"

#include "ApplicationTitle.h"
#include "EffectLabel.h"
#include "FlatButton.h"
#include "FontSubstitutes.h"
#include "support/ErrorBoxRecorder.h"
#include "support/RecordingDesktopOpener.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvel {
namespace {

// Grey is the caption colour of the active tab and silver that of the other, as the tab checks
// below show.
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// The child of `panel` that is in front at `point` (panel coordinates).
QWidget* frontChildAt(QWidget* panel, QPoint point)
{
    // childAt returns the deepest widget under the point; climbing to the direct child of the
    // panel tells apart siblings that overlap, such as the info and credits panels.
    QWidget* widget = panel->childAt(point);
    while (widget != nullptr && widget->parentWidget() != panel) {
        widget = widget->parentWidget();
    }
    return widget;
}

// Builds start-up windows whose timer is driven by hand and whose main window is a dialog
// the test controls.
class StartupWindowTest : public testing::Test {
protected:
    // The edition defaults to Basket.
    std::unique_ptr<StartupWindow> makeWindow(SportEdition edition = SportEdition::Basket)
    {
        auto window = std::make_unique<StartupWindow>(
            opener,
            [this] {
                // Only the first main window re-enters, so a broken guard fails instead of recursing.
                const bool first = ++mainWindowsBuilt == 1;
                if (first && onBuild) {
                    onBuild();
                }
                // The window runs this dialog modally, as the hand-over check shows; the
                // zero-delay accept then ends that run from inside its loop.
                auto dialog = std::make_unique<QDialog>();
                // The dialog is the timer's context, so the callback is dropped if the dialog is
                // destroyed first.
                QTimer::singleShot(0, dialog.get(), [this, first, dialog = dialog.get()] {
                    if (first && whileMainWindowRuns) {
                        whileMainWindowRuns();
                    }
                    dialog->accept();
                });
                return dialog;
            },
            edition);
        // Stopping the timer right after construction leaves the ticks to the test; only
        // TheTimerItselfHandsOver starts it again.
        window->findChild<QTimer*>(QStringLiteral("startupTimer"))->stop();
        return window;
    }

    template <typename Widget = QWidget>
    static Widget* child(const QWidget& window, const char* name)
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; callers get null and fail later.
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    RecordingDesktopOpener opener;
    // Counts calls of the factory; the hooks act only on the first call.
    int mainWindowsBuilt = 0;
    std::function<void()> onBuild;
    std::function<void()> whileMainWindowRuns;
};

TEST_F(StartupWindowTest, WindowIsAFixedFramelessAlwaysOnTopWindowWithItsCloseButtonHidden)
{
    auto window = makeWindow();
    EXPECT_EQ(window->size(), QSize(323, 322));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KORVEL"));
    EXPECT_TRUE(child(*window, "closeButton")->isHidden());
    EXPECT_EQ(child(*window, "backgroundPanel")->geometry(), QRect(0, 0, 323, 322));
    const auto* timer = window->findChild<QTimer*>(QStringLiteral("startupTimer"));
    // One tick a second, and repeating, so ticks keep coming after the hand-over; later checks
    // show those ticks are ignored.
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_FALSE(timer->isSingleShot());
}

TEST_F(StartupWindowTest, VersionPanelIsLaidOutFromItsWidth)
{
    auto window = makeWindow();
    // The two tabs, 143 and 145 wide, overlap by one pixel at x 142 to fill the 287-pixel width;
    // the updates and literature buttons share one rectangle, as do the info and credits panels.
    EXPECT_EQ(child(*window, "versionPanel")->geometry(), QRect(18, 76, 287, 144));
    EXPECT_EQ(child(*window, "versionTab")->geometry(), QRect(0, 0, 143, 17));
    EXPECT_EQ(child(*window, "authorsTab")->geometry(), QRect(142, 0, 145, 17));
    EXPECT_EQ(child(*window, "updatesButton")->geometry(), QRect(0, 120, 287, 24));
    EXPECT_EQ(child(*window, "literatureButton")->geometry(), QRect(0, 120, 287, 24));
    EXPECT_EQ(child(*window, "infoPanel")->geometry(), QRect(0, 16, 287, 105));
    EXPECT_EQ(child(*window, "creditsPanel")->geometry(), QRect(0, 16, 287, 105));
    for (const char* list : {"futbolCreditsList", "basketCreditsList", "futSalCreditsList", "voleyCreditsList"}) {
        // The lists are inset 5 pixels on each side of the 287 by 105 credits panel: 287 − 10 =
        // 277 and 105 − 10 = 95.
        EXPECT_EQ(child(*window, list)->geometry(), QRect(5, 5, 277, 95)) << list;
    }
}

TEST_F(StartupWindowTest, InformationRowsAreSpreadOverThePanelWithCaptionsEndingBeforeTheValues)
{
    auto window = makeWindow();
    const struct {
        const char* caption;
        const char* value;
        int top;
    } rows[] = {{"titleCaption", "titleValue", 13},
                {"versionCaption", "versionValue", 34},
                {"editionCaption", "editionValue", 55},
                {"languageCaption", "languageValue", 76}};
    for (const auto& row : rows) {
        const QWidget* caption = child(*window, row.caption);
        const QWidget* value = child(*window, row.value);
        EXPECT_EQ(caption->y(), row.top) << row.caption;
        EXPECT_EQ(caption->height(), 15) << row.caption;
        EXPECT_EQ(value->y(), row.top) << row.value;
        EXPECT_EQ(value->x(), 95) << row.value;
        // Captions end at x 87 and values start at 95, leaving an 8-pixel gap; rows start every 21
        // pixels from 13.
        EXPECT_EQ(caption->x() + caption->width(), 87) << row.caption;
    }
}

TEST_F(StartupWindowTest, LogoFrameSitsAboveTheNotice)
{
    auto window = makeWindow();
    EXPECT_EQ(child(*window, "logoFrame")->geometry(), QRect(9, 240, 305, 42));
    EXPECT_EQ(child(*window, "logoPicture")->geometry(), QRect(1, 1, 303, 40));
}

TEST_F(StartupWindowTest, LayoutFollowsANewSizeOfTheVersionPanel)
{
    auto window = makeWindow();
    window->show();
    // Only the panel is resized, so its children must lay themselves out again from the panel's
    // new size.
    child(*window, "versionPanel")->resize(301, 160);

    // The 301 width splits as before: 150 for the version tab, and 152 for the authors tab from
    // 149, again overlapping by one pixel; the buttons move to 160 − 24 = 136.
    EXPECT_EQ(child(*window, "versionTab")->width(), 150);
    EXPECT_EQ(child(*window, "authorsTab")->geometry(), QRect(149, 0, 152, 17));
    EXPECT_EQ(child(*window, "updatesButton")->geometry(), QRect(0, 136, 301, 24));
    EXPECT_EQ(child(*window, "infoPanel")->geometry(), QRect(0, 16, 301, 121));
    EXPECT_EQ(child(*window, "creditsPanel")->geometry(), QRect(0, 16, 301, 121));
    // 121 high: gaps of 7 and 3 around rows of 15.
    EXPECT_EQ(child(*window, "titleCaption")->y(), 20);
    EXPECT_EQ(child(*window, "versionCaption")->y(), 42);
    EXPECT_EQ(child(*window, "editionCaption")->y(), 63);
    EXPECT_EQ(child(*window, "languageCaption")->y(), 85);
    // The value column moves from 95 to 100 as the panel grows 14 pixels wider.
    EXPECT_EQ(child(*window, "languageValue")->x(), 100);
}

// The panels' style sheets must not cut these texts off from the window's font, which the
// program maps to Liberation Sans like every other font of its windows.
TEST_F(StartupWindowTest, SubtitleAndTabsAreInTheWindowsFont)
{
    // The substitutes are installed before the window is built, so that its fonts resolve through
    // them.
    installFontSubstitutes();
    const std::unique_ptr<StartupWindow> window = makeWindow();
    window->show();
    for (const char* name : {"subtitleLabel", "versionTab", "authorsTab", "updatesButton"}) {
        const QWidget* widget = child(*window, name);
        ASSERT_NE(widget, nullptr);
        // QFontInfo reports the font actually matched rather than the one requested, so a lost
        // substitution shows up here.
        const QFontInfo shown(widget->font());
        EXPECT_EQ(shown.family().toStdString(), "Liberation Sans") << name;
        EXPECT_EQ(shown.pixelSize(), 11) << name;
    }
}

TEST_F(StartupWindowTest, SetUpFillsInTheVersionInformationAndOpensOnTheVersionTab)
{
    // A busy pointer is set before construction; the next check shows that building the window
    // clears it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = makeWindow();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "set-up leaves the normal pointer";

    EXPECT_EQ(child<QLabel>(*window, "versionValue")->text(), QStringLiteral("2.0.1"));
    EXPECT_EQ(child<QLabel>(*window, "editionValue")->text(), QStringLiteral("2015"));
    EXPECT_EQ(child<QLabel>(*window, "languageValue")->text(), QStringLiteral("Español"));
    // No tick has happened yet, because the timer was stopped and onStartupTick was not called.
    EXPECT_EQ(window->startupTicks(), 0);

    QWidget* panel = child(*window, "versionPanel");
    EXPECT_FALSE(panel->isHidden());
    // (100, 60) falls on the panel area and (100, 130) on the bottom button; these two points show
    // which sibling is in front throughout the tab checks.
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 60)), child(*window, "infoPanel"));
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 130)), child(*window, "updatesButton"));
    EXPECT_EQ(child<FlatButton>(*window, "versionTab")->captionColor(), kGrey);
    EXPECT_EQ(child<FlatButton>(*window, "authorsTab")->captionColor(), kSilver);
}

TEST_F(StartupWindowTest, TabsSwapCaptionColoursAndTheFrontPanel)
{
    auto window = makeWindow();
    window->show();
    QWidget* panel = child(*window, "versionPanel");
    auto* version = child<FlatButton>(*window, "versionTab");
    auto* authors = child<FlatButton>(*window, "authorsTab");
    QWidget* credits = child(*window, "basketCreditsList");
    // The credits list stays hidden until the authors tab is first chosen.
    EXPECT_TRUE(credits->isHidden());

    QTest::mouseClick(authors, Qt::LeftButton);
    EXPECT_EQ(authors->captionColor(), kGrey);
    EXPECT_EQ(version->captionColor(), kSilver);
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 60)), child(*window, "creditsPanel"));
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 130)), child(*window, "literatureButton"));
    EXPECT_TRUE(credits->isVisible());

    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(authors->captionColor(), kSilver);
    EXPECT_EQ(version->captionColor(), kGrey);
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 60)), child(*window, "infoPanel"));
    EXPECT_EQ(frontChildAt(panel, QPoint(100, 130)), child(*window, "updatesButton"));
    EXPECT_TRUE(credits->isVisible()) << "a list once shown stays shown, only covered";
}

TEST_F(StartupWindowTest, ClickingTheActiveTabChangesNothingVisible)
{
    auto window = makeWindow();
    window->show();
    QWidget* panel = child(*window, "versionPanel");
    for (const char* tab : {"versionTab", "authorsTab"}) {
        QTest::mouseClick(child(*window, tab), Qt::LeftButton);
        // Grabbing renders the panel into an image, so any visible change caused by the second
        // click would make the images differ.
        const QImage before = panel->grab().toImage();
        QTest::mouseClick(child(*window, tab), Qt::LeftButton);
        EXPECT_EQ(panel->grab().toImage(), before) << tab;
    }
}

// What the window shows and opens for each edition.
struct EditionCase {
    SportEdition edition;
    const char* title;
    const char* subtitle;
    bool showsNotice;
    const char* creditsList;
    // The page that both the literature and the updates buttons open for this edition.
    const char* address;
};

// Reuses the fixture with gtest parameters, running once for each EditionCase listed below.
class StartupWindowEditionTest : public StartupWindowTest, public testing::WithParamInterface<EditionCase> {};

TEST_P(StartupWindowEditionTest, ShowsTheEditionsTextsAndOpensItsPage)
{
    const EditionCase& expected = GetParam();
    auto window = makeWindow(expected.edition);
    window->show();
    const QString title = QString::fromUtf8(expected.title);

    EXPECT_EQ(window->edition(), expected.edition);
    // The edition's title appears in the global application title as well as in both of the
    // window's title labels.
    EXPECT_EQ(ApplicationTitle::text(), title);
    EXPECT_EQ(window->findChild<EffectLabel*>(QStringLiteral("titleLabel"))->text(), title);
    EXPECT_EQ(child<QLabel>(*window, "titleValue")->text(), title);
    EXPECT_EQ(child<QLabel>(*window, "subtitleLabel")->text(), QString::fromUtf8(expected.subtitle));
    // In the cases below, only Probst leaves the legal notice empty.
    EXPECT_EQ(!child<QLabel>(*window, "legalNoticeLabel")->text().isEmpty(), expected.showsNotice);

    QTest::mouseClick(child(*window, "authorsTab"), Qt::LeftButton);
    // After the authors tab is clicked, only the edition's own credits list is visible and every
    // other list stays hidden.
    for (const auto* list : window->findChildren<QListWidget*>()) {
        EXPECT_EQ(list->isVisible(), list->objectName() == QLatin1String(expected.creditsList))
            << list->objectName().toStdString();
    }

    // The bibliography button is in front now; the update button is behind it.
    QTest::mouseClick(child(*window, "literatureButton"), Qt::LeftButton);
    QTest::mouseClick(child(*window, "versionTab"), Qt::LeftButton);
    QTest::mouseClick(child(*window, "updatesButton"), Qt::LeftButton);
    const QUrl address(QString::fromLatin1(expected.address));
    // Both buttons open the same address for the edition, so the opener records it twice, in click
    // order.
    EXPECT_EQ(opener.opened, QList<QUrl>({address, address}));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, StartupWindowEditionTest,
    testing::Values(
        EditionCase{SportEdition::Probst, "Test de Probst", "OSKABEL en Fútbol", false, "futbolCreditsList",
                    "https://www.korvel.example"},
        EditionCase{SportEdition::Futbol, "KORVEL-Fútbol 2.0", "OSKABEL en Fútbol", true, "futbolCreditsList",
                    "https://www.korvel.example/KORVEL/korvel-futbol.html"},
        EditionCase{SportEdition::Basket, "KORVEL-Basket 2.0", "OSKABEL en Baloncesto", true,
                    "basketCreditsList",
                    "https://www.korvel.example/KORVEL/korvel-basket.html"},
        EditionCase{SportEdition::FutSal, "KORVEL-FutSal", "OSKABEL en Fútbol Sala", true, "futSalCreditsList",
                    "https://www.korvel.example/KORVEL/korvel-futsal.html"},
        EditionCase{SportEdition::Voley, "KORVEL-Voley", "OSKABEL en Voleibol", true, "voleyCreditsList",
                    "https://www.korvel.example/KORVEL/korvel-voley.html"}));

TEST_F(StartupWindowTest, CreditsListsHaveTheirSectionsAndNoEmptyEntriesAtTheEdges)
{
    auto window = makeWindow();
    // Collects the items that end in a colon, taken as section headings, and checks in passing
    // that the first and last items are not blank.
    const auto headings = [&](const char* name) {
        QStringList found;
        const auto* list = child<QListWidget>(*window, name);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().endsWith(QLatin1Char(':'))) {
                found << list->item(row)->text();
            }
        }
        EXPECT_FALSE(list->item(0)->text().isEmpty()) << name;
        EXPECT_FALSE(list->item(list->count() - 1)->text().isEmpty()) << name;
        return found;
    };
    const QStringList research = {"DESARROLLO SOFTWARE:", "INVESTIGADORES PRINCIPALES:", "COLABORADORES:",
                                  "AGRADECIMIENTOS:"};
    const QStringList authors = {"AUTORES:", "AGRADECIMIENTOS:"};
    // Football and basketball share one set of headings, and futsal and volleyball the other.
    EXPECT_EQ(headings("futbolCreditsList"), research);
    EXPECT_EQ(headings("basketCreditsList"), research);
    EXPECT_EQ(headings("futSalCreditsList"), authors);
    EXPECT_EQ(headings("voleyCreditsList"), authors);
}

TEST_F(StartupWindowTest, DoubleClickOnTheLogoOpensTheHomePageUnderTheBusyPointer)
{
    auto window = makeWindow();
    window->show();
    QTest::mouseDClick(child(*window, "logoPicture"), Qt::LeftButton);
    EXPECT_EQ(opener.opened, QList<QUrl>({QUrl(QStringLiteral("https://www.korvel.example"))}));
    // The recording opener notes the override cursor in force during its call, which shows that
    // the busy pointer is set around the opening; the next check shows it is cleared afterwards.
    EXPECT_EQ(opener.pointerWhileOpening, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupWindowTest, PointerIsBackToNormalWhenTheLogosAddressCannotBeOpened)
{
    auto window = makeWindow();
    // Refuses makes the opener report failure without throwing; the pointer is still set during
    // the call and cleared after it.
    opener.outcome = RecordingDesktopOpener::Outcome::Refuses;
    window->onLogoDoubleClicked();
    EXPECT_EQ(opener.pointerWhileOpening, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    opener.outcome = RecordingDesktopOpener::Outcome::Throws;
    // The exception leaves the handler, yet the pointer is still restored on the way out.
    EXPECT_THROW(window->onLogoDoubleClicked(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupWindowTest, FirstTickOnlyCounts)
{
    auto window = makeWindow();
    window->show();
    window->onStartupTick();
    EXPECT_EQ(window->startupTicks(), 1);
    // One tick only counts; nothing is built until the second.
    EXPECT_EQ(mainWindowsBuilt, 0);
    EXPECT_EQ(window->mainWindow(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartupWindowTest, SecondTickBuildsAndRunsTheMainWindowOnceWhileLaterTicksDoNothing)
{
    auto window = makeWindow();
    window->show();
    // The spy counts how often mainWindowFinished is emitted.
    QSignalSpy finished(window.get(), &StartupWindow::mainWindowFinished);
    bool startupHiddenDuringRun = false;
    bool mainWindowRanModally = false;
    // The ticks that keep arriving while the main window runs inside the second one.
    whileMainWindowRuns = [&] {
        // Taken while the main window runs, this shows that the start-up window hides before the
        // run.
        startupHiddenDuringRun = window->isHidden();
        mainWindowRanModally = QApplication::activeModalWidget() == window->mainWindow();
        window->onStartupTick();
        window->onStartupTick();
    };

    // The second call does not return until the main dialog is accepted; the two ticks the hook
    // sends during that run are why the count reaches 4 with a single build.
    window->onStartupTick();
    window->onStartupTick();

    EXPECT_EQ(mainWindowsBuilt, 1);
    EXPECT_TRUE(startupHiddenDuringRun);
    EXPECT_TRUE(mainWindowRanModally);
    EXPECT_EQ(window->startupTicks(), 4);
    EXPECT_EQ(finished.count(), 1);

    // A tick after the hand-over neither builds again nor signals again, and the start-up window
    // stays hidden.
    window->onStartupTick();
    EXPECT_EQ(mainWindowsBuilt, 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(StartupWindowTest, TickDuringTheMainWindowsOwnSetUpDoesNotBuildASecondOne)
{
    auto window = makeWindow();
    // This tick arrives from inside the first build; if the window built again, mainWindowsBuilt
    // would reach 2, and the factory calls onBuild only on the first build, so a missing guard
    // would not recurse.
    onBuild = [&] { window->onStartupTick(); };
    window->onStartupTick();
    window->onStartupTick();
    EXPECT_EQ(mainWindowsBuilt, 1);
    EXPECT_EQ(window->startupTicks(), 3);
}

TEST_F(StartupWindowTest, TheTimerItselfHandsOver)
{
    auto window = makeWindow();
    window->show();
    auto* timer = window->findChild<QTimer*>(QStringLiteral("startupTimer"));
    // Restarting at 1 ms lets real ticks reach the hand-over quickly, and qWaitFor keeps
    // processing events for up to 2000 ms.
    timer->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindowsBuilt == 1; }, 2000));
    EXPECT_GE(window->startupTicks(), 2);
}

TEST_F(StartupWindowTest, MainWindowThatCannotBeBuiltIsReportedAndEndsTheProgram)
{
    ErrorBoxRecorder errors;
    auto window = makeWindow();
    QSignalSpy finished(window.get(), &StartupWindow::mainWindowFinished);
    // The build fails with an exception, and its message is expected to appear as the text of a
    // single error box.
    onBuild = [] { throw std::runtime_error("No se encuentra el dispositivo de sonido."); };

    window->onStartupTick();
    window->onStartupTick();
    // The third tick after the failure neither builds again nor shows a second box.
    window->onStartupTick();

    ASSERT_EQ(errors.boxes.size(), 1u);
    EXPECT_EQ(errors.boxes[0].second, QStringLiteral("No se encuentra el dispositivo de sonido."));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(mainWindowsBuilt, 1);
}

TEST_F(StartupWindowTest, StartupWindowCannotBeClosedByTheUser)
{
    auto window = makeWindow();
    window->show();
    // Neither Escape nor a close request hides the window, and close() reports the close as
    // refused.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartupWindowTest, WindowWithoutAMainWindowToBuildNeverHandsOver)
{
    // With no factory, the window only counts its ticks and never hands over or hides.
    StartupWindow about(opener, nullptr, SportEdition::Basket);
    about.show();
    for (int tick = 0; tick < 3; ++tick) {
        about.onStartupTick();
    }
    EXPECT_EQ(about.startupTicks(), 3);
    EXPECT_EQ(about.mainWindow(), nullptr);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(StartupWindowTest, ErrorInTheSetUpIsReportedAndTheWindowIsStillBuilt)
{
    ErrorBoxRecorder errors;
    std::unique_ptr<StartupWindow> window;
    // An edition value that is not among the five cases above makes the set-up report one error
    // box instead of throwing, and the window can still be shown.
    EXPECT_NO_THROW(window = makeWindow(static_cast<SportEdition>(9)));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(errors.boxes.size(), 1u);
    window->show();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace korvel
