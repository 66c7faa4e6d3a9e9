/*
 * Drives SubjectsPanel as the main window builds it, over the real subjects table and run from
 * RunHarness. It checks the panel's layout, the per-row stop buttons, the switch between row
 * selection and cell editing, the filtering of typed and pasted text, and the popup that
 * reactivates a stopped row. The fixture sends mouse, key and context-menu events to the grid's
 * viewport, finds widgets by object name and reads results back from the table. Typing tests chain
 * Return, Enter, Tab and Shift+Tab across rows; popup tests bring the run to each stage before
 * asking about reactivation.
 */
#include "CellEditor.h"
#include "FlatButton.h"
#include "SubjectsGrid.h"
#include "SubjectsPanel.h"
#include "SubjectsTable.h"
#include "support/RunHarness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

using korvel::testing::RunHarness;

// The panel over the real table and the real run, as the main window builds it.
class SubjectsPanelTest : public ::testing::Test {
protected:
    // The edition defaults to Basket; the 437 by 336 size is the one the layout expectations below
    // are measured against.
    explicit SubjectsPanelTest(SportEdition edition = SportEdition::Basket)
        : harness(edition), panel(harness.profile, harness.table, harness.run)
    {
        panel.resize(437, 336);
        panel.show();
        // Forwards button presses and export requests to the harness, as the main window would, so
        // a button click records a result and export writes a file.
        QObject::connect(&panel, &SubjectsPanel::rowButtonPressed, [this](int row, quint64) { harness.press(row); });
        QObject::connect(&panel, &SubjectsPanel::exportRequested, [this] { harness.commands.exportResults(); });
    }

    SubjectsGrid& grid() { return panel.grid(); }
    SubjectsTable& table() { return harness.table; }

    // Rows are counted from 1, as the table counts them, while model rows count from 0.
    QPoint centreOf(SubjectColumn column, int row)
    {
        return grid().visualRect(grid().model()->index(row - 1, columnIndex(column))).center();
    }
    void click(SubjectColumn column, int row)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centreOf(column, row));
    }
    void doubleClick(SubjectColumn column, int row)
    {
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, centreOf(column, row));
    }
    void rightClick(SubjectColumn column, int row)
    {
        QTest::mousePress(grid().viewport(), Qt::RightButton, {}, centreOf(column, row));
        QTest::mouseRelease(grid().viewport(), Qt::RightButton, {}, centreOf(column, row));
    }
    // Sends only a move with no button held, so the button sees the pointer arrive but no press.
    void pointerOver(int row)
    {
        QWidget* button = rowButton(row);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }
    FlatButton* rowButton(int row)
    {
        // Buttons are named by a two-digit row number; for example, row 5 is rowStopButton05.
        return panel.findChild<FlatButton*>(QStringLiteral("rowStopButton%1").arg(row, 2, 10, QLatin1Char('0')));
    }
    // Editors can stay among the viewport's children while hidden, so only a visible one counts as
    // open.
    CellEditor* openEditor()
    {
        for (CellEditor* editor : grid().viewport()->findChildren<CellEditor*>()) {
            if (!editor->isHidden()) {
                return editor;
            }
        }
        return nullptr;
    }
    // Double-click to edit cells, then a click on the cell to edit.
    CellEditor* editCell(SubjectColumn column, int row)
    {
        doubleClick(column, row);
        click(column, row);
        return openEditor();
    }
    std::string cell(SubjectColumn column, int row) { return table().cell(column, row); }

    // Typing, character by character, accents included.
    static void type(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            // The key code is unknown and only the text is set, so the character alone decides how
            // the widget reacts.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Return commits the editor once the event loop comes round.
    static void pressReturn(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        // Returns only after the deferred commit has reached the table.
        QCoreApplication::processEvents();
    }

    // Opens the popup as a right-click on the grid does and reads its one item.
    bool reactivateEnabled()
    {
        // Points at row 1's Time cell with a mouse-reason event, so the popup concerns row 1.
        QMenu* popup = panel.findChild<QMenu*>(QStringLiteral("subjectsPopup"));
        const QPoint at = centreOf(SubjectColumn::Time, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid().viewport(), &event);
        EXPECT_TRUE(popup->isVisible());
        const bool enabled = panel.findChild<QAction*>(QStringLiteral("reactivateAction"))->isEnabled();
        // Hidden again so that each call starts with the popup closed.
        popup->hide();
        return enabled;
    }

    void nameRows(std::initializer_list<int> rows)
    {
        for (const int row : rows) {
            table().setCell(SubjectColumn::Name, row, "Jugador " + std::to_string(row));
        }
    }
    void startEffortTest(bool warmUp = false)
    {
        // Chooses an effort test for one run, optionally with a warm-up, then creates and starts
        // it.
        harness.choose(TestMode::EffortTest, 1, warmUp);
        harness.run.newTest();
        harness.run.start();
    }

    RunHarness harness;
    SubjectsPanel panel;
};

