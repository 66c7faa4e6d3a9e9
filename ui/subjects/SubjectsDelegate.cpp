/*
 * Turns the keys that end a cell's typing into a TypingMove and gives the grid's typed columns
 * their CellEditor. The delegate filters its editors' events, catches those keys before the base
 * handling and emits typingMoveRequested, leaving the commit and the move to the receiver.
 */
#include "SubjectsDelegate.h"

#include "CellEditor.h"
#include "SubjectsTableModel.h"

#include <QKeyEvent>

namespace korvel {

std::optional<TypingMove> typingMoveFor(const QKeyEvent& key)
{
    // With Ctrl, Alt or Meta held the key is no typing move; only Shift may accompany it.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TypingMove::NextRow;
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with Shift or as Backtab; both give Backward.
        return (key.modifiers() & Qt::ShiftModifier) ? TypingMove::Backward : TypingMove::Forward;
    case Qt::Key_Backtab:
        return TypingMove::Backward;
    default:
        return std::nullopt;
    }
}

QWidget* SubjectsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const SubjectColumn column = SubjectsTableModel::columnAt(index);
    // Columns not typed get no editor, so they are never edited in place.
    if (!isEditable(column)) {
        return nullptr;
    }
    auto* editor = new CellEditor(column, parent);
    editor->setFont(option.font);
    return editor;
}

bool SubjectsDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Before the delegate's own handling, which would keep Return on the same cell and send
    // Tab through every column, the result cells included.
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        if (const std::optional<TypingMove> move = typingMoveFor(*static_cast<QKeyEvent*>(event))) {
            emit typingMoveRequested(editor, *move);
            // Consuming the key keeps the base filter from committing or moving by itself.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace korvel
