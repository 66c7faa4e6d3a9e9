#pragma once

#include <QFont>

namespace korvel {

// The reports' typeface at a size in points, whatever the device's resolution.
QFont reportFont(qreal points, bool bold);

}  // namespace korvel
