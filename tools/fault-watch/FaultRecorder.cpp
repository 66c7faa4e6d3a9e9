// Records a PulseAudio source (a null sink's monitor) for as long as it runs, connecting
// again whenever the sound server goes away and comes back, and stamps what it hears on the
// wall clock, which a shell script reads without a fork (bash's EPOCHREALTIME).
//
//   korvel_fault_recorder --source NAME --spans FILE [--onsets FILE] [--raw PREFIX] [--placement line|local]
//
// Until SIGTERM or SIGINT. Each connection is one segment; within it a sample's time on the
// wall clock follows from the samples' rate against it and the earliest deliveries
// (RecordingClock): a null sink's samples and the wall clock part by a few hundred parts per
// million on this machine.
// On the way, the onset of every loud sound is appended to the
// onsets file at once (ms since the epoch, one a line), so that a script can act just after a
// beep. At the end the spans file gets, per segment, a line "segment FROM TO PPM" (PPM: how
// much slower its samples came than the wall clock) and a line
// "span START LENGTH PEAK" per loud stretch (ms since the epoch, ms, peak sample). With --raw,
// each segment's samples are also kept as PREFIX-N.raw (signed 16-bit mono, 44100 Hz). With
// --placement local, each span is placed by the deliveries just after it instead of the
// segment's line: for a source that loses time in steps (PipeWire's graph, held up).
#include "BeepOnsets.h"
#include "RecordingClock.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvel {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kReadFrames = kRate / 200;  // 5 ms blocks, delivered as they come
constexpr int kLoudThreshold = 4000;
constexpr std::int64_t kQuietFrames = kRate / 20;  // 50 ms below the threshold part two sounds
constexpr auto kRetry = std::chrono::milliseconds(20);

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

double epochMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Segment {
    std::vector<std::int16_t> samples;
    RecordingClock clock{kRate};
};

// Announces onsets as they are recorded, with the segment's clock as known so far.
class LiveOnsets {
public:
    explicit LiveOnsets(std::FILE* out) : out_(out) {}

    void block(const Segment& segment, std::size_t from)
    {
        for (std::size_t i = from; i < segment.samples.size(); ++i) {
            if (std::abs(int{segment.samples[i]}) <= kLoudThreshold) {
                continue;
            }
            const auto index = static_cast<std::int64_t>(i);
            if (lastLoud_ < 0 || index - lastLoud_ > kQuietFrames) {
                if (out_ != nullptr) {
                    std::fprintf(out_, "%.1f\n", segment.clock.liveTimeOf(i));
                    std::fflush(out_);
                }
            }
            lastLoud_ = index;
        }
    }

    void newSegment() { lastLoud_ = -1; }

private:
    std::FILE* out_;
    std::int64_t lastLoud_ = -1;
};

// Records one connection until it fails or a stop is asked for; empty if it never connected.
std::optional<Segment> recordSegment(const std::string& source, LiveOnsets& onsets)
{
    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = kRate, .channels = 1};
    const std::uint32_t unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{.maxlength = unset,
                                .tlength = unset,
                                .prebuf = unset,
                                .minreq = unset,
                                .fragsize = static_cast<std::uint32_t>(kReadFrames * 2)};
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "korvel-fault-recorder", PA_STREAM_RECORD, source.c_str(), "faults",
                                      &format, nullptr, &buffer, &error);
    if (stream == nullptr) {
        return std::nullopt;
    }
    Segment segment;
    onsets.newSegment();
    std::vector<std::int16_t> block(kReadFrames);
    while (stopRequested == 0) {
        if (pa_simple_read(stream, block.data(), block.size() * 2, &error) < 0) {
            break;
        }
        const double at = epochMs();
        const std::size_t before = segment.samples.size();
        segment.samples.insert(segment.samples.end(), block.begin(), block.end());
        segment.clock.delivered(at, segment.samples.size());
        onsets.block(segment, before);
    }
    pa_simple_free(stream);
    return segment;
}

// With --placement local, each span is placed by the deliveries of this long after its start.
constexpr double kLocalPlacementMs = 300;

void writeSpans(std::FILE* out, const std::vector<Segment>& segments, bool local)
{
    for (const Segment& segment : segments) {
        const std::vector<LoudSpan> spans = findLoudSpans(segment.samples, kLoudThreshold, kQuietFrames);
        const std::vector<RecordingClock::Delivery>& deliveries = segment.clock.deliveries();
        std::fprintf(out, "segment %.1f %.1f %.1f\n", segment.clock.origin(deliveries.front()), deliveries.back().atMs,
                     segment.clock.driftPpm());
        for (const LoudSpan& span : spans) {
            int peak = 0;
            for (std::int64_t i = span.startFrame; i < span.startFrame + span.lengthFrames; ++i) {
                peak = std::max(peak, std::abs(int{segment.samples[static_cast<std::size_t>(i)]}));
            }
            const auto frame = static_cast<std::size_t>(span.startFrame);
            std::fprintf(out, "span %.2f %.2f %d\n",
                         local ? segment.clock.localTimeOf(frame, kLocalPlacementMs) : segment.clock.timeOf(frame),
                         static_cast<double>(span.lengthFrames) * 1000.0 / kRate, peak);
        }
    }
}

std::optional<std::string> option(int argc, char* argv[], const char* name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::string(argv[i + 1]);
        }
    }
    return std::nullopt;
}

int run(int argc, char* argv[])
{
    const std::optional<std::string> source = option(argc, argv, "--source");
    const std::optional<std::string> spansPath = option(argc, argv, "--spans");
    const std::optional<std::string> onsetsPath = option(argc, argv, "--onsets");
    const std::optional<std::string> rawPrefix = option(argc, argv, "--raw");
    if (!source || !spansPath) {
        std::fprintf(stderr, "usage: korvel_fault_recorder --source NAME --spans FILE [--onsets FILE] [--raw PREFIX] "
                             "[--placement line|local]\n");
        return 2;
    }
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);

    std::FILE* onsetsFile = onsetsPath ? std::fopen(onsetsPath->c_str(), "w") : nullptr;
    LiveOnsets onsets(onsetsFile);
    std::vector<Segment> segments;
    while (stopRequested == 0) {
        if (std::optional<Segment> segment = recordSegment(*source, onsets)) {
            if (!segment->samples.empty()) {
                segments.push_back(std::move(*segment));
            }
        } else {
            std::this_thread::sleep_for(kRetry);
        }
    }
    if (onsetsFile != nullptr) {
        std::fclose(onsetsFile);
    }

    std::FILE* out = std::fopen(spansPath->c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", spansPath->c_str());
        return 1;
    }
    writeSpans(out, segments, option(argc, argv, "--placement").value_or("line") == "local");
    std::fclose(out);
    if (rawPrefix) {
        for (std::size_t n = 0; n < segments.size(); ++n) {
            const std::string path = *rawPrefix + "-" + std::to_string(n + 1) + ".raw";
            if (std::FILE* raw = std::fopen(path.c_str(), "wb")) {
                std::fwrite(segments[n].samples.data(), 2, segments[n].samples.size(), raw);
                std::fclose(raw);
            }
        }
    }
    return 0;
}

}  // namespace
}  // namespace korvel

int main(int argc, char* argv[])
{
    return korvel::run(argc, argv);
}