TEST_F(SubjectsPanelTest, TitleRowAndButtonsFollowTheLayoutRules)
{
    const QWidget* exporter = panel.findChild<QWidget*>(QStringLiteral("exportButton"));
    const QWidget* clearer = panel.findChild<QWidget*>(QStringLiteral("clearTableButton"));
    // Panel width 437 minus one: the export button sits flush with the right edge, at the top.
    EXPECT_EQ(exporter->geometry().right(), 436);
    EXPECT_EQ(exporter->y(), 0);
    // QRect::right() is x + width - 1, so the clear button's last pixel is the export button's
    // first.
    EXPECT_EQ(clearer->geometry().right(), exporter->x()) << "the clear button overlaps the export button by one";
    EXPECT_EQ(exporter->toolTip(), "Exportar los registros de todos los Sujetos");
    EXPECT_EQ(clearer->toolTip(), "Borrar todos los datos de la Tabla de resultados de los sujetos");
    EXPECT_FALSE(exporter->isEnabled());
    EXPECT_FALSE(clearer->isEnabled());
    // Each flag enables its own button independently of the other.
    panel.showResultsButtons({.exportAvailable = true, .clearAvailable = false});
    EXPECT_TRUE(exporter->isEnabled());
    EXPECT_FALSE(clearer->isEnabled());
}

struct FrameCase {
    SportEdition edition;
    QRect frame;
    std::vector<int> columns;  // every column but the last, which fills the frame
    int buttonLeft;
};

class GridFrameTest : public SubjectsPanelTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The edition must be known when the harness is built, so it comes from the parameter in the
    // constructor.
    GridFrameTest() : SubjectsPanelTest(GetParam().edition) {}
};

