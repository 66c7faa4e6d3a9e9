/*
 * Exercises the configuration panel through its named child widgets, on a Basket profile and once
 * on FutSal. It checks which parts show before and after a test mode is chosen, the order of the
 * panel's signals, and how category, sex and period steer one another. It also checks pointer
 * highlighting of the mode captions and the locking of fields while a test runs. Every check finds
 * its widget by object name, so renaming a child breaks these tests.
 */
#include "ConfigurationPanel.h"
#include "FlatRadioButton.h"
#include "StoredColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

class ConfigurationPanelTest : public testing::Test {
protected:
    // The panel is built from profile, which is declared above it. Members initialize in
    // declaration order, so swapping the two fields would hand the panel a reference not yet
    // bound.
    explicit ConfigurationPanelTest(SportEdition edition = SportEdition::Basket)
        : profile(profileFor(edition)), panel(profile)
    {
        // The period field's upper bound comes from the profile's period table; the FutSal test
        // steps from 20 to 21 within it. Showing the panel is needed for the isVisible checks,
        // which are false for any widget of a window never shown.
        panel.setPeriodMaximum(profile.periodTable.entryCount());
        panel.show();
    }

    template <typename T>
    T* child(const char* name)
    {
        // A missing child records a failure naming it, and the null pointer is still returned to
        // the caller.
        T* found = panel.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    FlatRadioButton* effort() { return child<FlatRadioButton>("effortTestOption"); }
    FlatRadioButton* repeat() { return child<FlatRadioButton>("repeatPeriodOption"); }
    QSpinBox* period() { return child<QSpinBox>("periodField"); }
    QComboBox* sexList() { return child<QComboBox>("sexList"); }
    QComboBox* categoryList() { return child<QComboBox>("categoryList"); }
    // Selects by index, so the tests cast Sex and Category values to list positions.
    void pick(QComboBox* list, int index) { list->setCurrentIndex(index); }
    void stepUp() { QTest::keyClick(period(), Qt::Key_Up); }
    void stepDown() { QTest::keyClick(period(), Qt::Key_Down); }

    const EditionProfile& profile;
    ConfigurationPanel panel;
};

TEST_F(ConfigurationPanelTest, OpensWithNothingChosen)
{
    // Before any choice there is no mode, the period is 1, the sex is male and no category is set,
    // with only a "Cadete" placeholder. Warm-up is on, voice is off, and the speed box already
    // shows period 1's speed.
    EXPECT_EQ(panel.testMode(), std::nullopt);
    EXPECT_EQ(panel.initialPeriod(), 1);
    EXPECT_TRUE(panel.warmUpOption());
    EXPECT_EQ(panel.sex(), Sex::Male);
    EXPECT_EQ(panel.category(), std::nullopt);
    EXPECT_EQ(categoryList()->currentText(), QString());
    EXPECT_EQ(categoryList()->placeholderText(), QStringLiteral("Cadete"));
    EXPECT_EQ(panel.speedBox()->text(), QStringLiteral("4,2 Km/h"));
    for (const char* shown : {"configurationTitle", "effortTestOption", "repeatPeriodOption"}) {
        EXPECT_TRUE(child<QWidget>(shown)->isVisible()) << shown;
    }
    for (const char* hidden : {"warmUpBox", "voiceBox", "categoryHeading", "categoryBox", "periodHeading",
                               "periodBox", "speedHeading", "speedBox"}) {
        EXPECT_FALSE(child<QWidget>(hidden)->isVisible()) << hidden;
    }
    EXPECT_FALSE(panel.voiceOption());
    EXPECT_EQ(effort()->captionColor(), toQColor(profile.backColor));
    EXPECT_EQ(repeat()->captionColor(), toQColor(profile.backColor));
}

TEST_F(ConfigurationPanelTest, BoxesHangOnePixelIntoTheirHeadings)
{
    // These are exact pixel rectangles, so any layout change must update them.
    EXPECT_EQ(child<QWidget>("categoryBox")->geometry(), QRect(217, 59, 196, 28));
    EXPECT_EQ(child<QWidget>("periodBox")->geometry(), QRect(217, 105, 97, 29));
    EXPECT_EQ(child<QWidget>("speedBox")->geometry(), QRect(317, 105, 96, 29));
}

TEST_F(ConfigurationPanelTest, ChoosingAModePreparesANewTestThenPreviewsThePeriod)
{
    std::vector<std::string> order;
    QObject::connect(&panel, &ConfigurationPanel::newTestRequested, [&] { order.push_back("newTest"); });
    QObject::connect(&panel, &ConfigurationPanel::periodPreviewed,
                     [&](int p) { order.push_back("preview " + std::to_string(p)); });

    QTest::mouseClick(effort(), Qt::LeftButton);
    EXPECT_EQ(panel.testMode(), TestMode::EffortTest);
    // Choosing a mode first asks for a new test, and only then previews the current period, 1.
    EXPECT_EQ(order, (std::vector<std::string>{"newTest", "preview 1"}));
    for (const char* shown : {"warmUpBox", "voiceBox", "categoryHeading", "categoryBox", "periodHeading",
                              "periodBox", "speedHeading", "speedBox"}) {
        EXPECT_TRUE(child<QWidget>(shown)->isVisible()) << shown;
    }
    EXPECT_EQ(effort()->captionColor(), toQColor(profile.highlightColor));
    EXPECT_EQ(repeat()->captionColor(), toQColor(profile.backColor));

    QTest::mouseClick(effort(), Qt::LeftButton);
    EXPECT_EQ(order.size(), 2u) << "the option already chosen does nothing";
}

TEST_F(ConfigurationPanelTest, RepeatModeHidesCategoryAndWarmUpWhichKeepsItsState)
{
    // The warm-up box is cleared before switching. This shows that hiding it in repeat mode does
    // not reset it when effort mode shows it again.
    child<QCheckBox>("warmUpBox")->setChecked(false);
    QTest::mouseClick(repeat(), Qt::LeftButton);
    EXPECT_EQ(panel.testMode(), TestMode::RepeatPeriod);
    for (const char* hidden : {"warmUpBox", "voiceBox", "categoryHeading", "categoryBox"}) {
        EXPECT_FALSE(child<QWidget>(hidden)->isVisible()) << hidden;
    }
    for (const char* shown : {"periodHeading", "periodBox", "speedHeading", "speedBox"}) {
        EXPECT_TRUE(child<QWidget>(shown)->isVisible()) << shown;
    }
    EXPECT_EQ(repeat()->captionColor(), toQColor(profile.highlightColor));
    EXPECT_EQ(effort()->captionColor(), toQColor(profile.backColor));

    QTest::mouseClick(effort(), Qt::LeftButton);
    EXPECT_FALSE(panel.warmUpOption());
    EXPECT_TRUE(child<QWidget>("warmUpBox")->isVisible());
}

TEST_F(ConfigurationPanelTest, TheVoiceChoiceTakesFreeSpaceAndSaysWhenItChanges)
{
    QTest::mouseClick(effort(), Qt::LeftButton);
    auto* voice = child<QCheckBox>("voiceBox");
    // The voice box must fit inside the panel at no less than its preferred width, and overlap no
    // other visible direct child.
    EXPECT_TRUE(panel.rect().contains(voice->geometry()));
    EXPECT_GE(voice->width(), voice->sizeHint().width()) << "its caption is never cut";
    for (const QWidget* other : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != voice && other->isVisible()) {
            EXPECT_FALSE(voice->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
    QSignalSpy changed(&panel, &ConfigurationPanel::voiceOptionChanged);
    QTest::mouseClick(voice, Qt::LeftButton);
    EXPECT_TRUE(panel.voiceOption());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed[0][0].toBool());
}

TEST_F(ConfigurationPanelTest, CategoryProposesThePeriodAndSexAloneChangesNothingNew)
{
    QSignalSpy previews(&panel, &ConfigurationPanel::periodPreviewed);
    // Picking a sex with no category proposes nothing, so the single preview counted below comes
    // from the junior pick, which proposes 4 for a Basket female. Switching to male keeps 4, and
    // senior then proposes 6.
    pick(sexList(), static_cast<int>(Sex::Female));
    EXPECT_EQ(panel.initialPeriod(), 1) << "no category chosen yet";
    pick(categoryList(), static_cast<int>(Category::Junior));
    EXPECT_EQ(panel.initialPeriod(), 4);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.back().at(0).toInt(), 4);
    pick(sexList(), static_cast<int>(Sex::Male));
    EXPECT_EQ(panel.initialPeriod(), 4);
    pick(categoryList(), static_cast<int>(Category::Senior));
    EXPECT_EQ(panel.initialPeriod(), 6);
    EXPECT_EQ(previews.back().at(0).toInt(), 6);
}

TEST_F(ConfigurationPanelTest, SteppingThePeriodSelectsItsCategory)
{
    EXPECT_EQ(panel.category(), std::nullopt);
    // Per the category table, Basket male runs cadet 1 to 3, junior 4 to 5 and senior from 6, so
    // steps to 2, 4 and 6 land in each range in turn.
    stepUp();
    EXPECT_EQ(panel.initialPeriod(), 2);
    EXPECT_EQ(panel.category(), Category::Cadet) << "the first step selects a category";
    stepUp();
    stepUp();
    EXPECT_EQ(panel.initialPeriod(), 4);
    EXPECT_EQ(panel.category(), Category::Junior);
    stepUp();
    stepUp();
    EXPECT_EQ(panel.initialPeriod(), 6);
    EXPECT_EQ(panel.category(), Category::Senior);
    // Stepping down to 5 moves the category back to junior without proposing junior's first
    // period, 4.
    stepDown();
    EXPECT_EQ(panel.category(), Category::Junior);
    EXPECT_EQ(panel.initialPeriod(), 5) << "following the period does not propose one";
}

TEST_F(ConfigurationPanelTest, TypedCharactersChangeNeitherFieldNorLists)
{
    stepUp();
    QTest::keyClicks(period(), QStringLiteral("17"));
    EXPECT_EQ(panel.initialPeriod(), 2);
    QTest::keyClicks(categoryList(), QStringLiteral("Senior"));
    EXPECT_EQ(panel.category(), Category::Cadet);
    QTest::keyClicks(sexList(), QStringLiteral("F"));
    EXPECT_EQ(panel.sex(), Sex::Male);
    // The Down arrow moves the category from cadet to junior, and that choice proposes period 4
    // just as a picked category does.
    QTest::keyClick(categoryList(), Qt::Key_Down);
    EXPECT_EQ(panel.category(), Category::Junior) << "the arrow keys still move the list";
    EXPECT_EQ(panel.initialPeriod(), 4);
}

TEST_F(ConfigurationPanelTest, PointerHighlightsACaptionOnlyUntilAModeIsChosen)
{
    // Sends a bare mouse move with no button held, as hovering does, at a point inside the widget.
    const auto moveOver = [](QWidget* widget, QPointF at = QPointF(3, 3)) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    const QColor highlight = toQColor(profile.highlightColor);
    const QColor back = toQColor(profile.backColor);
    moveOver(repeat());
    EXPECT_EQ(repeat()->captionColor(), highlight);
    EXPECT_EQ(effort()->captionColor(), back);
    moveOver(effort());
    EXPECT_EQ(effort()->captionColor(), highlight);
    EXPECT_EQ(repeat()->captionColor(), back);
    // A point on the panel away from both options clears both highlights.
    moveOver(&panel, QPointF(10, 140));
    EXPECT_EQ(effort()->captionColor(), back);
    EXPECT_EQ(repeat()->captionColor(), back);

    // Once a mode is chosen, its caption stays highlighted, and hovering the other caption no
    // longer lights it.
    QTest::mouseClick(repeat(), Qt::LeftButton);
    moveOver(effort());
    EXPECT_EQ(repeat()->captionColor(), highlight);
    EXPECT_EQ(effort()->captionColor(), back);
}

TEST_F(ConfigurationPanelTest, RunningTestLocksPeriodAndLists)
{
    panel.setTestRunning(true);
    EXPECT_FALSE(period()->isEnabled());
    EXPECT_FALSE(sexList()->isEnabled());
    EXPECT_FALSE(categoryList()->isEnabled());
    panel.setTestRunning(false);
    EXPECT_TRUE(period()->isEnabled());
    EXPECT_TRUE(categoryList()->isEnabled());
}

class FutSalPanel : public ConfigurationPanelTest {
protected:
    // The same fixture on the FutSal profile, whose senior range ends at period 20.
    FutSalPanel() : ConfigurationPanelTest(SportEdition::FutSal) {}
};

TEST_F(FutSalPanel, PeriodBeyondEveryRangeKeepsTheCategory)
{
    // Period 20 is the last senior period. Period 21 is in no range, and the category stays senior
    // rather than clearing.
    period()->setValue(20);
    EXPECT_EQ(panel.category(), Category::Senior);
    stepUp();
    EXPECT_EQ(panel.initialPeriod(), 21);
    EXPECT_EQ(panel.category(), Category::Senior);
}

}  // namespace
}  // namespace korvel
