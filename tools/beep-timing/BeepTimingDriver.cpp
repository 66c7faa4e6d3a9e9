// Drives the real test run with the program's Qt ticks and plays its beeps through the stream sink
// and, side by side on a second output, through a QSoundEffect started at the tick; then
// finds the beeps in the recordings of both outputs and compares them with the schedule that
// the table and the recovery make, on the run's own clock.
//
//   korvel_beep_timing run --timeline FILE --stream RAW [--naive RAW] [--naive-output ID]
//                          [--history JOURNAL] [--events FILE] PACE
//   korvel_beep_timing analyse --timeline FILE --stream RAW [--naive RAW] [--max-interval-ms MS]
//                              [--max-delay-ms MS] [--max-missing N] [--placement line|local] PACE
//
// PACE is --beeps N --table MS,MS,... [--beeps-per-period N] [--recovery-ms MS], the same for
// both commands. Recordings are raw signed 16-bit mono at 44100 Hz, made while the run plays;
// the run watches them grow to place their frames on its clock. With --history, "Historial de
// pruebas" stands open over that journal while the run plays, and every second its list is
// read again and another player's progress drawn, on the window's thread as in the program.
// --events writes, on the wall clock in ms since the epoch (as the fault recorder stamps what it
// hears): "start MS" as the run starts, "sound MS 0" and "sound MS 1" as the stream sink loses its output and plays
// again, each at once, and at the end "due MS" for each beep.
#include "BeepOnsets.h"
#include "CueFinding.h"
#include "BeepSink.h"
#include "MillisecondClock.h"
#include "EditionProfile.h"
#include "ElapsedMillisecondClock.h"
#include "ExpectedSchedule.h"
#include "HistoryDialog.h"
#include "Journal.h"
#include "ProgressPage.h"
#include "QtDialogs.h"
#include "QtExportWriter.h"
#include "SubjectsTable.h"
#include "TestsPage.h"
#include "PcmResampling.h"
#include "RecordingClock.h"
#include "SoundResources.h"
#include "SpokenPhrase.h"
#include "QtRunTicks.h"
#include "QtWallClock.h"
#include "RunConfiguration.h"
#include "RunSubjects.h"
#include "RunView.h"
#include "StreamBeepSink.h"
#include "TestRun.h"
#include "TimingReport.h"

#include <QApplication>
#include <QComboBox>
#include <QAudioDevice>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace korvel {
namespace {

constexpr int kRecordingRate = 44100;
constexpr int kLoudThreshold = 8000;
constexpr int kQuietGapMs = 50;
constexpr int kShortestBeepMs = 350;  // the beep is 0.46 s loud; the alert is shorter
constexpr double kMatchWindowMs = 200;
// A cue is looked for this near where the beeps say it lands: nearer than the beep before it.
constexpr int kCueWindowMs = 60;
// The deliveries after a frame that place it, with --placement local.
constexpr double kLocalPlacementMs = 300;

class SilentView : public RunView {
public:
    void showRunStarted(const TestRun&) override {}
    void showBeep(const TestRun&) override {}
    void showCone(const TestRun&) override {}
    void showDistance(const TestRun&) override {}
    void showSpeed(const TestRun&) override {}
    void showRecoveryBegun(const TestRun&) override {}
    void showRecoveryTick(const TestRun&) override {}
    void showEffortBegun(const TestRun&) override {}
    void showTime(const TestRun&) override {}
    void showStopped(const TestRun&) override {}
    void showReset(const TestRun&) override {}
};

class NoSubjects : public RunSubjects {
public:
    void activateNamedRows() override {}
    void testStarted() override {}
    void testStopped(const RunReading&) override {}
    void confirmUnsavedResults() override {}
};

class FixedConfiguration : public RunConfiguration {
public:
    std::optional<TestMode> testMode() const override { return TestMode::EffortTest; }
    int initialPeriod() const override { return 1; }
    bool warmUpOption() const override { return false; }
};

// The naive way: a sound effect started by a timer at the beep's due time.
class SoundEffectSink : public BeepSink {
public:
    explicit SoundEffectSink(const QAudioDevice& device, MillisecondClock& clock) : clock_(clock)
    {
        effect_.setAudioDevice(device);
        effect_.setSource(QUrl(QStringLiteral("qrc:/sounds/sonido.wav")));
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &effect_, &QSoundEffect::play);
    }
    bool ready() const { return effect_.status() == QSoundEffect::Ready; }
    std::uint32_t leadMs() const override { return 0; }
    void scheduleBeep(std::uint32_t dueMs) override
    {
        timer_.start(std::max(0, static_cast<std::int32_t>(dueMs - clock_.nowMs())));
    }
    void scheduleStartBeep(std::uint32_t dueMs) override { scheduleBeep(dueMs); }
    void scheduleAlert(std::uint32_t) override {}
    void scheduleCue(std::uint32_t, const std::vector<std::string>&) override {}  // beeps only, as naive players do
    void withdrawSounds() override { timer_.stop(); }

private:
    MillisecondClock& clock_;
    QSoundEffect effect_;
    QTimer timer_;
};

