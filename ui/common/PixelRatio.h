#pragma once

#include <QtGlobal>

namespace korvel {

// How many device pixels a logical pixel takes on the sharpest screen: pictures drawn at this
// ratio stay crisp on a desktop scaled to 200 %, and are scaled down on the others.
qreal pictureRatio();

}  // namespace korvel
