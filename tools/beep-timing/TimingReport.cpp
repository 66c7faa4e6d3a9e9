/*
 * Scores heard beep onsets against a schedule in three passes. First commonLatency picks the one
 * delay that lines up the most onsets with scheduled beeps. Then each scheduled beep, in order,
 * takes the nearest unused onset within the window around its time plus that delay. Last, the
 * report is worked out from those pairs: interval errors between neighbouring matched beeps,
 * delays and drift. The match and used vectors carry the pairing from the second pass to the
 * third.
 */
#include "TimingReport.h"

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// Needs sortedHeardMs ascending. lower_bound finds the first onset at or after targetMs -
// withinMs, and the test passes if that onset is also no later than targetMs + withinMs. Example:
// heard {100, 210}, target 205, within 5: the search starts at 200, finds 210, and 210 <= 210 is
// true.
bool heardNear(const std::vector<double>& sortedHeardMs, double targetMs, double withinMs)
{
    const auto it = std::lower_bound(sortedHeardMs.begin(), sortedHeardMs.end(), targetMs - withinMs);
    return it != sortedHeardMs.end() && *it <= targetMs + withinMs;
}

// The latency that lines up the most onsets with scheduled beeps, within 5 ms.
double commonLatency(const std::vector<double>& scheduledMs, std::vector<double> heardMs)
{
    // The sort is needed for heardNear's binary search. heardMs is taken by value, so the caller's
    // order is untouched.
    std::sort(heardMs.begin(), heardMs.end());
    constexpr double kAgreementMs = 5.0;
    double best = 0;
    // Starting at -1 lets the first candidate win even with zero votes. With no onsets or an empty
    // schedule, the latency stays 0.
    int bestVotes = -1;
    // Every heard and scheduled pair proposes a latency. Example: schedule {0, 500, 1000} and
    // heard {30, 531, 1029}: the pair (30, 0) gives 30, and targets 30, 530 and 1030 each have an
    // onset within 5 ms, so it gets 3 votes.
    for (const double h : heardMs) {
        for (const double s : scheduledMs) {
            const double latency = h - s;
            int votes = 0;
            for (const double s2 : scheduledMs) {
                votes += heardNear(heardMs, s2 + latency, kAgreementMs) ? 1 : 0;
            }
            // Strict > keeps the first latency to reach the top count.
            if (votes > bestVotes) {
                bestVotes = votes;
                best = latency;
            }
        }
    }
    return best;
}

}  // namespace

TimingReport compareTiming(const std::vector<double>& scheduledMs, const std::vector<double>& heardMs, double windowMs)
{
    TimingReport report;
    report.expected = static_cast<int>(scheduledMs.size());
    const double latency = commonLatency(scheduledMs, heardMs);

    // Each entry holds the onset paired with scheduled beep i, or is empty if no onset was in the
    // window.
    std::vector<std::optional<double>> match(scheduledMs.size());
    std::vector<bool> used(heardMs.size(), false);
    // The matching is greedy in schedule order. Each onset goes to at most one beep, and an
    // earlier beep can take an onset a later one is nearer to.
    for (std::size_t i = 0; i < scheduledMs.size(); ++i) {
        std::optional<std::size_t> nearest;
        for (std::size_t j = 0; j < heardMs.size(); ++j) {
            const double distance = std::abs(heardMs[j] - (scheduledMs[i] + latency));
            if (!used[j] && distance <= windowMs
                && (!nearest || distance < std::abs(heardMs[*nearest] - (scheduledMs[i] + latency)))) {
                nearest = j;
            }
        }
        if (nearest) {
            used[*nearest] = true;
            match[i] = heardMs[*nearest];
            ++report.heard;
        }
    }
    // Every onset left unpaired counts as unexpected.
    report.unexpected = static_cast<int>(std::count(used.begin(), used.end(), false));

    std::vector<double> errors;
    // Only neighbours that were both heard give an interval, so one missed beep drops the
    // intervals on both sides. Example: scheduled 0 and 500, heard 30 and 532: error |502 - 500| =
    // 2.
    for (std::size_t i = 1; i < match.size(); ++i) {
        if (match[i] && match[i - 1]) {
            errors.push_back(std::abs((*match[i] - *match[i - 1]) - (scheduledMs[i] - scheduledMs[i - 1])));
        }
    }
    report.intervals = static_cast<int>(errors.size());
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        report.maxIntervalErrorMs = errors.back();
        // This is nearest rank. With 150 errors, ceil(148.5) = 149 picks index 148. With fewer
        // than 100 errors the rank is the count, so p99 equals the maximum.
        const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(errors.size())));
        report.p99IntervalErrorMs = errors[rank - 1];
    }

    // The flag seeds min and max from the first heard delay, not from the zero defaults. With
    // nothing heard, both stay 0. Each delay includes the common latency.
    bool anyHeard = false;
    for (std::size_t i = 0; i < match.size(); ++i) {
        if (match[i]) {
            const double delay = *match[i] - scheduledMs[i];
            report.minDelayMs = anyHeard ? std::min(report.minDelayMs, delay) : delay;
            report.maxDelayMs = anyHeard ? std::max(report.maxDelayMs, delay) : delay;
            anyHeard = true;
        }
    }

    const auto first = std::find_if(match.begin(), match.end(), [](const auto& m) { return m.has_value(); });
    const auto last = std::find_if(match.rbegin(), match.rend(), [](const auto& m) { return m.has_value(); });
    if (first != match.end()) {
        const auto firstIndex = static_cast<std::size_t>(first - match.begin());
        // This turns the reverse iterator into a forward index. Example: five entries, last heard
        // at 3: last is rbegin() + 1, so 5 - 1 - 1 = 3. With one beep heard, first and last
        // coincide and drift is 0.
        const auto lastIndex = static_cast<std::size_t>(match.rend() - last - 1);
        report.driftMs = (**last - **first) - (scheduledMs[lastIndex] - scheduledMs[firstIndex]);
    }
    return report;
}

}  // namespace korvel
