/*
 * Builds a frame with six captioned list columns: the five editions' period tables, and then the
 * working table, tinted. Each entry is edited through PositiveWholeNumberDelegate. Any change to a
 * working-table item emits every line of that list, in row order, as workingTableEdited. The
 * frame's size is set before the columns are added, because every column's geometry is derived
 * from it.
 */
#include "PeriodTablesPanel.h"

#include "EditionProfile.h"
#include "PaintBackground.h"
#include "PositiveWholeNumberDelegate.h"
#include "StoredColors.h"

#include <QLabel>
#include <QListWidget>

namespace korvel {
namespace {

constexpr StoredColor kPanelColor = 9165301;
constexpr StoredColor kWorkingColor = 8454143;
constexpr int kMargin = 4;
constexpr int kHeadingHeight = 16;
constexpr int kColumns = 6;

// Reads the list top to bottom, so the lines keep the table's order; an empty list gives an empty
// vector.
std::vector<std::string> linesOf(const QListWidget& list)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) {
        lines.push_back(list.item(row)->text().toStdString());
    }
    return lines;
}

}  // namespace

PeriodTablesPanel::PeriodTablesPanel(const PeriodTable& workingTable, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("periodTablesPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    paintBackground(*this, toQColor(kPanelColor));
    // This must come before addList, which divides width() and height() among the columns.
    resize(358, 267);

    addList(QStringLiteral("Fútbol"), profileFor(SportEdition::Futbol).periodTable, 0);
    addList(QStringLiteral("Baloncesto"), profileFor(SportEdition::Basket).periodTable, 1);
    addList(QStringLiteral("Fútbol-Sala"), profileFor(SportEdition::FutSal).periodTable, 2);
    addList(QStringLiteral("Voleibol"), profileFor(SportEdition::Voley).periodTable, 3);
    addList(QStringLiteral("Probst"), profileFor(SportEdition::Probst).periodTable, 4);
    // The working table goes in the sixth column with no caption text.
    workingList_ = addList(QString(), workingTable, 5);
    workingList_->setObjectName(QStringLiteral("workingTableList"));
    QPalette yellow = workingList_->palette();
    yellow.setColor(QPalette::Base, toQColor(kWorkingColor));
    workingList_->setPalette(yellow);

    // The connection is made only after the items are filled in, so building the list emits
    // nothing; after that, each committed edit sends the whole table again.
    connect(workingList_, &QListWidget::itemChanged, this,
            [this] { emit workingTableEdited(linesOf(*workingList_)); });
}

QListWidget* PeriodTablesPanel::addList(const QString& heading, const PeriodTable& table, int column)
{
    // For a width of 358: (358 - 4) / 6 = 59, so column 2 starts at 4 + 118 = 122 and its list is
    // 55 wide.
    const int columnWidth = (width() - kMargin) / kColumns;
    const int left = kMargin + column * columnWidth;
    const int listWidth = columnWidth - kMargin;

    auto* caption = new QLabel(heading, this);
    caption->setGeometry(left, kMargin, listWidth, kHeadingHeight);
    caption->setAlignment(Qt::AlignCenter);

    auto* list = new QListWidget(this);
    // The list fills the height below the caption, less a margin at the top and bottom: 267 - 8 -
    // 16 = 243.
    list->setGeometry(left, kMargin + kHeadingHeight, listWidth, height() - 2 * kMargin - kHeadingHeight);
    list->setItemDelegate(new PositiveWholeNumberDelegate(list));
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    for (const std::string& line : table.lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), list);
        // The editable flag is added on top of the item's defaults; without it the delegate would
        // never be opened.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    return list;
}

}  // namespace korvel
