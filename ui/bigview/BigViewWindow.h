#pragma once

#include "EditionProfile.h"
#include "HallBoard.h"
#include "RunView.h"

#include <QWidget>

class QLabel;
class QScreen;

namespace korvel {

class SubjectsTableModel;

// "Vista grande": the run for the whole hall, full screen on a projector or TV. It follows the
// run as the main window's display does, on the same calls, and the players' table as it
// changes. It never takes the keyboard or the mouse: the operator works on in the main window,
// and closing it changes nothing in the test.
class BigViewWindow : public QWidget, public RunView {
    Q_OBJECT

public:
    BigViewWindow(const EditionProfile& profile, const TestRun& run, SubjectsTableModel& players,
                  QWidget* parent = nullptr);

    // Full screen on `screen`.
    void showOn(QScreen* screen);
    const HallBoard& board() const { return board_; }

    void showRunStarted(const TestRun& run) override;
    void showBeep(const TestRun& run) override;
    void showCone(const TestRun& run) override;
    void showDistance(const TestRun& run) override;
    void showSpeed(const TestRun& run) override;
    void showRecoveryBegun(const TestRun& run) override;
    void showRecoveryTick(const TestRun& run) override;
    void showEffortBegun(const TestRun& run) override;
    void showTime(const TestRun& run) override;
    void showStopped(const TestRun& run) override;
    void showReset(const TestRun& run) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeParts();

    const TestRun& run_;
    SubjectsTableModel& players_;
    HallBoard board_;
    QLabel* phase_ = nullptr;
    QLabel* period_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* lap_ = nullptr;      // or, in a recovery, "Salida en"
    QLabel* station_ = nullptr;  // or the seconds to the start
    QLabel* time_ = nullptr;
    QLabel* running_ = nullptr;
    QLabel* results_ = nullptr;
};

}  // namespace korvel
