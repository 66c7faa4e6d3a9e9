// Watches a running program from outside: records a PulseAudio source (a null sink's monitor)
// and polls a region of the X screen, stamping both on the monotonic clock, then pairs each
// beep heard with the change of the region nearest to it and prints heard - shown per beep.
//
//   korvel_av_sync --source NAME --region X,Y,W,H --seconds S [--minimum-beeps N]
//                  [--max-difference-ms MS] [--max-median-ms MS] [--placement line|local]
//
// The recording's samples are tied to the clock through their rate against it and the
// earliest deliveries (RecordingClock): the source delivers each block at once or later. With
// --placement local each beep is placed by the deliveries just after it instead, for a source
// that loses time in steps (PipeWire's graph, held up, drops whole cycles). Exits non-zero when fewer than
// the minimum of beeps were paired, when one was heard further than the limit from its
// change on screen, or when the (lower) median |heard - shown| is beyond its own limit.
//
// A virtual machine is now and then held up as a whole by its host, for up to a tenth of a
// second: no program inside can draw then. The host may hold up one virtual core or all of them.
// On each core a probe thread of real-time priority, which nothing inside the machine can hold
// up, sleeps a millisecond at a time and takes every oversleep of more than a few milliseconds
// for such a stall; each beep is shown with the stalls between it and its change on screen, and
// the worst is also given over the beeps without one.
#include "BeepOnsets.h"
#include "RecordingClock.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr std::size_t kReadFrames = kRate / 200;  // 5 ms blocks, so that a block is delivered as it comes
constexpr int kLoudThreshold = 8000;
constexpr int kQuietGapMs = 50;
constexpr int kShortestBeepMs = 350;
constexpr double kPairWindowMs = 400;
// The deliveries after a beep that place it, with --placement local.
constexpr double kLocalPlacementMs = 300;

double msSince(Clock::time_point origin, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - origin).count();
}

// An oversleep of the probe beyond this is a stall of the machine.
constexpr double kStallMs = 5;
// How long after a stall the program may still be catching up.
constexpr double kStallReachMs = 30;

struct Stall {
    double from = 0;
    double to = 0;
};

struct StallProbe {
    std::vector<Stall> stalls;
    bool realTime = false;
};

void probeStalls(int core, Clock::time_point origin, Clock::time_point until, StallProbe& out)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    pthread_setaffinity_np(pthread_self(), sizeof cores, &cores);
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_max(SCHED_FIFO);
    out.realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) == 0;
    const auto step = std::chrono::milliseconds(1);
    while (Clock::now() < until) {
        const double before = msSince(origin, Clock::now());
        std::this_thread::sleep_for(step);
        const double after = msSince(origin, Clock::now());
        if (after - before - 1 > kStallMs) {
            out.stalls.push_back({before, after});
        }
    }
}

// The longest stall that overlaps the span between two moments.
double stallBetween(const std::vector<Stall>& stalls, double a, double b)
{
    const double from = std::min(a, b);
    const double to = std::max(a, b);
    double longest = 0;
    for (const Stall& stall : stalls) {
        if (stall.to > from && stall.from < to) {
            longest = std::max(longest, stall.to - stall.from);
        }
    }
    return longest;
}

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Recording {
    std::vector<std::int16_t> samples;
    RecordingClock clock{kRate};
    bool failed = false;
};

