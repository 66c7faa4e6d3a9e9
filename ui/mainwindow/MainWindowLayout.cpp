/*
 * Computes each part's rectangle from the client size alone; the width sets the command buttons
 * and the height anchors the work area to the bottom edge.
 */
#include "MainWindowLayout.h"

#include "LiveDisplay.h"

namespace korvel {
namespace {

// Design sizes and margins; every place below is computed from them.
constexpr int kCommandTop = 1;
constexpr int kCommandHeight = 53;
constexpr int kCommandGap = 1;
constexpr QSize kCourtSize(332, 489);
constexpr int kCourtLeft = 468;
constexpr int kCourtBottomMargin = 24;
constexpr int kWorkLeft = 26;
constexpr int kWorkWidth = 437;
constexpr int kCountersHeight = 98;
constexpr int kMarkMargin = 4;
constexpr int kPanelGap = 5;
constexpr QRect kPeriodTablesPanel(761, -52, 358, 267);

// The first row below the rectangle; QRect::bottom() is the last row inside it.
int bottomOf(const QRect& r)
{
    // For y 27 and height 98 this gives 125, where QRect::bottom() would give 124.
    return r.y() + r.height();
}

}  // namespace

MainWindowLayout layOutMainWindow(QSize client)
{
    MainWindowLayout layout;

    // Integer division leaves a remainder; for a width of 1120 each of the first five buttons is
    // 186 wide, and left advances by 187 to reach 936.
    const int buttonWidth = client.width() / MainWindowLayout::kCommandCount;
    int left = kCommandGap;
    for (int i = 0; i < MainWindowLayout::kCommandCount - 1; ++i) {
        layout.commandButtons[i] = QRect(left, kCommandTop, buttonWidth, kCommandHeight);
        left += buttonWidth + kCommandGap;
    }
    // The last button takes whatever is left so the row ends one gap short of the right edge: 1120
    // - 1 - 936 = 183.
    layout.commandButtons.back() = QRect(left, kCommandTop, client.width() - kCommandGap - left, kCommandHeight);

    // For a client height of 540: 540 - 489 - 24 = 27, so the court and the counters both start at
    // y 27 and the court ends at 516.
    const int workTop = client.height() - kCourtSize.height() - kCourtBottomMargin;
    layout.courtPanel = QRect(QPoint(kCourtLeft, workTop), kCourtSize);
    layout.countersPanel = QRect(kWorkLeft, workTop, kWorkWidth, kCountersHeight);
    layout.phasePanel = QRect(kWorkLeft, bottomOf(layout.countersPanel) + kPanelGap, kWorkWidth,
                                  LiveDisplay::kMarkHeight + kMarkMargin);
    // The panel runs from the counters' top to the phase panel's bottom, so shown it hides both.
    layout.configurationPanel = QRect(kWorkLeft, workTop, kWorkWidth, bottomOf(layout.phasePanel) - workTop);
    const int subjectsTop = bottomOf(layout.phasePanel) + kPanelGap;
    // The height is worked out from the court's bottom so the subjects table ends on the same row
    // as the court.
    layout.subjectsPanel =
        QRect(kWorkLeft, subjectsTop, kWorkWidth, bottomOf(layout.courtPanel) - subjectsTop);
    layout.periodTablesPanel = kPeriodTablesPanel;
    return layout;
}

}  // namespace korvel
