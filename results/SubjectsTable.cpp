/*
 * Keeps the subject grid for one test: 1-based rows with a fixed set of text cells and an active
 * flag, plus the current selection and input mode. Every cell write goes through writeCell and
 * every selection change through setSelection; each notifies the listener only when something
 * actually changes. Reads outside the table return references to static empties, so callers never
 * get a dangling reference. The bulk operations activateNamedRows, clearResults and clearAll and
 * the reactivation pair are built from the same writeCell and setActive steps, so listeners hear
 * each individual change.
 */
#include "SubjectsTable.h"

#include "CellInput.h"
#include "EditionProfile.h"
#include "SubjectsTableListener.h"

#include <algorithm>

namespace korvel {
namespace {

// Returned by reference for out-of-range reads; being static, they outlive any caller.
const std::string kNoText;
const SubjectRow kNoRow;

// The input mode a selection on this column asks for; Vo2Max leaves the mode as it is.
TableInputMode modeForColumn(SubjectColumn column, TableInputMode current)
{
    switch (column) {
    case SubjectColumn::Name:
    case SubjectColumn::Code:
        return TableInputMode::CellEdit;
    case SubjectColumn::Vo2Max:
        return current;
    default:
        return TableInputMode::RowSelect;
    }
}

}  // namespace

// columnCount_ is declared before rows_, so it is already set when the rows are sized. A negative
// rowCount gives an empty table, and each row starts with columnCount_ empty cells and inactive.
SubjectsTable::SubjectsTable(int rowCount, bool hasVo2Max)
    : columnCount_(hasVo2Max ? kColumnsWithVo2Max : kColumnsWithoutVo2Max)
    , rows_(static_cast<std::size_t>(std::max(rowCount, 0)),
            SubjectRow{std::vector<std::string>(static_cast<std::size_t>(columnCount_)), false})
{
}

SubjectsTable SubjectsTable::forEdition(const EditionProfile& profile)
{
    // The row count comes from stationsPerLap, and the Vo2Max column exists only when the edition
    // is Basket.
    return SubjectsTable(profile.stationsPerLap, profile.edition == SportEdition::Basket);
}

bool SubjectsTable::hasColumn(SubjectColumn column) const
{
    // A table built without Vo2Max has a narrower width, so Vo2Max's index fails the upper bound
    // there.
    return columnIndex(column) >= 0 && columnIndex(column) < columnCount_;
}

const SubjectRow& SubjectsTable::row(int row) const
{
    // Row 1 is stored at index 0.
    return hasRow(row) ? rows_[static_cast<std::size_t>(row - 1)] : kNoRow;
}

const std::string& SubjectsTable::cell(SubjectColumn column, int row) const
{
    if (!hasRow(row) || !hasColumn(column)) {
        return kNoText;
    }
    return this->row(row).cells[static_cast<std::size_t>(columnIndex(column))];
}

// The stored text can differ from the input because cellInput filters it. An out-of-range cell
// returns an empty string and writes nothing.
std::string SubjectsTable::setCell(SubjectColumn column, int row, std::string_view text)
{
    if (!hasRow(row) || !hasColumn(column)) {
        return {};
    }
    writeCell(column, row, cellInput(column, text));
    return cell(column, row);
}

// Does no range check, so every caller must have checked the row and column first. Writing the
// same text again sends no cellChanged.
void SubjectsTable::writeCell(SubjectColumn column, int row, std::string text)
{
    std::string& stored = dataRow(row).cells[static_cast<std::size_t>(columnIndex(column))];
    if (stored == text) {
        return;
    }
    stored = std::move(text);
    if (listener_) {
        listener_->cellChanged(column, row);
    }
}

bool SubjectsTable::isActive(int row) const
{
    return this->row(row).active;
}

void SubjectsTable::setActive(int row, bool active)
{
    if (!hasRow(row) || dataRow(row).active == active) {
        return;
    }
    dataRow(row).active = active;
    if (listener_) {
        listener_->rowActiveChanged(row);
    }
}

// Order matters: an active row reads Active whatever its cells hold. Otherwise an empty Name gives
// Empty, a Name without PeriodsCompleted gives Named, and both filled give Stopped. An
// out-of-range row reads as Empty.
SubjectRowState SubjectsTable::rowState(int row) const
{
    if (isActive(row)) {
        return SubjectRowState::Active;
    }
    if (cell(SubjectColumn::Name, row).empty()) {
        return SubjectRowState::Empty;
    }
    if (cell(SubjectColumn::PeriodsCompleted, row).empty()) {
        return SubjectRowState::Named;
    }
    return SubjectRowState::Stopped;
}

void SubjectsTable::activateNamedRows()
{
    for (int r = 1; r <= rowCount(); ++r) {
        const bool named = !cell(SubjectColumn::Name, r).empty();
        setActive(r, named);
        // Row 3, if named, gets the text "3" in Number; unnamed rows get an empty Number.
        writeCell(SubjectColumn::Number, r, named ? std::to_string(r) : std::string());
    }
}

bool SubjectsTable::hasNamedRow() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const SubjectRow& r) {
        // Indexes the cell vector directly; the constructor gave every row the full width, so the
        // index is in range.
        return !r.cells[columnIndex(SubjectColumn::Name)].empty();
    });
}

