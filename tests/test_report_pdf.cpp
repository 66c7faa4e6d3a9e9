#include "EditionProfile.h"
#include "TestReport.h"
#include "TestReportPage.h"
#include "support/ResultsFakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace korvel {
namespace {

using testing::localTime;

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
    for (int r = 1; r <= 14; ++r) {
        test.rows.push_back(row({std::to_string(r), "Jugador " + std::to_string(r), "", "05:0" + std::to_string(r % 10),
                                 std::to_string(r % 7), std::to_string(100 * r), "12,5", "20,000"}));
    }
    test.rows[0].cells[1] = "José \"Pepe\"; Ruiz";
    test.rows[0].cells[2] = "07";
    const QByteArray pdf = testReportPdf(testReport(test, profileFor(SportEdition::Basket)));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));

    QTemporaryDir folder;
    const std::string path = (folder.path() + QStringLiteral("/prueba.pdf")).toStdString();
    std::ofstream(path, std::ios::binary).write(pdf.constData(), pdf.size());
    const std::string info = commandOutput("pdfinfo " + path);
    const auto pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    const std::string text = commandOutput("pdftotext -layout " + path + " -");
    for (const char* expected : {"KORVEL-Basket 2.0", "Fecha: 02/03/2026", "Hora: 18:05", "Modo: Repetir periodo",
                                 "Periodo inicial: 5 (10,5 Km/h)", "José \"Pepe\"; Ruiz", "Jugador 14", "VO2max",
                                 "Último periodo completado", "1400", "20,000"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
}  // namespace korvel
