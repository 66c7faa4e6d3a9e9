/*
 * Tests FlatButton: which face colour shows for each state, how a disabled icon and caption are
 * drawn, and that a click's handler can take the timestamp of the press behind it. It also tests
 * mnemonic shortcuts, and contrastRatio as the WCAG contrast ratio. A fixture button with three
 * distinct face colours makes each state easy to tell apart.
 */
#include "CaptionContrast.h"
#include "EditionProfile.h"
#include "FlatButton.h"
#include "StoredColors.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Face colours are given in the order normal, hover, pressed: red, green, blue.
class FlatButtonTest : public testing::Test {
protected:
    FlatButtonTest()
    {
        button.setFaceColors(Qt::red, Qt::green, Qt::blue);
        button.resize(137, 53);
    }

    FlatButton button;
};

TEST_F(FlatButtonTest, FaceFollowsPointerAndPress)
{
    EXPECT_EQ(button.currentFaceColor(), QColor(Qt::red));
    // The enter event takes local, scene and global positions. It is sent straight to the button,
    // so no real pointer is needed.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.currentFaceColor(), QColor(Qt::green));
    button.setDown(true);
    EXPECT_EQ(button.currentFaceColor(), QColor(Qt::blue));
    // After the press ends the pointer is still over the button, so the leave event is what brings
    // the face back to normal.
    button.setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.currentFaceColor(), QColor(Qt::red));
}

TEST_F(FlatButtonTest, DisabledButtonShowsNoHover)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    // Disabling while hovered must show the normal face, not the hover face.
    button.setEnabled(false);
    EXPECT_EQ(button.currentFaceColor(), QColor(Qt::red));
}

// The press that made a click is handed over once, whether the mouse or the space bar made it;
// a click the program makes has no press.
TEST_F(FlatButtonTest, AClickCarriesTheTimeOfThePressThatMadeIt)
{
    std::vector<quint64> stamps;
    // The stamp is taken inside the clicked handler, so each click records what takePressStamp
    // hands over at that moment.
    QObject::connect(&button, &QAbstractButton::clicked, [&] { stamps.push_back(button.takePressStamp()); });
    const auto sendMouse = [this](QEvent::Type type, quint64 stamp) {
        QMouseEvent event(type, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stamp);
        QApplication::sendEvent(&button, &event);
    };
    const auto sendKey = [this](QEvent::Type type, quint64 stamp) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        event.setTimestamp(stamp);
        QApplication::sendEvent(&button, &event);
    };
    // The click comes on release at 1400 but must carry the press time, 1000.
    sendMouse(QEvent::MouseButtonPress, 1'000);
    sendMouse(QEvent::MouseButtonRelease, 1'400);
    // A program-made click has no press, so it yields 0; this also shows the 1000 stamp was not
    // handed over twice.
    button.click();
    // The space bar clicks on key release, carrying its press time of 2000.
    sendKey(QEvent::KeyPress, 2'000);
    sendKey(QEvent::KeyRelease, 2'300);
    EXPECT_EQ(stamps, (std::vector<quint64>{1'000, 0, 2'000}));
}

TEST(FlatButton, MnemonicInCaptionClicksTheButton)
{
    QWidget window;
    auto* start = new FlatButton(&window);
    // "&E" makes Alt+E the button's mnemonic.
    start->setText(QStringLiteral("&Empezar..."));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(start, &QAbstractButton::clicked);
    // The key goes to the window, not the button, so the shortcut has to find the button on its
    // own.
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    // A shortcut animates the click, which lands a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 1000));
}

TEST_F(FlatButtonTest, DisabledIconIsGreyed)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    button.setIcon(QIcon(red));
    button.setIconSize(QSize(16, 16));
    const auto centreOf = [&] {
        QImage shot = button.grab().toImage();
        // This reads the centre column and row, where the 16 px icon sits once the caption is
        // empty.
        return shot.pixelColor(shot.width() / 2 - 8 + 8, shot.height() / 2);
    };
    // With no caption, the icon alone is centred on the button.
    button.setText(QString());
    const QColor enabled = centreOf();
    button.setEnabled(false);
    const QColor disabled = centreOf();
    EXPECT_EQ(enabled, QColor(Qt::red));
    // A fully red pixel has green 0, so red equal to green means the colour is gone.
    EXPECT_EQ(disabled.red(), disabled.green()) << "a disabled icon has no colour";
}

TEST(CaptionContrast, MeasuresAsTheGuidelinesDo)
{
    // The ratio is (L1 + 0.05) / (L2 + 0.05) of relative luminances: for white on black, 1.05 /
    // 0.05 = 21.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
    // The grey that disabled captions once had, on the basketball edition's command face.
    EXPECT_NEAR(contrastRatio(QColor(196, 196, 196), QColor(237, 184, 44)), 1.05, 0.01);
}

// A disabled command of every edition, drawn: its caption stands out from the face.
TEST(FlatButton, DisabledCaptionStaysReadableOnEveryEditionsFace)
{
    for (const SportEdition edition : {SportEdition::Probst, SportEdition::Futbol, SportEdition::Basket,
                                       SportEdition::FutSal, SportEdition::Voley}) {
        const EditionProfile& profile = profileFor(edition);
        const QColor face = toQColor(profile.panelColor);
        FlatButton button;
        button.setFaceColors(face, toQColor(profile.highlightColor), toQColor(profile.backColor));
        button.setCaptionColor(Qt::white);
        QFont caption(QStringLiteral("Arial"));
        caption.setPixelSize(15);
        caption.setBold(true);
        button.setFont(caption);
        button.setText(QStringLiteral("Nuevo Test"));
        button.resize(120, 40);
        button.setEnabled(false);

        // Inside the border, the caption's strongest pixel against the face.
        const QImage shot = button.grab().toImage();
        // The scan starts at 1.0, the lowest ratio possible. It skips a 2 px edge so that the
        // border does not count as caption.
        double strongest = 1.0;
        for (int y = 2; y < shot.height() - 2; ++y) {
            for (int x = 2; x < shot.width() - 2; ++x) {
                strongest = std::max(strongest, contrastRatio(shot.pixelColor(x, y), face));
            }
        }
        // The caption passes if at least one pixel reaches 3:1 against the face.
        EXPECT_GE(strongest, 3.0) << profile.editionTitle << " face " << face.name().toStdString();
    }
}

}  // namespace
}  // namespace korvel
