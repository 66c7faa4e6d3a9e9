#pragma once

#include "SoundOutput.h"

#include <memory>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace korvel {

// A playback stream on the sound server's default output. The server keeps about `latencyMs`
// queued and, asked every 20 ms, reports which frame its device plays, from which follows how
// long until a frame written now is heard; frames queued may be written again. The stream
// never pauses: when the writer falls behind, the device plays silence and frames written for
// a time already past are dropped, so every frame keeps its time.
class PulseSoundOutput : public SoundOutput {
public:
    // Null when no server answers or it refuses the stream.
    static std::unique_ptr<SoundOutput> open(int sampleRate, int latencyMs);

    ~PulseSoundOutput() override;

    bool begunPlaying() override;
    std::optional<std::int64_t> latencyUs() override;
    bool write(std::span<const std::int16_t> frames, std::int64_t replacedFrames) override;

private:
    PulseSoundOutput();
    bool connect(int sampleRate, int latencyMs);
    bool healthy() const;
    void askForReport();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* report_ = nullptr;  // the request for the server's latest report, while it runs
    int sampleRate_ = 0;
    std::int64_t writtenFrames_ = 0;
    bool begun_ = false;
};

}  // namespace korvel
