/*
 * Checks how inputEventMoment places an input event on the run clock. A stamp on the 32-bit
 * monotonic clock that is at most a minute old becomes an age, and that age is taken off runNowMs.
 * A stamp of zero, older than a minute, or later than now leaves runNowMs unchanged.
 */
#include "InputEventTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvel {
namespace {

// One case holds the stamp as the event gives it, both clocks' readings now, and the run-clock
// moment expected.
struct StampCase {
    const char* name;
    std::uint64_t stamp;
    std::uint32_t monotonicNowMs;
    std::uint32_t runNowMs;
    std::uint32_t expected;
};

class InputEventMoment : public ::testing::TestWithParam<StampCase> {};

TEST_P(InputEventMoment, IsTheEventsAgeBeforeTheRunClocksNow)
{
    const StampCase& c = GetParam();
    EXPECT_EQ(inputEventMoment(c.stamp, c.monotonicNowMs, c.runNowMs), c.expected);
}

// In the wrap cases, 0x800 - 0xFFFFF000 modulo 2^32 is 0x1800, which is 6144 ms. A 64-bit stamp
// keeps only its low 32 bits, so it is 3000 against 5000 now, which is 2000 ms old. In the last
// case, 100 - 5000 wraps the unsigned run clock.
INSTANTIATE_TEST_SUITE_P(
    Stamps, InputEventMoment,
    ::testing::Values(StampCase{"Missing", 0, 900'000, 50'000, 50'000},
                      StampCase{"MadeNow", 900'000, 900'000, 50'000, 50'000},
                      StampCase{"FiveSecondsOld", 895'000, 900'000, 50'000, 45'000},
                      StampCase{"AMinuteOld", 840'000, 900'000, 70'000, 10'000},
                      StampCase{"OlderThanAMinute", 839'999, 900'000, 70'000, 70'000},
                      StampCase{"InTheFuture", 900'001, 900'000, 50'000, 50'000},
                      StampCase{"OnAnotherClock", 1'200, 900'000, 50'000, 50'000},
                      // X stamps are 32 bits and wrap every 49.7 days; the age is taken modulo 2^32.
                      StampCase{"AcrossTheStampsWrap", 0xFFFF'F000u, 0x0000'0800u, 50'000, 50'000 - 0x1800},
                      StampCase{"SixtyFourBitStamp", 0x1'0000'0BB8u, 0x0000'1388u, 50'000, 48'000},
                      StampCase{"AcrossTheRunClocksWrap", 895'000, 900'000, 100, 100u - 5'000u}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
