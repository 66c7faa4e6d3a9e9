#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace korvel {

// Places of the main window's parts in client coordinates.
// Worked out from the client size and the parts' design sizes.
struct MainWindowLayout {
    static constexpr int kCommandCount = 6;

    std::array<QRect, kCommandCount> commandButtons;  // "Salir" to "A cerca de..."
    QRect courtPanel;
    QRect countersPanel;       // live counters
    QRect phasePanel;          // phase banner, gauge and marks
    QRect configurationPanel;  // covers the two above
    QRect subjectsPanel;       // subjects table
    QRect periodTablesPanel;   // protocol tables, mostly outside the client area
};

MainWindowLayout layOutMainWindow(QSize client);

}  // namespace korvel
