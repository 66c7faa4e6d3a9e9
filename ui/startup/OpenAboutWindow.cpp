#include "OpenAboutWindow.h"

#include "StartupWindow.h"

namespace korvel {

void OpenAboutWindow(QWidget* parent, DesktopOpener& opener)
{
    StartupWindow about(opener, nullptr, build::kEdition, parent);
    about.execAbout();
}

}  // namespace korvel
