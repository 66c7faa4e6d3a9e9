/*
 * Runs a start-up window without a main-window factory, modally, as the about window.
 */
#include "OpenAboutWindow.h"

#include "StartupWindow.h"

namespace korvel {

void OpenAboutWindow(QWidget* parent, DesktopOpener& opener, SportEdition edition)
{
    StartupWindow about(opener, nullptr, edition, parent);
    about.execAbout();
}

}  // namespace korvel