TEST_P(GridFrameTest, FrameColumnsAndRowButtonsFollowTheLayoutRules)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(grid().geometry(), c.frame);
    EXPECT_EQ(grid().horizontalHeader()->height(), 31);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        // The expected width is the listed value plus one.
        EXPECT_EQ(grid().columnWidth(static_cast<int>(i)), c.columns[i] + 1) << "column " << i;
    }
    const int rows = table().rowCount();
    // Checks up to row 14; rows beyond the table's row count must have no button at all.
    for (int row = 1; row <= 14; ++row) {
        const FlatButton* button = rowButton(row);
        if (row > rows) {
            EXPECT_EQ(button, nullptr) << "no button for row " << row;
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(19, 19));
        EXPECT_EQ(button->x(), c.buttonLeft);
        // With Basket, the button starts at x 3 and is 19 wide, so right() is 21, and 21 + 2 = 23
        // is the frame's x; FutSal gives 9 + 18 + 2 = 29.
        EXPECT_EQ(button->geometry().right() + 2, grid().x()) << "one pixel left of the frame";
        const QRect cellArea = grid().visualRect(grid().model()->index(row - 1, 0));
        // Maps the cell's top-left from the viewport to the grid, then to the panel, where the
        // button lives.
        EXPECT_EQ(button->y(), grid().mapTo(&panel, grid().viewport()->mapTo(&grid(), cellArea.topLeft())).y())
            << "level with row " << row;
        EXPECT_EQ(cellArea.height(), 19);
        EXPECT_EQ(grid().rowHeight(row - 1), 20) << "each row is followed by a grid line";
        EXPECT_TRUE(button->toolTip().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editions, GridFrameTest,
    ::testing::Values(FrameCase{SportEdition::Basket, QRect(23, 42, 409, 273), {11, 101, 19, 50, 50, 50, 50}, 3},
                      FrameCase{SportEdition::FutSal, QRect(29, 22, 397, 313), {19, 139, 31, 50, 50, 50}, 9}));

TEST_F(SubjectsPanelTest, RowButtonsShowForRunningRowsAndRecordTheirRow)
{
    nameRows({2, 5});
    startEffortTest();
    for (int row = 1; row <= 12; ++row) {
        // Only named rows are running, so only they show a button.
        EXPECT_EQ(rowButton(row)->isVisible(), row == 2 || row == 5) << "row " << row;
    }
    // Twelve seconds of run time, which produces the results expected for row 5 below.
    harness.runUntil(harness.clocks.now + 12'000);
    QTest::mouseClick(rowButton(5), Qt::LeftButton);
    EXPECT_FALSE(rowButton(5)->isVisible());
    EXPECT_EQ(cell(SubjectColumn::PeriodsCompleted, 5), "0");
    EXPECT_EQ(cell(SubjectColumn::Distance, 5), "16");
    // Numbers are written with a decimal comma.
    EXPECT_EQ(cell(SubjectColumn::MaxSpeed, 5), "4,2");
    EXPECT_EQ(cell(SubjectColumn::Vo2Max, 5), "2,803");
    EXPECT_EQ(table().currentRow(), 5);
    EXPECT_TRUE(grid().selectionModel()->isRowSelected(4)) << "the recorded row is selected";
    // Row 2 is still running, so it has no time.
    EXPECT_TRUE(cell(SubjectColumn::Time, 2).empty());
}

// The time of the press that made the click travels with it; a click no press made has none.
TEST_F(SubjectsPanelTest, RowButtonClickCarriesThePressesOwnTime)
{
    nameRows({2, 5});
    startEffortTest();
    std::vector<std::pair<int, quint64>> clicks;
    QObject::connect(&panel, &SubjectsPanel::rowButtonPressed,
                     [&](int row, quint64 pressedAt) { clicks.emplace_back(row, pressedAt); });
    const auto sendMouse = [](QWidget* button, QEvent::Type type, quint64 stamp) {
        QMouseEvent event(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stamp);
        QApplication::sendEvent(button, &event);
    };
    // The press's timestamp, 123456, is the one reported; the release's 123789 is not.
    sendMouse(rowButton(5), QEvent::MouseButtonPress, 123'456);
    sendMouse(rowButton(5), QEvent::MouseButtonRelease, 123'789);
    // A programmatic click has no press event behind it, so the reported time is 0.
    rowButton(2)->click();
    EXPECT_EQ(clicks, (std::vector<std::pair<int, quint64>>{{5, 123'456}, {2, 0}}));
}

TEST_F(SubjectsPanelTest, ClickInRowSelectOnlySelectsTheRow)
{
    click(SubjectColumn::Name, 4);
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect);
    EXPECT_EQ(table().currentRow(), 4);
    // In row selection, the current cell sits on the Number column whatever column was clicked.
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Number);
    EXPECT_TRUE(grid().selectionModel()->isRowSelected(3));
    EXPECT_EQ(openEditor(), nullptr);
}

TEST_F(SubjectsPanelTest, DoubleClickSwitchesToCellEditKeepingTheColumn)
{
    click(SubjectColumn::Time, 3);
    doubleClick(SubjectColumn::Name, 3);
    EXPECT_EQ(table().inputMode(), TableInputMode::CellEdit);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Number);
    // The double-click switches the mode but does not open an editor on its own.
    EXPECT_EQ(openEditor(), nullptr);
    click(SubjectColumn::Name, 3);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Name);
    EXPECT_NE(openEditor(), nullptr) << "a click on a typed column edits it";
}

struct CellEditClickCase {
    SubjectColumn clicked;
    TableInputMode mode;
    SubjectColumn column;
};

class CellEditClickTest : public SubjectsPanelTest, public ::testing::WithParamInterface<CellEditClickCase> {};

TEST_P(CellEditClickTest, ClickedColumnSetsTheMode)
{
    const CellEditClickCase& c = GetParam();
    editCell(SubjectColumn::Code, 2);
    click(c.clicked, 6);
    EXPECT_EQ(table().inputMode(), c.mode);
    EXPECT_EQ(table().currentRow(), 6);
    EXPECT_EQ(table().currentColumn(), c.column);
    // An editor opens only on an editable column, even in cell editing.
    EXPECT_EQ(openEditor() != nullptr, isEditable(c.clicked));
    // Selection-model rows count from 0, so 5 is row 6; the whole row is selected only in row
    // selection.
    EXPECT_EQ(grid().selectionModel()->isRowSelected(5), c.mode == TableInputMode::RowSelect);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CellEditClickTest,
    ::testing::Values(CellEditClickCase{SubjectColumn::Time, TableInputMode::RowSelect, SubjectColumn::Number},
                      CellEditClickCase{SubjectColumn::Number, TableInputMode::RowSelect, SubjectColumn::Number},
                      CellEditClickCase{SubjectColumn::Vo2Max, TableInputMode::CellEdit, SubjectColumn::Vo2Max},
                      CellEditClickCase{SubjectColumn::Name, TableInputMode::CellEdit, SubjectColumn::Name}));

TEST_F(SubjectsPanelTest, KeyboardMovesGoThroughTheTable)
{
    click(SubjectColumn::Number, 2);
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(table().currentRow(), 3);
    QTest::keyClick(&grid(), Qt::Key_Right);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Number) << "whole rows stay on the Number cell";
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect);

    editCell(SubjectColumn::Name, 3);
    // Esc closes the editor but leaves the table in cell editing on Name, so Right moves to Code.
    QTest::keyClick(openEditor(), Qt::Key_Escape);
    QTest::keyClick(&grid(), Qt::Key_Right);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Code);
    EXPECT_EQ(table().inputMode(), TableInputMode::CellEdit);
    QTest::keyClick(&grid(), Qt::Key_Right);
    // Moving onto a result column switches to row selection.
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect) << "moving onto a result cell";
}

