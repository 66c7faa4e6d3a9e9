#include "PlayerProgress.h"

#include "Journal.h"
#include "PeriodTable.h"
#include "PlayerIdentity.h"
#include "ResultStatistics.h"
#include "SqliteStatement.h"
#include "SubjectColumn.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace korvel {
namespace {

struct TestInfo {
    std::int64_t id = 0;
    LocalTime startedAt{};
    TestMode mode = TestMode::EffortTest;
    int initialPeriod = 1;
};

// A named row of a kept test.
struct NamedRow {
    std::size_t test = 0;  // index into Roster::tests
    int row = 0;
    std::string name;
    std::string code;
    std::string key;
};

// Who ran in which test, oldest test first: read once, from the name and code cells only.
struct Roster {
    std::vector<TestInfo> tests;
    std::vector<NamedRow> rows;  // in test order
};

Roster readRoster(sqlite3* db)
{
    Roster roster;
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    SqliteStatement tests(db, "SELECT id, started_at, mode, initial_period FROM tests ORDER BY started_at, id");
    while (tests.step() == SQLITE_ROW) {
        roster.tests.push_back({.id = tests.integer(0),
                                .startedAt = LocalTime(std::chrono::milliseconds(tests.integer(1))),
                                .mode = tests.integer(2) == 1 ? TestMode::RepeatPeriod : TestMode::EffortTest,
                                .initialPeriod = static_cast<int>(tests.integer(3))});
        indexOf.emplace(roster.tests.back().id, roster.tests.size() - 1);
    }
    std::map<std::pair<std::size_t, int>, NamedRow> rows;
    SqliteStatement cells(db, "SELECT sheet, row, col, text FROM cells WHERE sheet > 0 AND col IN (?, ?) AND text <> ''");
    cells.bind(1, columnIndex(SubjectColumn::Name)).bind(2, columnIndex(SubjectColumn::Code));
    while (cells.step() == SQLITE_ROW) {
        const auto found = indexOf.find(cells.integer(0));
        if (found == indexOf.end()) {
            continue;
        }
        const int row = static_cast<int>(cells.integer(1));
        NamedRow& named = rows[{found->second, row}];
        named.test = found->second;
        named.row = row;
        (cells.integer(2) == columnIndex(SubjectColumn::Name) ? named.name : named.code) = cells.text(3);
    }
    for (auto& [place, named] : rows) {
        named.key = playerKey(named.name, named.code);
        if (!named.key.empty()) {
            roster.rows.push_back(std::move(named));
        }
    }
    return roster;
}

std::optional<int> wholeNumber(const std::string& text)
{
    const std::optional<double> value = cellNumber(text);
    if (!value || *value != std::floor(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The row's result, or none when it holds none.
std::optional<PlayerResult> readResult(sqlite3* db, const Roster& roster, const NamedRow& named,
                                       const EditionProfile& profile)
{
    const TestInfo& test = roster.tests[named.test];
    PlayerResult result;
    result.testId = test.id;
    result.startedAt = test.startedAt;
    result.mode = test.mode;
    result.name = named.name;
    SqliteStatement cells(db, "SELECT col, text FROM cells WHERE sheet = ? AND row = ? AND col >= ?");
    cells.bind(1, test.id).bind(2, named.row).bind(3, columnIndex(kFirstResultColumn));
    while (cells.step() == SQLITE_ROW) {
        const std::string text = cells.text(1);
        switch (static_cast<SubjectColumn>(cells.integer(0))) {
        case SubjectColumn::Time:
            result.timeText = text;
            break;
        case SubjectColumn::PeriodsCompleted:
            result.periodsCompleted = wholeNumber(text);
            break;
        case SubjectColumn::Distance:
            result.distance = cellNumber(text);
            break;
        case SubjectColumn::Vo2Max:
            result.vo2max = cellNumber(text);
            break;
        default:
            break;
        }
    }
    if (!result.periodsCompleted && !result.distance) {
        return std::nullopt;
    }
    if (result.periodsCompleted) {
        result.lastCompletedPeriod = lastCompletedPeriod(test.mode, test.initialPeriod, *result.periodsCompleted);
        if (result.lastCompletedPeriod) {
            result.aerobicSpeed = maximalAerobicSpeed(profile, *result.lastCompletedPeriod);
        }
    }
    return result;
}

std::vector<PlayerResult> progressOf(sqlite3* db, const Roster& roster, const std::string& key,
                                     const EditionProfile& profile)
{
    std::vector<PlayerResult> results;
    for (const NamedRow& named : roster.rows) {
        if (named.key == key) {
            if (std::optional<PlayerResult> result = readResult(db, roster, named, profile)) {
                results.push_back(std::move(*result));
            }
        }
    }
    return results;
}

}  // namespace

std::optional<int> lastCompletedPeriod(TestMode mode, int initialPeriod, int periodsCompleted)
{
    if (periodsCompleted <= 0) {
        return std::nullopt;
    }
    return mode == TestMode::RepeatPeriod ? initialPeriod : initialPeriod + periodsCompleted - 1;
}

std::optional<double> maximalAerobicSpeed(const EditionProfile& profile, int period)
{
    const std::optional<int> interval = intervalFor(profile.periodTable, period);
    if (!interval) {
        return std::nullopt;
    }
    const double kilometresPerHour = profile.metresPerStation / *interval * 3600.0;
    return std::round(kilometresPerHour * 10.0) / 10.0;
}

std::vector<KnownPlayer> PlayerProgress::players() const
{
    std::vector<KnownPlayer> players;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return players;
    }
    const Roster roster = readRoster(db);
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const NamedRow& named : roster.rows) {
        auto [found, added] = indexOf.emplace(named.key, players.size());
        if (added) {
            players.push_back({.key = named.key, .name = {}, .code = {}, .tests = 0});
        }
        // Rows come oldest test first: the last one seen names the player.
        KnownPlayer& player = players[found->second];
        player.name = named.name;
        player.code = named.code;
        ++player.tests;
    }
    std::sort(players.begin(), players.end(), [](const KnownPlayer& a, const KnownPlayer& b) {
        return std::pair(foldedName(a.name), a.key) < std::pair(foldedName(b.name), b.key);
    });
    return players;
}

std::vector<PlayerResult> PlayerProgress::progress(const std::string& key) const
{
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return {};
    }
    return progressOf(db, readRoster(db), key, profile_);
}

std::vector<PlayerChange> PlayerProgress::latestChanges() const
{
    std::vector<PlayerChange> changes;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return changes;
    }
    const Roster roster = readRoster(db);
    // The newest test in which anyone has a result.
    for (auto test = roster.tests.rbegin(); test != roster.tests.rend() && changes.empty(); ++test) {
        const std::size_t index = static_cast<std::size_t>(roster.tests.rend() - test - 1);
        for (const NamedRow& named : roster.rows) {
            if (named.test != index) {
                continue;
            }
            std::vector<PlayerResult> results = progressOf(db, roster, named.key, profile_);
            const auto latest = std::find_if(results.rbegin(), results.rend(),
                                             [&](const PlayerResult& r) { return r.testId == test->id; });
            if (latest == results.rend()) {
                continue;
            }
            PlayerChange change{.player = {.key = named.key, .name = named.name, .code = named.code, .tests = 0},
                                .latest = *latest,
                                .previous = std::nullopt};
            change.player.tests = static_cast<int>(results.size());
            if (std::next(latest) != results.rend()) {
                change.previous = *std::next(latest);
            }
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

}  // namespace korvel
