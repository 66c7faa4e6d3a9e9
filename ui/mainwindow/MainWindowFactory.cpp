/*
 * Builds the main window on services this factory owns for the whole run of the program. make()
 * passes references to its own members, and lambdas that capture this, into MainWindowServices, so
 * the factory must outlive every window it makes. It keeps a guarded pointer to the last window so
 * that endSession() can reach it later.
 */
#include "MainWindowFactory.h"

#include "OpenAboutWindow.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace korvel {

// sound_ is built on clock_, which is declared before it in the class and so is already
// constructed here.
MainWindowFactory::MainWindowFactory(SportEdition edition, DesktopOpener& opener)
    : edition_(edition)
    , opener_(opener)
    , sound_(clock_)
    // Named by the program's own name, as its menu entry is; the reason is what the desktop
    // shows the user.
    , awake_(QDBusConnection::sessionBus(), QCoreApplication::applicationName(), QStringLiteral("Prueba en curso"))
{
}

std::unique_ptr<QDialog> MainWindowFactory::make()
{
    // Every service is a reference to a member of this factory or a lambda on this, so none of
    // them is copied into the window.
    auto window = std::make_unique<MainWindow>(
        edition_, MainWindowServices{.clock = clock_,
                                     .wallClock = wallClock_,
                                     .sound = sound_,
                                     .soundCheck = soundCheck_,
                                     .soundPlaying = [this] { return sound_.isStreaming(); },
                                     .awake = awake_,
                                     .dialogs = dialogs_,
                                     .writer = writer_,
                                     .applicationDirectory = QCoreApplication::applicationDirPath(),
                                     .openAbout = [this](QWidget* over) { OpenAboutWindow(over, opener_, edition_); },
                                     .sayCues = [this](bool on) { sound_.setVoiceOn(on); }});
    // The shared dialogs are parented to the new window so that they open over it.
    dialogs_.setParentWindow(window.get());
    window_ = window.get();
    return window;
}

void MainWindowFactory::endSession()
{
    // window_ is a QPointer that turns null once the window is destroyed, so a late endSession()
    // does nothing.
    if (window_) {
        window_->endSession();
    }
}

}  // namespace korvel
