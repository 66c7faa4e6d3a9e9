/*
 * Keeps the spoken-cue choice in an INI file whose path depends on the edition. Each call opens
 * the file afresh, so a read sees the last write and nothing is cached.
 */
#include "StoredOptions.h"

#include "JournalFile.h"

#include <QSettings>

namespace korvel {
namespace {

const QString kVoiceKey = QStringLiteral("voz");

}  // namespace

StoredOptions::StoredOptions(SportEdition edition) : path_(optionsFilePath(edition)) {}

bool StoredOptions::voice() const
{
    // A missing file or key reads as false.
    return QSettings(path_, QSettings::IniFormat).value(kVoiceKey, false).toBool();
}

void StoredOptions::setVoice(bool on)
{
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(kVoiceKey, on);
    // Syncing before the status check means a failed write is reported here.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qWarning("The choice of spoken cues could not be kept in %s", qPrintable(path_));
    }
}

}  // namespace korvel
