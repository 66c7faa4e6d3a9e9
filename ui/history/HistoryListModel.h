/*
 * Declares the read-only model of the history list. The Column enum fixes the column order that
 * data and headerData both follow, and its last member is the column count.
 */
#pragma once

#include "KeptTest.h"

#include <QAbstractTableModel>

#include <vector>

namespace korvel {

// The history's list: one row per test, newest first, read-only.
class HistoryListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // ColumnCount stays last so its value is the number of columns, 10. A new column goes before
    // it and needs both a case in data and a caption in headerData.
    enum Column { Date, Time, Mode, InitialPeriod, WarmUp, Players, Best, Median, Exported, State, ColumnCount };

    explicit HistoryListModel(QObject* parent = nullptr);

    void setTests(std::vector<TestSummary> tests);
    // at() throws std::out_of_range for a row outside the list instead of reading past the
    // vector's end.
    const TestSummary& test(int row) const { return tests_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TestSummary> tests_;
};

}  // namespace korvel
