/*
 * Places an input event on the run's clock by subtracting the event's age, measured on the
 * monotonic clock, from the run clock's current reading. The second overload reads both clocks and
 * hands them to the first.
 */
#include "InputEventTime.h"

#include "MillisecondClock.h"

#include <chrono>

namespace korvel {

std::uint32_t inputEventMoment(std::uint64_t eventStamp, std::uint32_t monotonicNowMs, std::uint32_t runNowMs)
{
    if (eventStamp == 0) {
        return runNowMs;
    }
    // The subtraction wraps modulo 2^32, and the signed cast turns a stamp ahead of now into a
    // negative age: a stamp of 1,000 read at 400 gives -600.
    const auto age = static_cast<std::int32_t>(monotonicNowMs - static_cast<std::uint32_t>(eventStamp));
    if (age < 0 || static_cast<std::uint32_t>(age) > kMaxInputEventAgeMs) {
        return runNowMs;
    }
    // An age of 250 read at run time 10,000 gives 9,750.
    return runNowMs - static_cast<std::uint32_t>(age);
}

std::uint32_t inputEventMoment(std::uint64_t eventStamp, MillisecondClock& runClock)
{
    // The standard library's steady clock is CLOCK_MONOTONIC on Linux.
    const auto monotonic = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return inputEventMoment(eventStamp, static_cast<std::uint32_t>(monotonic.count()), runClock.nowMs());
}

}  // namespace korvel