TEST_F(SubjectsPanelTest, PointerOverARowButtonSelectsItsRowAndKeepsTheTypedText)
{
    nameRows({1, 4});
    startEffortTest();
    // Stopping and restarting first makes the editing happen during a second test.
    harness.run.stop();
    harness.run.newTest();
    harness.run.start();
    CellEditor* editor = editCell(SubjectColumn::Name, 2);
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("Ana"));
    pointerOver(4);
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect);
    EXPECT_EQ(table().currentRow(), 4);
    // Text typed but not committed still reaches the table when the pointer moves onto a stop
    // button.
    EXPECT_EQ(cell(SubjectColumn::Name, 2), "Ana");
    EXPECT_EQ(openEditor(), nullptr);
}

struct TypingCase {
    SubjectColumn column;
    const char* typed;
    const char* kept;
};

class TypingTest : public SubjectsPanelTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TypedTextKeepsWhatTheTableAccepts)
{
    const TypingCase& c = GetParam();
    CellEditor* editor = editCell(c.column, 1);
    ASSERT_NE(editor, nullptr);
    type(editor, QString::fromUtf8(c.typed));
    pressReturn(editor);
    EXPECT_EQ(cell(c.column, 1), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, TypingTest,
    ::testing::Values(TypingCase{SubjectColumn::Name, "Ana;Luz", "AnaLuz"},
                      TypingCase{SubjectColumn::Code, "A;1", "A1"},
                      TypingCase{SubjectColumn::Name, "Núñez Ibáñez, José María", "Núñez Ibáñez, José M"},
                      TypingCase{SubjectColumn::Code, "ABCDEFG", "ABCDE"}));

TEST_F(SubjectsPanelTest, RefusedKeyDoesNotStartAnEdit)
{
    table().setCell(SubjectColumn::Name, 1, "Eva");
    editCell(SubjectColumn::Name, 1);
    QTest::keyClick(openEditor(), Qt::Key_Escape);
    // A refused character typed on the grid opens no editor and leaves the cell as it was.
    type(&grid(), QStringLiteral(";"));
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(cell(SubjectColumn::Name, 1), "Eva");
}

TEST_F(SubjectsPanelTest, RefusedKeyOverASelectionKeepsTheText)
{
    table().setCell(SubjectColumn::Code, 1, "B7");
    CellEditor* editor = editCell(SubjectColumn::Code, 1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Refusing the character also keeps the selected text, instead of deleting it as a replaced
    // selection would be.
    type(editor, QStringLiteral(";"));
    EXPECT_EQ(editor->text(), "B7");
}

TEST_F(SubjectsPanelTest, PastedTextIsFiltered)
{
    CellEditor* editor = editCell(SubjectColumn::Name, 1);
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("Jo;sé\tPé\nrez ł"));
    editor->paste();
    // The semicolon, the tab, the newline and the ł are dropped, but the space before the ł is
    // kept.
    EXPECT_EQ(editor->text(), "JoséPérez ");
    pressReturn(editor);
    EXPECT_EQ(cell(SubjectColumn::Name, 1), "JoséPérez ");
}

TEST_F(SubjectsPanelTest, ReadOnlyColumnsRefuseEditsThroughTheModel)
{
    QAbstractItemModel* model = grid().model();
    // The Time column refuses data set through the model, while Code accepts it after the same
    // filtering as typing.
    EXPECT_FALSE(model->setData(model->index(0, columnIndex(SubjectColumn::Time)), "99:99"));
    EXPECT_TRUE(cell(SubjectColumn::Time, 1).empty());
    EXPECT_TRUE(model->setData(model->index(0, columnIndex(SubjectColumn::Code)), "x;y"));
    EXPECT_EQ(cell(SubjectColumn::Code, 1), "xy");
}

TEST_F(SubjectsPanelTest, ExportCommitsTheEditInProgress)
{
    CellEditor* editor = editCell(SubjectColumn::Name, 3);
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("Luz"));
    panel.showResultsButtons({.exportAvailable = true, .clearAvailable = true});
    // Clicking export commits the open editor before the file is written.
    QTest::mouseClick(panel.findChild<QWidget*>(QStringLiteral("exportButton")), Qt::LeftButton);
    EXPECT_EQ(cell(SubjectColumn::Name, 3), "Luz");
    ASSERT_EQ(harness.writer.paths.size(), 1u) << "the only name was still in the editor";
    // The name appears in the written file between semicolon separators.
    EXPECT_NE(harness.writer.bytes.find(";;Luz;"), std::string::npos);
}

