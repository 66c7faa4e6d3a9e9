#pragma once

#include "JournalState.h"
#include "WallClock.h"

#include <string>

namespace korvel {

inline constexpr char kRecoveryTitle[] = "Recuperar datos";

// The question offering a test whose results were never exported, dated by its start:
// "Se encontraron registros de la prueba del 11/12/2026 a las 18:40 que no se exportaron. ..."
std::string recoveryQuestion(LocalTime testStartedAt);

// The notice that the journal keeps nothing, with a short reason in Spanish made from its
// state and its problem (English, from SQLite or the file system). The file is the journal's.
std::string journalNotice(JournalState state, const std::string& problem, const std::string& file,
                          const std::string& editionTitle);

}  // namespace korvel
