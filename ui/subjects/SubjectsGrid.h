#pragma once

#include "SubjectsTable.h"

#include <QTableView>

#include <vector>

namespace korvel {

class SubjectsTableModel;

// The subjects table as a grid, where the operator types the players' names and codes.
// The table decides the selection and the input mode; the grid passes the operator's clicks,
// double-clicks and keys to it and then shows what it decided: whole rows in RowSelect, single
// cells with in-place editing of the typed columns in CellEdit. Return, Enter, Tab and Shift+Tab
// on a typed cell commit it and go on typing where the table moves (SubjectsTable::moveTyping).
// A right-click selects what a left click would before the popup menu is asked for; the menu
// key asks for it about the selection as it stands.
class SubjectsGrid : public QTableView {
    Q_OBJECT

public:
    SubjectsGrid(SubjectsTableModel& model, QWidget* parent = nullptr);

    // Cell widths, each followed by a one-pixel grid line; the last column takes what is
    // left of the frame.
    void setColumnWidths(const std::vector<int>& widths);
    // Ends a cell edit in progress, keeping what was typed.
    void commitEdit();

signals:
    // The popup menu is to open at this global position, about the table's current row.
    void popupRequested(const QPoint& globalPosition);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void followTable();
    void editCurrentCell();
    void selectPointed(const QModelIndex& pointed);
    void moveTyping(TypingMove move);
    void finishTyping(QWidget* editor, TypingMove move);

    SubjectsTableModel& model_;
    bool following_ = false;
};

}  // namespace korvel
