#pragma once

#include <string>

namespace korvel {

// An output that plays too softly for the players to hear the beeps: muted, or its volume
// below kAudiblePercent of full.
struct QuietOutput {
    static constexpr int kAudiblePercent = 10;

    std::string description;  // the output's name as the desktop's volume control shows it
    bool muted = false;
    int volumePercent = 0;  // the loudest channel, rounded

    bool operator==(const QuietOutput&) const = default;
};

// The warning shown at the start of a test: what is wrong and how to mend it.
std::string quietOutputWarning(const QuietOutput& output);

}  // namespace korvel