// Hands every sound to both sinks and writes down the due time of each beep not withdrawn
// before its time.
class RecordingTee : public BeepSink {
public:
    RecordingTee(BeepSink& first, BeepSink* second, MillisecondClock& clock)
        : first_(first), second_(second), clock_(clock)
    {
    }
    std::uint32_t leadMs() const override { return first_.leadMs(); }
    void scheduleBeep(std::uint32_t dueMs) override
    {
        dueMs_.push_back(dueMs);
        first_.scheduleBeep(dueMs);
        if (second_ != nullptr) {
            second_->scheduleBeep(dueMs);
        }
    }
    void scheduleStartBeep(std::uint32_t dueMs) override
    {
        dueMs_.push_back(dueMs);
        first_.scheduleStartBeep(dueMs);
        if (second_ != nullptr) {
            second_->scheduleStartBeep(dueMs);
        }
    }
    void scheduleAlert(std::uint32_t dueMs) override
    {
        first_.scheduleAlert(dueMs);
        if (second_ != nullptr) {
            second_->scheduleAlert(dueMs);
        }
    }
    void scheduleCue(std::uint32_t dueMs, const std::vector<std::string>& words) override
    {
        first_.scheduleCue(dueMs, words);
        if (second_ != nullptr) {
            second_->scheduleCue(dueMs, words);
        }
    }
    void withdrawSounds() override
    {
        const std::uint32_t now = clock_.nowMs();
        std::erase_if(dueMs_, [&](std::uint32_t due) { return static_cast<std::int32_t>(due - now) > 0; });
        first_.withdrawSounds();
        if (second_ != nullptr) {
            second_->withdrawSounds();
        }
    }
    // Beeps due by now.
    std::size_t heard() const
    {
        const std::uint32_t now = clock_.nowMs();
        return static_cast<std::size_t>(std::count_if(dueMs_.begin(), dueMs_.end(), [&](std::uint32_t due) {
            return static_cast<std::int32_t>(now - due) >= 0;
        }));
    }
    const std::vector<std::uint32_t>& dueMs() const { return dueMs_; }

private:
    BeepSink& first_;
    BeepSink* second_;
    MillisecondClock& clock_;
    std::vector<std::uint32_t> dueMs_;
};

// Ties a recording's frames to the run's clock by watching the file grow: frames in the file by
// a moment had sounded by then. A null sink's frames part from the clock by some hundreds of
// parts per million, which RecordingClock follows.
class RecordingWatch {
public:
    explicit RecordingWatch(const QString& path) : path_(path.toStdString()) {}

    void observe(double nowMs)
    {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path_, error);
        const std::size_t frames = error ? 0 : bytes / sizeof(std::int16_t);
        if (frames > frames_) {
            frames_ = frames;
            clock_.delivered(nowMs, frames);
        }
    }
    // Where the frames fall on the run's clock.
    std::optional<RecordingClock::Line> placement() const
    {
        return clock_.deliveries().empty() ? std::nullopt : std::optional(clock_.line());
    }
    const std::vector<RecordingClock::Delivery>& deliveries() const { return clock_.deliveries(); }

private:
    std::filesystem::path path_;
    std::size_t frames_ = 0;
    RecordingClock clock_{kRecordingRate};
};

std::vector<int> tableOption(const QCommandLineParser& args)
{
    std::vector<int> intervals;
    for (const QString& entry : args.value("table").split(',')) {
        intervals.push_back(entry.trimmed().toInt());
    }
    return intervals;
}

