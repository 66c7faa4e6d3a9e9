// Times the journal's record calls in a folder given on the command line: the calls of a
// test of twelve players (names, start, twelve results, end, export), repeated, and prints
// per kind of change the 50th and 99th percentiles and the largest time, in milliseconds.
// Each call is one committed transaction with its fsyncs, as in the program.
#include "Journal.h"
#include "SubjectsTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Samples are grouped by kind. The std::map prints the kinds in name order.
struct Timings {
    std::map<std::string, std::vector<double>> byKind;

    template <typename Call>
    void time(const std::string& kind, Call call)
    {
        const Clock::time_point start = Clock::now();
        // A failing record call ends the run with exit code 1, so every sample comes from a call
        // that succeeded.
        if (!call()) {
            std::fprintf(stderr, "journal-timing: the journal failed on a %s\n", kind.c_str());
            std::exit(1);
        }
        byKind[kind].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
};

// Uses index round(fraction x (n - 1)). Example: 20 values at 0.99 give 18.81 + 0.5, truncated to
// 19, which is the largest. values must not be empty, and every kind in the map has at least one
// sample.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvel_journal_timing FOLDER [TESTS]\n");
        return 2;
    }
    // A non-numeric count becomes 0: no test runs and only the header line prints.
    const int tests = argc > 2 ? std::atoi(argv[2]) : 20;
    korvel::Journal journal(std::string(argv[1]) + "/journal-timing.sqlite");
    if (!journal.available()) {
        std::fprintf(stderr, "journal-timing: %s\n", journal.problem().c_str());
        return 1;
    }
    using korvel::SubjectColumn;
    // Every call gets the same value-initialized time. Only the cost of each call is measured, not
    // what it stores.
    korvel::LocalTime now{};
    Timings timings;
    for (int test = 0; test < tests; ++test) {
        // A fresh twelve-row table per test means each test's names and results start from empty.
        korvel::SubjectsTable table(12, true);
        for (int row = 1; row <= 12; ++row) {
            const std::string name = "Jugador " + std::to_string(row);
            // The cell is set before it is recorded, keeping the table in step with the journal.
            table.setCell(SubjectColumn::Name, row, name);
            timings.time("name", [&] { return journal.recordCell(row, SubjectColumn::Name, name, now); });
        }
        table.activateNamedRows();
        timings.time("test started", [&] {
            return journal.recordTestStarted({.mode = korvel::TestMode::EffortTest,
                                              .initialPeriod = 1,
                                              .initialSpeedText = "8,5",
                                              .startedAt = now},
                                             korvel::journalRows(table));
        });
        for (int row = 1; row <= 12; ++row) {
            // Each row is marked finished with a time and distance before its result is recorded,
            // as a player's end would be.
            table.setActive(row, false);
            table.setCell(SubjectColumn::Time, row, "05:00");
            table.setCell(SubjectColumn::Distance, row, "864");
            timings.time("result", [&] { return journal.recordResult(row, table.row(row), now); });
        }
        // These three calls run once per test. "name" and "result" run twelve times per test,
        // which the count column shows.
        timings.time("test ended", [&] { return journal.recordTestEnded(korvel::journalRows(table), now); });
        timings.time("export", [&] { return journal.recordExport("/tmp/export.txt", now); });
        timings.time("new test", [&] { return journal.recordNewTest(now); });
    }
    // The p50, p99 and largest values all come from the same samples of each kind.
    std::printf("%-14s %7s %9s %9s %9s\n", "change", "count", "p50 ms", "p99 ms", "max ms");
    for (const auto& [kind, values] : timings.byKind) {
        std::printf("%-14s %7zu %9.2f %9.2f %9.2f\n", kind.c_str(), values.size(), percentile(values, 0.5),
                    percentile(values, 0.99), *std::max_element(values.begin(), values.end()));
    }
    return 0;
}
