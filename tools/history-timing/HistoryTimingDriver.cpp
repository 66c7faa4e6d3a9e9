// Fills a fresh journal with a club's ten years of tests (2,000 tests of 14 players, as the
// program records them, every one a durable commit) and times, on the real widgets:
//  - opening "Historial de pruebas" (the list read and shown),
//  - opening one test (its table read and its window shown),
//  - drawing one player's progress (the player's results read and the chart painted),
// each several times (median and largest), and prints the journal file's size.
//
//   korvel_history_timing [--folder DIR] [--tests N] [--repeat N] [--pictures DIR] [--keep FILE]
//
// With --keep, a copy of the filled journal is left there.
//
// With --pictures, the history's list and a player's progress are saved there as PNG files,
// and the newest test's report as report.pdf.
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include "EditionProfile.h"
#include "HistoryDialog.h"
#include "Journal.h"
#include "KeptTestDialog.h"
#include "PlayerProgress.h"
#include "ProgressPage.h"
#include "QtDialogs.h"
#include "QtExportWriter.h"
#include "QtWallClock.h"
#include "SubjectsTable.h"
#include "TestHistory.h"
#include "TestReport.h"
#include "TestReportPage.h"
#include "TestsPage.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

// kPlayers sets the squad size and the range of players cycled through below.
constexpr int kPlayers = 14;
// kColumns is the number of cells per row; squadRows fills indices 0 to 7.
constexpr int kColumns = 8;

// A steady clock keeps wall-clock changes out of the timings. Everything the action does is
// counted, including destroying the locals it creates.
double millisecondsOf(const std::function<void()>& action)
{
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// times is sorted in place. For an even count the median is the upper middle. The vector must not
// be empty, which --repeat's floor of 1 ensures. Example: {40, 60, 200} with goal 150 gives median
// 60, largest 200, and "median met".
void report(const char* what, std::vector<double> times, double goal)
{
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-34s median %7.1f ms  largest %7.1f ms  (goal %.0f ms: %s)\n", what, median, times.back(), goal,
                times.back() <= goal ? "met" : (median <= goal ? "median met" : "missed"));
}

