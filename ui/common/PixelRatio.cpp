/*
 * Never below 1, and 1 when no QGuiApplication exists.
 */
#include "PixelRatio.h"

#include <QGuiApplication>

namespace korvel {

qreal pictureRatio()
{
    return qGuiApp != nullptr ? qMax<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
}

}  // namespace korvel
