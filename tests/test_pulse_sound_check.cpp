#include "PulseSoundCheck.h"

#include <pulse/simple.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace korvel {

void PrintTo(const QuietOutput& output, std::ostream* out)
{
    *out << "«" << output.description << "» " << (output.muted ? "muted" : "not muted") << " at "
         << output.volumePercent << " %";
}

namespace {

// Points the sound client library at a server address for one test, then back.
class ServerAddress {
public:
    explicit ServerAddress(const std::string& address)
    {
        if (const char* before = std::getenv("PULSE_SERVER")) {
            before_ = before;
        }
        setenv("PULSE_SERVER", address.c_str(), 1);
    }
    ~ServerAddress()
    {
        if (before_.empty()) {
            unsetenv("PULSE_SERVER");
        } else {
            setenv("PULSE_SERVER", before_.c_str(), 1);
        }
    }
    ServerAddress(const ServerAddress&) = delete;
    ServerAddress& operator=(const ServerAddress&) = delete;

private:
    std::string before_;
};

TEST(PulseSoundCheck, NoServerMeansNoSoundAndNothingToTurnUp)
{
    const ServerAddress address("unix:/nonexistent/korvel-no-sound");
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());
    EXPECT_EQ(PulseSoundCheck().quietOutput(), std::nullopt);
}

// A server that takes the connection and never says a word, as a hung one does: the check
// must give up and report no sound rather than hold the window.
TEST(PulseSoundCheck, AServerThatNeverAnswersMeansNoSound)
{
    const std::filesystem::path socketPath =
        std::filesystem::temp_directory_path() / ("korvel-silent-server-" + std::to_string(getpid()));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    const ServerAddress address("unix:" + socketPath.string());
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());
    EXPECT_EQ(PulseSoundCheck().quietOutput(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2 * PulseSoundCheck::kAnswerMs + 500))
        << "each gives up after its time";

    close(listener);
    std::filesystem::remove(socketPath);
}

// On a real sound server of the test's own, which tests/test_sound_check_servers.sh starts
// (PulseAudio or PipeWire, named in KORVEL_SOUND_SERVER) with PULSE_SERVER pointing at it.
// The outputs are set as a user sets them, with pactl.
class SoundServer : public ::testing::Test {
protected:
    static std::string run(const std::string& command)
    {
        std::string output;
        if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
                output += buffer;
            }
            pclose(pipe);
        }
        return output;
    }
    // Repeats a pactl command until it succeeds: PipeWire turns some down for a moment after
    // a change of its outputs.
    static void pactl(const std::string& arguments)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (std::system(("pactl " + arguments + " >/dev/null 2>&1").c_str()) == 0) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "pactl " << arguments << " failed";
    }
    // Waits up to 5 s until the server's list of outputs is exactly `names`, one a line.
    static bool outputsAre(const std::string& names)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (run("pactl list short sinks | cut -f2") == names) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    static bool onPipeWire()
    {
        const char* server = std::getenv("KORVEL_SOUND_SERVER");
        return server != nullptr && std::string(server) == "pipewire";
    }

    // One output of the test's own, the default, at full volume and not muted.
    void SetUp() override
    {
        ASSERT_NE(std::getenv("KORVEL_SOUND_SERVER"), nullptr) << "run through tests/test_sound_check_servers.sh";
        pactl("unload-module module-null-sink");
        pactl("load-module module-null-sink sink_name=speakers sink_properties=device.description=Altavoces");
        ASSERT_TRUE(outputsAre("speakers\n"));
        pactl("set-default-sink speakers");
    }
};

struct LevelCase {
    const char* mute;
    const char* volume;
    std::optional<QuietOutput> expected;
};