TEST_F(SubjectsPanelTest, ClearButtonAsksForTheClearCommand)
{
    QSignalSpy clear(&panel, &SubjectsPanel::clearRequested);
    panel.showResultsButtons({.exportAvailable = false, .clearAvailable = true});
    QTest::mouseClick(panel.findChild<QWidget*>(QStringLiteral("clearTableButton")), Qt::LeftButton);
    EXPECT_EQ(clear.count(), 1);
}

TEST_F(SubjectsPanelTest, RightClickSelectsTheRowPointedAtAndOpensNoEditor)
{
    click(SubjectColumn::Number, 2);
    // A right-click moves the selection to the row pointed at, in row selection, even though a
    // different row was selected before.
    rightClick(SubjectColumn::Name, 7);
    EXPECT_EQ(table().currentRow(), 7);
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect);
    EXPECT_TRUE(grid().selectionModel()->isRowSelected(6));

    editCell(SubjectColumn::Name, 2);
    // In cell editing, the right-clicked cell becomes current, but no editor opens.
    rightClick(SubjectColumn::Code, 9);
    EXPECT_EQ(table().currentRow(), 9);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Code) << "the cell a click would select";
    EXPECT_EQ(openEditor(), nullptr);
}

// The grid's popup menu driven as the operator drives it: a right-click delivered by the
// window system (the press, then the menu it brings), and a click on the menu's item.
class RightClickPopupTest : public SubjectsPanelTest {
protected:
    // Clicks through the window handle, so the press is routed by the window system and the
    // context menu follows from it.
    void rightClickThroughTheWindow(SubjectColumn column, int row)
    {
        QWidget* top = grid().window();
        const QPoint inWindow = grid().viewport()->mapTo(top, centreOf(column, row));
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, inWindow);
    }
    QMenu* popup() { return panel.findChild<QMenu*>(QStringLiteral("subjectsPopup")); }
    QAction* reactivateItem() { return panel.findChild<QAction*>(QStringLiteral("reactivateAction")); }
    void chooseReactivate()
    {
        ASSERT_TRUE(popup()->isVisible());
        ASSERT_TRUE(reactivateItem()->isEnabled());
        // Clicks at the centre of the item's own rectangle in the menu.
        QTest::mouseClick(popup(), Qt::LeftButton, {}, popup()->actionGeometry(reactivateItem()).center());
        EXPECT_FALSE(popup()->isVisible());
    }
    std::vector<std::string> resultOf(int row)
    {
        const std::vector<std::string>& cells = table().row(row).cells;
        // Returns the row's cells from the first result column to the end.
        return {cells.begin() + columnIndex(kFirstResultColumn), cells.end()};
    }
    // Rows 1 to 3 running, then rows 1 and 2 stopped with their buttons: row 2 ends selected.
    void stopRowsOneAndTwo()
    {
        nameRows({1, 2, 3});
        startEffortTest();
        // Row 1 is stopped after 12 s and row 2 after a further 6 s, which gives row 2 a distance
        // of 24 against row 1's 16.
        harness.runUntil(harness.clocks.now + 12'000);
        QTest::mouseClick(rowButton(1), Qt::LeftButton);
        harness.runUntil(harness.clocks.now + 6'000);
        QTest::mouseClick(rowButton(2), Qt::LeftButton);
        rowOneResult = resultOf(1);
        rowTwoResult = resultOf(2);
        // The first result cell, the time, is skipped here and checked only for being non-empty
        // for row 2.
        ASSERT_EQ(std::vector<std::string>(rowOneResult.begin() + 1, rowOneResult.end()),
                  (std::vector<std::string>{"0", "16", "4,2", "2,803"}));
        ASSERT_EQ(std::vector<std::string>(rowTwoResult.begin() + 1, rowTwoResult.end()),
                  (std::vector<std::string>{"0", "24", "4,2", "2,907"}));
        ASSERT_FALSE(rowTwoResult[0].empty());
        ASSERT_EQ(table().currentRow(), 2);
    }

    std::vector<std::string> rowOneResult;
    std::vector<std::string> rowTwoResult;
};

TEST_F(RightClickPopupTest, ReactivatesTheRowRightClickedNotTheOneSelectedBefore)
{
    stopRowsOneAndTwo();
    QSignalSpy reactivated(&panel, &SubjectsPanel::rowReactivated);
    rightClickThroughTheWindow(SubjectColumn::Name, 1);
    EXPECT_EQ(table().currentRow(), 1);
    chooseReactivate();

    EXPECT_TRUE(table().isActive(1));
    EXPECT_TRUE(rowButton(1)->isVisible());
    // Five empty strings: every result cell of the reactivated row is cleared.
    EXPECT_EQ(resultOf(1), (std::vector<std::string>(5)));
    EXPECT_FALSE(table().isActive(2));
    EXPECT_FALSE(rowButton(2)->isVisible());
    EXPECT_EQ(resultOf(2), rowTwoResult) << "row 2 keeps its result";
    ASSERT_EQ(reactivated.count(), 1);
    EXPECT_EQ(reactivated.at(0).at(0).toInt(), 1);
}

// The item is enabled by the rule of the row pointed at: a running row cannot come back.
TEST_F(RightClickPopupTest, TheItemFollowsTheRowRightClicked)
{
    stopRowsOneAndTwo();
    rightClickThroughTheWindow(SubjectColumn::Time, 3);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(table().currentRow(), 3);
    // Row 3 has not been stopped, so the item is disabled for it.
    EXPECT_FALSE(reactivateItem()->isEnabled()) << "row 3 is still running";
    popup()->hide();
    rightClickThroughTheWindow(SubjectColumn::Time, 2);
    EXPECT_TRUE(reactivateItem()->isEnabled());
    popup()->hide();
}

// The menu key opens the menu about the selected row, wherever the pointer is.
TEST_F(RightClickPopupTest, TheMenuKeyConcernsTheSelectedRow)
{
    stopRowsOneAndTwo();
    const QPoint pointer = centreOf(SubjectColumn::Name, 1);
    // A keyboard-reason event at row 1's position still concerns the selected row, row 2.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, pointer, grid().viewport()->mapToGlobal(pointer));
    QApplication::sendEvent(&grid(), &menuKey);
    EXPECT_EQ(table().currentRow(), 2);
    chooseReactivate();

    EXPECT_TRUE(table().isActive(2));
    EXPECT_EQ(resultOf(2), (std::vector<std::string>(5)));
    EXPECT_FALSE(table().isActive(1));
    EXPECT_EQ(resultOf(1), rowOneResult);
}

// ---------------------------------------------------------------------------------------
// Typing a team: Return, Enter, Tab and Shift+Tab, as typed on the keyboard.

class TypingATeamTest : public SubjectsPanelTest {
protected:
    // Where the keyboard types: the open editor, else the grid.
    QWidget* keyboardFocus()
    {
        CellEditor* editor = openEditor();
        return editor != nullptr ? static_cast<QWidget*>(editor) : &grid();
    }
    // Each character goes where the keyboard's focus is when it is typed, as a real keyboard's do.
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            type(keyboardFocus(), QString(c));
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyboardFocus(), key, modifiers);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> column(SubjectColumn which)
    {
        std::vector<std::string> cells;
        for (int row = 1; row <= table().rowCount(); ++row) {
            cells.push_back(cell(which, row));
        }
        return cells;
    }
};

