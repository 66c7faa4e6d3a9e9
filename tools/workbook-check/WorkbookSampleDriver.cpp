// Writes the workbook of a sample basketball test: a name with ";" and quotes, a code "07",
// a player without a result, times past ten minutes.
//
//   korvel_workbook_sample FILE.xlsx

#include "EditionProfile.h"
#include "TestReport.h"
#include "TestWorkbook.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace korvel;

int main(int argc, char** argv)
{
    // Exit code 2 means a wrong call, 1 means the workbook could not be made or written, and 0
    // means success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.xlsx\n", argv[0]);
        return 2;
    }
    using namespace std::chrono;
    KeptTest test;
    test.summary.mode = TestMode::EffortTest;
    test.summary.initialPeriod = 3;
    test.summary.initialSpeedText = "9,5";
    test.summary.startedAt = local_days{year{2026} / 3 / 2} + 18h + 5min;
    test.summary.warmUp = true;
    // Every sample row is marked not active.
    const auto row = [](std::vector<std::string> cells) { return SubjectRow{.cells = std::move(cells), .active = false}; };
    // The third row leaves every cell but the name empty.
    test.rows = {row({"1", "José \"Pepe\"; Ruiz", "07", "03:11", "2", "640", "10,5", "10,915"}),
                 row({"2", "Íñigo", "", "12:59", "9", "1500", "14,0", "22,095"}),
                 row({"", "Luz", "", "", "", "", "", ""})};
    std::string problem;
    // The report is built with the basketball edition's profile. When no bytes come back,
    // `problem` carries the text printed below.
    const std::optional<std::string> bytes = testWorkbookBytes(testReport(test, profileFor(SportEdition::Basket)), problem);
    if (!bytes) {
        std::fprintf(stderr, "the workbook could not be made: %s\n", problem.c_str());
        return 1;
    }
    // Binary mode writes the bytes unchanged.
    std::ofstream file(argv[1], std::ios::binary);
    file << *bytes;
    // The exit status follows the stream's state after the write.
    return file.good() ? 0 : 1;
}
