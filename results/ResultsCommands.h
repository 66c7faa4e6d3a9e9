#pragma once

#include "EditionProfile.h"
#include "RunSubjects.h"
#include "SubjectRow.h"
#include "WallClock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class ExportWriter;
class ResultsDialogs;
class ResultsJournal;
class SubjectsTable;
class WallClock;

// What the export takes from the rest of the program, read when an export runs.
struct ExportContext {
    std::string editionTitle;
    std::function<std::string()> baseDirectory;      // the "Export" folder lies inside it
    std::function<int()> initialPeriod;              // the configuration panel's period value
    std::function<std::string()> initialSpeedText;   // the speed label captured at the last start
};

// Everything the commands talk to; all must outlive them.
struct ResultsPorts {
    SubjectsTable& table;
    ResultsDialogs& dialogs;
    ExportWriter& writer;
    WallClock& wallClock;
};

// Whether the export and clear-table buttons can be pressed.
struct ResultsButtons {
    bool exportAvailable = false;
    bool clearAvailable = false;

    friend bool operator==(const ResultsButtons&, const ResultsButtons&) = default;
};

// A test's table brought back from the journal, with what its export's header takes: the
// export is dated when the test ended, as the operator would have exported it then.
struct RestoredResults {
    std::vector<SubjectRow> rows;  // rows 1 to n at index 0 to n-1
    LocalTime endedAt{};
    int initialPeriod = 1;  // the test's start period, which its VO2max estimates count from
    std::string initialSpeedText;
};

// The commands on the table as a whole (export, clear, the question about results not yet
// exported) and the table's side of a test run.
class ResultsCommands : public RunSubjects {
public:
    // The edition's profile gives the VO2max estimate its metres per effort period.
    ResultsCommands(const EditionProfile& profile, ExportContext context, ResultsPorts ports);

    // Writes the whole table to a file the operator chooses. Does nothing without a named row.
    void exportResults();
    // Empties the whole table once the operator confirms.
    void clearTable();
    // A row's stop button: the subject's result is recorded.
    void recordResult(int row, const RunReading& reading);
    // Puts a test's table back as it stood when the test ended, ready to be exported. The
    // VO2max estimates are worked out again from each result's distance and the test's start
    // period, so that a test kept by an earlier version, which counted only the periods run,
    // shows and exports the estimate of today's rule.
    void restore(const RestoredResults& restored);

    // RunSubjects.
    void activateNamedRows() override;
    void testStarted() override;
    void testStopped(const RunReading& reading) override;
    // Offers to export results not yet exported, then empties the result cells for the next
    // test unless the offered export was cancelled or failed.
    void confirmUnsavedResults() override;

    bool resultsExported() const { return resultsExported_; }
    ResultsButtons buttons() const { return buttons_; }
    // Called after every change of the buttons' availability.
    void onButtonsChanged(std::function<void(ResultsButtons)> listener) { buttonsListener_ = std::move(listener); }
    // Told of every change that must outlive the program; nullptr for none. It must outlive
    // the commands or be removed.
    void setJournal(ResultsJournal* journal) { journal_ = journal; }

private:
    void setButtons(ResultsButtons buttons);
    void clearResults();
    template <typename Call>
    void tellJournal(Call call);

    EditionProfile profile_;
    ExportContext context_;
    ResultsPorts ports_;
    bool resultsExported_ = false;
    ResultsButtons buttons_;
    std::function<void(ResultsButtons)> buttonsListener_;
    ResultsJournal* journal_ = nullptr;
    bool testRunning_ = false;
    // The header of a restored test's export, until the table holds another test.
    std::optional<RestoredResults> restored_;
};

}  // namespace korvel
