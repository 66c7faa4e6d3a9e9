/*
 * Carries out the table-wide commands and the table's reactions to run events. Three pieces of
 * state persist between calls: whether the current results were exported, whether a test is
 * running, and an optional restored test whose header an export reuses. When a journal is set,
 * each lasting change is passed to it after the table has changed. Button availability goes
 * through setButtons, which calls the listener only on a real change. restore sets the restored
 * header; testStarted, clearTable and clearResults drop it.
 */
#include "ResultsCommands.h"

#include "ExportFile.h"
#include "ExportFileName.h"
#include "ExportMessages.h"
#include "ExportWriter.h"
#include "ResultRecording.h"
#include "ResultsDialogs.h"
#include "ResultsJournal.h"
#include "SubjectsTable.h"
#include "Vo2Max.h"
#include "WallClock.h"

#include <charconv>

namespace korvel {
namespace {

constexpr const char* kClearTitle = "Borrar datos";
constexpr const char* kClearQuestion =
    "¿Realmente desea borrar todos los datos que actualmente se encuentran en la Tabla de resultados de los "
    "deportistas?";
constexpr const char* kUnsavedTitle = "Guardar datos";
constexpr const char* kUnsavedQuestion =
    "Los registros de la anterior prueba de esfuerzo aún no han sido exportados ¿Desea guardarlos ahora?";

// The whole metres a "Distancia (m)" cell holds; nothing for any other text.
std::optional<long long> metresIn(const std::string& cell)
{
    long long metres = 0;
    const char* end = cell.data() + cell.size();
    const std::from_chars_result read = std::from_chars(cell.data(), end, metres);
    // from_chars must consume the whole cell. "1200" gives 1200, while "", "12.5", " 12" and "-3"
    // give nothing.
    if (cell.empty() || read.ec != std::errc() || read.ptr != end || metres < 0) {
        return std::nullopt;
    }
    return metres;
}

}  // namespace

ResultsCommands::ResultsCommands(const EditionProfile& profile, ExportContext context, ResultsPorts ports)
    : profile_(profile), context_(std::move(context)), ports_(ports)
{
}

void ResultsCommands::exportResults()
{
    SubjectsTable& table = ports_.table;
    if (!table.hasNamedRow()) {
        return;
    }
    // Export becomes available while clear keeps its current state. This happens before the
    // dialog, so it holds even if the operator then cancels.
    setButtons({.exportAvailable = true, .clearAvailable = buttons_.clearAvailable});

    // Stepping the selection through the rows ends any cell edit in progress, so that what
    // the operator has just typed is exported too.
    const int selectedRow = table.currentRow();
    for (int r = 1; r <= table.rowCount(); ++r) {
        table.selectRow(r);
    }
    table.selectRow(selectedRow);

    // A restored test's export keeps its own end time, period and speed; otherwise the wall clock
    // and the current configuration are read. The same `now` dates the header, the proposed file
    // name and the journal entry.
    const LocalTime now = restored_ ? restored_->endedAt : ports_.wallClock.localNow();
    const int initialPeriod = restored_ ? restored_->initialPeriod : context_.initialPeriod();
    const std::string initialSpeedText = restored_ ? restored_->initialSpeedText : context_.initialSpeedText();
    // The bytes are built before the path is asked for, so the file holds the table as it stood
    // when the command ran.
    const std::string bytes =
        exportFileBytes(buildExportLines(table, context_.editionTitle, now, initialPeriod, initialSpeedText));

    const std::string baseDirectory = context_.baseDirectory();
    const std::optional<std::string> path = ports_.dialogs.askSavePath(
        exportSaveRequest(baseDirectory, exportFileName(baseDirectory, context_.editionTitle, now)));
    if (!path) {
        return;
    }
    const ExportWriteResult result = ports_.writer.write(*path, bytes);
    // This is the only place the results are marked exported. confirmUnsavedResults relies on that
    // flag to clear without asking.
    if (result.written) {
        resultsExported_ = true;
        tellJournal([&](ResultsJournal& journal) { journal.exportWritten(*path, now); });
        return;
    }
    // After a failure the flag stays false, so the next confirmUnsavedResults asks again.
    ports_.dialogs.playAlert();
    ports_.dialogs.showWarning(kExportFailureTitle, exportFailureText(context_.editionTitle, *path, result.failureReason));
}

void ResultsCommands::clearTable()
{
    ports_.dialogs.playAlert();
    // Clearing the whole table also drops the restored header, so a later export is dated at its
    // own time.
    if (ports_.dialogs.askOkCancel(kClearTitle, kClearQuestion)) {
        ports_.table.clearAll();
        restored_.reset();
        tellJournal([](ResultsJournal& journal) { journal.tableCleared(); });
    }
}

void ResultsCommands::recordResult(int row, const RunReading& reading)
{
    // Checked here as well as in korvel::recordResult so that the journal hears only of rows that
    // exist.
    if (!ports_.table.hasRow(row)) {
        return;
    }
    korvel::recordResult(ports_.table, row, reading, profile_);
    tellJournal([row](ResultsJournal& journal) { journal.resultRecorded(row); });
}

void ResultsCommands::restore(const RestoredResults& restored)
{
    SubjectsTable& table = ports_.table;
    // Rows beyond the end of either the table or the restored list are left alone: restoring 5
    // rows into a table of 3 fills rows 1 to 3.
    for (int r = 1; r <= table.rowCount() && r <= static_cast<int>(restored.rows.size()); ++r) {
        const SubjectRow& row = restored.rows[static_cast<std::size_t>(r - 1)];
        // Each cell's index is used as its SubjectColumn, so a restored row's cells must be in
        // column order.
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            table.setCell(static_cast<SubjectColumn>(column), r, row.cells[column]);
        }
        // A subject still running when the program died cannot be resumed: the test is over.
        table.setActive(r, false);
        const std::optional<long long> distance = metresIn(table.cell(SubjectColumn::Distance, r));
        // The estimate is worked out again only for rows that hold a result and a whole-metre
        // distance. Other rows keep the VO2max cell just copied from the restored row.
        if (table.hasColumn(SubjectColumn::Vo2Max) && !table.cell(SubjectColumn::PeriodsCompleted, r).empty()
            && distance) {
            table.setCell(SubjectColumn::Vo2Max, r, vo2maxText(profile_, restored.initialPeriod, *distance));
        }
    }
    // Restored results count as not exported and no test as running, so the next new test offers
    // them for export.
    restored_ = restored;
    resultsExported_ = false;
    testRunning_ = false;
    if (table.hasNamedRow()) {
        setButtons({.exportAvailable = true, .clearAvailable = true});
    }
}

