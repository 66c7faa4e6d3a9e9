/*
 * Exercises a mixer that places beep, alert and spoken-cue clips at absolute frames and renders
 * any frame range into 16-bit samples. Each test builds a scene with addBeep, addAlert or
 * addVoice, may prune it with dropFrom, dropBefore, forgetEndedBy or cutVoicesAt, then renders
 * through renderAll and compares the whole output. Because rendering is keyed by absolute frame,
 * block size and repeated renders must not change the samples.
 */
#include "BeepMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace korvel {
namespace {

constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();

// Renders frames [0, count) in blocks of `block`, as a feeder would.
std::vector<std::int16_t> renderAll(BeepMixer& mixer, std::int64_t count, std::int64_t block)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    for (std::int64_t from = 0; from < count; from += block) {
        // The last block is shortened: for count 24 and block 7, blocks start at 0, 7, 14 and 21,
        // and the last has n = 3.
        const std::int64_t n = std::min(block, count - from);
        mixer.render(from, std::span(out).subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
    }
    return out;
}

TEST(BeepMixer, SoundsLandOnTheirFramesWhateverTheBlockSize)
{
    for (const std::int64_t block : {1, 3, 7, 64}) {
        BeepMixer mixer({10, 20, 30}, {1, 1});
        mixer.addBeep(5);
        mixer.addBeep(20);
        mixer.addAlert(11);
        // Beep at 5 fills frames 5 to 7, the alert at 11 fills 11 and 12, and the beep at 20 fills
        // 20 to 22.
        const std::vector<std::int16_t> expected = {0, 0, 0, 0, 0, 10, 20, 30, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 0};
        EXPECT_EQ(renderAll(mixer, 24, block), expected) << "block " << block;
    }
}

TEST(BeepMixer, AlertOverABeepAddsAndSaturates)
{
    BeepMixer mixer({kMax, kMin, 100}, {1000, -1000, 1000});
    mixer.addBeep(0);
    mixer.addAlert(0);
    // kMax + 1000 clamps to kMax and kMin - 1000 clamps to kMin, while 100 + 1000 stays 1100.
    EXPECT_EQ(renderAll(mixer, 3, 3), (std::vector<std::int16_t>{kMax, kMin, 1100}));
}

TEST(BeepMixer, LaterBeepCutsOffEvenWhenAddedFirst)
{
    BeepMixer mixer({1, 2, 3, 4}, {});
    mixer.addBeep(6);
    mixer.addBeep(4);
    // The beep at 4 plays 1, 2 on frames 4 and 5 and is then cut off by the beep at 6, although
    // that beep was added first.
    EXPECT_EQ(renderAll(mixer, 12, 2), (std::vector<std::int16_t>{0, 0, 0, 0, 1, 2, 1, 2, 3, 4, 0, 0}));
}

TEST(BeepMixer, DropFromForgetsOnlySoundsNotYetBegun)
{
    BeepMixer mixer({1, 2, 3, 4}, {5});
    mixer.addBeep(1);
    mixer.addBeep(8);
    mixer.addAlert(9);
    // The beep at 1 began before frame 4, so it plays out over frames 1 to 4; the beep at 8 and
    // the alert at 9 are dropped.
    mixer.dropFrom(4);
    EXPECT_EQ(renderAll(mixer, 10, 3), (std::vector<std::int16_t>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0}))
        << "the beep begun plays out";
}

