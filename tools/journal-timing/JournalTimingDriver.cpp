// Records a run of changes as a test of twelve produces them (names, results, reactivations)
// in a fresh journal and prints how long each record call took to return, durably on disk:
// p50, p99 and the longest, over all changes and per kind.
//
//   korvel_journal_timing [--folder DIR] [--changes N]
//
// The journal is made in a new folder inside DIR (default /var/tmp, a disk rather than a
// memory file system), removed at the end.

#include "Journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 12;

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void printLine(const std::string& kind, const std::vector<double>& milliseconds)
{
    std::printf("%-14s %6zu  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", kind.c_str(), milliseconds.size(),
                percentile(milliseconds, 0.50), percentile(milliseconds, 0.99),
                *std::max_element(milliseconds.begin(), milliseconds.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    std::string base = "/var/tmp";
    int changes = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--folder") {
            base = argv[i + 1];
        } else if (option == "--changes") {
            changes = std::max(1, std::atoi(argv[i + 1]));
        } else {
            std::fprintf(stderr, "usage: %s [--folder DIR] [--changes N]\n", argv[0]);
            return 2;
        }
    }
    std::string pattern = base + "/korvel-journal-timing-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror(base.c_str());
        return 1;
    }
    const std::string folder = pattern;

    int status = 0;
    {
        Journal journal(folder + "/journal.sqlite");
        if (!journal.available()) {
            std::fprintf(stderr, "journal unavailable: %s\n", journal.problem().c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
        std::vector<SubjectRow> table(kRows, SubjectRow{.cells = std::vector<std::string>(kColumnsWithVo2Max)});
        const LocalTime start = std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::local_days{std::chrono::year{2026} / 12 / 11} + std::chrono::hours{18});
        for (int r = 1; r <= kRows; ++r) {
            table[r - 1].cells[columnIndex(SubjectColumn::Name)] = "Jugador " + std::to_string(r);
            table[r - 1].cells[columnIndex(SubjectColumn::Number)] = std::to_string(r);
            table[r - 1].active = true;
        }
        journal.recordTestStarted({.mode = TestMode::EffortTest, .initialPeriod = 1, .initialSpeedText = "8,5",
                                   .startedAt = start},
                                  table);

        std::map<std::string, std::vector<double>> byKind;
        std::vector<double> all;
        for (int change = 0; change < changes && status == 0; ++change) {
            const int row = change % kRows + 1;
            const LocalTime at = start + std::chrono::seconds(change);
            SubjectRow now = table[row - 1];
            std::string kind;
            const auto begin = Clock::now();
            bool kept = false;
            switch (change % 3) {
            case 0:
                kind = "name";
                kept = journal.recordCell(row, SubjectColumn::Name, "Jugador " + std::to_string(change), at);
                break;
            case 1:
                kind = "result";
                for (int c = columnIndex(kFirstResultColumn); c < kColumnsWithVo2Max; ++c) {
                    now.cells[c] = std::to_string(change);
                }
                now.active = false;
                kept = journal.recordResult(row, now, at);
                break;
            default:
                kind = "reactivation";
                for (int c = columnIndex(kFirstResultColumn); c < kColumnsWithVo2Max; ++c) {
                    now.cells[c].clear();
                }
                now.active = true;
                kept = journal.recordReactivation(row, now, at);
                break;
            }
            const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            if (!kept) {
                std::fprintf(stderr, "change %d not kept: %s\n", change, journal.problem().c_str());
                status = 1;
            }
            table[row - 1] = now;
            byKind[kind].push_back(milliseconds);
            all.push_back(milliseconds);
        }
        if (status == 0) {
            std::printf("journal write time per change, committed with synchronous=FULL, in %s\n", base.c_str());
            printLine("all changes", all);
            for (const auto& [kind, times] : byKind) {
                printLine(kind, times);
            }
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
