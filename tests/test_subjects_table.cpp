/*
 * Tests for SubjectsTable, written with gtest. They cover the shape each edition gives the table,
 * the Empty, Named, Active and Stopped row states and the calls that move a row between them, when
 * a stopped row may be reactivated, how each column filters typed text, the selection and
 * input-mode rules, and the notifications sent to a listener. Most tests build a table directly
 * from a row count and a flag that adds the VO2max column. The helpers named, active and stopped
 * each add one more setup step on row 3. Results are written through recordResult and
 * recordAllActive with one fixed reading and the Basket profile.
 */
#include "EditionProfile.h"
#include "ResultRecording.h"
#include "SubjectsTable.h"
#include "SubjectsTableListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace korvel {
namespace {

using Column = SubjectColumn;
using Mode = TableInputMode;
using State = SubjectRowState;

// One reading is used for every recording. No test compares its values; tests check only row
// states and which cells change.
const RunReading kReading{.timeText = "07:45", .currentPeriod = 9, .startPeriod = 1, .distance = 1240,
                          .speedText = "9,0"};
// Every recording call takes this profile, even on tables built without the VO2max column.
const EditionProfile& kBasket = profileFor(SportEdition::Basket);

// ---------------------------------------------------------------------------------------
// Creation

struct ShapeCase {
    SportEdition edition;
    int rows;
    int columns;
};

class TableShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TableShape, FollowsTheEdition)
{
    const ShapeCase& c = GetParam();
    // The table is built from the edition's profile rather than from an explicit row count and
    // column flag.
    const SubjectsTable table = SubjectsTable::forEdition(profileFor(c.edition));
    EXPECT_EQ(table.rowCount(), c.rows);
    EXPECT_EQ(table.columnCount(), c.columns);
    // A table has the VO2max column exactly when it has eight columns. Among the cases below, only
    // Basket has eight.
    EXPECT_EQ(table.hasColumn(Column::Vo2Max), c.columns == 8);
    for (int r = 1; r <= c.rows; ++r) {
        // Each row starts with one empty string per column.
        EXPECT_EQ(table.row(r).cells, std::vector<std::string>(static_cast<std::size_t>(c.columns)));
        EXPECT_FALSE(table.isActive(r));
        EXPECT_EQ(table.rowState(r), State::Empty);
    }
    // A fresh table selects row 1 in the Number column, in RowSelect mode.
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), Column::Number);
    EXPECT_EQ(table.inputMode(), Mode::RowSelect);
}

// Row and column counts expected for each edition.
INSTANTIATE_TEST_SUITE_P(Editions, TableShape,
    ::testing::Values(ShapeCase{SportEdition::Probst, 14, 7}, ShapeCase{SportEdition::Futbol, 14, 7},
                      ShapeCase{SportEdition::Basket, 12, 8}, ShapeCase{SportEdition::FutSal, 14, 7},
                      ShapeCase{SportEdition::Voley, 12, 7}));

TEST(SubjectsTable, StaysWithinItsRowsAndColumns)
{
    // Built with false, the table has no VO2max column, so writes to that column must be ignored.
    SubjectsTable table(12, false);
    // Rows are numbered from 1. Row 13 of a 12-row table and row 0 are both outside it, and
    // setCell returns an empty string when it stores nothing.
    EXPECT_EQ(table.setCell(Column::Name, 13, "Ana"), "");
    EXPECT_EQ(table.setCell(Column::Name, 0, "Ana"), "");
    EXPECT_EQ(table.setCell(Column::Vo2Max, 1, "2,595"), "");
    // None of these calls may touch any row, move the selection or record anything when the row or
    // column does not exist.
    table.setActive(13, true);
    table.reactivateRow(13, true, false);
    table.selectCell(Column::Name, 13);
    table.selectCell(Column::Vo2Max, 2);
    table.pointerOverRowButton(14);
    // Recording into a row past the end must leave every row Empty, which the loop below checks.
    recordResult(table, 13, kReading, kBasket);

    EXPECT_EQ(table.cell(Column::Name, 13), "");
    EXPECT_EQ(table.cell(Column::Vo2Max, 1), "");
    EXPECT_FALSE(table.isActive(13));
    // The selection requests for row 13 and the pointer over button 14 both leave the current row
    // at 1.
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_FALSE(table.hasNamedRow());
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(table.rowState(r), State::Empty);
    }
}

