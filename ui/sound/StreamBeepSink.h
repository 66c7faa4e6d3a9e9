#pragma once

#include "BeepSink.h"
#include "SpokenPhrase.h"
#include "StreamFeeder.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace korvel {

class MillisecondClock;

// Plays the run's sounds through one continuous stream on the sound server's default
// output, fed from a thread of its own and opened again whenever it is lost or hangs, or
// while no server is to be had. Each sound is heard at its due time: the server tells how long
// a frame written now takes to be heard. While no stream plays, beeps are silent and the alert
// falls back to the system's.
class StreamBeepSink : public QObject, public BeepSink {
    Q_OBJECT

public:
    // `clock` is the run's clock and must outlive the sink; `systemAlert` sounds the alert
    // when there is no stream (QApplication::beep unless a test says otherwise).
    explicit StreamBeepSink(MillisecondClock& clock, std::function<void()> systemAlert = {},
                            QObject* parent = nullptr);

    std::uint32_t leadMs() const override;
    void scheduleBeep(std::uint32_t dueMs) override;
    void scheduleStartBeep(std::uint32_t dueMs) override;
    void scheduleAlert(std::uint32_t dueMs) override;
    void scheduleCue(std::uint32_t dueMs, const std::vector<std::string>& words) override;
    void withdrawSounds() override;

    // Whether the run's cues are said aloud; off at first.
    void setVoiceOn(bool on);

    // Whether a stream is open and placing sounds.
    bool isStreaming() const { return feeder_.playing(); }
    // The server's latest account of the time from writing a frame to hearing it.
    double latencyMs() const { return static_cast<double>(feeder_.latencyUs()) / 1000.0; }

private:
    void onAlertDue();

    MillisecondClock& clock_;
    std::function<void()> systemAlert_;
    StreamFeeder feeder_;
    QTimer alertTimer_;
    Vocabulary voice_;
};

}  // namespace korvel
