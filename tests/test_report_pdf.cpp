/*
 * Renders a test report and a player progress report to PDF and checks each one with the pdfinfo
 * and pdftotext command-line tools. Each document must be exactly one page, and its laid-out text
 * must hold the expected headings, dates, figures and a name with quotes and a semicolon.
 * commandOutput runs a shell command through popen and gathers its standard output. onePageText
 * writes the PDF bytes into a temporary folder, reads the page count from pdfinfo and returns
 * pdftotext's text for the searches.
 */
#include "EditionProfile.h"
#include "PlayerProgressReport.h"
#include "TestReport.h"
#include "TestReportPage.h"
#include "support/ResultsFakes.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace korvel {
namespace {

using testing::localTime;

// The PDF's text as pdftotext reads it, after checking that it is one page long.
std::string onePageText(const QByteArray& pdf);

// Reads the whole standard output in 512-byte pieces; fgets keeps newlines, so the pieces join
// back unchanged. A non-zero exit status from pclose fails the test, and if popen fails the result
// is empty, which the callers' find checks then report.
std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    return output;
}

TEST(TestReportPdf, OnePageWhosePrintedTextHoldsTheTestAndItsPlayers)
{
    KeptTest test;
    test.summary.mode = TestMode::RepeatPeriod;
    test.summary.initialPeriod = 5;
    test.summary.initialSpeedText = "10,5";
    test.summary.startedAt = localTime(2026, 3, 2, 18, 5);
    const auto row = [](std::vector<std::string> cells) { return SubjectRow{.cells = std::move(cells), .active = false}; };
    // Fourteen rows, so finding the last name on the text of a single page shows that every row
    // fit on it.
    for (int r = 1; r <= 14; ++r) {
        test.rows.push_back(row({std::to_string(r), "Jugador " + std::to_string(r), "", "05:0" + std::to_string(r % 10),
                                 std::to_string(r % 7), std::to_string(100 * r), "12,5", "20,000"}));
    }
    // Quotes and a semicolon in the first name check that such characters reach the printed text
    // as typed.
    test.rows[0].cells[1] = "José \"Pepe\"; Ruiz";
    test.rows[0].cells[2] = "07";
    const QByteArray pdf = testReportPdf(testReport(test, profileFor(SportEdition::Basket)));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));

    const std::string text = onePageText(pdf);
    for (const char* expected : {"KORVEL-Basket 2.0", "Fecha: 02/03/2026", "Hora: 18:05", "Modo: Repetir periodo",
                                 "Periodo inicial: 5 (10,5 Km/h)", "José \"Pepe\"; Ruiz", "Jugador 14", "VO2max",
                                 "Último periodo completado", "1400", "20,000"}) {
        // The full extracted text is printed with each miss, so a failure shows what pdftotext did
        // read.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(PlayerProgressPdf, OnePageWithThePlayerAndEveryTestsFigures)
{
    std::vector<PlayerResult> results(2);
    results[0].startedAt = localTime(2026, 3, 2, 18, 5);
    results[0].timeText = "03:11";
    results[0].periodsCompleted = 2;
    results[0].lastCompletedPeriod = 4;
    results[0].distance = 640;
    results[0].aerobicSpeed = 7.2;
    results[0].vo2max = 10.915;
    results[1].startedAt = localTime(2026, 6, 1, 18, 0);
    results[1].distance = 1500;
    // The chart is a view of a scene holding one text item, so that text showing up in pdftotext
    // output proves the view was drawn into the PDF.
    QGraphicsScene scene;
    scene.addText(QStringLiteral("curva del jugador"));
    QGraphicsView chart(&scene);
    const std::string text =
        onePageText(playerProgressPdf("KORVEL-Basket 2.0", QStringLiteral("José \"Pepe\"; Ruiz"), results, chart));
    for (const char* expected : {"KORVEL-Basket 2.0", "Progreso de José \"Pepe\"; Ruiz", "curva del jugador", "02/03/2026",
                                 "01/06/2026", "03:11", "7,2", "10,915", "1500"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

std::string onePageText(const QByteArray& pdf)
{
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // QTemporaryDir removes the folder and the written file when it goes out of scope, which is
    // after both tools have read it.
    QTemporaryDir folder;
    const std::string path = (folder.path() + QStringLiteral("/informe.pdf")).toStdString();
    std::ofstream(path, std::ios::binary).write(pdf.constData(), pdf.size());
    const std::string info = commandOutput("pdfinfo " + path);
    // pdfinfo prints a "Pages:" line; the count starts after the six characters of that label, and
    // stoi skips the spaces before it, so "Pages:   1" gives 1.
    const auto pages = info.find("Pages:");
    EXPECT_NE(pages, std::string::npos) << info;
    if (pages != std::string::npos) {
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    }
    // -layout keeps each printed line's columns together, and "-" sends the text to standard
    // output, where commandOutput collects it.
    return commandOutput("pdftotext -layout " + path + " -");
}

}  // namespace
}  // namespace korvel