QAudioDevice outputWithId(const QString& id)
{
    for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
        if (device.id() == id.toUtf8()) {
            return device;
        }
    }
    return {};
}

double epochMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The events file, written line by line as things happen, for a script that acts on them.
class EventLog {
public:
    explicit EventLog(const QString& path) : file_(path.isEmpty() ? nullptr : std::fopen(qPrintable(path), "w")) {}
    ~EventLog()
    {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void write(const char* what, double atMs, const char* detail = "")
    {
        if (file_ != nullptr) {
            std::fprintf(file_, "%s %.1f%s\n", what, atMs, detail);
            std::fflush(file_);
        }
    }

private:
    std::FILE* file_;
};

// Polls `ready` every 50 ms up to `timeoutMs`, keeping the event loop running.
bool waitFor(const std::function<bool()>& ready, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > timeoutMs) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int runTest(const QCommandLineParser& args)
{
    ElapsedMillisecondClock clock;
    StreamBeepSink stream(clock);
    stream.setVoiceOn(args.isSet("voice"));
    std::unique_ptr<SoundEffectSink> naive;
    if (args.isSet("naive-output")) {
        const QAudioDevice device = outputWithId(args.value("naive-output"));
        if (device.isNull()) {
            std::fprintf(stderr, "no output named %s\n", qPrintable(args.value("naive-output")));
            return 2;
        }
        naive = std::make_unique<SoundEffectSink>(device, clock);
    }
    if (!waitFor([&] { return stream.isStreaming() && (!naive || naive->ready()); }, 5000)) {
        std::fprintf(stderr, "the sound outputs did not start\n");
        return 2;
    }
    // An output can take a second or two to really start playing; a window opens its stream
    // long before a test starts, so the measurement waits as long.
    waitFor([] { return false; }, 3000);

    EditionProfile profile = profileFor(SportEdition::Basket);
    profile.periodTable.setLines([&] {
        std::vector<std::string> lines;
        for (const int interval : tableOption(args)) {
            lines.push_back(std::to_string(interval));
        }
        return lines;
    }());
    profile.beepsPerPeriod = args.value("beeps-per-period").toInt();
    profile.recoveryMs = args.value("recovery-ms").toInt();

    std::vector<std::pair<QString, RecordingWatch>> recordings;
    for (const char* name : {"stream", "naive"}) {
        if (args.isSet(name)) {
            recordings.emplace_back(name, RecordingWatch(args.value(name)));
        }
    }
    EventLog events(args.value("events"));
    bool streaming = true;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const double now = clock.nowMs();
        for (auto& [name, recording] : recordings) {
            recording.observe(now);
        }
        if (stream.isStreaming() != streaming) {
            streaming = !streaming;
            events.write("sound", epochMs(), streaming ? " 1" : " 0");
        }
    });
    watch.start();

    // The history, busy on the window's thread while the beeps play.
    std::optional<Journal> journal;
    SubjectsTable table = SubjectsTable::forEdition(profileFor(SportEdition::Basket));
    QtDialogs dialogs;
    QtExportWriter writer;
    QtWallClock historyClock;
    std::unique_ptr<HistoryDialog> history;
    QTimer historyWork;
    int historyRounds = 0;
    if (args.isSet("history")) {
        journal.emplace(args.value("history").toStdString());
        if (!journal->available()) {
            std::fprintf(stderr, "the history's journal is unavailable: %s\n", journal->problem().c_str());
            return 2;
        }
        history = std::make_unique<HistoryDialog>(
            HistoryServices{.journal = *journal,
                            .table = table,
                            .dialogs = dialogs,
                            .writer = writer,
                            .wallClock = historyClock,
                            .profile = profileFor(SportEdition::Basket),
                            .baseDirectory = [] { return std::string("/tmp/"); },
                            .testRunning = [] { return true; },
                            .loadTeam = [](const std::vector<TeamMember>&) { return false; },
                            .restoreTest = [](const KeptTest&) { return false; }});
        history->show();
        history->progressPage()->reload();
        QObject::connect(&historyWork, &QTimer::timeout, [&] {
            history->testsPage()->reload();
            QComboBox* players = history->progressPage()->playerList();
            players->setCurrentIndex((players->currentIndex() + 1) % std::max(1, players->count()));
            history->grab();
            ++historyRounds;
        });
        historyWork.start(1000);
    }

    RecordingTee tee(stream, naive.get(), clock);
    QtWallClock wallClock;
    SilentView view;
    TestRun* runPointer = nullptr;
    QtRunTicks ticks(clock, [&] { runPointer->stationTick(); }, [&] { runPointer->recoveryTick(); },
                     [&] { runPointer->chronoTick(); });
    FixedConfiguration configuration;
    NoSubjects subjects;
    TestRun run(profile, RunPorts{clock, wallClock, tee, view, ticks, configuration, subjects});
    runPointer = &run;

    const auto beeps = static_cast<std::size_t>(args.value("beeps").toInt());
    const std::uint32_t startMs = clock.nowMs();
    events.write("start", epochMs());
    run.start();
    waitFor([&] { return tee.heard() >= beeps; }, 60 * 60 * 1000);
    run.stop();
    waitFor([] { return false; }, 1500);  // the last beep plays out
    const double wallMinusClock = epochMs() - clock.nowMs();
    for (const std::uint32_t due : tee.dueMs()) {
        events.write("due", wallMinusClock + static_cast<std::int32_t>(due - startMs) + startMs);
    }

    QFile timeline(args.value("timeline"));
    if (!timeline.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.value("timeline")));
        return 2;
    }
    QTextStream out(&timeline);
    out << "start " << startMs << '\n';
    for (const auto& [name, recording] : recordings) {
        if (const std::optional<RecordingClock::Line> placement = recording.placement()) {
            out << name << ' ' << QString::number(placement->firstMs, 'f', 3) << ' '
                << QString::number(placement->msPerFrame, 'g', 12) << '\n';
        }
        for (const RecordingClock::Delivery& delivery : recording.deliveries()) {
            out << "delivery " << name << ' ' << QString::number(delivery.atMs, 'f', 3) << ' ' << delivery.frames
                << '\n';
        }
    }
    std::printf("played %zu beeps; the server's latency from writing to hearing: %.1f ms\n", tee.dueMs().size(),
                stream.latencyMs());
    if (history) {
        std::printf("the history stood open: its list read again and a progress drawn %d times\n", historyRounds);
    }
    return 0;
}

