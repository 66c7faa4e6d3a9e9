#pragma once

#include <QString>

#include <optional>

namespace korvel {

// A number with a decimal comma and the given decimals, or "—" for none: "7,2", "9,999".
QString decimalText(std::optional<double> value, int decimals);

}  // namespace korvel
