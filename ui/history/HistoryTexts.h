#pragma once

#include "KeptTest.h"

#include <QString>

namespace korvel {

// How the history writes a test's details, in Spanish.
QString testDateText(const TestSummary& test);    // "02/03/2026"
QString testTimeText(const TestSummary& test);    // "18:00"
QString testModeText(TestMode mode);              // "Test de esfuerzo", "Repetir periodo"
QString initialPeriodText(const TestSummary& test);  // "3 (9,5 km/h)"
QString warmUpText(const TestSummary& test);      // "Sí", "No", "—" when not known
QString distanceText(std::optional<double> metres);  // "1090 m", "1090,5 m", "—"
QString testStateText(const TestSummary& test);   // "Oculta", "Interrumpida", "En curso" or empty
// "la prueba del 02/03/2026 a las 18:00", for questions and titles.
QString testReference(const TestSummary& test);

}  // namespace korvel
