#pragma once

#include "SportEdition.h"

#include <QString>

namespace korvel {

// The journal's file of an edition in the user's data folder (QStandardPaths::AppDataLocation):
// "journal-<edition>.sqlite", one per edition so that two editions never share one.
QString journalFilePath(SportEdition edition);

// The edition's choices kept between runs, beside its journal: "options-<edition>.ini".
QString optionsFilePath(SportEdition edition);

}  // namespace korvel
