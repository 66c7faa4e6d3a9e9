#include "Vo2Max.h"

#include "EditionProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvel {
namespace {

constexpr double kVo2MaxPerMetre = 0.013;
constexpr double kVo2MaxAtRest = 2.5951;

}  // namespace

long long distanceFromPeriodOne(const EditionProfile& profile, int startPeriod, long long distanceRun)
{
    const long long periodsBefore = std::max(startPeriod, 1) - 1LL;
    const double metresBefore =
        static_cast<double>(periodsBefore) * profile.beepsPerPeriod * profile.metresPerStation;
    return std::llround(metresBefore + static_cast<double>(distanceRun));
}

std::string vo2maxText(const EditionProfile& profile, int startPeriod, long long distanceRun)
{
    const long long distance = distanceFromPeriodOne(profile, startPeriod, distanceRun);
    const double vo2max = static_cast<double>(distance) * kVo2MaxPerMetre + kVo2MaxAtRest;
    // to_chars ignores the C locale, so the separator is always ".", which becomes ",".
    // 64 characters hold any value a long long distance can give.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, vo2max, std::chars_format::fixed, 3);
    std::string result(text, written.ptr);
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

}  // namespace korvel
