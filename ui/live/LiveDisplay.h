#pragma once

#include "EditionProfile.h"
#include "RunView.h"

#include <QTimer>

#include <functional>

class QLabel;
class QString;
class QLineEdit;
class QWidget;

namespace korvel {

class CourtPanel;
class FlatButton;
class ProgressGauge;

// Where the live widgets go; all given by the main window, which has placed them already.
struct LivePanels {
    QWidget* counters;    // the four counters, 437 × 98
    QWidget* phase;       // phase banner, gauge and the two marks
    QWidget* window;      // the main window, parent of the lap counter
    QLineEdit* speedBox;  // "Velocidad inicial", on the configuration panel
    CourtPanel* court;    // the edition's court panel
};

// What the operator watches while a test runs: counters, phase, gauge, marks, lap and court,
// and a "SIN SONIDO" sign over the banner's left end while no sound can be heard.
// Each RunView call reads the run and changes only these widgets; the main window's own part
// (configuration panel, command bar) is not done here.
class LiveDisplay : public RunView {
public:
    // The marks' design height; the speed panel is made this plus 4 high.
    static constexpr int kMarkHeight = 41;
    // How often, while a test runs, whether sound is heard is asked again.
    static constexpr int kSoundPollMs = 200;

    // `soundPlaying` tells whether a sound device is playing now; it is asked on the GUI
    // thread only. Without it no sign is ever shown.
    LiveDisplay(const EditionProfile& profile, const LivePanels& panels,
                std::function<bool()> soundPlaying = {});

    ProgressGauge& gauge() { return *gauge_; }

    void showRunStarted(const TestRun& run) override;
    void showBeep(const TestRun& run) override;
    void showCone(const TestRun& run) override;
    void showDistance(const TestRun& run) override;
    void showSpeed(const TestRun& run) override;
    void showRecoveryBegun(const TestRun& run) override;
    void showRecoveryTick(const TestRun& run) override;
    void showEffortBegun(const TestRun& run) override;
    void showTime(const TestRun& run) override;
    void showStopped(const TestRun& run) override;
    void showReset(const TestRun& run) override;

private:
    void buildCounters(QWidget* panel, const EditionProfile& profile);
    void buildPhaseRow(QWidget* panel, const EditionProfile& profile);
    void buildLapCounter(QWidget* window, const EditionProfile& profile);
    void showBanner(const QString& text, bool recovery);
    void setEffortGauge(const TestRun& run);
    void setLapShown(bool shown);
    void bringMarkForward(FlatButton* mark);
    void buildNoSoundSign(QWidget* panel);
    void watchSound(bool watching);
    void checkSound();

    CourtPanel* court_;
    QLineEdit* speedBox_;
    QLabel* timeCounter_ = nullptr;
    QLabel* completed_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* period_ = nullptr;
    QLabel* beep_ = nullptr;
    QLabel* banner_ = nullptr;
    ProgressGauge* gauge_ = nullptr;
    FlatButton* runningMark_ = nullptr;
    FlatButton* restingMark_ = nullptr;
    QLabel* lapCaption_ = nullptr;
    QLabel* lapNumber_ = nullptr;
    QLabel* noSoundSign_ = nullptr;
    std::function<bool()> soundPlaying_;
    QTimer soundPoll_;
};

}  // namespace korvel
