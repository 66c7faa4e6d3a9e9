#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvel {

class SubjectsTable;
class TestRun;

// A player who has stopped, with the result as the table holds it.
struct HallResult {
    std::string name;
    std::string periods;  // effort periods completed
    std::string speed;    // speed reached, as on screen ("10,8")
    std::string time;     // test time at the stop ("05:12")

    friend bool operator==(const HallResult&, const HallResult&) = default;
};

// What the big view shows the hall, in its words: plain texts, worked out from the run and the
// players' table whenever either changes.
struct HallBoard {
    std::string phase;   // "CALENTAMIENTO", "ESFUERZO", "RECUPERACIÓN", "FIN DE LA PRUEBA"; empty before
    std::string period;  // "Periodo 8"
    std::string speed;   // "10,8 km/h"
    std::string lap;     // "Vuelta 3"
    std::string station; // "Estación 12"
    std::string time;    // "12:34"
    // Whole seconds until the next start beep, during a recovery: it turns to 3 as the warning
    // sounds and to 0 with the start beep.
    std::optional<int> countdown;
    std::vector<std::string> running;  // named players still in the test, in table order
    std::vector<HallResult> results;   // players stopped with a result, in table order

    friend bool operator==(const HallBoard&, const HallBoard&) = default;
};

HallBoard hallBoard(const TestRun& run, const SubjectsTable& table);

}  // namespace korvel
