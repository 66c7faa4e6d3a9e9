#pragma once

#include "DesktopOpener.h"

namespace korvel {

// Opens web addresses in the desktop's browser, through Qt.
class QtDesktopOpener : public DesktopOpener {
public:
    bool open(const QUrl& address) override;
};

}  // namespace korvel