// The timeline: the run's clock at the start beep, and each recording's frame placement and
// deliveries, by name.
struct Timeline {
    std::optional<double> startMs;
    QHash<QString, RecordingClock::Line> recordings;
    QHash<QString, std::shared_ptr<RecordingClock>> deliveries;
};

// Where a recording's frames fall on the run's clock: on the line through the whole recording,
// or, for a source that loses time in steps, by the deliveries just after each frame.
struct Placement {
    RecordingClock::Line line;
    std::shared_ptr<RecordingClock> local;

    double timeOf(std::size_t frame) const
    {
        return local ? local->localTimeOf(frame, kLocalPlacementMs)
                     : line.firstMs + static_cast<double>(frame) * line.msPerFrame;
    }
};

Timeline readTimeline(const QString& path)
{
    Timeline timeline;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
            if (fields.size() == 2 && fields[0] == "start") {
                timeline.startMs = fields[1].toDouble();
            } else if (fields.size() == 3) {
                timeline.recordings.insert(fields[0], RecordingClock::Line{fields[1].toDouble(), fields[2].toDouble()});
            } else if (fields.size() == 4 && fields[0] == "delivery") {
                auto& clock = timeline.deliveries[fields[1]];
                if (!clock) {
                    clock = std::make_shared<RecordingClock>(kRecordingRate);
                }
                clock->delivered(fields[2].toDouble(), fields[3].toULongLong());
            }
        }
    }
    return timeline;
}

