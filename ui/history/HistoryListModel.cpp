/*
 * Shows a vector of TestSummary as a flat, read-only table. setTests replaces the whole vector
 * inside a model reset. rowCount and columnCount report sizes only for the root, and data formats
 * each column with the text helpers, answering only the display role. headerData gives Spanish
 * captions in the order of the Column enum.
 */
#include "HistoryListModel.h"

#include "HistoryTexts.h"

namespace korvel {

HistoryListModel::HistoryListModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryListModel::setTests(std::vector<TestSummary> tests)
{
    // Wrapping the swap in a model reset makes attached views drop their old rows and indexes
    // before the vector changes.
    beginResetModel();
    tests_ = std::move(tests);
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, so the table stays flat with no children.
    return parent.isValid() ? 0 : static_cast<int>(tests_.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    // The check rejects invalid indexes, indexes from other models and out-of-range ones before
    // the vector is indexed. Roles other than display, such as alignment or tooltips, get an empty
    // value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) {
        return {};
    }
    const TestSummary& test = tests_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Date:
        return testDateText(test);
    case Time:
        return testTimeText(test);
    case Mode:
        return testModeText(test.mode);
    case InitialPeriod:
        return initialPeriodText(test);
    case WarmUp:
        return warmUpText(test);
    case Players:
        return test.players;
    case Best:
        return distanceText(test.bestDistance);
    case Median:
        return distanceText(test.medianDistance);
    case Exported:
        // The exported flag is shown as "Sí" or "No" rather than as a raw boolean.
        return test.exported ? QStringLiteral("Sí") : QStringLiteral("No");
    case State:
        return testStateText(test);
    default:
        return {};
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The captions are sized by ColumnCount and must stay in the enum's order; a longer list does
    // not compile.
    static const char* const kCaptions[ColumnCount] = {
        "Fecha", "Hora", "Modo", "Periodo inicial", "Calentamiento", "Jugadores", "Mejor", "Mediana", "Exportada", "Estado"};
    // An out-of-range section gets an empty value. Vertical headers and other roles go to the base
    // class.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kCaptions[section]) : QVariant();
}

}  // namespace korvel