void ResultsCommands::activateNamedRows()
{
    ports_.table.activateNamedRows();
    // At the start the test's own record holds the rows; after a warm-up they join later.
    if (testRunning_) {
        tellJournal([](ResultsJournal& journal) { journal.rowsActivated(); });
    }
}

void ResultsCommands::testStarted()
{
    // The table switches to row selection, and export and clear stay unavailable until the test
    // stops. Any restored header is dropped because the table now holds the new test.
    ports_.table.setInputMode(TableInputMode::RowSelect);
    setButtons({.exportAvailable = false, .clearAvailable = false});
    testRunning_ = true;
    restored_.reset();
    tellJournal([](ResultsJournal& journal) { journal.testStarted(); });
}

void ResultsCommands::testStopped(const RunReading& reading)
{
    // Buttons change before the rows are recorded. The journal hears of the end only after every
    // active row holds its result.
    if (ports_.table.hasNamedRow()) {
        setButtons({.exportAvailable = true, .clearAvailable = true});
    }
    recordAllActive(ports_.table, reading, profile_);
    testRunning_ = false;
    tellJournal([](ResultsJournal& journal) { journal.testEnded(); });
}

void ResultsCommands::confirmUnsavedResults()
{
    // Every row counts: results below the third row would otherwise be lost to the next test
    // without ever being offered for export.
    if (!resultsExported_ && ports_.table.hasRecordedResult()) {
        ports_.dialogs.playAlert();
        if (ports_.dialogs.askYesNo(kUnsavedTitle, kUnsavedQuestion)) {
            // Answering yes clears the results only through the check below, and only once the
            // export succeeds. A cancelled or failed export keeps them.
            exportResults();
        } else {
            clearResults();
        }
    }
    // This is also reached when the results were exported earlier, in which case nothing was
    // asked.
    if (resultsExported_) {
        clearResults();
    }
    // Reset so the next test's results count as not exported.
    resultsExported_ = false;
}

void ResultsCommands::clearResults()
{
    ports_.table.clearResults();
    restored_.reset();
    tellJournal([](ResultsJournal& journal) { journal.resultsCleared(); });
}

template <typename Call>
void ResultsCommands::tellJournal(Call call)
{
    // With no journal set, changes are simply not passed on.
    if (journal_ != nullptr) {
        call(*journal_);
    }
}

void ResultsCommands::setButtons(ResultsButtons buttons)
{
    // Setting the availability it already has does not call the listener.
    if (buttons == buttons_) {
        return;
    }
    buttons_ = buttons;
    if (buttonsListener_) {
        buttonsListener_(buttons_);
    }
}

}  // namespace korvel
