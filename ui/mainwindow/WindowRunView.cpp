/*
 * Stands between the run and the window. Each show call is forwarded first to the live display and
 * then to the follower, if one is set. Start, stop and reset also switch the configuration panel,
 * the command bar's situation and the idle inhibitor. The follower is told after the live display
 * has changed, so whatever follows it sees the new state.
 */
#include "WindowRunView.h"

#include "CommandBar.h"
#include "ConfigurationPanel.h"
#include "IdleInhibitor.h"

namespace korvel {

WindowRunView::WindowRunView(RunView& live, CommandBar& commands, ConfigurationPanel& configuration,
                             IdleInhibitor& awake)
    : live_(live), commands_(commands), configuration_(configuration), awake_(awake)
{
}

void WindowRunView::showRunStarted(const TestRun& run)
{
    live_.showRunStarted(run);
    if (follower_) {
        follower_();
    }
    configuration_.hide();
    configuration_.setTestRunning(true);
    commands_.setSituation(CommandBar::Situation::Running);
    // The desktop is held awake from here until showStopped releases it.
    awake_.inhibit();
}

void WindowRunView::showBeep(const TestRun& run)
{
    live_.showBeep(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showCone(const TestRun& run)
{
    live_.showCone(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showDistance(const TestRun& run)
{
    live_.showDistance(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showSpeed(const TestRun& run)
{
    live_.showSpeed(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showRecoveryBegun(const TestRun& run)
{
    live_.showRecoveryBegun(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showRecoveryTick(const TestRun& run)
{
    live_.showRecoveryTick(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showEffortBegun(const TestRun& run)
{
    live_.showEffortBegun(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showTime(const TestRun& run)
{
    live_.showTime(run);
    if (follower_) {
        follower_();
    }
}

void WindowRunView::showStopped(const TestRun& run)
{
    live_.showStopped(run);
    if (follower_) {
        follower_();
    }
    // The panel stays hidden until the next new test; its fields take input again.
    configuration_.setTestRunning(false);
    // Release comes last, once the window already shows the test as ended.
    commands_.setSituation(CommandBar::Situation::Ended);
    awake_.release();
}

void WindowRunView::showReset(const TestRun& run)
{
    live_.showReset(run);
    if (follower_) {
        follower_();
    }
    // raise() puts the panel back above the counters and phase panel that it covers.
    configuration_.show();
    configuration_.raise();
    // A new test after a restored one comes before any mode is chosen: "Iniciar prueba" waits
    // for one, as when the window opened, rather than being offered and doing nothing.
    commands_.setSituation(configuration_.testMode() ? CommandBar::Situation::Ready
                                                     : CommandBar::Situation::Opened);
}

}  // namespace korvel
