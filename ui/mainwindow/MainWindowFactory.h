#pragma once

#include "DesktopIdleInhibitor.h"
#include "ElapsedMillisecondClock.h"
#include "PulseSoundCheck.h"
#include "QtDialogs.h"
#include "QtExportWriter.h"
#include "QtWallClock.h"
#include "SportEdition.h"
#include "StreamBeepSink.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace korvel {

class DesktopOpener;
class MainWindow;

// Builds the main window on the program's real clocks, sound output, dialogs and files.
// It keeps them for as long as the program runs. Make it after the application object.
class MainWindowFactory {
public:
    MainWindowFactory(SportEdition edition, DesktopOpener& opener);

    std::unique_ptr<QDialog> make();
    // The program is told to end: the window made, if it is still there, ends its session.
    void endSession();

private:
    SportEdition edition_;
    DesktopOpener& opener_;
    ElapsedMillisecondClock clock_;
    QtWallClock wallClock_;
    StreamBeepSink sound_;
    PulseSoundCheck soundCheck_;
    DesktopIdleInhibitor awake_;
    QtDialogs dialogs_;
    QtExportWriter writer_;
    QPointer<MainWindow> window_;
};

}  // namespace korvel