TEST(BeepMixer, DropBeforeLeavesNoRemnantOfASoundBegunEarlier)
{
    BeepMixer mixer({1, 2, 3, 4}, {5, 5, 5, 5});
    mixer.addBeep(0);
    mixer.addAlert(1);
    mixer.addBeep(6);
    // The beep at 0 and the alert at 1 vanish entirely, with no 3, 4 or 5 on frames 2 and 3; only
    // the beep at 6 remains.
    mixer.dropBefore(2);
    EXPECT_EQ(renderAll(mixer, 10, 10), (std::vector<std::int16_t>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(BeepMixer, SoundsBetweenTellsWhereAnySoundIsRendered)
{
    // A beep cut off by the next after one frame, then the alert; every range of the scene is
    // judged against what is rendered (no sample of the sounds is silence).
    BeepMixer mixer({10, 20, 30}, {1, 1});
    mixer.addBeep(5);
    mixer.addBeep(6);
    mixer.addAlert(11);
    const std::vector<std::int16_t> out = renderAll(mixer, 16, 16);
    for (std::int64_t from = 0; from < 16; ++from) {
        for (std::int64_t to = from + 1; to <= 16; ++to) {
            // The beep at 5 sounds on frame 5 only, the beep at 6 on frames 6 to 8 and the alert
            // on 11 and 12, so [9, 11) is false and [9, 12) is true.
            const bool rendered = std::any_of(out.begin() + from, out.begin() + to, [](std::int16_t s) { return s != 0; });
            EXPECT_EQ(mixer.soundsBetween(from, to), rendered) << "[" << from << ", " << to << ")";
        }
    }
}

TEST(BeepMixer, FramesRenderAgainAlikeUntilTheirSoundsAreForgotten)
{
    BeepMixer mixer({1, 2, 3, 4}, {5, 5});
    mixer.addBeep(2);
    mixer.addAlert(3);
    const std::vector<std::int16_t> first = renderAll(mixer, 8, 8);
    EXPECT_EQ(renderAll(mixer, 8, 3), first);
    // The beep covers frames 2 to 5 and the alert covers 3 and 4, so neither has ended by frame 4,
    // but both have ended by frame 6.
    mixer.forgetEndedBy(4);
    EXPECT_EQ(renderAll(mixer, 8, 8), first) << "neither has ended by frame 4";
    mixer.forgetEndedBy(6);
    EXPECT_EQ(renderAll(mixer, 8, 8), std::vector<std::int16_t>(8, 0));
}

BeepMixer::Clip clip(std::vector<std::int16_t> samples)
{
    return std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}

// A beep on frames [4, 7) and the alert on [10, 12); where a cue of three frames may go.
TEST(BeepMixer, ACueIsPlacedOnlyWhereNothingElseSounds)
{
    struct Case {
        std::int64_t start;
        bool placed;
    };
    // A cue at s covers [s, s+3) and is refused if it overlaps the beep, the alert or the cue at
    // [15, 17): 12 fits against 15, while 14 collides with it.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{6, false}, Case{7, true},
                         Case{8, false}, Case{12, true}, Case{14, false}}) {
        BeepMixer mixer({1, 1, 1}, {2, 2});
        mixer.addBeep(4);
        mixer.addAlert(10);
        ASSERT_TRUE(mixer.addVoice(15, clip({9, 9})));
        EXPECT_EQ(mixer.addVoice(c.start, clip({7, 7, 7})), c.placed) << "at " << c.start;
        std::vector<std::int16_t> expected = {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 2, 0, 0, 0, 9, 9, 0};
        if (c.placed) {
            std::fill_n(expected.begin() + c.start, 3, std::int16_t{7});
        }
        EXPECT_EQ(renderAll(mixer, 18, 5), expected) << "at " << c.start;
    }
}

TEST(BeepMixer, ABeepOrAlertPlacedOverACueDropsTheWholeCue)
{
    BeepMixer mixer({1, 1}, {2, 2});
    ASSERT_TRUE(mixer.addVoice(2, clip({7, 7, 7})));
    ASSERT_TRUE(mixer.addVoice(8, clip({8, 8})));
    mixer.addBeep(4);
    mixer.addAlert(7);
    // The beep at 4 overlaps the cue on [2, 5), so frames 2 and 3 go silent as well; the alert on
    // [7, 9) likewise removes the cue at 8.
    EXPECT_EQ(renderAll(mixer, 11, 4), (std::vector<std::int16_t>{0, 0, 0, 0, 1, 1, 0, 2, 2, 0, 0}));
}

TEST(BeepMixer, CuesFollowTheDroppingAndForgettingRules)
{
    // Each pruning call gets a fresh scene with no beep or alert samples and cues on [1, 4) and
    // [6, 9).
    const auto scene = [] {
        BeepMixer mixer({}, {});
        EXPECT_TRUE(mixer.addVoice(1, clip({5, 5, 5})));
        EXPECT_TRUE(mixer.addVoice(6, clip({6, 6, 6})));
        return mixer;
    };
    BeepMixer from = scene();
    from.dropFrom(2);
    EXPECT_EQ(renderAll(from, 10, 3), (std::vector<std::int16_t>{0, 5, 5, 5, 0, 0, 0, 0, 0, 0}));
    BeepMixer before = scene();
    before.dropBefore(2);
    EXPECT_EQ(renderAll(before, 10, 3), (std::vector<std::int16_t>{0, 0, 0, 0, 0, 0, 6, 6, 6, 0}));
    BeepMixer cut = scene();
    cut.cutVoicesAt(7);
    // The cut at 7 keeps only frame 6 of the second cue.
    EXPECT_EQ(renderAll(cut, 10, 3), (std::vector<std::int16_t>{0, 5, 5, 5, 0, 0, 6, 0, 0, 0}));
    EXPECT_FALSE(cut.soundsBetween(7, 10));
    BeepMixer forgotten = scene();
    forgotten.forgetEndedBy(8);
    // The first cue ends at 4 and is forgotten; the second ends at 9 and stays.
    EXPECT_EQ(renderAll(forgotten, 10, 3), (std::vector<std::int16_t>{0, 0, 0, 0, 0, 0, 6, 6, 6, 0}));
    EXPECT_TRUE(forgotten.soundsBetween(8, 9));
}

}  // namespace
}  // namespace korvel