// ---------------------------------------------------------------------------------------
// Row states and transitions

struct TransitionCase {
    // The name becomes the generated test name. before builds the starting state, event is the
    // step under test, and expected is the state of row 3 afterwards.
    const char* name;
    std::function<void(SubjectsTable&)> before;
    std::function<void(SubjectsTable&)> event;
    State expected;
};

// Giving row 3 a name and a code takes it from Empty to Named.
void named(SubjectsTable& t)
{
    t.setCell(Column::Name, 3, "Ana");
    t.setCell(Column::Code, 3, "A1");
}
// Activation marks row 3 active and writes "3" into its Number cell.
void active(SubjectsTable& t)
{
    named(t);
    t.activateNamedRows();
}
// Recording a result into the active row 3 leaves it Stopped.
void stopped(SubjectsTable& t)
{
    active(t);
    recordResult(t, 3, kReading, kBasket);
}

class RowTransition : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(RowTransition, LeadsToState)
{
    const TransitionCase& c = GetParam();
    // Twelve rows with the VO2max column, matching the Basket shape.
    SubjectsTable table(12, true);
    c.before(table);
    c.event(table);
    EXPECT_EQ(table.rowState(3), c.expected);
}

// A name made only of blanks still counts as a name. Clearing the name of an active row keeps it
// Active. A stopped row is reactivated only while the test runs (second argument true) and outside
// the warm-up (third argument false). clearResults returns a stopped row to Named and clearAll
// returns any row to Empty. Naming a row after activation leaves it Named, because activation
// affects only rows that are already named.
INSTANTIATE_TEST_SUITE_P(States, RowTransition,
    ::testing::Values(
        TransitionCase{"EmptyNamedByTyping", [](SubjectsTable&) {}, named, State::Named},
        TransitionCase{"NamedActivated", named, [](SubjectsTable& t) { t.activateNamedRows(); }, State::Active},
        TransitionCase{"BlankNameActivated", [](SubjectsTable& t) { t.setCell(Column::Name, 3, "  "); },
                       [](SubjectsTable& t) { t.activateNamedRows(); }, State::Active},
        TransitionCase{"ActiveRecorded", active, [](SubjectsTable& t) { recordResult(t, 3, kReading, kBasket); },
                       State::Stopped},
        TransitionCase{"ActiveRecordedAtTheEnd", active,
                       [](SubjectsTable& t) { recordAllActive(t, kReading, kBasket); },
                       State::Stopped},
        TransitionCase{"ActiveKeepsRunningWithoutItsName", active,
                       [](SubjectsTable& t) { t.setCell(Column::Name, 3, ""); }, State::Active},
        TransitionCase{"StoppedReactivatedDuringTheTest", stopped,
                       [](SubjectsTable& t) { t.reactivateRow(3, true, false); }, State::Active},
        TransitionCase{"StoppedNotReactivatedDuringTheWarmUp", stopped,
                       [](SubjectsTable& t) { t.reactivateRow(3, true, true); }, State::Stopped},
        TransitionCase{"StoppedNotReactivatedAfterTheTest", stopped,
                       [](SubjectsTable& t) { t.reactivateRow(3, false, false); }, State::Stopped},
        TransitionCase{"StoppedClearedForTheNextTest", stopped, [](SubjectsTable& t) { t.clearResults(); },
                       State::Named},
        TransitionCase{"StoppedClearedAll", stopped, [](SubjectsTable& t) { t.clearAll(); }, State::Empty},
        TransitionCase{"ActiveClearedAll", active, [](SubjectsTable& t) { t.clearAll(); }, State::Empty},
        TransitionCase{"NamedClearedAll", named, [](SubjectsTable& t) { t.clearAll(); }, State::Empty},
        TransitionCase{"NamedAfterActivationStaysNamed", [](SubjectsTable& t) { t.activateNamedRows(); }, named,
                       State::Named}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

// activateNamedRows gives each named row its own index as its number and makes it active. Every
// unnamed row is made inactive and its Number cell is blanked.
TEST(SubjectsTable, ActivateNamedRowsNumbersNamedRowsAndClearsTheOthers)
{
    SubjectsTable table(14, false);
    table.setCell(Column::Name, 2, "Ana");
    table.setCell(Column::Name, 14, "Bea");
    table.setCell(Column::Number, 5, "5");  // left from an earlier test whose name has gone
    // Row 5 is made active by hand, so the test proves that activation also clears a stale active
    // flag.
    table.setActive(5, true);
    table.setCell(Column::Time, 5, "03:00");
    table.activateNamedRows();

    for (int r = 1; r <= 14; ++r) {
        const bool isNamed = r == 2 || r == 14;
        EXPECT_EQ(table.isActive(r), isNamed) << r;
        // The number is the row index as decimal text, for example "14" for row 14.
        EXPECT_EQ(table.cell(Column::Number, r), isNamed ? std::to_string(r) : "") << r;
    }
    EXPECT_EQ(table.cell(Column::Time, 5), "03:00");  // results wait for the new-test command
}

// A code without a name does not make a row named, so activation finds nothing to activate or
// number.
TEST(SubjectsTable, ActivateNamedRowsWithoutNamesLeavesEveryRowInactive)
{
    SubjectsTable table(12, true);
    table.setCell(Column::Code, 4, "X");
    table.activateNamedRows();
    for (int r = 1; r <= 12; ++r) {
        EXPECT_FALSE(table.isActive(r));
        EXPECT_EQ(table.cell(Column::Number, r), "");
    }
    EXPECT_FALSE(table.hasNamedRow());
}

// The search must reach the last row, and a single space there is enough.
TEST(SubjectsTable, HasNamedRowLooksAtEveryRow)
{
    SubjectsTable table(14, false);
    EXPECT_FALSE(table.hasNamedRow());
    table.setCell(Column::Name, 14, " ");
    EXPECT_TRUE(table.hasNamedRow());
}

// A result is recorded, the row is reactivated and a second result is recorded. clearResults must
// then remove the result no matter how it was reached.
TEST(SubjectsTable, ClearResultsKeepsNamesCodesNumbersAndFlags)
{
    SubjectsTable table(12, true);
    active(table);
    recordResult(table, 3, kReading, kBasket);
    table.reactivateRow(3, true, false);
    recordResult(table, 3, kReading, kBasket);
    // The active flag is set again after recording, to show that clearResults leaves flags alone.
    table.setActive(3, true);
    table.clearResults();

    // Number, Name and Code survive, and the other five cells, VO2max among them, are blank.
    EXPECT_EQ(table.row(3).cells, (std::vector<std::string>{"3", "Ana", "A1", "", "", "", "", ""}));
    EXPECT_TRUE(table.isActive(3));
    EXPECT_FALSE(table.hasRecordedResult());
}

// Whatever state each row is in, clearAll blanks all eight cells, the number included, and clears
// the active flag.
TEST(SubjectsTable, ClearAllEmptiesEveryCellAndFlag)
{
    SubjectsTable table(12, true);
    stopped(table);
    table.setCell(Column::Name, 12, "Bea");
    table.activateNamedRows();
    table.clearAll();
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(table.row(r).cells, std::vector<std::string>(8)) << r;
        EXPECT_FALSE(table.isActive(r)) << r;
    }
}

// ---------------------------------------------------------------------------------------
// Reactivation

struct ReactivateCase {
    // Each flag selects one condition. allowed is expected only when the row has a name and a
    // result, the test is running and the warm-up is over.
    const char* name;
    bool hasName;
    bool hasResult;
    bool testRunning;
    bool warmUpActive;
    bool allowed;
};

class Reactivation : public ::testing::TestWithParam<ReactivateCase> {};

TEST_P(Reactivation, NeedsANamedStoppedRowInTheRunningTest)
{
    const ReactivateCase& c = GetParam();
    SubjectsTable table(12, true);
    // Row 3 starts Stopped. The branches below then take away its name or its result.
    stopped(table);
    if (!c.hasName) {
        table.setCell(Column::Name, 3, "");
    }
    if (!c.hasResult) {
        table.clearResults();
    }
    table.selectRow(3);
    // The direct check and the menu item must agree while row 3 is selected.
    EXPECT_EQ(table.canReactivate(3, c.testRunning, c.warmUpActive), c.allowed);
    EXPECT_EQ(table.reactivateItemEnabled(c.testRunning, c.warmUpActive), c.allowed);
    // Row 4 has no result, so the menu item stays disabled under every condition.
    table.selectRow(4);
    EXPECT_FALSE(table.reactivateItemEnabled(c.testRunning, c.warmUpActive));  // the menu concerns the selected row
}

// Only the first case meets all four conditions, and each of the others fails exactly one of them.
INSTANTIATE_TEST_SUITE_P(Conditions, Reactivation,
    ::testing::Values(ReactivateCase{"Allowed", true, true, true, false, true},
                      ReactivateCase{"NoName", false, true, true, false, false},
                      ReactivateCase{"NoResult", true, false, true, false, false},
                      ReactivateCase{"BeforeOrAfterTheTest", true, true, false, false, false},
                      ReactivateCase{"DuringTheWarmUp", true, true, true, true, false}),
    [](const ::testing::TestParamInfo<ReactivateCase>& info) { return std::string(info.param.name); });

struct ReactivatedShape {
    // Decides whether the table has the VO2max column. cells is the full row expected after
    // reactivation.
    bool hasVo2Max;
    std::vector<std::string> cells;
};

class ReactivatedRow : public ::testing::TestWithParam<ReactivatedShape> {};

TEST_P(ReactivatedRow, LosesItsWholeResult)
{
    SubjectsTable table(12, GetParam().hasVo2Max);
    stopped(table);
    // The Number cell is blanked first, so the expected "3" shows that reactivation numbers the
    // row again.
    table.setCell(Column::Number, 3, "");
    table.selectRow(3);
    // Row 3 is selected first, so reactivateSelectedRow acts on it with the test running and the
    // warm-up over.
    table.reactivateSelectedRow(true, false);
    EXPECT_EQ(table.row(3).cells, GetParam().cells);
    EXPECT_TRUE(table.isActive(3));
}

// Eight cells with VO2max and seven without. In both, every result cell ends up blank.
INSTANTIATE_TEST_SUITE_P(Editions, ReactivatedRow,
    ::testing::Values(ReactivatedShape{true, {"3", "Ana", "A1", "", "", "", "", ""}},
                      ReactivatedShape{false, {"3", "Ana", "A1", "", "", "", ""}}));

// A refused reactivateRow, here with the test not running, still clears the row's active flag but
// leaves every cell as it was.
TEST(SubjectsTable, RefusedReactivationOnlyHidesTheButton)
{
    SubjectsTable table(12, true);
    active(table);
    const std::vector<std::string> cells = table.row(3).cells;
    table.reactivateRow(3, false, false);
    EXPECT_FALSE(table.isActive(3));
    EXPECT_EQ(table.row(3).cells, cells);
}

// ---------------------------------------------------------------------------------------
// Input rules

struct InputCase {
    const char* name;
    Column column;
    std::string typed;
    std::string kept;
};

class CellInputRules : public ::testing::TestWithParam<InputCase> {};

TEST_P(CellInputRules, KeepOnlyWhatTheFileCanHold)
{
    const InputCase& c = GetParam();
    SubjectsTable table(12, true);
    // setCell returns the filtered text, which is exactly what the cell then holds.
    EXPECT_EQ(table.setCell(c.column, 1, c.typed), c.kept);
    EXPECT_EQ(table.cell(c.column, 1), c.kept);
}

// Name and Code drop semicolons and control characters, tabs and line breaks included. They also
// drop characters outside the code page, emoji and malformed bytes. They then cut names to 20
// characters and codes to 5, counting characters rather than bytes, and only after the filtering.
// A letter followed by a combining mark becomes one accented character that counts once. A mark
// with no such composed form is dropped, and the Angstrom and Kelvin signs become plain letters.
// Result cells keep their text unchanged.
INSTANTIATE_TEST_SUITE_P(Columns, CellInputRules,
    ::testing::Values(
        InputCase{"SemicolonInName", Column::Name, "Ana;Gil", "AnaGil"},
        InputCase{"SemicolonInCode", Column::Code, "A;1", "A1"},
        InputCase{"TwentyCharacterName", Column::Name, "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        InputCase{"TwentyFirstCharacterOfName", Column::Name, "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},
        InputCase{"LimitCountsCharactersNotBytes", Column::Name, "ÁÉÍÓÚÑáéíóúñÜüÇçÀÈÌÒÙ", "ÁÉÍÓÚÑáéíóúñÜüÇçÀÈÌÒ"},
        InputCase{"SixthCharacterOfCode", Column::Code, "ABCDEF", "ABCDE"},
        InputCase{"SixthAccentedCharacterOfCode", Column::Code, "ñÑñÑñÑ", "ñÑñÑñ"},
        InputCase{"LimitAfterRefusedCharacters", Column::Code, "A;B;C;D;E;F", "ABCDE"},
        InputCase{"LineBreaks", Column::Name, "Ana\r\nGil\n", "AnaGil"},
        InputCase{"TabAndOtherControls", Column::Code, "\tA\x7f" "B\x01", "AB"},
        InputCase{"NextLineControl", Column::Name, "Ana\xC2\x85Gil", "AnaGil"},
        InputCase{"EuroSign", Column::Name, "Pepe €", "Pepe €"},
        InputCase{"LetterOutsideTheCodePage", Column::Name, "Michał", "Micha"},
        InputCase{"Emoji", Column::Code, "A😀B", "AB"},
        InputCase{"MalformedBytes", Column::Name, "A\xFF" "B", "AB"},
        InputCase{"BlanksAreAName", Column::Name, "   ", "   "},
        InputCase{"DecomposedAccents", Column::Name, "Jose\u0301 Nu\u0301n\u0303ez", "José Núñez"},
        InputCase{"DecomposedCaronsAndDiaeresis", Column::Name, "S\u030Cabic\u0301 Mu\u0308ller Y\u0308", "Šabic Müller Ÿ"},
        InputCase{"DecomposedLettersCountOnceAtTheLimit", Column::Code, "n\u0303N\u0303n\u0303N\u0303n\u0303N\u0303", "ñÑñÑñ"},
        InputCase{"MarkOnTheLastLetterKept", Column::Code, "ABCDe\u0301", "ABCDé"},
        InputCase{"MarkTheFileCannotHoldDropped", Column::Name, "Dragos\u0326 Ba\u0306", "Dragos Ba"},
        InputCase{"AngstromSign", Column::Name, "\u212Bngstr\u00F6m \u212Aarl", "Ångström Karl"},
        InputCase{"SemicolonsThroughALongPaste", Column::Code, "1;2;3;4;5;6", "12345"},
        InputCase{"NameAfterTwentyTabs", Column::Name, std::string(20, '\t') + "Ana Gil", "Ana Gil"},
        InputCase{"LongPasteWithLineBreaks", Column::Name, "Ana\r\nMaría\r\nJosé\r\nLuis\r\nEva", "AnaMaríaJoséLuisEva"},
        InputCase{"ResultCellsKeepTheirText", Column::MaxSpeed, "9,0", "9,0"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST(SubjectsTable, AcceptsKey)
{
    struct Case {
        Column column;
        char32_t typed;
        bool accepted;
    };
    // Checks one keystroke at a time. Semicolons are refused only in Name and Code, letters
    // outside the code page and emoji are refused, and Backspace and Return are accepted as
    // editing keys.
    for (const Case& c : {Case{Column::Name, U';', false}, Case{Column::Code, U';', false},
                          Case{Column::Time, U';', true}, Case{Column::Number, U';', true},
                          Case{Column::Name, U'a', true}, Case{Column::Code, U'€', true},
                          Case{Column::Name, U'ł', false}, Case{Column::Code, U'😀', false},
                          Case{Column::Name, U'\b', true}, Case{Column::Name, U'\r', true}}) {
        // The message shows the column index and the code point, so a failing case can be found.
        EXPECT_EQ(SubjectsTable::acceptsKey(c.column, c.typed), c.accepted)
            << columnIndex(c.column) << " " << static_cast<unsigned long>(c.typed);
    }
}

// ---------------------------------------------------------------------------------------
// Selection and input mode

struct ClickCase {
    const char* name;
    Mode mode;            // before the click
    Column column;        // current column before the click
    // The column clicked, always in row 7.
    Column clicked;
    // Mode and column expected after the click.
    Mode expectedMode;
    Column expectedColumn;
};

class CellClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(CellClick, MovesTheSelectionThenSetsTheMode)
{
    const ClickCase& c = GetParam();
    SubjectsTable table(12, true);
    // Switching to CellEdit first lets selectCell set the starting column. The chosen mode is
    // applied afterwards.
    table.doubleClicked();
    table.selectCell(c.column, 1);
    table.setInputMode(c.mode);
    table.selectCell(c.clicked, 7);
    EXPECT_EQ(table.currentRow(), 7);
    EXPECT_EQ(table.inputMode(), c.expectedMode);
    EXPECT_EQ(table.currentColumn(), c.expectedColumn);
}

// In RowSelect every click stays on the Number column. In CellEdit, a click on Name, Code or
// VO2max edits that cell. A click on Number or a result column goes back to RowSelect on Number.
INSTANTIATE_TEST_SUITE_P(Rules, CellClick,
    ::testing::Values(
        ClickCase{"RowSelectOnName", Mode::RowSelect, Column::Number, Column::Name, Mode::RowSelect, Column::Number},
        ClickCase{"RowSelectOnCode", Mode::RowSelect, Column::Number, Column::Code, Mode::RowSelect, Column::Number},
        ClickCase{"RowSelectOnVo2Max", Mode::RowSelect, Column::Number, Column::Vo2Max, Mode::RowSelect,
                  Column::Number},
        ClickCase{"CellEditOnName", Mode::CellEdit, Column::Number, Column::Name, Mode::CellEdit, Column::Name},
        ClickCase{"CellEditOnCode", Mode::CellEdit, Column::Name, Column::Code, Mode::CellEdit, Column::Code},
        ClickCase{"CellEditOnVo2Max", Mode::CellEdit, Column::Name, Column::Vo2Max, Mode::CellEdit, Column::Vo2Max},
        ClickCase{"CellEditOnTime", Mode::CellEdit, Column::Name, Column::Time, Mode::RowSelect, Column::Number},
        ClickCase{"CellEditOnPeriods", Mode::CellEdit, Column::Code, Column::PeriodsCompleted, Mode::RowSelect,
                  Column::Number},
        ClickCase{"CellEditOnDistance", Mode::CellEdit, Column::Code, Column::Distance, Mode::RowSelect,
                  Column::Number},
        ClickCase{"CellEditOnSpeed", Mode::CellEdit, Column::Code, Column::MaxSpeed, Mode::RowSelect,
                  Column::Number},
        ClickCase{"CellEditOnNumber", Mode::CellEdit, Column::Name, Column::Number, Mode::RowSelect,
                  Column::Number}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The earlier selectCell happened in RowSelect, so the column stayed on Number. Switching to
// CellEdit does not move it.
TEST(SubjectsTable, DoubleClickEditsWithoutMovingTheColumn)
{
    SubjectsTable table(12, true);
    table.selectCell(Column::Name, 4);
    table.doubleClicked();
    EXPECT_EQ(table.inputMode(), Mode::CellEdit);
    EXPECT_EQ(table.currentColumn(), Column::Number);
    EXPECT_EQ(table.currentRow(), 4);
}

// Switching to RowSelect puts the column back on Number, even from Code.
TEST(SubjectsTable, RowSelectAlwaysSitsOnTheNumberColumn)
{
    SubjectsTable table(12, true);
    table.doubleClicked();
    table.selectCell(Column::Code, 2);
    table.setInputMode(Mode::RowSelect);
    EXPECT_EQ(table.currentColumn(), Column::Number);
}

// Hovering a row button selects that row and forces RowSelect on the Number column, even while
// editing.
TEST(SubjectsTable, PointerOverARowButtonSelectsItsRow)
{
    SubjectsTable table(12, true);
    table.doubleClicked();
    table.selectCell(Column::Name, 2);
    table.pointerOverRowButton(9);
    EXPECT_EQ(table.currentRow(), 9);
    EXPECT_EQ(table.inputMode(), Mode::RowSelect);
    EXPECT_EQ(table.currentColumn(), Column::Number);
}

// selectRow changes only the row, leaving the column and CellEdit mode as they were.
TEST(SubjectsTable, MovingToAnotherRowKeepsAnEditableColumn)
{
    SubjectsTable table(12, true);
    table.doubleClicked();
    table.selectCell(Column::Vo2Max, 2);
    table.selectRow(5);
    EXPECT_EQ(table.currentRow(), 5);
    EXPECT_EQ(table.currentColumn(), Column::Vo2Max);
    EXPECT_EQ(table.inputMode(), Mode::CellEdit);
}

// Return, Tab and Shift+Tab while typing names and codes.
struct TypingMoveCase {
    const char* name;
    int rows;
    Column column;
    int row;
    // The key pressed. moved is what moveTyping must return, and toColumn and toRow are where the
    // selection must end up.
    TypingMove move;
    bool moved;
    Column toColumn;
    int toRow;
};

class TypingMoves : public ::testing::TestWithParam<TypingMoveCase> {};

TEST_P(TypingMoves, GoOnTypingInTheCellTheKeyLeadsTo)
{
    const TypingMoveCase& c = GetParam();
    // The test is parameterized on row count so that "last row" can mean row 12 or row 14.
    SubjectsTable table(c.rows, true);
    table.doubleClicked();
    table.selectCell(c.column, c.row);
    EXPECT_EQ(table.moveTyping(c.move), c.moved);
    EXPECT_EQ(table.currentColumn(), c.toColumn);
    EXPECT_EQ(table.currentRow(), c.toRow);
    EXPECT_EQ(table.inputMode(), Mode::CellEdit);
}

// NextRow keeps the column and goes down one row. Forward goes from Name to Code in the same row,
// then from Code to Name in the next row, and Backward does the reverse. At the table's first or
// last cell, or on a column other than Name or Code, moveTyping returns false and leaves the
// selection alone. The mode stays CellEdit in every case.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingMoves,
    ::testing::Values(
        TypingMoveCase{"ReturnOnAName", 12, Column::Name, 3, TypingMove::NextRow, true, Column::Name, 4},
        TypingMoveCase{"ReturnOnACode", 14, Column::Code, 13, TypingMove::NextRow, true, Column::Code, 14},
        TypingMoveCase{"ReturnOnTheLastRow", 12, Column::Name, 12, TypingMove::NextRow, false, Column::Name, 12},
        TypingMoveCase{"TabFromAName", 12, Column::Name, 5, TypingMove::Forward, true, Column::Code, 5},
        TypingMoveCase{"TabFromACode", 12, Column::Code, 5, TypingMove::Forward, true, Column::Name, 6},
        TypingMoveCase{"TabFromTheLastCode", 14, Column::Code, 14, TypingMove::Forward, false, Column::Code, 14},
        TypingMoveCase{"ShiftTabFromACode", 12, Column::Code, 5, TypingMove::Backward, true, Column::Name, 5},
        TypingMoveCase{"ShiftTabFromAName", 12, Column::Name, 5, TypingMove::Backward, true, Column::Code, 4},
        TypingMoveCase{"ShiftTabFromTheFirstName", 12, Column::Name, 1, TypingMove::Backward, false, Column::Name,
                       1},
        TypingMoveCase{"NotOnATypedCell", 12, Column::Vo2Max, 5, TypingMove::NextRow, false, Column::Vo2Max, 5}),
    [](const ::testing::TestParamInfo<TypingMoveCase>& info) { return std::string(info.param.name); });

// In RowSelect, moveTyping refuses every move and leaves the row and mode unchanged.
TEST(SubjectsTable, TypingMovesAreNotForRowSelect)
{
    SubjectsTable table(12, true);
    table.selectCell(Column::Name, 3);
    EXPECT_FALSE(table.moveTyping(TypingMove::NextRow));
    EXPECT_FALSE(table.moveTyping(TypingMove::Forward));
    EXPECT_EQ(table.currentRow(), 3);
    EXPECT_EQ(table.inputMode(), Mode::RowSelect);
}

// ---------------------------------------------------------------------------------------
// Change notifications

// Notifications by kind; the order in which one change tells of its parts is free.
class EventLog : public SubjectsTableListener {
public:
    // Multisets keep duplicates, so a change reported twice fails the comparison. Columns are
    // stored by index, so Number is 0 and Name is 1.
    std::multiset<std::string> cells;  // "column,row"
    std::multiset<int> activeRows;
    int selections = 0;

    void cellChanged(SubjectColumn column, int row) override
    {
        cells.insert(std::to_string(columnIndex(column)) + "," + std::to_string(row));
    }
    void rowActiveChanged(int row) override { activeRows.insert(row); }
    void selectionChanged() override { ++selections; }

    // Compares the counts and then resets the log, so each step below is checked on its own.
    void expectAndForget(const std::multiset<std::string>& expectedCells, const std::multiset<int>& expectedActive,
                         int expectedSelections, const char* step)
    {
        EXPECT_EQ(cells, expectedCells) << step;
        EXPECT_EQ(activeRows, expectedActive) << step;
        EXPECT_EQ(selections, expectedSelections) << step;
        *this = EventLog{};
    }
};

TEST(SubjectsTable, TellsItsListenerOfEveryChangeOnce)
{
    SubjectsTable table(12, true);
    EventLog log;
    // The table keeps a pointer to the log, and the log outlives every call made through it.
    table.setListener(&log);

    table.setCell(Column::Name, 2, "Ana");
    table.setCell(Column::Name, 2, "Ana");    // no change
    table.setCell(Column::Code, 2, ";");      // refused entirely: no change
    // Only the first write changes a cell, so one Name notification is expected for row 2.
    log.expectAndForget({"1,2"}, {}, 0, "typing");
    table.activateNamedRows();
    table.activateNamedRows();                // nothing new
    // Activation numbers row 2 (column 0) and sets its flag. The second call changes nothing and
    // reports nothing.
    log.expectAndForget({"0,2"}, {2}, 0, "activation");
    recordResult(table, 2, kReading, kBasket);
    // Recording writes the five result cells (indices 3 to 7), clears the active flag and reports
    // one change of selection.
    log.expectAndForget({"3,2", "4,2", "5,2", "6,2", "7,2"}, {2}, 1, "recording");
    table.clearAll();
    // Only cells that held text are reported, and Code was never set. No change of active flag is
    // reported, because the row was already inactive.
    log.expectAndForget({"0,2", "1,2", "3,2", "4,2", "5,2", "6,2", "7,2"}, {}, 0, "clearing");
    // With the listener removed, later changes must reach no one, so the log stays empty.
    table.setListener(nullptr);
    table.setCell(Column::Name, 3, "Bea");
    log.expectAndForget({}, {}, 0, "without a listener");
}

}  // namespace
}  // namespace korvel
