/*
 * Turns a kept test's table texts into report lines, one per named row, and gives the readings of
 * the mode and time that the printed page and the workbook use. Each figure is parsed on its own,
 * so an unreadable cell leaves only that field empty.
 */
#include "TestReport.h"

#include "PlayerProgress.h"
#include "ResultStatistics.h"
#include "SubjectColumn.h"

#include <cmath>

namespace korvel {
namespace {

std::optional<int> wholeNumber(const std::string& text)
{
    const std::optional<double> value = cellNumber(text);
    // Only whole values pass: "12" and "12,0" give 12, while "12,5" gives none.
    if (!value || *value != std::floor(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::string testModeName(TestMode mode)
{
    return mode == TestMode::RepeatPeriod ? "Repetir periodo" : "Test de esfuerzo";
}

std::optional<int> durationSeconds(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    // The text splits at its first colon: "05:30" gives 330 s and "75:00" gives 4500. "5:60" and
    // "1:2:3" give none, since the seconds must be a whole number from 0 to 59.
    const std::optional<int> minutes = wholeNumber(text.substr(0, colon));
    const std::optional<int> seconds = wholeNumber(text.substr(colon + 1));
    if (!minutes || !seconds || *minutes < 0 || *seconds < 0 || *seconds > 59) {
        return std::nullopt;
    }
    return *minutes * 60 + *seconds;
}

TestReport testReport(const KeptTest& test, const EditionProfile& profile)
{
    TestReport report{.editionTitle = profile.editionTitle, .hasVo2Max = false, .test = test.summary, .lines = {}};
    for (const SubjectRow& row : test.rows) {
        // A column past the end of a short row reads as empty.
        const auto cell = [&](SubjectColumn column) -> std::string {
            const auto index = static_cast<std::size_t>(columnIndex(column));
            return index < row.cells.size() ? row.cells[index] : std::string();
        };
        // Any row long enough to hold the VO2max column, named or not, turns that column on for
        // the whole report.
        report.hasVo2Max = report.hasVo2Max || row.cells.size() > static_cast<std::size_t>(columnIndex(SubjectColumn::Vo2Max));
        if (cell(SubjectColumn::Name).empty()) {
            continue;
        }
        ReportLine line;
        line.number = wholeNumber(cell(SubjectColumn::Number));
        line.name = cell(SubjectColumn::Name);
        line.code = cell(SubjectColumn::Code);
        line.seconds = durationSeconds(cell(SubjectColumn::Time));
        line.periodsCompleted = wholeNumber(cell(SubjectColumn::PeriodsCompleted));
        // The aerobic speed needs a last completed period, and that needs a readable periods
        // count.
        if (line.periodsCompleted) {
            line.lastCompletedPeriod =
                lastCompletedPeriod(test.summary.mode, test.summary.initialPeriod, *line.periodsCompleted);
        }
        if (line.lastCompletedPeriod) {
            line.aerobicSpeed = maximalAerobicSpeed(profile, *line.lastCompletedPeriod);
        }
        line.distance = cellNumber(cell(SubjectColumn::Distance));
        line.maxSpeed = cellNumber(cell(SubjectColumn::MaxSpeed));
        line.vo2max = cellNumber(cell(SubjectColumn::Vo2Max));
        report.lines.push_back(std::move(line));
    }
    return report;
}

}  // namespace korvel
