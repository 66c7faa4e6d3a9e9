/*
 * Builds the hall board from the run and the players' table as they are now. It fills in the
 * phase, period, speed and time texts, then either a recovery countdown or the lap and station. It
 * then sorts each named player into the results or the running list.
 */
#include "HallBoard.h"

#include "SubjectsTable.h"
#include "TestRun.h"

#include <algorithm>
#include <cstdint>

namespace korvel {
namespace {

std::string phaseTitle(RunPhase phase)
{
    switch (phase) {
    case RunPhase::WarmUp:
        return "CALENTAMIENTO";
    case RunPhase::EffortPeriod:
        return "ESFUERZO";
    case RunPhase::PreTestRecovery:
    case RunPhase::Recovery:
        return "RECUPERACIÓN";
    case RunPhase::Stopped:
        return "FIN DE LA PRUEBA";
    case RunPhase::Idle:
        break;
    }
    // Idle, and any value not listed, gives an empty title.
    return {};
}

bool inRecovery(RunPhase phase)
{
    return phase == RunPhase::Recovery || phase == RunPhase::PreTestRecovery;
}

}  // namespace

HallBoard hallBoard(const TestRun& run, const SubjectsTable& table)
{
    HallBoard board;
    board.phase = phaseTitle(run.phase());
    // Before the first period there is no period text.
    if (run.currentPeriod() >= 1) {
        board.period = "Periodo " + std::to_string(run.currentPeriod());
    }
    board.speed = run.speedText() + " km/h";
    // An empty time text is shown as 00:00.
    board.time = run.timeText().empty() ? "00:00" : run.timeText();
    if (inRecovery(run.phase())) {
        // The pre-test recovery length applies while the warm-up is still active.
        const int length = run.warmUpActive() ? run.profile().preTestRecoveryMs : run.profile().recoveryMs;
        // From the latest tick, which the recovery's first moment has already made.
        const auto elapsed = static_cast<std::int32_t>(run.lastTickMs() - run.intervalStartMs());
        const int left = std::max(0, length - elapsed);
        // Rounds up to whole seconds: 2,001 ms left gives 3, and 0 ms gives 0.
        board.countdown = (left + 999) / 1000;
    } else if (run.phase() == RunPhase::WarmUp || run.phase() == RunPhase::EffortPeriod) {
        // The lap is shown as at least 1.
        board.lap = "Vuelta " + std::to_string(std::max(1, run.lapNumber()));
        board.station = "Estación " + std::to_string(run.beepCount());
    }
    // Rows are numbered from 1 to rowCount inclusive.
    for (int row = 1; row <= table.rowCount(); ++row) {
        const std::string& name = table.cell(SubjectColumn::Name, row);
        if (name.empty()) {
            continue;
        }
        const std::string& time = table.cell(SubjectColumn::Time, row);
        // A player with a time goes to the results whether or not the row is active. A player
        // without a time is listed as running only while the run is running and the row is active;
        // otherwise the player is left off.
        if (!time.empty()) {
            board.results.push_back({name, table.cell(SubjectColumn::PeriodsCompleted, row),
                                     table.cell(SubjectColumn::MaxSpeed, row), time});
        } else if (run.isRunning() && table.isActive(row)) {
            board.running.push_back(name);
        }
    }
    return board;
}

}  // namespace korvel
