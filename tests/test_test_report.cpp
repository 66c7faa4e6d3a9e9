/*
 * Checks that a kept test becomes a report whose named rows carry parsed numbers, and that the
 * workbook bytes written from that report read back with the expected cells. keptTest builds one
 * fixed test shared by every case. readBack writes the bytes to a temporary folder and runs a
 * Python script that reads them with openpyxl, returning one "cell type value" line per filled
 * cell. The workbook tests compare those lines with the cells they expect.
 */
#include "EditionProfile.h"
#include "TestReport.h"
#include "TestWorkbook.h"
#include "support/ResultsFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvel {
namespace {

using testing::localTime;

// A basketball test from period 3, one player still named but without a result.
KeptTest keptTest()
{
    KeptTest test;
    test.summary.mode = TestMode::EffortTest;
    test.summary.initialPeriod = 3;
    // The speed keeps its decimal comma; the workbook test expects it back as the number 9.5 in
    // B7.
    test.summary.initialSpeedText = "9,5";
    test.summary.startedAt = localTime(2026, 3, 2, 18, 5);
    test.summary.warmUp = true;
    // Every row is built inactive, as in a test that has ended; only the cells differ.
    const auto row = [](std::vector<std::string> cells) { return SubjectRow{.cells = std::move(cells), .active = false}; };
    // The first name holds a quote and a semicolon, which B11 must give back unchanged. The blank
    // second row is dropped from the report. The "Luz" row has a name but no result and is still
    // kept.
    test.rows = {row({"1", "José \"Pepe\"; Ruiz", "07", "03:11", "2", "640", "10,5", "10,915"}),
                 row({"", "", "", "", "", "", "", ""}),
                 row({"3", "Íñigo", "", "12:59", "9", "1500", "14,0", "22,095"}),
                 row({"", "Luz", "", "", "", "", "", ""})};
    return test;
}

// The cells as openpyxl reads them back from the file.
std::vector<std::string> readBack(const std::string& bytes)
{
    // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array, not
    // a string literal.
    char pattern[] = "/tmp/korvel-workbook-test-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string path = folder + "/prueba.xlsx";
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<std::string> lines;
    // Runs read_xlsx.py with the configured Python on the written file; its standard output is
    // read line by line below.
    const std::string command = std::string(KORVEL_PYTHON) + " " + KORVEL_TESTS_DIR + "/read_xlsx.py " + path;
    if (FILE* reader = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, reader) != nullptr) {
            std::string line(buffer);
            // Drops the newline that fgets keeps at the end of each line.
            line.pop_back();
            lines.push_back(line);
        }
        // A non-zero exit status from the script fails the test, but the lines read so far are
        // still returned.
        EXPECT_EQ(::pclose(reader), 0) << "openpyxl could not read the workbook";
    }
    // The folder is removed whether or not the script could read the workbook.
    std::filesystem::remove_all(folder);
    return lines;
}

TEST(TestReport, TakesTheNamedRowsWithTheirValuesAsNumbers)
{
    const TestReport report = testReport(keptTest(), profileFor(SportEdition::Basket));
    EXPECT_TRUE(report.hasVo2Max);
    // Three lines: the blank second row is left out and the other three are kept.
    ASSERT_EQ(report.lines.size(), 3u);
    // "03:11" is 3 × 60 + 11 = 191 seconds.
    EXPECT_EQ(report.lines[0].seconds, 191);
    // The initial period 3 plus 2 completed periods gives a last period of 3 + 2 − 1 = 4; row
    // three gives 3 + 9 − 1 = 11, as F12 shows.
    EXPECT_EQ(report.lines[0].lastCompletedPeriod, 4);
    EXPECT_EQ(report.lines[0].aerobicSpeed, 7.2);
    EXPECT_EQ(report.lines[1].maxSpeed, 14.0);
    // The row with only a name has no time, so it has no seconds.
    EXPECT_FALSE(report.lines[2].seconds);
    // Single-digit fields are accepted, so "1:5" is 65 seconds. Seconds of 60 or more are
    // rejected, and so is a value with no colon.
    EXPECT_EQ(durationSeconds("1:5"), 65);
    EXPECT_FALSE(durationSeconds("01:60"));
    EXPECT_FALSE(durationSeconds("1,5"));
}

