#pragma once

#include <cstdint>

namespace korvel {

// Which periodic ticks should be arriving; the engine sets them as its phase changes.
struct TickSet {
    bool station = false;   // every 50 ms, and when prompted: stationTick
    bool recovery = false;  // every 50 ms, and when prompted: recoveryTick
    bool chrono = false;    // every 100 ms: chronoTick

    friend bool operator==(const TickSet&, const TickSet&) = default;
};

class RunTicks {
public:
    virtual ~RunTicks() = default;
    virtual void switchTicks(TickSet ticks) = 0;
    // One more tick of those running (station or recovery) is wanted at this time of the run's
    // clock, so that the counters move the moment a beep is heard rather than on the next
    // periodic tick. A prompt replaces the one before it.
    virtual void promptAt(std::uint32_t ms) = 0;
};

}  // namespace korvel
