/*
 * Shows a SubjectsTable to Qt's item views as a flat QAbstractTableModel. Item row r - 1 is table
 * row r, and the item column is the SubjectColumn value. Reads pass straight through to the table.
 * Edits go through setData into table_.setCell, and then cellEdited is emitted. The constructor
 * registers the model as the table's listener and the destructor clears it. The listener callbacks
 * are turned into dataChanged, stopButtonChanged and tableSelectionChanged.
 */
#include "SubjectsTableModel.h"

#include "NamedColors.h"
#include "SubjectsTable.h"

#include <QBrush>
#include <QColor>

namespace korvel {
namespace {

const QColor kHeaderGround(87, 87, 87);

struct ColumnLook {
    QColor text;
    QColor ground;
};

// Text and background colours for each column. The return after the switch covers values outside
// the enumerators.
ColumnLook lookOf(SubjectColumn column)
{
    switch (column) {
    case SubjectColumn::Number:
        return {kSilver, kGrey};
    case SubjectColumn::Name:
        return {Qt::black, kSilver};
    case SubjectColumn::Code:
        return {kGrey, kSilver};
    case SubjectColumn::Time:
        return {QColor(0, 128, 128), kSilver};
    case SubjectColumn::PeriodsCompleted:
        return {QColor(0, 0, 128), kSilver};
    case SubjectColumn::Distance:
        return {QColor(128, 0, 0), kSilver};
    case SubjectColumn::MaxSpeed:
        return {QColor(0, 128, 0), kSilver};
    case SubjectColumn::Vo2Max:
        return {QColor(0, 255, 0), kGrey};
    }
    return {Qt::black, kSilver};
}

}  // namespace

SubjectsTableModel::SubjectsTableModel(SubjectsTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table)
{
    table_.setListener(this);
}

SubjectsTableModel::~SubjectsTableModel()
{
    table_.setListener(nullptr);
}

QModelIndex SubjectsTableModel::indexOf(SubjectColumn column, int tableRow) const
{
    // Table row 1 of Name maps to item row 0 in the column that columnIndex gives for Name.
    return index(tableRow - 1, columnIndex(column));
}

bool SubjectsTableModel::hasCell(const QModelIndex& index) const
{
    // Indexes from another model are rejected, as are indexes past the current counts, for example
    // after the table has shrunk.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

int SubjectsTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : table_.rowCount();
}

int SubjectsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant SubjectsTableModel::data(const QModelIndex& index, int role) const
{
    if (!hasCell(index)) {
        return {};
    }
    const SubjectColumn column = columnAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(table_.cell(column, index.row() + 1));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
        return QBrush(lookOf(column).text);
    case Qt::BackgroundRole:
        return QBrush(lookOf(column).ground);
    default:
        return {};
    }
}

QVariant SubjectsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Row headers show 1-based numbers, so section 0 reads 1.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= table_.columnCount()) {
        return {};
    }
    // The section is cast straight to SubjectColumn, the same cast columnAt uses, so header
    // sections follow the enumerator order.
    const auto column = static_cast<SubjectColumn>(section);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(columnCaption(column).data(), static_cast<qsizetype>(columnCaption(column).size()));
    case Qt::ForegroundRole: {
        // White captions mark the two columns the operator types into; all other captions are
        // silver.
        const bool typed = column == SubjectColumn::Name || column == SubjectColumn::Code;
        return QBrush(typed ? QColor(Qt::white) : kSilver);
    }
    case Qt::BackgroundRole:
        return QBrush(kHeaderGround);
    default:
        return {};
    }
}

Qt::ItemFlags SubjectsTableModel::flags(const QModelIndex& index) const
{
    if (!hasCell(index)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the typed columns, and only while cells are being edited rather than rows picked.
    if (isEditable(columnAt(index)) && table_.inputMode() == TableInputMode::CellEdit) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool SubjectsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The mode decides where an editor may open, not whether an open one may commit: the
    // selection can leave the cell (and the mode change) just before the editor commits.
    if (role != Qt::EditRole || !hasCell(index) || !isEditable(columnAt(index))) {
        return false;
    }
    // Adding 1 turns the item row back into a table row. The table stores the value first, then
    // cellEdited tells the panel.
    table_.setCell(columnAt(index), index.row() + 1, value.toString().toStdString());
    emit cellEdited(columnAt(index), index.row() + 1);
    return true;
}

void SubjectsTableModel::cellChanged(SubjectColumn column, int row)
{
    const QModelIndex changed = indexOf(column, row);
    // Only this one cell is refreshed, for its text roles. Colours depend on the column, not the
    // value, so they stay as they are.
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void SubjectsTableModel::rowActiveChanged(int row)
{
    emit stopButtonChanged(row);
}

void SubjectsTableModel::selectionChanged()
{
    emit tableSelectionChanged();
}

}  // namespace korvel
