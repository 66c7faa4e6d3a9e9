/*
 * Tests HelpPanel, which covers its parent window's client area to show one edition's court
 * diagram and help text, with a button that closes it. The tests check the panel's parts when it
 * is first created and how open() lays them out for the window's size. They also check which
 * diagram and text each edition gets, that reopening drops edits, and that the open panel takes
 * clicks meant for widgets beneath it.
 */
#include "FlatButton.h"
#include "HelpPanel.h"
#include "HelpTexts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The four diagram labels; the Probst and football editions share the football diagram.
const char* const kPictures[] = {"footballHelpDiagram", "basketHelpDiagram", "futSalHelpDiagram", "voleyHelpDiagram"};

// A stand-in for the main window: its client area and one button of its button row.
class HelpPanelTest : public testing::Test {
protected:
    // The window owns the panel and deletes it. 826 × 592 is the client size used for the layout.
    HelpPanelTest() : panel(new HelpPanel(SportEdition::Basket, &window)) { window.resize(826, 592); }

    QLabel* picture(const char* name) const { return panel->findChild<QLabel*>(name); }
    QPlainTextEdit* textView() const { return panel->findChild<QPlainTextEdit*>("helpText"); }
    FlatButton* closeButton() const { return panel->findChild<FlatButton*>("closeHelpButton"); }

    QWidget window;
    HelpPanel* panel;
};

TEST_F(HelpPanelTest, StartsHiddenWithItsPartsInPlace)
{
    EXPECT_EQ(panel->objectName(), "helpPanel");
    EXPECT_TRUE(panel->isHidden());
    for (const char* name : kPictures) {
        ASSERT_NE(picture(name), nullptr) << name;
        EXPECT_TRUE(picture(name)->isHidden()) << name;
        // The pixmap's size matches its label, so no diagram is scaled when shown.
        EXPECT_EQ(picture(name)->pixmap().deviceIndependentSize().toSize(), picture(name)->size())
            << name << ": the diagram is drawn at the picture's size";
    }
    EXPECT_EQ(picture("basketHelpDiagram")->size(), QSize(290, 484));
    ASSERT_NE(textView(), nullptr);
    EXPECT_EQ(textView()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(textView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(textView()->font().pixelSize(), 11);
    ASSERT_NE(closeButton(), nullptr);
    EXPECT_EQ(closeButton()->text(), " Cerrar ventana");
    EXPECT_FALSE(closeButton()->icon().isNull());
}

TEST_F(HelpPanelTest, LayoutFollowsTheWindowAndTheVolleyballPicture)
{
    // The text view stays at (326, 26) and grows one for one: its width is client width − 341 and
    // its height is client height − 67. The close button sits at y = height − 47.
    const struct {
        QSize client;
        int pictureTop;
        QRect textView;
        QPoint closeButton;
    } cases[] = {
        {{826, 592}, 56, {326, 26, 485, 525}, {344, 545}},
        {{827, 593}, 56, {326, 26, 486, 526}, {344, 546}},  // halves are truncated
        {{900, 700}, 110, {326, 26, 559, 633}, {381, 653}},
    };
    // Each picture keeps its designed left edge, width and height; only its top follows the
    // window, and all four share the same top.
    const struct {
        const char* name;
        QRect design;
    } pictures[] = {
        {"footballHelpDiagram", {16, 62, 290, 480}},
        {"basketHelpDiagram", {20, 140, 290, 484}},
        {"futSalHelpDiagram", {16, 94, 290, 480}},
        {"voleyHelpDiagram", {16, 29, 290, 480}},
    };
    for (const auto& c : cases) {
        window.resize(c.client);
        // open() lays the panel out for the current client size and makes it fill that area.
        panel->open();
        EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), c.client));
        for (const auto& p : pictures) {
            EXPECT_EQ(picture(p.name)->geometry(), QRect(p.design.left(), c.pictureTop, p.design.width(),
                                                          p.design.height()))
                << p.name << " in " << c.client.width() << " x " << c.client.height();
        }
        EXPECT_EQ(textView()->geometry(), c.textView) << c.client.width() << " x " << c.client.height();
        EXPECT_EQ(closeButton()->geometry(), QRect(c.closeButton, QSize(139, 27)));
    }
}

TEST(HelpPanel, EachEditionShowsItsOwnDiagramAndText)
{
    const struct {
        SportEdition edition;
        const char* picture;
        Court text;
    } cases[] = {
        {SportEdition::Probst, "footballHelpDiagram", Court::Football},
        {SportEdition::Futbol, "footballHelpDiagram", Court::Football},
        {SportEdition::Basket, "basketHelpDiagram", Court::Basket},
        {SportEdition::FutSal, "futSalHelpDiagram", Court::FutSal},
        {SportEdition::Voley, "voleyHelpDiagram", Court::Voley},
    };
    // A fresh, shown window for each edition makes isVisible reflect the panel's own choice.
    for (const auto& c : cases) {
        QWidget window;
        window.resize(826, 592);
        auto* panel = new HelpPanel(c.edition, &window);
        window.show();
        panel->open();
        for (const char* name : kPictures) {
            // Exactly one diagram is visible: the one for the edition.
            EXPECT_EQ(panel->findChild<QLabel*>(name)->isVisible(), qstrcmp(name, c.picture) == 0)
                << name << " for edition " << static_cast<int>(c.edition);
        }
        EXPECT_EQ(panel->findChild<QPlainTextEdit*>("helpText")->toPlainText(), helpText(c.text))
            << "edition " << static_cast<int>(c.edition);
    }
}

TEST_F(HelpPanelTest, CloseHidesAndReopeningDiscardsWhatWasTyped)
{
    window.show();
    panel->open();
    // The text view is editable, so typing changes its text.
    QTest::keyClicks(textView(), "notas del entrenador");
    ASSERT_NE(textView()->toPlainText(), helpText(Court::Basket)) << "the text can be edited";

    QTest::mouseClick(closeButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    panel->open();
    EXPECT_TRUE(panel->isVisible());
    // Reopening reloads the edition's text and drops what was typed.
    EXPECT_EQ(textView()->toPlainText(), helpText(Court::Basket));
}

TEST_F(HelpPanelTest, ButtonRowCannotBeReachedWhileTheHelpIsShown)
{
    // Made after the panel, so it lies above it until the panel is brought to the front.
    auto* start = new FlatButton(&window);
    // The button sits in the window's top row, under the open panel.
    start->setGeometry(277, 1, 137, 53);
    QSignalSpy clicked(start, &QAbstractButton::clicked);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint onButton = start->geometry().center();

    panel->open();
    // The click goes through the window handle at the button's position, so the widget found there
    // receives it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicked.count(), 0);
    QWidget* hit = window.childAt(onButton);
    EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit));

    QTest::mouseClick(closeButton(), Qt::LeftButton);
    // With the panel closed, the same click reaches the button.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicked.count(), 1) << "with the help closed the button works again";
}

}  // namespace
}  // namespace korvel
