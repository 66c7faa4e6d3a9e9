#pragma once

#include "SoundOutputCheck.h"

namespace korvel {

// Asks the sound server, each time, whether it has an output to play on and how loud the
// output the beeps play on is (the default one until the beeps' stream is open). The beeps go to the same server (PulseSoundOutput), so an output there
// is what counts; its "Dummy Output" (auto_null), which PipeWire and PulseAudio offer when no
// device is left, does not. A server that does not answer within kAnswerMs counts as none:
// the window waits no longer than that.
class PulseSoundCheck : public SoundOutputCheck {
public:
    static constexpr int kAnswerMs = 2000;

    bool soundAvailable() const override;
    std::optional<QuietOutput> quietOutput() const override;
};

}  // namespace korvel
