/*
 * Reads numbers from table texts and sums up lists of them; both statistics leave the caller's
 * list unchanged, since medianOf sorts its own copy.
 */
#include "ResultStatistics.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace korvel {

std::optional<double> cellNumber(std::string_view text)
{
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), ',', '.');
    double value = 0;
    // from_chars must use up the whole text: "12,5" becomes 12.5, but "12 m" or " 640" give none.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> bestOf(const std::vector<double>& values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    return *std::max_element(values.begin(), values.end());
}

std::optional<double> medianOf(std::vector<double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // After nth_element every value before the middle is no larger, so their maximum is the lower
    // middle: {4,1,3,2} gives 3 and 2, so the median is 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

}  // namespace korvel
