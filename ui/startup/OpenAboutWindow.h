#pragma once

#include "SportEdition.h"

class QWidget;

namespace korvel {

class DesktopOpener;

// Shows a fresh start-up window of the edition as the about window, modal over parent, and
// returns when its close button has closed it. A fresh window each time: it always opens on
// "Versión".
void OpenAboutWindow(QWidget* parent, DesktopOpener& opener, SportEdition edition);

}  // namespace korvel
