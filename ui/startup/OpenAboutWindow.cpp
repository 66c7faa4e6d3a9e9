#include "OpenAboutWindow.h"

#include "TFormINI.h"

namespace korvel {

void OpenAboutWindow(QWidget* parent, DesktopOpener& opener, SportEdition edition)
{
    TFormINI about(opener, nullptr, edition, parent);
    about.execAbout();
}

}  // namespace korvel
