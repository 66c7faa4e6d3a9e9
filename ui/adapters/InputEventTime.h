#pragma once

#include <cstdint>

namespace korvel {

class MillisecondClock;

// An input event older than this is taken as made now: its stamp is not to be trusted.
constexpr std::uint32_t kMaxInputEventAgeMs = 60'000;

// Where on the run's clock an input event was made, from the time stamp the event carries
// (QInputEvent::timestamp). On X11 that stamp is the X server's millisecond time, which on
// Linux is CLOCK_MONOTONIC in milliseconds cut to 32 bits; Wayland compositors and libinput
// stamp events on the same clock. So the event's age is the monotonic clock now less its
// stamp, modulo 2^32, and it was made that long before the run's clock reads now. A stamp
// that is missing (0), lies ahead of now, or is older than kMaxInputEventAgeMs is not on that
// clock (a remote X server, an event made up by a test or by Qt itself) or not to be trusted,
// and the event is taken as made now. Both clocks are given as read now.
std::uint32_t inputEventMoment(std::uint64_t eventStamp, std::uint32_t monotonicNowMs, std::uint32_t runNowMs);

// The same, reading the monotonic clock and `runClock` now.
std::uint32_t inputEventMoment(std::uint64_t eventStamp, MillisecondClock& runClock);

}  // namespace korvel
