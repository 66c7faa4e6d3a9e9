/*
 * Builds WAV byte images in memory and checks which ones parsePcmWave and parseSpeechWave accept
 * and what they return, then checks the shipped resources from loadWaveResource by their measured
 * shape. Format holds the defaults that parsePcmWave accepts, and each rejected case changes a
 * single field from them. waveFile puts a RIFF header in front of a "WAVE" body, so a test can add
 * an odd-sized chunk or declare more data than it writes. The resource tests measure loudness,
 * tone frequency and the silent tail straight from the unsigned 8-bit samples, where 128 is the
 * midpoint.
 */
#include "PcmWave.h"
#include "SoundResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvel {
namespace {

// The defaults are 8-bit mono PCM (encoding 1) at 11025 Hz, and tests override one field each with
// designated initializers.
struct Format {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 11025;
    std::uint16_t bits = 8;
};

// Writes the low `bytes` bytes of value little-endian, lowest first. For example, 16 with 4 bytes
// gives 10 00 00 00.
void put(std::vector<std::byte>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    }
}

// Copies the characters without a terminator, so each four-letter tag takes exactly four bytes.
void putTag(std::vector<std::byte>& out, const std::string& tag)
{
    for (const char c : tag) {
        out.push_back(static_cast<std::byte>(c));
    }
}

// A WAV file with an optional chunk before the format, declaring `declaredData` bytes of
// data and holding `samples`.
std::vector<std::byte> waveFile(Format format, const std::vector<std::uint8_t>& samples, bool extraChunk,
                                std::uint32_t declaredData)
{
    std::vector<std::byte> body;
    putTag(body, "WAVE");
    if (extraChunk) {
        putTag(body, "LIST");
        put(body, 3, 4);
        putTag(body, "abc");
        // The chunk declares 3 bytes but takes 4, so a reader must round odd sizes up to reach
        // "fmt ".
        body.push_back(std::byte{0});  // padding to an even length
    }
    putTag(body, "fmt ");
    put(body, 16, 4);
    put(body, format.encoding, 2);
    put(body, format.channels, 2);
    put(body, format.rate, 4);
    // The byte rate is rate·channels·bits/8, which gives 11025 for the defaults. The block align
    // that follows is 1 for the defaults and 2 for 16-bit mono.
    put(body, format.rate * format.channels * format.bits / 8, 4);
    put(body, format.channels * format.bits / 8, 2);
    put(body, format.bits, 2);
    putTag(body, "data");
    // The declared size is independent of the samples written, so 40 declared against 4 written
    // makes data that runs past the file's end.
    put(body, declaredData, 4);
    for (const std::uint8_t s : samples) {
        body.push_back(static_cast<std::byte>(s));
    }
    std::vector<std::byte> file;
    putTag(file, "RIFF");
    // The RIFF size counts everything after the size field, from "WAVE" on.
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(PcmWave, ReadsEightBitMonoPcm)
{
    const std::vector<std::uint8_t> samples = {128, 255, 0, 130};
    for (const bool extraChunk : {false, true}) {
        const auto wave = parsePcmWave(waveFile({}, samples, extraChunk, 4));
        ASSERT_TRUE(wave) << extraChunk;
        EXPECT_EQ(wave->sampleRate, 11025);
        EXPECT_EQ(wave->samples, samples);
    }
}

TEST(PcmWave, RejectsWhatItCannotPlay)
{
    const std::vector<std::uint8_t> samples = {128, 255, 0, 130};
    // Each case is rejected on its own. The first five differ from an accepted file in one thing
    // only.
    const struct {
        const char* what;
        std::vector<std::byte> file;
    } cases[] = {
        {"stereo", waveFile({.channels = 2}, samples, false, 4)},
        {"16-bit", waveFile({.bits = 16}, samples, false, 4)},
        {"compressed", waveFile({.encoding = 2}, samples, false, 4)},
        {"no rate", waveFile({.rate = 0}, samples, false, 4)},
        {"data longer than the file", waveFile({}, samples, false, 40)},
        {"empty", {}},
        {"not a wave", std::vector<std::byte>(64, std::byte{'x'})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parsePcmWave(c.file)) << c.what;
    }
}

TEST(PcmWave, ReadsSixteenBitSpeechAndNothingElseAsSpeech)
{
    // These are little-endian pairs: 01 00 is 1, FF FF is -1 and 00 80 is -32768.
    const std::vector<std::uint8_t> bytes = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80};
    const auto speech = parseSpeechWave(waveFile({.rate = 22050, .bits = 16}, bytes, true, 6));
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->sampleRate, 22050);
    EXPECT_EQ(speech->samples, (std::vector<std::int16_t>{1, -1, -32768}));
    // The same six bytes in the default 8-bit format must not pass as speech.
    EXPECT_FALSE(parseSpeechWave(waveFile({}, bytes, false, 6))) << "8-bit";
    EXPECT_FALSE(parseSpeechWave(waveFile({.channels = 2, .bits = 16}, bytes, false, 6))) << "stereo";
    EXPECT_FALSE(parseSpeechWave(waveFile({.bits = 16}, bytes, false, 60))) << "data longer than the file";
}

