#pragma once

#include <string>

namespace korvel {

struct EditionProfile;

// The one VO2max rule of the program, for the screen, the export and a restored test alike.
//
// The estimate is 0.013 ml/kg/min per metre plus 2.5951, of the distance the player would have
// covered had the test started at period 1: every full effort period before the test's start
// period (beepsPerPeriod stations of metresPerStation each) plus the distance run in this
// test. A test started at period 1 counts its own distance only. The "Distancia (m)" cell
// keeps the distance run in this test.

// Whole metres, rounded as the run rounds its distance; a start period below 1 counts as 1.
long long distanceFromPeriodOne(const EditionProfile& profile, int startPeriod, long long distanceRun);

// The estimate with three decimals and a decimal comma whatever the system's locale: "7,795"
// for 400 m run from period 1; in basketball "77,475" for a player who completed period 20,
// whether the test started at period 1 (5760 m run) or at period 6 (4320 m run).
std::string vo2maxText(const EditionProfile& profile, int startPeriod, long long distanceRun);

}  // namespace korvel
