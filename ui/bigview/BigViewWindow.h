#pragma once

#include "EditionProfile.h"
#include "HallBoard.h"

#include <QWidget>

class QLabel;
class QScreen;

namespace korvel {

class SubjectsTableModel;

// "Vista grande": the run for the whole hall, full screen on a projector or TV. It is told to
// follow the run whenever the main window's display changes, and follows the players' table as
// it changes. It never takes the keyboard or the mouse: the operator works on in the main window,
// and closing it changes nothing in the test.
class BigViewWindow : public QWidget {
    Q_OBJECT

public:
    BigViewWindow(const EditionProfile& profile, const TestRun& run, SubjectsTableModel& players,
                  QWidget* parent = nullptr);

    // Full screen on `screen`.
    void showOn(QScreen* screen);
    const HallBoard& board() const { return board_; }

    // Shows the run and the table as they are now.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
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