bool SubjectsTable::hasRecordedResult() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const SubjectRow& r) {
        return !r.cells[columnIndex(SubjectColumn::PeriodsCompleted)].empty();
    });
}

void SubjectsTable::clearResultCells(int row)
{
    // Runs from the first result column up to the table's own width, so Vo2Max is cleared only in
    // tables that have it.
    for (int c = columnIndex(kFirstResultColumn); c < columnCount_; ++c) {
        writeCell(static_cast<SubjectColumn>(c), row, {});
    }
}

void SubjectsTable::clearResults()
{
    for (int r = 1; r <= rowCount(); ++r) {
        clearResultCells(r);
    }
}

void SubjectsTable::clearAll()
{
    for (int r = 1; r <= rowCount(); ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            writeCell(static_cast<SubjectColumn>(c), r, {});
        }
        setActive(r, false);
    }
}

// An out-of-range row reads as empty, so the answer there is false.
bool SubjectsTable::canReactivate(int row, bool testRunning, bool warmUpActive) const
{
    return !cell(SubjectColumn::Name, row).empty() && !cell(SubjectColumn::PeriodsCompleted, row).empty()
           && testRunning && !warmUpActive;
}

void SubjectsTable::reactivateRow(int row, bool testRunning, bool warmUpActive)
{
    if (!hasRow(row)) {
        return;
    }
    // Unlike canReactivate, this does not require a recorded PeriodsCompleted; any named row is
    // reactivated while the test runs outside warm-up.
    if (!cell(SubjectColumn::Name, row).empty() && testRunning && !warmUpActive) {
        writeCell(SubjectColumn::Number, row, std::to_string(row));
        clearResultCells(row);
        setActive(row, true);
    } else {
        setActive(row, false);
    }
}

bool SubjectsTable::acceptsKey(SubjectColumn column, char32_t typed)
{
    return acceptsTypedCharacter(column, typed);
}

void SubjectsTable::setSelection(int row, SubjectColumn column, TableInputMode mode)
{
    if (row == currentRow_ && column == currentColumn_ && mode == inputMode_) {
        return;
    }
    currentRow_ = row;
    currentColumn_ = column;
    inputMode_ = mode;
    if (listener_) {
        listener_->selectionChanged();
    }
}

void SubjectsTable::setInputMode(TableInputMode mode)
{
    // RowSelect always pins the column to Number.
    setSelection(currentRow_, mode == TableInputMode::RowSelect ? SubjectColumn::Number : currentColumn_, mode);
}

void SubjectsTable::selectCell(SubjectColumn column, int row)
{
    if (!hasRow(row) || !hasColumn(column)) {
        return;
    }
    // The selection moves first (a whole row selects its Number cell), then the column it
    // landed on decides the mode.
    const SubjectColumn landed = inputMode_ == TableInputMode::RowSelect ? SubjectColumn::Number : column;
    // Example: in RowSelect, a click on Name lands on Number, and Number maps to RowSelect, so
    // nothing changes. In CellEdit, a click on Code gives CellEdit on Code, and a click on Time
    // gives RowSelect on Number.
    const TableInputMode mode = modeForColumn(landed, inputMode_);
    setSelection(row, mode == TableInputMode::RowSelect ? SubjectColumn::Number : landed, mode);
}

void SubjectsTable::selectRow(int row)
{
    selectCell(currentColumn_, row);
}

void SubjectsTable::doubleClicked()
{
    // From RowSelect this keeps the Number column but switches to CellEdit.
    setInputMode(TableInputMode::CellEdit);
}

bool SubjectsTable::moveTyping(TypingMove move)
{
    const SubjectColumn column = currentColumn_;
    if (inputMode_ != TableInputMode::CellEdit || (column != SubjectColumn::Name && column != SubjectColumn::Code)) {
        return false;
    }
    const SubjectColumn other = column == SubjectColumn::Name ? SubjectColumn::Code : SubjectColumn::Name;
    int row = currentRow_;
    SubjectColumn target = column;
    switch (move) {
    case TypingMove::NextRow:
        ++row;
        break;
    case TypingMove::Forward:
        target = other;
        // Forward from Code on row 4 goes to Name on row 5; Backward from Name on row 1 asks for
        // row 0, which fails hasRow below.
        row += column == SubjectColumn::Code ? 1 : 0;
        break;
    case TypingMove::Backward:
        target = other;
        row -= column == SubjectColumn::Name ? 1 : 0;
        break;
    }
    if (!hasRow(row)) {
        return false;
    }
    selectCell(target, row);
    return true;
}

void SubjectsTable::pointerOverRowButton(int row)
{
    if (hasRow(row)) {
        // Forces whole-row selection regardless of the current mode.
        setSelection(row, SubjectColumn::Number, TableInputMode::RowSelect);
    }
}

bool SubjectsTable::reactivateItemEnabled(bool testRunning, bool warmUpActive) const
{
    return canReactivate(currentRow_, testRunning, warmUpActive);
}

void SubjectsTable::reactivateSelectedRow(bool testRunning, bool warmUpActive)
{
    reactivateRow(currentRow_, testRunning, warmUpActive);
}

}  // namespace korvel
