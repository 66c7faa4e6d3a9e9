#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel {

class BeepSink;
class ExportWriter;
class IdleInhibitor;
class MillisecondClock;
class ResultsDialogs;
class SoundOutputCheck;
class WallClock;

// What the main window uses outside itself; all must outlive the window.
struct MainWindowServices {
    MillisecondClock& clock;
    WallClock& wallClock;
    BeepSink& sound;
    const SoundOutputCheck& soundCheck;
    // Whether a sound device is playing the sink's stream now; empty when that cannot be told.
    std::function<bool()> soundPlaying;
    // Keeps the desktop awake from the start of a test to its end.
    IdleInhibitor& awake;
    ResultsDialogs& dialogs;
    ExportWriter& writer;
    // The executable's folder: the "Export" folder is made in it.
    QString applicationDirectory;
    // The about window over the given window; returns when it is closed.
    std::function<void(QWidget* window)> openAbout;
    // Has the sound say the recoveries' cues aloud, or not; none leaves them unsaid.
    std::function<void(bool on)> sayCues = {};
};

}  // namespace korvel
