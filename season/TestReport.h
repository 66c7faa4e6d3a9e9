#pragma once

#include "EditionProfile.h"
#include "KeptTest.h"

#include <optional>
#include <string>
#include <vector>

namespace korvel {

// One player's line of a test's report, read from the table's texts.
struct ReportLine {
    std::optional<int> number;
    std::string name;
    std::string code;
    std::optional<int> seconds;  // the time "mm:ss" in seconds
    std::optional<int> periodsCompleted;
    std::optional<int> lastCompletedPeriod;
    std::optional<double> distance;
    std::optional<double> maxSpeed;      // the speed label reached, km/h
    std::optional<double> aerobicSpeed;  // km/h
    std::optional<double> vo2max;
};

// What a test's printed page and spreadsheet hold: the edition, the test's details and its
// named rows.
struct TestReport {
    std::string editionTitle;
    bool hasVo2Max = false;
    TestSummary test;
    std::vector<ReportLine> lines;
};

TestReport testReport(const KeptTest& test, const EditionProfile& profile);

// The mode as the configuration panel names it: "Test de esfuerzo", "Repetir periodo".
std::string testModeName(TestMode mode);

// "mm:ss" in seconds; none for another text.
std::optional<int> durationSeconds(const std::string& text);

}  // namespace korvel
