#pragma once

#include "RunTicks.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace korvel {

class MillisecondClock;

// The run's three periodic ticks from precise timers on the user-interface thread, and the
// prompts for a tick at a given time.
class QtRunTicks : public QObject, public RunTicks {
    Q_OBJECT

public:
    // Each beep, and the end of each recovery, comes on the tick prompted for it; the periodic
    // ticks only catch an edit of the working table and move the recovery's gauge, a second at a
    // time, so they need not wake often.
    static constexpr int kStationMs = 50;
    static constexpr int kRecoveryMs = 50;
    static constexpr int kChronoMs = 100;

    // `clock` is the run's clock and must outlive the ticks.
    QtRunTicks(MillisecondClock& clock, std::function<void()> station, std::function<void()> recovery,
               std::function<void()> chrono, QObject* parent = nullptr);

    void switchTicks(TickSet ticks) override;
    void promptAt(std::uint32_t ms) override;
    // Which timers are running now.
    TickSet running() const;

private:
    void onPrompt();

    MillisecondClock& clock_;
    std::function<void()> stationTick_;
    std::function<void()> recoveryTick_;
    std::function<void()> chronoTick_;
    QTimer prompt_;
    QTimer station_;
    QTimer recovery_;
    QTimer chrono_;
};

}  // namespace korvel