std::vector<std::int16_t> readRecording(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TimingReport analyseBeeps(const std::vector<double>& scheduleMs, std::span<const std::int16_t> samples,
                          const Placement& placement)
{
    std::vector<double> onsetsMs;
    for (const LoudSpan& span : findLoudSpans(samples, kLoudThreshold, kQuietGapMs * kRecordingRate / 1000)) {
        if (span.lengthFrames >= kShortestBeepMs * kRecordingRate / 1000) {
            onsetsMs.push_back(placement.timeOf(static_cast<std::size_t>(span.startFrame)));
        }
    }
    return compareTiming(scheduleMs, onsetsMs, kMatchWindowMs);
}

// How far into the station beep its onset is found: it fades in, and an onset is the first
// sample above the threshold. A cue is found by its every sample, so its time is compared with
// the beeps' own start.
double beepOnsetLagMs()
{
    const std::optional<PcmWave> beep = loadWaveResource(kStationBeepResource);
    const std::vector<std::int16_t> samples = beep ? resampleTo16Bit(*beep, kRecordingRate) : std::vector<std::int16_t>{};
    const auto onset = std::find_if(samples.begin(), samples.end(),
                                    [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kLoudThreshold; });
    return static_cast<double>(onset - samples.begin()) * 1000 / kRecordingRate;
}

// The spoken cues in a recording: each found whole where it was planned, against the beeps.
struct CueReport {
    int planned = 0;
    int whole = 0;          // found, and the recording there the cue's own samples
    double worstMatch = 1;  // the lowest match of a cue found
    double maxErrorMs = 0;  // |heard - planned|, less the beeps' own time from due to sound
    double leastGapMs = 0;  // from a cue to the nearest other sound, before or after it
};

// A cue found in a recording: where, and how alike.
struct HeardCue {
    double plannedMs;
    CueFinding finding;
    std::int64_t length;
};

// Finds every cue near its planned time (on the run's clock) and silences it in `samples`, so that what remains is
// the beeps and the warning alone.
std::vector<HeardCue> takeCues(const std::vector<SpokenCue>& cues, double beepDelayMs,
                               std::vector<std::int16_t>& samples, const Placement& placement)
{
    const Vocabulary voice = loadVoiceResources(kRecordingRate);
    std::vector<HeardCue> heard;
    for (const SpokenCue& cue : cues) {
        const BeepMixer::Clip phrase = spokenPhrase(voice, cue.words, kRecordingRate * kWordPauseMs / 1000);
        const double plannedMs = cue.dueMs;
        if (!phrase) {
            heard.push_back({plannedMs, {}, 0});
            continue;
        }
        const auto expected =
            static_cast<std::int64_t>((plannedMs + beepDelayMs - placement.line.firstMs) / placement.line.msPerFrame);
        const CueFinding finding = findCue(samples, *phrase, expected, kCueWindowMs * kRecordingRate / 1000);
        const auto length = static_cast<std::int64_t>(phrase->size());
        if (finding.found) {
            const auto from = samples.begin() + std::clamp<std::int64_t>(finding.startFrame, 0, static_cast<std::int64_t>(samples.size()));
            const auto to = samples.begin() + std::clamp<std::int64_t>(finding.startFrame + length, 0, static_cast<std::int64_t>(samples.size()));
            std::fill(from, to, std::int16_t{0});
        }
        heard.push_back({plannedMs, finding, length});
    }
    return heard;
}

CueReport reportCues(const std::vector<HeardCue>& heard, std::span<const std::int16_t> rest, const Placement& placement,
                     double beepDelayMs)
{
    // A cue that matches this well is every sample its own: nothing over it, nothing of it lost.
    constexpr double kWholeMatch = 0.999;
    constexpr int kOtherSound = 4000;
    const std::int64_t lookFrames = 3 * kRecordingRate;
    CueReport report;
    report.planned = static_cast<int>(heard.size());
    report.leastGapMs = static_cast<double>(lookFrames) * 1000 / kRecordingRate;
    for (const HeardCue& cue : heard) {
        if (!cue.finding.found) {
            report.worstMatch = 0;
            continue;
        }
        report.worstMatch = std::min(report.worstMatch, cue.finding.match);
        report.whole += cue.finding.match >= kWholeMatch ? 1 : 0;
        const double errorMs = placement.timeOf(static_cast<std::size_t>(cue.finding.startFrame)) - cue.plannedMs - beepDelayMs;
        report.maxErrorMs = std::max(report.maxErrorMs, std::abs(errorMs));
        const auto loud = [&](std::int64_t frame) {
            return frame >= 0 && frame < static_cast<std::int64_t>(rest.size())
                   && std::abs(static_cast<int>(rest[static_cast<std::size_t>(frame)])) > kOtherSound;
        };
        for (std::int64_t d = 1; d <= lookFrames; ++d) {
            if (loud(cue.finding.startFrame - d) || loud(cue.finding.startFrame + cue.length - 1 + d)) {
                report.leastGapMs = std::min(report.leastGapMs, static_cast<double>(d) * 1000 / kRecordingRate);
                break;
            }
        }
    }
    return report;
}

void printRow(const char* label, const std::optional<TimingReport>& stream, const std::optional<TimingReport>& naive,
              const std::function<QString(const TimingReport&)>& cell)
{
    auto text = [&](const std::optional<TimingReport>& report) {
        return report ? cell(*report) : QStringLiteral("-");
    };
    std::printf("%-34s %14s %14s\n", label, qPrintable(text(stream)), qPrintable(text(naive)));
}

int analyse(const QCommandLineParser& args)
{
    const Timeline timeline = readTimeline(args.value("timeline"));
    if (!timeline.startMs) {
        std::fprintf(stderr, "no start time in %s\n", qPrintable(args.value("timeline")));
        return 2;
    }
    std::vector<double> schedule = expectedSchedule(tableOption(args), args.value("beeps-per-period").toInt(),
                                                    args.value("recovery-ms").toInt(), args.value("beeps").toInt());
    for (double& due : schedule) {
        due += *timeline.startMs;
    }
    const bool local = args.value("placement") == QLatin1String("local");
    auto placement = [&](const char* name) -> std::optional<Placement> {
        if (!timeline.recordings.contains(name)) {
            return std::nullopt;
        }
        return Placement{timeline.recordings.value(name), local ? timeline.deliveries.value(name) : nullptr};
    };
    const std::optional<Placement> streamPlacement = placement("stream");
    std::vector<std::int16_t> streamSamples = readRecording(args.value("stream"));
    if (!streamPlacement || streamSamples.empty()) {
        std::fprintf(stderr, "cannot read %s or place it on the run's clock\n", qPrintable(args.value("stream")));
        return 2;
    }
    // The cues are looked for where the beeps say the sounds land, then taken out of the
    // recording, which then holds the beeps and the warning alone.
    const bool voice = args.isSet("voice");
    double beepDelayMs = 0;
    std::vector<HeardCue> cues;
    if (voice) {
        const TimingReport beforeCues = analyseBeeps(schedule, streamSamples, *streamPlacement);
        beepDelayMs = (beforeCues.minDelayMs + beforeCues.maxDelayMs) / 2 - beepOnsetLagMs();
        cues = takeCues(expectedCues(schedule, args.value("beeps-per-period").toInt(), args.value("recovery-ms").toInt()),
                        beepDelayMs, streamSamples, *streamPlacement);
    }
    const std::optional<TimingReport> stream = analyseBeeps(schedule, streamSamples, *streamPlacement);
    std::optional<TimingReport> naive;
    if (const std::optional<Placement> naivePlacement = placement("naive"); args.isSet("naive") && naivePlacement) {
        const std::vector<std::int16_t> naiveSamples = readRecording(args.value("naive"));
        naive = analyseBeeps(schedule, naiveSamples, *naivePlacement);
    }
    // Rounded first, so that a drift of -0.001 ms reads 0.00.
    auto number = [](double value) { return QString::number(std::round(value * 100) / 100 + 0.0, 'f', 2); };
    std::printf("%-34s %14s %14s\n", "", "stream sink", "QSoundEffect");
    printRow("beeps expected", stream, naive, [](const TimingReport& r) { return QString::number(r.expected); });
    printRow("beeps heard", stream, naive, [](const TimingReport& r) { return QString::number(r.heard); });
    printRow("stray sounds", stream, naive, [](const TimingReport& r) { return QString::number(r.unexpected); });
    printRow("intervals compared", stream, naive, [](const TimingReport& r) { return QString::number(r.intervals); });
    // With fewer than two beeps heard there is nothing to time.
    auto timed = [&](double TimingReport::*figure) {
        return [&, figure](const TimingReport& r) { return r.intervals > 0 ? number(r.*figure) : QStringLiteral("n/a"); };
    };
    printRow("largest interval error (ms)", stream, naive, timed(&TimingReport::maxIntervalErrorMs));
    printRow("99th percentile error (ms)", stream, naive, timed(&TimingReport::p99IntervalErrorMs));
    printRow("drift first to last beep (ms)", stream, naive, timed(&TimingReport::driftMs));
    auto delay = [&](double TimingReport::*figure) {
        return [&, figure](const TimingReport& r) { return r.heard > 0 ? number(r.*figure) : QStringLiteral("n/a"); };
    };
    printRow("shortest due time to sound (ms)", stream, naive, delay(&TimingReport::minDelayMs));
    printRow("longest due time to sound (ms)", stream, naive, delay(&TimingReport::maxDelayMs));

    std::optional<CueReport> cueReport;
    if (voice) {
        cueReport = reportCues(cues, streamSamples, *streamPlacement, beepDelayMs);
        std::printf("%-34s %14d\n", "cues planned", cueReport->planned);
        std::printf("%-34s %14d\n", "cues heard whole", cueReport->whole);
        std::printf("%-34s %14s\n", "worst cue match", qPrintable(QString::number(cueReport->worstMatch, 'f', 5)));
        std::printf("%-34s %14s\n", "largest cue error (ms)", qPrintable(number(cueReport->maxErrorMs)));
        std::printf("%-34s %14s\n", "least gap cue to other sound (ms)", qPrintable(number(cueReport->leastGapMs)));
    }

    // A beep heard before it is due, or long after, is wrong however even its intervals are.
    const double limit = args.value("max-interval-ms").toDouble();
    const double delayLimit = args.value("max-delay-ms").toDouble();
    const int missingAllowed = args.value("max-missing").toInt();
    const bool good = stream->heard + missingAllowed >= stream->expected && stream->unexpected == 0
                      && stream->maxIntervalErrorMs <= limit && stream->minDelayMs >= 0
                      && stream->maxDelayMs <= delayLimit
                      && (!cueReport
                          || (cueReport->whole == cueReport->planned && cueReport->maxErrorMs <= limit
                              && cueReport->leastGapMs > 0));
    std::printf("stream sink: %s (limit %s ms per interval, due time to sound within 0 to %s ms, %s)\n",
                good ? "PASS" : "FAIL", qPrintable(number(limit)), qPrintable(number(delayLimit)),
                missingAllowed == 0 ? "no beep missing" : qPrintable(QStringLiteral("at most %1 beeps missing").arg(missingAllowed)));
    return good ? 0 : 1;
}

}  // namespace
}  // namespace korvel

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument("command", "run or analyse");
    args.addOptions({
        {"timeline", "The run's clock at the start beep and at each recording's first frame.", "file"},
        {"beeps", "Station beeps to play before stopping.", "count", "110"},
        {"table", "Working table: station interval per period (ms).", "list", "1263,1000,951"},
        {"beeps-per-period", "Beeps of one effort period.", "count", "36"},
        {"recovery-ms", "Recovery between periods (ms).", "ms", "30000"},
        {"naive-output", "Output id for the QSoundEffect beeps.", "id"},
        {"stream", "Recording of the stream sink's output.", "file"},
        {"naive", "Recording of the QSoundEffect output.", "file"},
        {"history", "A journal whose history stands open and busy while the run plays.", "file"},
        {"events", "Beeps due and the stream sink's sound lost or back, on the wall clock, as they come.", "file"},
        {"max-interval-ms", "Largest interval error that passes (ms).", "ms", "1"},
        {"placement", "How a recording's frames are placed on the clock: line, or local for a source that loses "
                      "time in steps.", "line|local", "line"},
        {"max-delay-ms", "Longest time from a beep's due time to its sound that passes (ms).", "ms", "600"},
        {"max-missing", "Beeps that may be missing and still pass.", "count", "0"},
        {"voice", "The recoveries' cues said aloud; analyse finds each whole at its planned time."},
    });
    args.process(app);
    const QStringList positional = args.positionalArguments();
    const QString command = positional.isEmpty() ? QString() : positional.first();
    if (command == QLatin1String("run")) {
        return korvel::runTest(args);
    }
    if (command == QLatin1String("analyse")) {
        return korvel::analyse(args);
    }
    args.showHelp(2);
}
