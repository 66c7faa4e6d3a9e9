/*
 * Builds the paths of an edition's journal database and options file in the user's writable
 * application data folder; both share one lowercase edition word, so each edition gets its own
 * pair of files.
 */
#include "JournalFile.h"

#include <QStandardPaths>

namespace korvel {
namespace {

QString editionName(SportEdition edition)
{
    switch (edition) {
    case SportEdition::Probst:
        return QStringLiteral("probst");
    case SportEdition::Futbol:
        return QStringLiteral("futbol");
    case SportEdition::Basket:
        return QStringLiteral("basket");
    case SportEdition::FutSal:
        return QStringLiteral("futsal");
    case SportEdition::Voley:
        // Voley leaves the switch and takes the return below. A value outside the listed editions
        // reaches that same return and also gives "voley".
        break;
    }
    return QStringLiteral("voley");
}

}  // namespace

QString journalFilePath(SportEdition edition)
{
    // The folder is only named here, not created. QStandardPaths returns an empty string when it
    // cannot determine the location.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal-")
           + editionName(edition) + QStringLiteral(".sqlite");
}

QString optionsFilePath(SportEdition edition)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/options-")
           + editionName(edition) + QStringLiteral(".ini");
}

}  // namespace korvel
