#pragma once

class QCoreApplication;

namespace korvel {

// Qt's own texts (message box buttons, the file dialog, its overwrite question) in Spanish,
// whatever the desktop's language: every other text of the program is Spanish. Returns
// false where Qt's Spanish translations are not installed; those texts then stay English.
bool installSpanishTranslations(QCoreApplication& application);

}  // namespace korvel
