/*
 * Shows one kept test read-only. A wrapped line of its details is built from the history texts.
 * Below it is a table whose columns follow the subject column order and whose rows are the test's
 * named rows, then a Close button that rejects the dialog.
 */
#include "KeptTestDialog.h"

#include "HistoryTexts.h"
#include "SubjectColumn.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvel {

KeptTestDialog::KeptTestDialog(const KeptTest& test, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("keptTestDialog"));
    const TestSummary& summary = test.summary;
    setWindowTitle(QStringLiteral("Prueba del %1 a las %2").arg(testDateText(summary), testTimeText(summary)));

    auto* details = new QLabel(this);
    details->setObjectName(QStringLiteral("testDetails"));
    QString text = QStringLiteral("%1. Periodo inicial: %2. Calentamiento: %3. Exportada: %4.")
                       .arg(testModeText(summary.mode), initialPeriodText(summary), warmUpText(summary),
                            summary.exported ? QStringLiteral("sí") : QStringLiteral("no"));
    // The state is added only when there is one, so a finished, visible, uninterrupted test gets
    // no extra sentence.
    if (const QString state = testStateText(summary); !state.isEmpty()) {
        text += QLatin1Char(' ') + state + QLatin1Char('.');
    }
    details->setText(text);
    details->setWordWrap(true);

    // The column count comes from the first row and is used to read every row. With no rows the
    // table has no columns. Each caption comes from casting the column index to SubjectColumn.
    const int columns = test.rows.empty() ? 0 : static_cast<int>(test.rows.front().cells.size());
    auto* table = new QTableWidget(0, columns, this);
    table->setObjectName(QStringLiteral("keptTestTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    QStringList captions;
    for (int c = 0; c < columns; ++c) {
        captions << QString::fromUtf8(columnCaption(static_cast<SubjectColumn>(c)));
    }
    table->setHorizontalHeaderLabels(captions);
    // Rows nobody was named in are left out: the table shows who ran.
    for (const SubjectRow& row : test.rows) {
        // A row too short to hold a name cell is skipped along with rows whose name is empty, so
        // the name index below stays in range.
        if (row.cells.size() <= static_cast<std::size_t>(columnIndex(SubjectColumn::Name))
            || row.cells[columnIndex(SubjectColumn::Name)].empty()) {
            continue;
        }
        const int r = table->rowCount();
        table->insertRow(r);
        for (int c = 0; c < columns; ++c) {
            table->setItem(r, c, new QTableWidgetItem(QString::fromStdString(row.cells[static_cast<std::size_t>(c)])));
        }
    }
    table->resizeColumnsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Cerrar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(760, 420);
}

}  // namespace korvel
