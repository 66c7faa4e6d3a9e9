/*
 * Puts together the subjects panel, a QFrame holding a title bar, four tool buttons, the grid over
 * a SubjectsTableModel, one stop button per table row and a popup menu. Every geometry comes from
 * subjectsLayout, recomputed on each resize. The history and big-view buttons are placed by
 * shifting the clear button's rectangle to the left. Table changes reach the panel through the
 * model's signals, and operator actions leave it as the panel's own signals. The constructor
 * builds the model before the grid and the row buttons before the first layOut, because layOut
 * indexes the layout's row rectangles by position in rowButtons_.
 */
#include "SubjectsPanel.h"

#include "FlatButton.h"
#include "FlatLabels.h"
#include "NamedColors.h"
#include "PaintBackground.h"
#include "StoredColors.h"
#include "SubjectsGrid.h"
#include "SubjectsIcons.h"
#include "SubjectsLayout.h"
#include "SubjectsTable.h"
#include "SubjectsTableModel.h"
#include "TestRun.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace korvel {
namespace {

const QColor kRowButtonBorder(0, 150, 0);

// Every tool button starts disabled. The constructor enables history and big view at once, while
// export and clear wait for showResultsButtons.
FlatButton* makeToolButton(const QString& name, const QString& hint, const QIcon& icon,
                           const EditionProfile& profile, QWidget* parent)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFaceColors(toQColor(profile.panelColor), toQColor(profile.highlightColor), toQColor(profile.backColor));
    button->setEnabled(false);
    return button;
}

}  // namespace

SubjectsPanel::SubjectsPanel(const EditionProfile& profile, SubjectsTable& table, const TestRun& run,
                             QWidget* parent)
    : QFrame(parent), table_(table), run_(run)
{
    setObjectName(QStringLiteral("subjectsPanel"));
    paintBackground(*this, toQColor(profile.panelColor));

    titleBar_ = makeTitleBar(QStringLiteral("Deportistas"), toQColor(profile.highlightColor), this);
    clearButton_ = makeToolButton(QStringLiteral("clearTableButton"),
                                  QStringLiteral("Borrar todos los datos de la Tabla de resultados de los sujetos"),
                                  clearTableIcon(), profile, this);
    exportButton_ = makeToolButton(QStringLiteral("exportButton"),
                                   QStringLiteral("Exportar los registros de todos los Sujetos"), exportIcon(),
                                   profile, this);
    historyButton_ = makeToolButton(QStringLiteral("historyButton"),
                                    QStringLiteral("Historial de pruebas y equipos (Ctrl+H)"), historyIcon(), profile,
                                    this);
    historyButton_->setEnabled(true);
    bigViewButton_ = makeToolButton(QStringLiteral("bigViewButton"),
                                    QStringLiteral("Vista grande para proyector o televisor (Ctrl+G)"), bigViewIcon(),
                                    profile, this);
    bigViewButton_->setEnabled(true);
    connect(bigViewButton_, &QAbstractButton::clicked, this, &SubjectsPanel::bigViewRequested);
    connect(clearButton_, &QAbstractButton::clicked, this, &SubjectsPanel::clearRequested);
    // The open cell edit is committed first, so whoever handles the signal finds the typed text
    // already in the table.
    connect(historyButton_, &QAbstractButton::clicked, this, [this] {
        grid_->commitEdit();
        emit historyRequested();
    });
    connect(exportButton_, &QAbstractButton::clicked, this, [this] {
        grid_->commitEdit();
        emit exportRequested();
    });

    // The grid takes the model by reference, so the model is created first; the model's
    // constructor also makes itself the table's listener.
    model_ = new SubjectsTableModel(table_, this);
    grid_ = new SubjectsGrid(*model_, this);

    for (int row = 1; row <= table_.rowCount(); ++row) {
        auto* button = new FlatButton(this);
        // Button numbers follow the table's 1-based rows, zero-padded to two digits: row 3 becomes
        // "rowStopButton03".
        button->setObjectName(QStringLiteral("rowStopButton%1").arg(row, 2, 10, QLatin1Char('0')));
        button->setIcon(rowButtonIcon());
        button->setIconSize(QSize(13, 13));
        button->setFaceColors(kSilver, kSilver, kSilver.darker(115));
        button->setBorderColor(kRowButtonBorder);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMouseTracking(true);
        // The panel filters this button's events so eventFilter can report the pointer to the
        // table. Mouse tracking makes move events arrive even with no mouse button held.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, row] {
            // The row is captured by value. Index row - 1 is this very button, because each button
            // is pushed onto rowButtons_ in row order.
            emit rowButtonPressed(row, rowButtons_.at(static_cast<std::size_t>(row - 1))->takePressStamp());
        });
        rowButtons_.push_back(button);
        // Visibility starts out as the row's active state; later changes arrive through
        // stopButtonChanged.
        showStopButton(row);
    }
    connect(model_, &SubjectsTableModel::stopButtonChanged, this, &SubjectsPanel::showStopButton);
    connect(model_, &SubjectsTableModel::cellEdited, this, &SubjectsPanel::cellCommitted);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("subjectsPopup"));
    reactivate_ = popup_->addAction(reactivateIcon(), QStringLiteral("Volver a activar..."));
    reactivate_->setObjectName(QStringLiteral("reactivateAction"));
    connect(popup_, &QMenu::aboutToShow, this, &SubjectsPanel::preparePopup);
    connect(reactivate_, &QAction::triggered, this, &SubjectsPanel::reactivateSelectedRow);
    // The grid has moved the selection to the row pointed at, if any, before it asks.
    connect(grid_, &SubjectsGrid::popupRequested, this, [this](const QPoint& at) { popup_->popup(at); });

    layOut();
}

