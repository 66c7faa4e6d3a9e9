#include "StreamBeepSink.h"

#include "MillisecondClock.h"
#include "PcmResampling.h"
#include "PulseSoundOutput.h"
#include "SoundResources.h"

#include <QApplication>

#include <algorithm>

namespace korvel {
namespace {

constexpr int kSampleRate = 44100;
// The latency asked of the server, of which it keeps about half queued for the stream (the
// rest is its device's share, which a sink without hardware leaves unused): some 300 ms, so
// that a stall of the feeder's thread, or of the server's requests for more (a busy or virtual
// machine holds either up for a fifth of a second now and then), does not let it run dry. A
// sound withdrawn or handed over late is written again over what is queued.
constexpr int kLatencyMs = 600;
constexpr std::int64_t kBlockFrames = kSampleRate * 5 / 1000;
// A sound handed over this long before its time is heard exactly then: what the device may be
// playing already, and room for the feeder to come round.
constexpr std::uint32_t kLeadMs = 80;
constexpr std::chrono::milliseconds kRetryInterval{1000};
// A call to the server that has not returned after this long means it hangs (stopped, or its
// device stuck): a healthy one answers within the 10 ms it asks for more in, and by then the
// queue has run dry for 0.7 s. The margin is ten times the hold-ups a busy or virtual machine
// gives a thread, and a new stream is still playing well within 2 s.
constexpr std::chrono::milliseconds kStuckAfter{1000};
// The run is prompted to tick the millisecond after a sound is due; what that tick changed
// (the counters, the gauge and the court) is on the screen some 3 ms after the due time, as
// tools/measure-av-sync finds it (the tick, drawing, and the X server's copy): the sound is
// placed with the picture.
constexpr std::uint32_t kScreenDelayMs = 3;

std::vector<std::int16_t> streamSamples(const QString& resource)
{
    const std::optional<PcmWave> wave = loadWaveResource(resource);
    return wave ? resampleTo16Bit(*wave, kSampleRate) : std::vector<std::int16_t>{};
}

}  // namespace

StreamBeepSink::StreamBeepSink(MillisecondClock& clock, std::function<void()> systemAlert, QObject* parent)
    : QObject(parent),
      clock_(clock),
      systemAlert_(systemAlert ? std::move(systemAlert) : std::function<void()>(&QApplication::beep)),
      feeder_(BeepStream(BeepMixer(streamSamples(kStationBeepResource), streamSamples(kAlertResource)),
                         StreamTiming{.sampleRate = kSampleRate}),
              clock, [] { return PulseSoundOutput::open(kSampleRate, kLatencyMs); },
              StreamFeeder::Settings{
                  .blockFrames = kBlockFrames, .retryInterval = kRetryInterval, .stuckAfter = kStuckAfter})
{
    alertTimer_.setSingleShot(true);
    alertTimer_.setTimerType(Qt::PreciseTimer);
    connect(&alertTimer_, &QTimer::timeout, this, &StreamBeepSink::onAlertDue);
}

std::uint32_t StreamBeepSink::leadMs() const
{
    return kLeadMs;
}

void StreamBeepSink::scheduleBeep(std::uint32_t dueMs)
{
    feeder_.addBeep(dueMs + kScreenDelayMs);
}

void StreamBeepSink::scheduleStartBeep(std::uint32_t dueMs)
{
    feeder_.addStartBeep(dueMs + kScreenDelayMs);
}

void StreamBeepSink::scheduleAlert(std::uint32_t dueMs)
{
    feeder_.addAlert(dueMs + kScreenDelayMs);
    // Whether the stream will play it is only known at its time.
    alertTimer_.start(std::max(0, static_cast<std::int32_t>(dueMs - clock_.nowMs())));
}

void StreamBeepSink::setVoiceOn(bool on)
{
    // The words are read only when wanted: most tests go without a voice.
    voice_ = on ? loadVoiceResources(kSampleRate) : Vocabulary{};
}

void StreamBeepSink::scheduleCue(std::uint32_t dueMs, const std::vector<std::string>& words)
{
    if (BeepMixer::Clip phrase = spokenPhrase(voice_, words, kSampleRate * kWordPauseMs / 1000)) {
        feeder_.addVoice(dueMs + kScreenDelayMs, std::move(phrase));
    }
}

void StreamBeepSink::withdrawSounds()
{
    feeder_.withdraw();
    alertTimer_.stop();
}

void StreamBeepSink::onAlertDue()
{
    if (!isStreaming()) {
        systemAlert_();
    }
}

}  // namespace korvel
