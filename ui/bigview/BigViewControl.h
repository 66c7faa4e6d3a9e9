#pragma once

#include "BigViewWindow.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QScreen;
class QWidget;

namespace korvel {

class SubjectsTableModel;

// Opens and closes "Vista grande" on the screen the operator picks, at any time before or
// during a test, and has the run's display follow it while it is open.
class BigViewControl : public QObject {
    Q_OBJECT

public:
    // Asks which screen to use among several, near `anchor`; null when the operator picked none.
    using ScreenChooser = std::function<QScreen*(QWidget* anchor)>;

    // `follow` has the main window's display call the given function after every change, or
    // stop calling any (given none).
    using Follow = std::function<void(std::function<void()> changed)>;

    BigViewControl(const EditionProfile& profile, const TestRun& run, SubjectsTableModel& players, Follow follow,
                   QWidget* mainWindow, ScreenChooser chooser = {});
    ~BigViewControl() override;

    // Opens it on the chosen screen (the only one, when there is one), or closes it when open.
    void toggle(QWidget* anchor);
    void openOn(QScreen* screen);
    void close();
    BigViewWindow* window() const { return window_; }

private:
    const EditionProfile& profile_;
    const TestRun& run_;
    SubjectsTableModel& players_;
    Follow follow_;
    QWidget* mainWindow_;
    ScreenChooser chooser_;
    QPointer<BigViewWindow> window_;
};

// A menu of the screens, the one without the main window first.
QScreen* chooseScreenFromMenu(QWidget* anchor);

}  // namespace korvel
