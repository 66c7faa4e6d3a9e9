#pragma once

#include "QuietOutput.h"

#include <optional>

namespace korvel {

// Shown when the check finds no sound output.
inline constexpr char kNoSoundCardMessage[] = "No se ha encontrado ninguna tarjeta de sonido instalada en su sistema.";

// Whether the system has a sound output to play the station beeps on, and whether it plays
// them loud enough to be heard.
class SoundOutputCheck {
public:
    virtual ~SoundOutputCheck() = default;
    // An output with a device behind it: one that plays into nothing counts as none.
    virtual bool soundAvailable() const = 0;
    // The output the beeps play on, when it is muted or too quiet to hear; none when it is
    // loud enough or cannot be told.
    virtual std::optional<QuietOutput> quietOutput() const = 0;
};

}  // namespace korvel
