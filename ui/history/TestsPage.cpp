/*
 * Lists the kept tests from TestHistory in a HistoryListModel and acts on the selected one. It can
 * open the test read-only, export it again, restore it into the results table, delete it, or make
 * a PDF, a workbook or a printout of its report. Every action except opening needs a test that has
 * ended. Each action reads the full kept test from the history by the summary's id. After a
 * successful export, restore or delete, reload() refills the model while keeping the selected test
 * by id.
 */
#include "TestsPage.h"

#include "HistoryExport.h"
#include "HistoryListModel.h"
#include "HistoryTexts.h"
#include "ExportMessages.h"
#include "ExportWriter.h"
#include "KeptTestDialog.h"
#include "ResultsDialogs.h"
#include "TestReport.h"
#include "TestReportPage.h"
#include "TestWorkbook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace korvel {
namespace {

constexpr char kDeleteTitle[] = "Eliminar prueba";
constexpr char kRestoreTitle[] = "Recuperar prueba";
constexpr int kSizingRows = 64;

QPushButton* makeButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Return in the list opens the test; no button takes it as the dialog's default.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TestsPage::TestsPage(const HistoryServices& services, QWidget* parent)
    : QWidget(parent), services_(services), history_(services.journal)
{
    model_ = new HistoryListModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("historyList"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    // Columns are sized on the first rows only: a season's texts are alike, and measuring
    // thousands of rows would hold the list back.
    view_->horizontalHeader()->setResizeContentsPrecision(kSizingRows);

    openButton_ = makeButton("openTestButton", QStringLiteral("&Abrir"), this);
    exportButton_ = makeButton("exportAgainButton", QStringLiteral("E&xportar de nuevo..."), this);
    restoreButton_ = makeButton("restoreTestButton", QStringLiteral("&Recuperar en la tabla"), this);
    deleteButton_ = makeButton("deleteTestButton", QStringLiteral("E&liminar..."), this);
    pdfButton_ = makeButton("pdfReportButton", QStringLiteral("Informe PD&F..."), this);
    printButton_ = makeButton("printReportButton", QStringLiteral("&Imprimir..."), this);
    workbookButton_ = makeButton("workbookButton", QStringLiteral("&Hoja de cálculo..."), this);

    auto* buttons = new QHBoxLayout;
    // The test actions sit on the left and the report outputs on the right, after a stretch.
    for (QPushButton* button : {openButton_, exportButton_, restoreButton_, deleteButton_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    for (QPushButton* button : {pdfButton_, printButton_, workbookButton_}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(buttons);

    // Activating a row in the list opens the test, just like the open button.
    connect(view_, &QAbstractItemView::activated, this, &TestsPage::openSelected);
    connect(openButton_, &QPushButton::clicked, this, &TestsPage::openSelected);
    connect(exportButton_, &QPushButton::clicked, this, &TestsPage::exportSelected);
    connect(restoreButton_, &QPushButton::clicked, this, &TestsPage::restoreSelected);
    connect(deleteButton_, &QPushButton::clicked, this, &TestsPage::deleteSelected);
    connect(pdfButton_, &QPushButton::clicked, this, [this] { saveReport(ReportFile::Pdf); });
    connect(workbookButton_, &QPushButton::clicked, this, [this] { saveReport(ReportFile::Workbook); });
    connect(printButton_, &QPushButton::clicked, this, &TestsPage::printSelected);
    view_->installEventFilter(this);
    reload();
}

bool TestsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the list deletes the selected test, after the question.
    if (watched == view_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        deleteSelected();
        // Returning true consumes the key so the view does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TestsPage::reload()
{
    // The selected test's id is taken before the model's tests are replaced, because the pointer
    // refers to the old list.
    const TestSummary* selected = selectedTest();
    const std::int64_t keep = selected ? selected->id : 0;
    model_->setTests(history_.tests());
    int row = 0;
    // If the kept id is no longer listed, as after a delete, row 0 stays selected.
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (model_->test(r).id == keep) {
            row = r;
        }
    }
    // setCurrentIndex moves the current row, which the buttons follow, and selectRow highlights
    // the whole row.
    if (model_->rowCount() > 0) {
        view_->setCurrentIndex(model_->index(row, 0));
        view_->selectRow(row);
    }
    view_->resizeColumnsToContents();
    // The selection model is the view's own, made when the model was set.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TestsPage::updateButtons,
            Qt::UniqueConnection);
    updateButtons();
}

const TestSummary* TestsPage::selectedTest() const
{
    const QModelIndex current = view_->currentIndex();
    // The pointer refers into the model, so callers copy what they need, such as the id, before
    // anything reloads it.
    return current.isValid() ? &model_->test(current.row()) : nullptr;
}

void TestsPage::updateButtons()
{
    const TestSummary* test = selectedTest();
    // A running test, one with no end time, leaves only the open button enabled.
    const bool ended = test != nullptr && test->endedAt.has_value();
    openButton_->setEnabled(test != nullptr);
    exportButton_->setEnabled(ended);
    restoreButton_->setEnabled(ended);
    deleteButton_->setEnabled(ended);
    for (QPushButton* button : {pdfButton_, printButton_, workbookButton_}) {
        button->setEnabled(ended);
    }
}

void TestsPage::openSelected()
{
    const TestSummary* test = selectedTest();
    if (test == nullptr) {
        return;
    }
    // The test is read again by id, and if the history no longer has it, nothing opens.
    if (const std::optional<KeptTest> kept = history_.test(test->id)) {
        KeptTestDialog dialog(*kept, this);
        dialog.exec();
    }
}

void TestsPage::exportSelected()
{
    const TestSummary* test = selectedTest();
    if (test == nullptr || !test->endedAt) {
        return;
    }
    // HistoryExport is given the history, dialogs, writer and clock, and runs the export again for
    // this id. When it reports success, the list is reloaded so its rows reflect the change.
    HistoryExport again(services_.profile.editionTitle, services_.baseDirectory,
                        {.history = history_,
                         .dialogs = services_.dialogs,
                         .writer = services_.writer,
                         .wallClock = services_.wallClock});
    if (again.exportAgain(test->id)) {
        reload();
    }
}

void TestsPage::saveReport(ReportFile file)
{
    const TestSummary* test = selectedTest();
    // Running tests and tests no longer in the history give no kept test, and then nothing
    // happens.
    const std::optional<KeptTest> kept = test != nullptr && test->endedAt ? history_.test(test->id) : std::nullopt;
    if (!kept) {
        return;
    }
    const TestReport report = testReport(*kept, services_.profile);
    std::string problem;
    std::optional<std::string> bytes;
    // An empty PDF leaves bytes unset. Only the workbook path fills problem, so the log line has a
    // reason only for workbooks.
    if (file == ReportFile::Pdf) {
        const QByteArray pdf = testReportPdf(report);
        if (!pdf.isEmpty()) {
            bytes = pdf.toStdString();
        }
    } else {
        bytes = testWorkbookBytes(report, problem);
    }
    const std::string title = services_.profile.editionTitle;
    if (!bytes) {
        // The log keeps the reason, while the operator sees only the general warning.
        qWarning("The report could not be made: %s", problem.c_str());
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kExportFailureTitle, "No se ha podido preparar el informe de la prueba.");
        return;
    }
    const std::optional<std::string> path = services_.dialogs.askSavePath(
        reportSaveRequest(file, services_.baseDirectory(), title, keptExportDate(*kept)));
    if (!path) {
        return;
    }
    const ExportWriteResult result = services_.writer.write(*path, *bytes);
    if (!result.written) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kExportFailureTitle, exportFailureText(title, *path, result.failureReason));
    }
}

void TestsPage::printSelected()
{
    const TestSummary* test = selectedTest();
    const std::optional<KeptTest> kept = test != nullptr && test->endedAt ? history_.test(test->id) : std::nullopt;
    if (!kept) {
        return;
    }
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdString(services_.profile.editionTitle));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir la prueba"));
    // A cancelled print dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter painter;
    // If begin() fails the printer could not start, and nothing is painted.
    if (!painter.begin(&printer)) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kExportFailureTitle, "No se ha podido imprimir la prueba.");
        return;
    }
    // The painter's origin is the printable area's corner.
    paintTestReport(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                    testReport(*kept, services_.profile));
}

