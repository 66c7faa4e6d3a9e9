#pragma once

#include "PcmWave.h"
#include "SpokenPhrase.h"

#include <QString>

#include <optional>

namespace korvel {

inline const QString kStationBeepResource = QStringLiteral(":/sounds/sonido.wav");
inline const QString kAlertResource = QStringLiteral(":/sounds/alerta.wav");

// One of the program's sounds; empty if the resource is missing or not 8-bit mono PCM.
std::optional<PcmWave> loadWaveResource(const QString& path);

// The voice's words, each ready for a stream at outputRate; a word whose resource cannot be
// read is left out, and the cues that need it are not said.
Vocabulary loadVoiceResources(int outputRate);

}  // namespace korvel
