/*
 * Builds the six command buttons of the main window from a table of object names, captions and
 * icons, and enables or disables them as the test moves between situations. The constructor makes
 * one FlatButton per command in the order of the Command enum, styles each with the edition's
 * colours and then applies the Opened situation. setSituation looks up one row of availability and
 * applies it button by button. Both tables are indexed by the enum's value, so their rows must
 * keep the enum's order.
 */
#include "CommandBar.h"

#include "FlatButton.h"
#include "StoredColors.h"

namespace korvel {
namespace {

struct CommandLook {
    const char* objectName;
    const char* caption;
    const char* icon;
};

// Entry i belongs to Command i: button() and the constructor both index by the enum's value, so
// reordering entries here swaps captions and icons between commands.
constexpr std::array<CommandLook, CommandBar::kCount> kLooks{{
    {"quitButton", "Salir", ":/mainwindow/power.svg"},
    {"newTestButton", "Nuevo Test", ":/mainwindow/light.svg"},
    {"startButton", "Iniciar prueba", ":/mainwindow/play.svg"},
    {"stopButton", "Fin de la prueba", ":/mainwindow/pause.svg"},
    {"helpButton", "Ayuda", ":/mainwindow/question.svg"},
    {"aboutButton", "A cerca de...", ":/mainwindow/smiley.svg"},
}};

// Enabled buttons per situation, in the order of the commands.
using Availability = std::array<bool, CommandBar::kCount>;
// Columns follow the commands: Quit, NewTest, Start, Stop, Help, About. In Opened only Quit, Help
// and About are enabled, so neither a new test nor a start is possible yet.
constexpr Availability kOpened{true, false, false, false, true, true};
constexpr Availability kReady{true, false, true, false, true, true};
// While running, Stop is the only enabled button, so the program cannot be left and help cannot be
// opened mid-test.
constexpr Availability kRunning{false, false, false, true, false, false};
constexpr Availability kEnded{true, true, false, false, true, true};

const Availability& availabilityIn(CommandBar::Situation situation)
{
    switch (situation) {
    case CommandBar::Situation::Ready:
        return kReady;
    case CommandBar::Situation::Running:
        return kRunning;
    case CommandBar::Situation::Ended:
        return kEnded;
    case CommandBar::Situation::Opened:
        // Opened falls out of the switch to the shared return below, as does any value outside the
        // enum.
        break;
    }
    return kOpened;
}

}  // namespace

CommandBar::CommandBar(const EditionProfile& profile, QWidget* window) : QObject(window)
{
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(15);
    for (std::size_t i = 0; i < kCount; ++i) {
        auto* button = new FlatButton(window);
        button->setObjectName(QLatin1String(kLooks[i].objectName));
        button->setText(QString::fromUtf8(kLooks[i].caption));
        button->setIcon(QIcon(QLatin1String(kLooks[i].icon)));
        button->setIconSize(QSize(24, 24));
        button->setFont(caption);
        button->setCaptionColor(Qt::white);
        button->setBorderColor(Qt::black);
        button->setFaceColors(toQColor(profile.panelColor), toQColor(profile.highlightColor),
                              toQColor(profile.backColor));
        buttons_[i] = button;
    }
    // Qt widgets start enabled, so without this call all six buttons would be usable before any
    // mode is chosen.
    setSituation(Situation::Opened);
}

void CommandBar::setSituation(Situation situation)
{
    const Availability& enabled = availabilityIn(situation);
    for (std::size_t i = 0; i < kCount; ++i) {
        buttons_[i]->setEnabled(enabled[i]);
    }
}

}  // namespace korvel
