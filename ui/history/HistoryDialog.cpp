/*
 * Assembles the history dialog: four pages on tabs, each built from the HistoryServices the dialog
 * holds, and a Close button. Switching to the progress or latest-results tab reloads that page, so
 * it reflects tests exported, restored or deleted on another page. Restoring a test or loading a
 * team accepts the dialog, while Close rejects it, so the caller can tell the two apart from the
 * dialog's result.
 */
#include "HistoryDialog.h"

#include "ProgressPage.h"
#include "TeamChangesPage.h"
#include "TeamsPage.h"
#include "TestsPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace korvel {

HistoryDialog::HistoryDialog(HistoryServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("historyDialog"));
    setWindowTitle(QStringLiteral("Historial de pruebas"));

    tabs_ = new QTabWidget(this);
    // The pages receive the member services_, because the constructor's parameter has already been
    // moved from.
    testsPage_ = new TestsPage(services_, tabs_);
    teamsPage_ = new TeamsPage(services_, tabs_);
    progressPage_ = new ProgressPage(services_, tabs_);
    teamChangesPage_ = new TeamChangesPage(services_, tabs_);
    // The tab order differs from the order of creation. Each "&" sets an Alt shortcut, and none of
    // the letters clash with one another or with Close's C.
    tabs_->addTab(testsPage_, QStringLiteral("&Pruebas"));
    tabs_->addTab(progressPage_, QStringLiteral("P&rogreso"));
    tabs_->addTab(teamChangesPage_, QStringLiteral("Ú&ltima prueba"));
    tabs_->addTab(teamsPage_, QStringLiteral("&Equipos"));
    // A test exported, brought back or deleted changes what the other pages show.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Comparing the widget at the new index, not the index itself, keeps the reload on the
        // right page if the tabs are reordered.
        if (tabs_->widget(index) == progressPage_) {
            progressPage_->reload();
        } else if (tabs_->widget(index) == teamChangesPage_) {
            teamChangesPage_->reload();
        }
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Cerrar"));
    // Without auto-default, pressing Enter inside a page does not trigger Close.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(testsPage_, &TestsPage::testRestored, this, &QDialog::accept);
    connect(teamsPage_, &TeamsPage::teamLoaded, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(860, 560);
    // The tests list takes the focus, so the keyboard works on it as soon as the dialog opens.
    testsPage_->view()->setFocus();
}

}  // namespace korvel
