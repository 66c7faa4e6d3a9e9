#pragma once

#include "RunView.h"

#include <functional>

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

    // Told after every change of the run's display (the big view follows it), or nothing.
    void setFollower(std::function<void()> follower) { follower_ = std::move(follower); }

private:
    RunView& live_;
    CommandBar& commands_;
    ConfigurationPanel& configuration_;
    IdleInhibitor& awake_;
    std::function<void()> follower_;
};

}  // namespace korvel
