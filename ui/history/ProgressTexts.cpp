/*
 * Formats optional numbers for the history's tables with a decimal comma, or with the dash when
 * missing.
 */
#include "ProgressTexts.h"

namespace korvel {

QString decimalText(std::optional<double> value, int decimals)
{
    if (!value) {
        return QStringLiteral("—");
    }
    return QString::number(*value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace korvel
