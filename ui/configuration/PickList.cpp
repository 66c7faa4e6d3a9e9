/*
 * Stops a combo box from jumping to a matching item as the user types. Printable key presses are
 * swallowed both on the closed box, in keyPressEvent, and in its open list, through an event
 * filter on the view. Every other key, such as the arrows, goes on to QComboBox.
 */
#include "PickList.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace korvel {
namespace {

bool isTypedCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    // Arrows, Enter and Escape give empty or non-printable text, so they still reach the combo
    // box.
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

PickList::PickList(QWidget* parent) : QComboBox(parent)
{
    // The open drop-down searches as one types, too.
    view()->installEventFilter(this);
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    if (isTypedCharacter(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress
        && isTypedCharacter(*static_cast<QKeyEvent*>(event))) {
        // Returning true consumes the key before the list view's own keyboard search sees it.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace korvel