struct ReturnKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class ReturnKeyTest : public TypingATeamTest, public ::testing::WithParamInterface<ReturnKeyCase> {};

TEST_P(ReturnKeyTest, TwelveNamesLandInRowsOneToTwelve)
{
    ASSERT_NE(editCell(SubjectColumn::Name, 1), nullptr);
    std::vector<std::string> typed;
    std::vector<int> editedRowAfterEachKey;  // 0: no editor open
    for (int n = 1; n <= 12; ++n) {
        const QString name = QStringLiteral("Jugador %1 Núñez").arg(n);
        typeText(name);
        key(GetParam().key, GetParam().modifiers);
        typed.push_back(name.toStdString());
        // Records the edited row after each key, or 0 when no editor is open.
        editedRowAfterEachKey.push_back(openEditor() != nullptr ? table().currentRow() : 0);
    }
    EXPECT_EQ(column(SubjectColumn::Name), typed);
    // Each key moves the editor down one row until row 12, where the last key leaves no editor
    // open.
    EXPECT_EQ(editedRowAfterEachKey, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
    // The last row stays put: the cell stays selected, its editor closed, the mode kept.
    EXPECT_EQ(table().currentRow(), 12);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Name);
    EXPECT_EQ(table().inputMode(), TableInputMode::CellEdit);
    EXPECT_EQ(openEditor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReturnKeyTest,
    ::testing::Values(ReturnKeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                      ReturnKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}),
    [](const ::testing::TestParamInfo<ReturnKeyCase>& info) { return std::string(info.param.name); });