// The shipped station beep: 8-bit mono at 11025 Hz, 5167 samples, a loud nearly square
// tone of about 437 Hz over about 0.46 s with short fades, silent for the last few ms.
TEST(PcmWave, StationBeepResourceHasTheBeepsShape)
{
    const auto wave = loadWaveResource(kStationBeepResource);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->sampleRate, 11025);
    ASSERT_EQ(wave->samples.size(), 5167u);
    const auto& s = wave->samples;

    // A sample counts as loud when it is more than 90 away from the 128 midpoint.
    auto loud = [](std::uint8_t v) { return std::abs(v - 128) > 90; };
    const auto firstLoud = std::find_if(s.begin(), s.end(), loud) - s.begin();
    // Subtracting the reverse iterator from rend and then 1 gives the forward index of the last
    // loud sample.
    const auto lastLoud = s.rend() - std::find_if(s.rbegin(), s.rend(), loud) - 1;
    // At 0.46 s the tone spans about 5071 samples.
    EXPECT_NEAR((lastLoud - firstLoud) / 11025.0, 0.46, 0.01);
    EXPECT_LT(std::abs(s.front() - 128), 10) << "fades in";
    EXPECT_GT(firstLoud, 10) << "fades in";

    // Nearly square: most of the tone sits near its peaks.
    const auto nearPeak = std::count_if(s.begin() + firstLoud, s.begin() + lastLoud, loud);
    EXPECT_GT(static_cast<double>(nearPeak) / static_cast<double>(lastLoud - firstLoud), 0.8);

    int crossings = 0;
    for (auto i = firstLoud + 1; i <= lastLoud; ++i) {
        // This counts the steps where the sample moves across 128. Each period of the tone crosses
        // twice, so 437 Hz over 0.46 s gives about 402 crossings.
        crossings += (s[static_cast<std::size_t>(i - 1)] < 128) != (s[static_cast<std::size_t>(i)] < 128) ? 1 : 0;
    }
    EXPECT_NEAR(crossings / 2.0 / ((lastLoud - firstLoud) / 11025.0), 437.0, 5.0);

    // This counts the trailing samples that sit exactly at 128. The 0.003–0.015 s bounds are about
    // 33–165 samples.
    const auto silentTail = std::find_if(s.rbegin(), s.rend(), [](std::uint8_t v) { return v != 128; }) - s.rbegin();
    EXPECT_GE(silentTail / 11025.0, 0.003);
    EXPECT_LE(silentTail / 11025.0, 0.015);
}

TEST(PcmWave, AlertResourceIsShortAndUnlikeTheBeep)
{
    const auto alert = loadWaveResource(kAlertResource);
    const auto beep = loadWaveResource(kStationBeepResource);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(beep);
    EXPECT_GT(alert->samples.size(), 1000u);
    EXPECT_LT(alert->samples.size(), beep->samples.size());
    // An alert made only of 128s would be silence.
    EXPECT_NE(alert->samples, std::vector<std::uint8_t>(alert->samples.size(), 128));
}

}  // namespace
}  // namespace korvel