// Every edition's program writes the workbook of its own tests: its title on top, and the VO2max
// column only where its table has one (basketball).
TEST(TestWorkbook, EachEditionWritesItsTitleAndOnlyBasketballItsVo2MaxColumn)
{
    for (const SportEdition edition :
         {SportEdition::Probst, SportEdition::Futbol, SportEdition::Basket, SportEdition::FutSal, SportEdition::Voley}) {
        const EditionProfile& profile = profileFor(edition);
        SCOPED_TRACE(profile.editionTitle);
        KeptTest test = keptTest();
        // Only the basketball table has a VO2max column, so the other editions get rows one cell
        // shorter.
        if (edition != SportEdition::Basket) {
            for (SubjectRow& row : test.rows) {
                row.cells.pop_back();
            }
        }
        const TestReport report = testReport(test, profile);
        EXPECT_EQ(report.hasVo2Max, edition == SportEdition::Basket);
        std::string problem;
        const std::optional<std::string> bytes = testWorkbookBytes(report, problem);
        ASSERT_TRUE(bytes) << problem;
        const std::vector<std::string> cells = readBack(*bytes);
        const auto has = [&cells](const std::string& cell) {
            return std::find(cells.begin(), cells.end(), cell) != cells.end();
        };
        // Each read-back line has the form "<cell> <type> <value>", with s for text, n for a
        // number and d for a date or time.
        EXPECT_TRUE(has("A1 s '" + profile.editionTitle + "'"));
        EXPECT_TRUE(has("G11 n 640"));
        EXPECT_EQ(has("J10 s 'VO2max (ml/kg/min)'"), edition == SportEdition::Basket);
    }
}

TEST(TestWorkbook, EveryCellIsReadBackWithItsTypeAndValue)
{
    std::string problem;
    const std::optional<std::string> bytes =
        testWorkbookBytes(testReport(keptTest(), profileFor(SportEdition::Basket)), problem);
    ASSERT_TRUE(bytes) << problem;
    // The list must match exactly and in order. Empty cells do not appear, so row 12 has no C cell
    // and row 13 has only its name. The code "07" stays text and keeps its zero. The time is read
    // back as a duration, and the start is written twice: as a date-time and as a time of day.
    const std::vector<std::string> expected{
        "A1 s 'KORVEL-Basket 2.0'",
        "A3 s 'Fecha'",
        "B3 d datetime.datetime(2026, 3, 2, 18, 5)",
        "A4 s 'Hora'",
        "B4 d datetime.time(18, 5)",
        "A5 s 'Modo'",
        "B5 s 'Test de esfuerzo'",
        "A6 s 'Periodo inicial'",
        "B6 n 3",
        "A7 s 'Velocidad inicial (Km/h)'",
        "B7 n 9.5",
        "A8 s 'Calentamiento'",
        "B8 s 'Sí'",
        "A10 s 'Nº'",
        "B10 s 'Sujeto'",
        "C10 s 'Cod.'",
        "D10 s 'Tiempo (mm:ss)'",
        "E10 s 'Periodos complet.'",
        "F10 s 'Último periodo'",
        "G10 s 'Distancia (m)'",
        "H10 s 'Vel. Máx. (Km/h)'",
        "I10 s 'Vel. aeróbica máx. (Km/h)'",
        "J10 s 'VO2max (ml/kg/min)'",
        "A11 n 1",
        "B11 s 'José \"Pepe\"; Ruiz'",
        "C11 s '07'",
        "D11 d datetime.timedelta(seconds=191)",
        "E11 n 2",
        "F11 n 4",
        "G11 n 640",
        "H11 n 10.5",
        "I11 n 7.2",
        "J11 n 10.915",
        "A12 n 3",
        "B12 s 'Íñigo'",
        "D12 d datetime.timedelta(seconds=779)",
        "E12 n 9",
        "F12 n 11",
        "G12 n 1500",
        "H12 n 14",
        "I12 n 11.4",
        "J12 n 22.095",
        "B13 s 'Luz'",
    };
    EXPECT_EQ(readBack(*bytes), expected);
}

}  // namespace
}  // namespace korvel
