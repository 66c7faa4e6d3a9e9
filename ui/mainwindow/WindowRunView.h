#pragma once

#include "RunView.h"

namespace korvel {

class CommandBar;
class ConfigurationPanel;
class IdleInhibitor;

// The run's display as the main window sees it.
// The live display shows the run, and the window itself swaps the configuration panel and sets
// which commands are available. The desktop is kept awake while the test runs.
class WindowRunView : public RunView {
public:
    WindowRunView(RunView& live, CommandBar& commands, ConfigurationPanel& configuration, IdleInhibitor& awake);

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

    // A second display that shows the run as well (the big view), or none.
    void setMirror(RunView* mirror) { mirror_ = mirror; }

private:
    RunView& live_;
    CommandBar& commands_;
    ConfigurationPanel& configuration_;
    IdleInhibitor& awake_;
    RunView* mirror_ = nullptr;
};

}  // namespace korvel