TEST_F(TypingATeamTest, ReturnKeepsTheColumnAndEveryCommitReachesTheTable)
{
    QSignalSpy committed(&panel, &SubjectsPanel::cellCommitted);
    ASSERT_NE(editCell(SubjectColumn::Code, 4), nullptr);
    typeText(QStringLiteral("A4"));
    key(Qt::Key_Return);
    typeText(QStringLiteral("A5"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(SubjectColumn::Code, 4), "A4");
    EXPECT_EQ(cell(SubjectColumn::Code, 5), "A5");
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Code);
    EXPECT_EQ(table().currentRow(), 6);
    EXPECT_NE(openEditor(), nullptr);
    // Each Return commits once, and each commit is signalled.
    EXPECT_EQ(committed.count(), 2);
}

TEST_F(TypingATeamTest, TabGoesFromNameToCodeThenToTheNextRow)
{
    ASSERT_NE(editCell(SubjectColumn::Name, 11), nullptr);
    for (const char* text : {"Ana", "A11", "Luz", "L12"}) {
        typeText(QString::fromUtf8(text));
        // Tab goes from Name to Code on the same row, then from Code to the next row's Name; the
        // fourth Tab, on row 12's Code, leaves no editor.
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(cell(SubjectColumn::Name, 11), "Ana");
    EXPECT_EQ(cell(SubjectColumn::Code, 11), "A11");
    EXPECT_EQ(cell(SubjectColumn::Name, 12), "Luz");
    EXPECT_EQ(cell(SubjectColumn::Code, 12), "L12");
    // Tab on the last row's code stays put.
    EXPECT_EQ(table().currentRow(), 12);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Code);
    EXPECT_EQ(table().inputMode(), TableInputMode::CellEdit);
    EXPECT_EQ(openEditor(), nullptr);
}

TEST_F(TypingATeamTest, ShiftTabGoesFromCodeToNameThenToThePreviousRow)
{
    ASSERT_NE(editCell(SubjectColumn::Code, 2), nullptr);
    for (const char* text : {"C2", "Eva", "C1", "Ana"}) {
        typeText(QString::fromUtf8(text));
        // Shift+Tab arrives as Key_Backtab with the Shift modifier, as Qt delivers it from a
        // keyboard.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(cell(SubjectColumn::Code, 2), "C2");
    EXPECT_EQ(cell(SubjectColumn::Name, 2), "Eva");
    EXPECT_EQ(cell(SubjectColumn::Code, 1), "C1");
    EXPECT_EQ(cell(SubjectColumn::Name, 1), "Ana");
    EXPECT_EQ(table().currentRow(), 1) << "Shift+Tab on the first name stays put";
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Name);
    EXPECT_EQ(openEditor(), nullptr);
}

// The same keys on a typed cell whose editor was closed with Esc go on from there.
TEST_F(TypingATeamTest, KeysWithoutAnOpenEditorMoveTheTypingToo)
{
    table().setCell(SubjectColumn::Name, 3, "Eva");
    ASSERT_NE(editCell(SubjectColumn::Name, 3), nullptr);
    key(Qt::Key_Escape);
    ASSERT_EQ(openEditor(), nullptr);
    // With no editor open, Return still moves to the next row and opens an editor there.
    key(Qt::Key_Return);
    EXPECT_EQ(table().currentRow(), 4);
    EXPECT_NE(openEditor(), nullptr);
    key(Qt::Key_Escape);
    key(Qt::Key_Tab);
    // Tab from row 4's Name moves to row 4's Code and opens an editor there.
    EXPECT_EQ(table().currentRow(), 4);
    EXPECT_EQ(table().currentColumn(), SubjectColumn::Code);
    EXPECT_NE(openEditor(), nullptr);
    // Neither key changed the text already in row 3.
    EXPECT_EQ(cell(SubjectColumn::Name, 3), "Eva");
}