// A test of the squad as the table ends it: each player a little further every few tests.
std::vector<SubjectRow> squadRows(int test)
{
    // Every row starts inactive with kColumns empty cells.
    std::vector<SubjectRow> rows(kPlayers, SubjectRow{.cells = std::vector<std::string>(kColumns), .active = false});
    for (int p = 0; p < kPlayers; ++p) {
        std::vector<std::string>& cells = rows[static_cast<std::size_t>(p)].cells;
        // (test + p) % 7 / 2 groups as ((test + p) % 7) / 2, giving 0 to 3. test / 400 adds one
        // period per 400 tests. Example: p = 4, test = 3: 6 + 4 + 0 + 0 = 10.
        const int periods = 6 + p % 5 + (test + p) % 7 / 2 + test / 400;
        // The extra term adds 0 to 280 m in steps of 8. Example: p = 0, test = 0 gives 6 x 288 =
        // 1728.
        const int distance = periods * 288 + 8 * ((p * 7 + test) % 36);
        cells[0] = std::to_string(p + 1);
        // Every third player gets a two-word name with non-ASCII letters, which exercises text
        // handling.
        cells[1] = "Jugador " + std::to_string(p + 1) + (p % 3 == 0 ? " Núñez" : "");
        // Even players get a number with a leading zero; odd players get an empty cell.
        cells[2] = p % 2 == 0 ? "0" + std::to_string(p) : "";
        // The minutes are zero-padded to two digits: 6 periods give "06:30", 12 give "12:30".
        cells[3] = (periods < 10 ? "0" : "") + std::to_string(periods) + ":30";
        cells[4] = std::to_string(periods);
        cells[5] = std::to_string(distance);
        cells[6] = "12,5";
        cells[7] = "25,123";
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget is built, shown or grabbed below.
    QApplication application(argc, argv);
    std::string base = "/var/tmp";
    int tests = 2000;
    int repeat = 7;
    QString pictures;
    std::string keep;
    // Options are read in pairs. A lone trailing option is ignored, and an unknown one prints
    // usage and stops.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--folder") {
            base = argv[i + 1];
        } else if (option == "--tests") {
            // atoi gives 0 for text that is not a number, so max raises it to 1.
            tests = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--repeat") {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else if (option == "--pictures") {
            pictures = QString::fromLocal8Bit(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: %s [--folder DIR] [--tests N] [--repeat N] [--pictures DIR] [--keep FILE]\n", argv[0]);
            return 2;
        }
    }
    std::string pattern = base + "/korvel-history-timing-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so pattern then names the new folder. It writes
    // through data(), which is writable since C++17.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    const std::string path = folder + "/journal-basket.sqlite";
    const EditionProfile& profile = profileFor(SportEdition::Basket);

    // The fill time includes opening the journal and closing it, which happens when the lambda's
    // journal goes out of scope.
    const double fillSeconds = millisecondsOf([&] {
        Journal journal(path);
        // Two tests a week at 18:00, from ten years back.
        LocalTime start = LocalTime(std::chrono::milliseconds(1'479'924'000'000LL));
        // Filling stops early if the journal stops being available.
        for (int t = 0; t < tests && journal.available(); ++t) {
            const std::vector<SubjectRow> rows = squadRows(t);
            journal.recordTestStarted({.mode = TestMode::EffortTest,
                                       .initialPeriod = 1,
                                       .initialSpeedText = "5,4",
                                       .startedAt = start,
                                       .warmUp = t % 2 == 0},
                                      rows);
            journal.recordTestEnded(rows, start + std::chrono::minutes(12));
            // Alternating 72 and 96 hours adds up to 168, a week for every two tests.
            start += std::chrono::hours(t % 2 == 0 ? 72 : 96);
        }
    }) / 1000.0;
    std::printf("journal of %d tests of %d players filled in %.1f s: %s\n", tests, kPlayers, fillSeconds, path.c_str());

    // The journal is opened again because the fill's connection closed with its lambda.
    Journal journal(path);
    if (!journal.available()) {
        std::fprintf(stderr, "journal unavailable: %s\n", journal.problem().c_str());
        return 1;
    }
    SubjectsTable table = SubjectsTable::forEdition(profile);
    QtDialogs dialogs;
    QtExportWriter writer;
    QtWallClock wallClock;
    // The callbacks report no running test and refuse to load a team or restore a test, so the
    // dialogs only read.
    const HistoryServices services{.journal = journal,
                                   .table = table,
                                   .dialogs = dialogs,
                                   .writer = writer,
                                   .wallClock = wallClock,
                                   .profile = profile,
                                   .baseDirectory = [] { return std::string("/tmp/"); },
                                   .testRunning = [] { return false; },
                                   .loadTeam = [](const std::vector<TeamMember>&) { return false; },
                                   .restoreTest = [](const KeptTest&) { return false; }};

    std::vector<double> readHistory;
    std::vector<double> readProgress;
    std::vector<double> openHistory;
    std::vector<double> openTest;
    std::vector<double> drawProgress;
    for (int r = 0; r < repeat; ++r) {
        // This times the read alone, without widgets. It is part of what opening the history list
        // costs.
        readHistory.push_back(millisecondsOf([&] { TestHistory(journal).tests(); }));
        readProgress.push_back(millisecondsOf([&] {
            PlayerProgress progress(journal, profile);
            // The player is chosen by r % kPlayers. at() throws if the journal lists fewer players
            // than that index needs.
            progress.progress(progress.players().at(static_cast<std::size_t>(r % kPlayers)).key);
        }));
        openHistory.push_back(millisecondsOf([&] {
            HistoryDialog dialog(services);
            dialog.show();
            QApplication::processEvents();
            // grab paints the view, so the timing covers drawing as well as reading.
            dialog.testsPage()->view()->grab();
        }));
        TestHistory history(journal);
        // This keeps the id within 1 to tests and spreads it across the journal. Example: tests
        // 2000, r = 3 gives 1 + 831 = 832.
        const std::int64_t id = 1 + (r * 277) % tests;
        openTest.push_back(millisecondsOf([&] {
            const std::optional<KeptTest> kept = history.test(id);
            KeptTestDialog dialog(*kept);
            dialog.show();
            QApplication::processEvents();
            dialog.grab();
        }));
        // The dialog is built and its page reloaded outside the timing, so only the player switch
        // and the chart's painting are measured.
        HistoryDialog dialog(services);
        dialog.show();
        ProgressPage* page = dialog.progressPage();
        page->reload();
        QApplication::processEvents();
        const int player = r % page->playerList()->count();
        drawProgress.push_back(millisecondsOf([&] {
            // Setting the index that is already current would change nothing. In that case the
            // next player is chosen, so the chart is drawn again.
            page->playerList()->setCurrentIndex(player == page->playerList()->currentIndex() ? player + 1 : player);
            page->chart()->grab();
        }));
    }
    if (!pictures.isEmpty()) {
        HistoryDialog dialog(services);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(pictures + QStringLiteral("/history.png"));
        dialog.tabs()->setCurrentWidget(dialog.progressPage());
        dialog.progressPage()->playerList()->setCurrentIndex(3);
        QApplication::processEvents();
        dialog.grab().save(pictures + QStringLiteral("/progress.png"));
        TestHistory history(journal);
        // The PDF is made from the first entry that tests() returns.
        const QByteArray pdf = testReportPdf(testReport(*history.test(history.tests().front().id), profile));
        QFile report(pictures + QStringLiteral("/report.pdf"));
        // An open failure or a short write both count as a failed write.
        if (!report.open(QIODevice::WriteOnly) || report.write(pdf) != pdf.size()) {
            std::fprintf(stderr, "report.pdf could not be written\n");
        }
    }
    // Each goal is in milliseconds, and the verdict comes from report.
    report("  of which the list read", readHistory, 150);
    report("  a player's results read", readProgress, 100);
    report("history list opened", openHistory, 150);
    report("one test opened", openTest, 50);
    report("one player's progress drawn", drawProgress, 100);
    // The error_code overload of file_size reports a failure through error instead of throwing.
    std::error_code error;
    std::printf("journal file: %.1f MB (%ju bytes)\n",
                static_cast<double>(std::filesystem::file_size(path, error)) / 1e6,
                static_cast<std::uintmax_t>(std::filesystem::file_size(path, error)));
    if (!keep.empty()) {
        // A copy made on the open connection: the journal stays locked by this program.
        char* statement = sqlite3_mprintf("VACUUM INTO %Q", keep.c_str());
        const int result = sqlite3_exec(journal.connection(), statement, nullptr, nullptr, nullptr);
        sqlite3_free(statement);
        if (result != SQLITE_OK) {
            std::fprintf(stderr, "the journal could not be kept at %s: %s\n", keep.c_str(),
                         sqlite3_errmsg(journal.connection()));
        }
    }
    // The temporary folder and its journal are deleted, so a --keep copy is all that remains. Any
    // error is collected in error and not acted on.
    std::filesystem::remove_all(folder, error);
    return 0;
}
