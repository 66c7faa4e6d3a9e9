#pragma once

#include "JournalState.h"
#include "RecoverableTest.h"

#include <string>

namespace korvel {

inline constexpr char kRecoveryTitle[] = "Recuperar datos";

// The question offering a test whose results were never exported, dated by its start:
// "Se encontraron registros de la prueba del 11/12/2026 a las 18:40 que no se exportaron. ..."
// When the program died during the test, it names the players who were still running, whose
// rows come back without a result: "La prueba se interrumpió cuando aún corrían Ana y Luz, que
// no tienen resultado."
std::string recoveryQuestion(const RecoverableTest& test);

// The notice that the journal keeps nothing, with a short reason in Spanish made from its
// state and its problem (English, from SQLite or the file system). The file is the journal's.
std::string journalNotice(JournalState state, const std::string& problem, const std::string& file,
                          const std::string& editionTitle);

}  // namespace korvel
