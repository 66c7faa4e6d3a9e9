/*
 * Checks the about window that OpenAboutWindow opens: it runs modally over the parent it is given,
 * opens on its version tab every time, shows the edition it is asked for, closes from its close
 * button or Escape, and sends links through the given DesktopOpener. OpenAboutWindow only returns
 * once the window is closed. So each test queues its checks with a zero-delay timer, which fires
 * inside the modal window's event loop, and then reads the outcome after the call has returned.
 */
#include "OpenAboutWindow.h"

#include "FlatButton.h"
#include "StartupWindow.h"
#include "support/RecordingDesktopOpener.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korvel {
namespace {

// The caption colour of the tab that is selected, as the tests expect it: the version tab when the
// window opens, the authors tab after a click on it.
const QColor kGrey(128, 128, 128);

// Runs `inside` on the about window once it is up and modal, then lets OpenAboutWindow return.
void openAboutWindow(QWidget* parent, DesktopOpener& opener, const std::function<void(StartupWindow&)>& inside,
                     SportEdition edition = SportEdition::Basket)
{
    // The timer fires once the modal loop inside OpenAboutWindow handles events, so the active
    // modal widget is the about window by then. The captured references stay valid because this
    // function does not return before the window has closed.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<StartupWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr) << "the about window runs modally";
        inside(*about);
    });
    OpenAboutWindow(parent, opener, edition);
}

FlatButton* button(const StartupWindow& about, const char* name)
{
    return about.findChild<FlatButton*>(QString::fromLatin1(name));
}

// Each opening ends on the authors tab, and the second must start again on the version tab, so the
// choice of tab is not kept from one opening to the next; `opened` reaching 2 shows that both
// checks ran.
TEST(AboutWindow, OpensOnTheVersionTabEvenAfterAPreviousOneWasLeftOnAuthors)
{
    RecordingDesktopOpener opener;
    QWidget mainWindow;
    mainWindow.show();
    int opened = 0;
    const auto checkAndLeaveOnAuthors = [&](StartupWindow& about) {
        ++opened;
        EXPECT_EQ(about.parentWidget(), &mainWindow);
        EXPECT_EQ(button(about, "versionTab")->captionColor(), kGrey) << "opening " << opened;
        EXPECT_FALSE(about.findChild<QWidget*>(QStringLiteral("versionPanel"))->isHidden());
        QTest::mouseClick(button(about, "authorsTab"), Qt::LeftButton);
        EXPECT_EQ(button(about, "authorsTab")->captionColor(), kGrey);
        FlatButton* close = button(about, "closeButton");
        ASSERT_TRUE(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    };
    openAboutWindow(&mainWindow, opener, checkAndLeaveOnAuthors);
    openAboutWindow(&mainWindow, opener, checkAndLeaveOnAuthors);
    EXPECT_EQ(opened, 2);
}

// Every edition's program opens the about window of its own edition.
TEST(AboutWindow, ShowsTheEditionItIsOpenedFor)
{
    RecordingDesktopOpener opener;
    // Both editions differ from the helper's default, Basket, so a window that ignored the edition
    // it was given would fail here.
    for (const SportEdition edition : {SportEdition::Probst, SportEdition::Voley}) {
        std::optional<SportEdition> shown;
        openAboutWindow(
            nullptr, opener,
            [&](StartupWindow& about) {
                shown = about.edition();
                about.close();
            },
            edition);
        EXPECT_EQ(shown, edition);
    }
}

TEST(AboutWindow, EscapeAlsoClosesIt)
{
    RecordingDesktopOpener opener;
    bool reached = false;
    openAboutWindow(nullptr, opener, [&](StartupWindow& about) {
        reached = true;
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    EXPECT_TRUE(reached);
}

TEST(AboutWindow, LinksGoThroughTheGivenOpener)
{
    RecordingDesktopOpener opener;
    openAboutWindow(nullptr, opener, [&](StartupWindow& about) {
        QTest::mouseClick(button(about, "updatesButton"), Qt::LeftButton);
        about.close();
    });
    // One click on the updates button leads to exactly one opening through the recording opener,
    // and to nothing else.
    EXPECT_EQ(opener.opened.size(), 1);
}

}  // namespace
}  // namespace korvel
