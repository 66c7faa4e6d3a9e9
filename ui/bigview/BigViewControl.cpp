/*
 * Keeps at most one big-view window. toggle closes an open window; otherwise it opens one on the
 * only screen or on the one the chooser returns. Opening first closes any window already open,
 * then hooks the new window's refresh into the main display through follow_, and gives activation
 * back to the main window. Closing unhooks follow_ before deleting, and window_, a QPointer, reads
 * null once the window is gone.
 */
#include "BigViewControl.h"

#include "BigViewWindow.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korvel {

BigViewControl::BigViewControl(const EditionProfile& profile, const TestRun& run, SubjectsTableModel& players,
                               Follow follow, QWidget* mainWindow, ScreenChooser chooser)
    : QObject(mainWindow), profile_(profile), run_(run), players_(players), follow_(std::move(follow)),
      mainWindow_(mainWindow),
      chooser_(chooser ? std::move(chooser) : ScreenChooser(&chooseScreenFromMenu))
{
}

BigViewControl::~BigViewControl()
{
    // Closing here clears the display's hook before the window and this control go.
    close();
}

void BigViewControl::toggle(QWidget* anchor)
{
    if (window_) {
        close();
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The chooser is asked only when there is more than one screen, and a null answer opens
    // nothing.
    QScreen* screen = screens.size() == 1 ? screens.front() : chooser_(anchor);
    if (screen != nullptr) {
        openOn(screen);
    }
}

void BigViewControl::openOn(QScreen* screen)
{
    close();
    // A window of its own, not the main window's child: it must not take the main window's
    // place on top of the others, nor its focus.
    window_ = new BigViewWindow(profile_, run_, players_);
    // The lambda holds its own QPointer, so a call after the window is deleted does nothing.
    follow_([window = window_] {
        if (window) {
            window->refresh();
        }
    });
    window_->showOn(screen);
    if (mainWindow_ != nullptr) {
        mainWindow_->activateWindow();
    }
}

void BigViewControl::close()
{
    if (window_) {
        follow_({});
        delete window_;
    }
}

QScreen* chooseScreenFromMenu(QWidget* anchor)
{
    QMenu menu(anchor);
    menu.setTitle(QStringLiteral("Vista grande en"));
    QScreen* here = anchor != nullptr ? anchor->screen() : nullptr;
    const QList<QScreen*> all = QGuiApplication::screens();
    QList<QScreen*> screens = all;
    // Moves the anchor's screen to the end and keeps the others in order: with screens A, B, C and
    // the anchor on A, the menu lists B, C, A.
    std::stable_partition(screens.begin(), screens.end(), [&](QScreen* s) { return s != here; });
    for (int i = 0; i < screens.size(); ++i) {
        QScreen* s = screens[i];
        // The number shown is the screen's place in the unpartitioned list, so it stays the same
        // whatever order the menu uses.
        QAction* action = menu.addAction(QStringLiteral("Pantalla %1: %2 (%3 × %4)")
                                             .arg(all.indexOf(s) + 1)
                                             .arg(s->name())
                                             .arg(s->geometry().width())
                                             .arg(s->geometry().height()));
        // The data holds the index in the reordered list, which is what the return below reads.
        action->setData(i);
    }
    // The menu drops below the anchor, or opens at the mouse pointer when there is no anchor.
    const QPoint at = anchor != nullptr ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? screens[chosen->data().toInt()] : nullptr;
}

}  // namespace korvel