// In RowSelect the keys are the grid's as before: Return does not start typing anywhere.
TEST_F(TypingATeamTest, RowSelectKeepsItsKeys)
{
    click(SubjectColumn::Number, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(table().currentRow(), 2);
    EXPECT_EQ(table().inputMode(), TableInputMode::RowSelect);
    EXPECT_EQ(openEditor(), nullptr);
}

// A stopped subject with a name, in a running effort period: the one case it is enabled.
class PopupTest : public SubjectsPanelTest {
protected:
    void stopSubjectOne(bool warmUp)
    {
        nameRows({1});
        startEffortTest(warmUp);
        // The press stops subject 1, and the click then selects its row for the popup.
        harness.press(1);
        click(SubjectColumn::Number, 1);
    }
};

TEST_F(PopupTest, ReactivationIsOfferedForAStoppedSubjectInARunningTest)
{
    stopSubjectOne(false);
    EXPECT_TRUE(reactivateEnabled());
    // Triggering the action directly skips the menu and runs the reactivation itself.
    panel.findChild<QAction*>(QStringLiteral("reactivateAction"))->trigger();
    EXPECT_TRUE(rowButton(1)->isVisible());
    EXPECT_EQ(cell(SubjectColumn::Number, 1), "1");
    EXPECT_TRUE(cell(SubjectColumn::PeriodsCompleted, 1).empty());
    EXPECT_TRUE(cell(SubjectColumn::Vo2Max, 1).empty());
    EXPECT_EQ(cell(SubjectColumn::Name, 1), "Jugador 1");
}

// Whether a row may come back is the table's to say (its own cases cover names and results);
// the popup must ask it with the run's state as the run goes on.
enum class RunStage { NotStarted, WarmUp, RecoveryAfterWarmUp, TestProper, Ended };

struct PopupCase {
    const char* name;
    RunStage stage;
    bool enabled;
};

class PopupOverTheRun : public PopupTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    void bringRunTo(RunStage stage)
    {
        switch (stage) {
        case RunStage::NotStarted:
            nameRows({1});
            // A row with a name and a result before any test has started.
            table().setCell(SubjectColumn::PeriodsCompleted, 1, "3");
            click(SubjectColumn::Number, 1);
            break;
        case RunStage::WarmUp:
            stopSubjectOne(true);
            ASSERT_EQ(harness.run.phase(), RunPhase::WarmUp);
            break;
        case RunStage::RecoveryAfterWarmUp:
            stopSubjectOne(true);
            // Advances the run until it reaches the recovery after the warm-up.
            harness.runUntilTrue([this] { return harness.run.phase() == RunPhase::PreTestRecovery; });
            break;
        case RunStage::TestProper:
            stopSubjectOne(true);
            harness.runUntilTrue([this] { return harness.run.phase() == RunPhase::EffortPeriod; });
            break;
        case RunStage::Ended:
            stopSubjectOne(false);
            // Ends the test after subject 1 has been stopped.
            harness.run.stop();
            break;
        }
    }
};

TEST_P(PopupOverTheRun, OffersReactivationOnlyInTheTestProper)
{
    bringRunTo(GetParam().stage);
    EXPECT_EQ(reactivateEnabled(), GetParam().enabled);
}

// Reactivation is enabled only in the effort period of the test proper, and not before the test
// starts, during the warm-up or its recovery, or after the test ends.
INSTANTIATE_TEST_SUITE_P(Stages, PopupOverTheRun,
    ::testing::Values(PopupCase{"BeforeATestStarts", RunStage::NotStarted, false},
                      PopupCase{"DuringTheWarmUp", RunStage::WarmUp, false},
                      PopupCase{"DuringTheRecoveryAfterTheWarmUp", RunStage::RecoveryAfterWarmUp, false},
                      PopupCase{"OnceTheTestProperHasBegun", RunStage::TestProper, true},
                      PopupCase{"AfterTheTestEnds", RunStage::Ended, false}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
