#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// Where the run's sounds go. The run hands each sound over before it is due, with the time on
// its MillisecondClock at which it must be heard; the sink places it so. All calls return at
// once; failures are the sink's own business.
class BeepSink {
public:
    virtual ~BeepSink() = default;
    // How long before its due time a sound must be handed over to be heard exactly then.
    virtual std::uint32_t leadMs() const = 0;
    // A station beep, heard from dueMs, or not at all once that time cannot be kept. A new beep
    // cuts off one still sounding.
    virtual void scheduleBeep(std::uint32_t dueMs) = 0;
    // The start beep of the test or of a period, heard from dueMs; one whose time passed before
    // it could sound (the program or the device stalled) sounds at once, since the players
    // wait for it to set off.
    virtual void scheduleStartBeep(std::uint32_t dueMs) = 0;
    // The recovery's warning, heard from dueMs.
    virtual void scheduleAlert(std::uint32_t dueMs) = 0;
    // A spoken phrase (words of the voice's vocabulary), heard from dueMs where the operator
    // chose a voice, and otherwise, or once that time cannot be kept, not at all.
    virtual void scheduleCue(std::uint32_t dueMs, const std::vector<std::string>& words) = 0;
    // Every sound handed over that has not begun to sound is dropped and never heard.
    virtual void withdrawSounds() = 0;
};

}  // namespace korvel