void record(const std::string& source, Clock::time_point origin, Clock::time_point until, Recording& out)
{
    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = kRate, .channels = 1};
    const std::uint32_t unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{.maxlength = unset,
                                .tlength = unset,
                                .prebuf = unset,
                                .minreq = unset,
                                .fragsize = static_cast<std::uint32_t>(kReadFrames * 2)};
    int error = 0;
    pa_simple* stream =
        pa_simple_new(nullptr, "korvel-av-sync", PA_STREAM_RECORD, source.c_str(), "watch", &format, nullptr, &buffer, &error);
    if (stream == nullptr) {
        std::fprintf(stderr, "cannot record %s: %s\n", source.c_str(), pa_strerror(error));
        out.failed = true;
        return;
    }
    std::vector<std::int16_t> block(kReadFrames);
    while (Clock::now() < until) {
        if (pa_simple_read(stream, block.data(), block.size() * 2, &error) < 0) {
            std::fprintf(stderr, "recording failed: %s\n", pa_strerror(error));
            out.failed = true;
            break;
        }
        const double at = msSince(origin, Clock::now());
        out.samples.insert(out.samples.end(), block.begin(), block.end());
        out.clock.delivered(at, out.samples.size());
    }
    pa_simple_free(stream);
}

// Times at which the region's pixels changed.
std::vector<double> watch(const Region& region, Clock::time_point origin, Clock::time_point until, bool& failed)
{
    std::vector<double> changes;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        failed = true;
        return changes;
    }
    const Window root = DefaultRootWindow(display);
    std::vector<char> previous;
    while (Clock::now() < until) {
        XImage* image = XGetImage(display, root, region.x, region.y, static_cast<unsigned>(region.width),
                                  static_cast<unsigned>(region.height), AllPlanes, ZPixmap);
        const double at = msSince(origin, Clock::now());
        if (image != nullptr) {
            const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
            std::vector<char> pixels(image->data, image->data + bytes);
            XDestroyImage(image);
            if (!previous.empty() && pixels != previous) {
                changes.push_back(at);
            }
            previous = std::move(pixels);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(display);
    return changes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The middle value, the smaller of the two middle ones for an even count: of two beeps, the
// nearer one, so that one late paint of the window cannot fail a short session alone.
double lowerMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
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
    const std::optional<std::string> regionText = option(argc, argv, "--region");
    const std::optional<std::string> secondsText = option(argc, argv, "--seconds");
    const int minimum = std::atoi(option(argc, argv, "--minimum-beeps").value_or("20").c_str());
    const std::optional<std::string> limit = option(argc, argv, "--max-difference-ms");
    const std::optional<std::string> medianLimit = option(argc, argv, "--max-median-ms");
    const bool local = option(argc, argv, "--placement").value_or("line") == "local";
    Region region;
    if (!source || !regionText || !secondsText
        || std::sscanf(regionText->c_str(), "%d,%d,%d,%d", &region.x, &region.y, &region.width, &region.height) != 4) {
        std::fprintf(stderr, "usage: korvel_av_sync --source NAME --region X,Y,W,H --seconds S [--minimum-beeps N] "
                             "[--max-difference-ms MS] [--max-median-ms MS]\n");
        return 2;
    }
    const Clock::time_point origin = Clock::now();
    const Clock::time_point until = origin + std::chrono::milliseconds(std::lround(std::atof(secondsText->c_str()) * 1000));

    Recording recording;
    std::thread recorder([&] { record(*source, origin, until, recording); });
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<StallProbe> probes(static_cast<std::size_t>(cores));
    std::vector<std::thread> probers;
    for (int core = 0; core < cores; ++core) {
        probers.emplace_back([&, core] { probeStalls(core, origin, until, probes[static_cast<std::size_t>(core)]); });
    }
    bool watchFailed = false;
    const std::vector<double> shown = watch(region, origin, until, watchFailed);
    recorder.join();
    StallProbe probe{.stalls = {}, .realTime = true};
    for (std::size_t core = 0; core < probers.size(); ++core) {
        probers[core].join();
        probe.stalls.insert(probe.stalls.end(), probes[core].stalls.begin(), probes[core].stalls.end());
        probe.realTime = probe.realTime && probes[core].realTime;
    }
    if (recording.failed || watchFailed || recording.clock.deliveries().empty()) {
        return 2;
    }

    // How late each block came after the moment it was recorded.
    std::vector<double> delays;
    for (const RecordingClock::Delivery& delivery : recording.clock.deliveries()) {
        delays.push_back(delivery.atMs - recording.clock.timeOf(delivery.frames - 1) - 1000.0 / kRate);
    }
    std::vector<double> heard;
    for (const LoudSpan& span : findLoudSpans(recording.samples, kLoudThreshold, kQuietGapMs * kRate / 1000)) {
        if (span.lengthFrames >= kShortestBeepMs * kRate / 1000) {
            const auto frame = static_cast<std::size_t>(span.startFrame);
            heard.push_back(local ? recording.clock.localTimeOf(frame, kLocalPlacementMs) : recording.clock.timeOf(frame));
        }
    }

    std::printf("recording delivered %.1f ms after it was recorded at the median, %.1f ms at the worst\n",
                median(delays), *std::max_element(delays.begin(), delays.end()));
    std::printf("%6s %12s %12s %16s %20s\n", "beep", "heard (ms)", "shown (ms)", "heard - shown", "machine stall (ms)");
    std::vector<double> differences;
    std::vector<double> unstalled;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const auto nearest = std::min_element(shown.begin(), shown.end(), [&](double a, double b) {
            return std::abs(a - heard[i]) < std::abs(b - heard[i]);
        });
        if (nearest == shown.end() || std::abs(*nearest - heard[i]) > kPairWindowMs) {
            std::printf("%6zu %12.1f %12s %16s\n", i + 1, heard[i], "-", "no change seen");
            continue;
        }
        differences.push_back(heard[i] - *nearest);
        // A stall counts when it held the drawing up: one between the sound's due moment (or
        // shortly before it, while the program still caught up) and the change on screen.
        const double stall = stallBetween(probe.stalls, std::min(heard[i], *nearest) - kStallReachMs, *nearest);
        if (stall == 0) {
            unstalled.push_back(std::abs(differences.back()));
        }
        std::printf("%6zu %12.1f %12.1f %16.1f %20s\n", i + 1, heard[i], *nearest, differences.back(),
                    stall == 0 ? "" : std::to_string(std::lround(stall)).c_str());
    }
    if (differences.empty()) {
        std::printf("no beep paired with a change of the screen (%zu beeps heard, %zu changes seen)\n", heard.size(),
                    shown.size());
        return 1;
    }
    std::vector<double> magnitudes;
    for (const double d : differences) {
        magnitudes.push_back(std::abs(d));
    }
    const double worst = *std::max_element(magnitudes.begin(), magnitudes.end());
    std::printf("beeps paired: %zu of %zu heard; heard - shown: median %.1f ms, worst |heard - shown| %.1f ms\n",
                differences.size(), heard.size(), median(differences), worst);
    double longestStall = 0;
    for (const Stall& stall : probe.stalls) {
        longestStall = std::max(longestStall, stall.to - stall.from);
    }
    std::printf("a core stalled %zu times for over %.0f ms (longest %.1f ms; a stall of the whole machine counts once a "
                "core)%s\n",
                probe.stalls.size(), kStallMs, longestStall,
                probe.realTime ? "" : ", seen by probes without real-time priority");
    if (!unstalled.empty()) {
        std::printf("over the %zu beeps with no stall of the machine: worst |heard - shown| %.1f ms\n", unstalled.size(),
                    *std::max_element(unstalled.begin(), unstalled.end()));
    }
    if (limit && worst > std::atof(limit->c_str())) {
        std::printf("a beep was heard more than %s ms from its change on screen\n", limit->c_str());
        return 1;
    }
    if (medianLimit && lowerMedian(magnitudes) > std::atof(medianLimit->c_str())) {
        std::printf("the beeps were heard more than %s ms from their changes on screen at the median\n",
                    medianLimit->c_str());
        return 1;
    }
    return static_cast<int>(differences.size()) >= minimum ? 0 : 1;
}

}  // namespace
}  // namespace korvel

int main(int argc, char* argv[])
{
    return korvel::run(argc, argv);
}