void TestsPage::restoreSelected()
{
    const TestSummary* test = selectedTest();
    if (test == nullptr || !test->endedAt) {
        return;
    }
    // A running test's table cannot be replaced, so restoring is refused before restoreTest would
    // ask its clearing question.
    if (services_.testRunning()) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kRestoreTitle, "No se puede recuperar una prueba mientras se realiza otra.");
        return;
    }
    const std::optional<KeptTest> kept = history_.test(test->id);
    // restoreTest returns false when the operator keeps the table, and then the history is left
    // alone.
    if (!kept || !services_.restoreTest(*kept)) {
        return;
    }
    // A restored test is made visible in the history before the list is reloaded and
    // testRestored() is emitted.
    history_.setHidden(kept->summary.id, false);
    reload();
    emit testRestored();
}

void TestsPage::deleteSelected()
{
    const TestSummary* test = selectedTest();
    if (test == nullptr || !test->endedAt) {
        return;
    }
    // The id and the reference are copied before the question, since the summary pointer refers
    // into the model.
    const std::int64_t id = test->id;
    const QString reference = testReference(*test);
    services_.dialogs.playAlert();
    const QString question = QStringLiteral("¿Desea eliminar del historial %1? Sus resultados no se podrán recuperar.")
                                 .arg(reference);
    if (!services_.dialogs.askYesNo(kDeleteTitle, question.toStdString())) {
        return;
    }
    // The removal is refused for a test that is in the results table, and then the list is left as
    // it is.
    const TestHistory::Removal removal = history_.remove(id);
    if (removal == TestHistory::Removal::InTable) {
        services_.dialogs.playAlert();
        services_.dialogs.showWarning(kDeleteTitle,
                                      "La prueba está en la Tabla de resultados. Para eliminarla, borre antes la "
                                      "tabla o prepare un nuevo test.");
        return;
    }
    reload();
}

}  // namespace korvel
