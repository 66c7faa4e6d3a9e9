#include "StreamFeeder.h"

#include "MillisecondClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace korvel {
namespace {

class FixedClock : public MillisecondClock {
public:
    std::uint32_t nowMs() override { return 1000; }
};

// An output that takes frames at once and fails after a given number of writes.
class FakeOutput : public SoundOutput {
public:
    FakeOutput(int writesBeforeFailing, std::atomic<int>& frames) : left_(writesBeforeFailing), frames_(frames) {}
    std::optional<std::int64_t> latencyUs() override { return 50'000; }
    bool write(std::span<const std::int16_t> block, std::int64_t) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames_ += static_cast<int>(block.size());
        return --left_ >= 0;
    }

private:
    int left_;
    std::atomic<int>& frames_;
};

bool waitFor(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(StreamFeeder, OpensTheOutputAgainWhileThereIsNoneAndAfterItFails)
{
    FixedClock clock;
    std::atomic<int> opens = 0;
    std::atomic<int> frames = 0;
    // No output at first (no server yet), then one that fails, then one that keeps going.
    const SoundOutputOpener open = [&]() -> std::unique_ptr<SoundOutput> {
        const int attempt = ++opens;
        if (attempt <= 2) {
            return nullptr;
        }
        return std::make_unique<FakeOutput>(attempt == 3 ? 3 : 1'000'000, frames);
    };
    StreamFeeder feeder(BeepStream(BeepMixer({1}, {1}), StreamTiming{}), clock, open,
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = std::chrono::milliseconds(20)});
    ASSERT_TRUE(waitFor([&] { return opens >= 4 && feeder.playing(); }));
    const int before = frames;
    EXPECT_TRUE(waitFor([&] { return frames > before + 220 * 10; })) << "the new output is fed";
    EXPECT_EQ(opens, 4);
    EXPECT_EQ(feeder.latencyUs(), 50'000);
}

TEST(StreamFeeder, WithoutAnOutputNothingPlays)
{
    FixedClock clock;
    std::atomic<int> opens = 0;
    StreamFeeder feeder(BeepStream(BeepMixer({1}, {1}), StreamTiming{}), clock,
                        [&]() -> std::unique_ptr<SoundOutput> {
                            ++opens;
                            return nullptr;
                        },
                        StreamFeeder::Settings{.blockFrames = 220, .retryInterval = std::chrono::milliseconds(20)});
    ASSERT_TRUE(waitFor([&] { return opens >= 3; })) << "tried again on the retry interval";
    EXPECT_FALSE(feeder.playing());
}

}  // namespace
}  // namespace korvel