class OutputLevel : public SoundServer, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(OutputLevel, AMutedOrNearlySilentOutputIsQuiet)
{
    const LevelCase& c = GetParam();
    pactl(std::string("set-sink-mute speakers ") + c.mute);
    pactl(std::string("set-sink-volume speakers ") + c.volume);
    EXPECT_EQ(PulseSoundCheck().quietOutput(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    MuteAndVolume, OutputLevel,
    ::testing::Values(LevelCase{"0", "100%", std::nullopt},
                      LevelCase{"1", "100%", QuietOutput{.description = "Altavoces", .muted = true, .volumePercent = 100}},
                      LevelCase{"1", "5%", QuietOutput{.description = "Altavoces", .muted = true, .volumePercent = 5}},
                      LevelCase{"0", "5%", QuietOutput{.description = "Altavoces", .muted = false, .volumePercent = 5}},
                      LevelCase{"0", "0%", QuietOutput{.description = "Altavoces", .muted = false, .volumePercent = 0}},
                      LevelCase{"0", "9%", QuietOutput{.description = "Altavoces", .muted = false, .volumePercent = 9}},
                      LevelCase{"0", "10%", std::nullopt}));

TEST_F(SoundServer, OnlyTheDefaultOutputCounts)
{
    pactl("load-module module-null-sink sink_name=other sink_properties=device.description=Otra");
    ASSERT_TRUE(outputsAre("speakers\nother\n"));
    pactl("set-sink-mute other 1");
    EXPECT_EQ(PulseSoundCheck().quietOutput(), std::nullopt) << "a muted output the beeps do not go to";
    pactl("set-default-sink other");
    EXPECT_EQ(PulseSoundCheck().quietOutput(),
              (QuietOutput{.description = "Otra", .muted = true, .volumePercent = 100}));
}

// The beeps' stream moved to another output, as a desktop does when speakers are plugged in or
// the user picks them for this program: that output is the one asked about, not the default.
TEST_F(SoundServer, TheOutputOurOwnStreamPlaysOnCountsOverTheDefault)
{
    pactl("load-module module-null-sink sink_name=other sink_properties=device.description=Otra");
    ASSERT_TRUE(outputsAre("speakers\nother\n"));
    pactl("set-sink-mute other 1");
    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = 44100, .channels = 1};
    int error = 0;
    pa_simple* stream =
        pa_simple_new(nullptr, "korvel-test", PA_STREAM_PLAYBACK, "other", "beeps", &format, nullptr, nullptr, &error);
    ASSERT_NE(stream, nullptr) << error;
    EXPECT_EQ(PulseSoundCheck().quietOutput(), (QuietOutput{.description = "Otra", .muted = true, .volumePercent = 100}));
    pa_simple_free(stream);
    EXPECT_EQ(PulseSoundCheck().quietOutput(), std::nullopt) << "without the stream, the default output";
}

// With its last output gone, the server offers its "Dummy Output" (auto_null): PipeWire on its
// own, PulseAudio through module-always-sink, which a desktop's PulseAudio loads. No device
// plays it, so there is no sound card; a null output made on purpose, as the tests record
// from, still counts.
TEST_F(SoundServer, TheDummyOutputIsNoSoundCard)
{
    EXPECT_TRUE(PulseSoundCheck().soundAvailable()) << "a null output of the test's own";
    pactl("unload-module module-null-sink");
    if (!onPipeWire()) {
        pactl("load-module module-always-sink");
    }
    ASSERT_TRUE(outputsAre("auto_null\n"));
    EXPECT_FALSE(PulseSoundCheck().soundAvailable());
    EXPECT_EQ(PulseSoundCheck().quietOutput(), std::nullopt) << "nothing to turn up";

    pactl("load-module module-null-sink sink_name=speakers");
    ASSERT_TRUE(outputsAre("speakers\n")) << "the dummy output gives way to a real one";
    EXPECT_TRUE(PulseSoundCheck().soundAvailable());
    if (!onPipeWire()) {
        pactl("unload-module module-always-sink");
    }
}

}  // namespace
}  // namespace korvel