SubjectsPanel::~SubjectsPanel()
{
    // The grid and its editors go first, while the model they commit to still exists.
    delete grid_;
}

void SubjectsPanel::showResultsButtons(ResultsButtons buttons)
{
    exportButton_->setEnabled(buttons.exportAvailable);
    clearButton_->setEnabled(buttons.clearAvailable);
}

void SubjectsPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOut();
}

// A mouse move over the i-th row button tells the table about row i + 1. The event is not consumed
// here; it is passed on to QFrame::eventFilter.
bool SubjectsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (std::size_t i = 0; i < rowButtons_.size(); ++i) {
            if (watched == rowButtons_[i]) {
                table_.pointerOverRowButton(static_cast<int>(i) + 1);
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SubjectsPanel::layOut()
{
    const SubjectsLayout layout =
        subjectsLayout(size(), table_.rowCount(), table_.hasColumn(SubjectColumn::Vo2Max));
    titleBar_->setGeometry(layout.titleBar);
    clearButton_->setGeometry(layout.clearButton);
    // Over the right end of the title bar, beside the clear button: the bar's caption is left-aligned.
    historyButton_->setGeometry(layout.clearButton.translated(-layout.clearButton.width() + 1, 0));
    // Each shift is one width minus one pixel, so neighbouring buttons overlap by a pixel, as
    // clear and export do. With width 25, history moves 24 pixels left and big view 48.
    bigViewButton_->setGeometry(layout.clearButton.translated(2 * (-layout.clearButton.width() + 1), 0));
    exportButton_->setGeometry(layout.exportButton);
    // Export is raised so that it is drawn on top in the pixel column it shares with the clear
    // button.
    exportButton_->raise();
    grid_->setGeometry(layout.frame);
    grid_->setColumnWidths(layout.columnWidths);
    // rowButtons_ was sized from table_.rowCount() at construction, and the layout uses its
    // current value. layout.rowButtons must have at least as many entries.
    for (std::size_t i = 0; i < rowButtons_.size(); ++i) {
        rowButtons_[i]->setGeometry(layout.rowButtons[i]);
    }
}

void SubjectsPanel::showStopButton(int row)
{
    // at() throws for a row outside 1 to the number of row buttons.
    rowButtons_.at(static_cast<std::size_t>(row - 1))->setVisible(table_.isActive(row));
}

void SubjectsPanel::preparePopup()
{
    // The enabled state is worked out each time the menu is about to open, from the run's state at
    // that moment.
    reactivate_->setEnabled(table_.reactivateItemEnabled(run_.isRunning(), run_.warmUpActive()));
}

void SubjectsPanel::reactivateSelectedRow()
{
    // The row is read before the table reactivates it, so the signal names the row that was
    // current when the item was chosen.
    const int row = table_.currentRow();
    table_.reactivateSelectedRow(run_.isRunning(), run_.warmUpActive());
    emit rowReactivated(row);
}

QWidget* SubjectsPanel::bigViewButton() const
{
    return bigViewButton_;
}

}  // namespace korvel
