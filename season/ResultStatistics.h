#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace korvel {

// A number as the table writes one ("640", "12,5"); none for an empty or other text.
std::optional<double> cellNumber(std::string_view text);

// The largest value; none for no values.
std::optional<double> bestOf(const std::vector<double>& values);
// The middle value, or the mean of the two middle ones; none for no values.
std::optional<double> medianOf(std::vector<double> values);

}  // namespace korvel
