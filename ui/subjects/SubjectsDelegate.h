#pragma once

#include "SubjectsTable.h"

#include <QStyledItemDelegate>

#include <optional>

class QKeyEvent;

namespace korvel {

// Gives the subjects grid its in-place editor for the typed columns, and hands the grid the
// keys that end the typing of a cell and go on in another (Return, Enter, Tab, Shift+Tab).
class SubjectsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // One of those keys was pressed in this editor; nothing has been committed yet.
    void typingMoveRequested(QWidget* editor, TypingMove move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The typing move a key asks for, if it is one of those keys.
std::optional<TypingMove> typingMoveFor(const QKeyEvent& key);

}  // namespace korvel
