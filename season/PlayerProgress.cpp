/*
 * Reads the journal's SQLite tables to track each player's results across kept tests. readRoster
 * loads all tests ordered by start time, plus the non-empty Name and Code cells, and turns them
 * into keyed named rows. progressOf then queries the result cells of every row with a given key.
 * players() rebuilds and caches the roster; progress() reuses that cache, reading once if there is
 * none. latestChanges reads a fresh roster and compares each player's result in the newest test
 * that has results with the result just before it.
 */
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
#include <unordered_map>

namespace korvel {
namespace {

// The columns of a tests row that the roster needs.
struct TestInfo {
    std::int64_t id = 0;
    LocalTime startedAt{};
    TestMode mode = TestMode::EffortTest;
    int initialPeriod = 1;
};

// A named row of a kept test.
struct NamedRow {
    std::size_t test = 0;  // index into Roster::tests
    // The table's 1-based row number, used again to fetch that row's result cells.
    int row = 0;
    std::string name;
    std::string code;
    // Filled from playerKey after all cells are read; an empty key drops the row.
    std::string key;
};

}  // namespace

// Who ran in which test, oldest test first: read once, from the name and code cells only.
struct PlayerProgress::Roster {
    std::vector<TestInfo> tests;
    std::vector<NamedRow> rows;  // in test order
};

namespace {

using Roster = PlayerProgress::Roster;

Roster readRoster(sqlite3* db)
{
    Roster roster;
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    // Ordering by id after started_at keeps tests with equal start times in a fixed order.
    SqliteStatement tests(db, "SELECT id, started_at, mode, initial_period FROM tests ORDER BY started_at, id");
    while (tests.step() == SQLITE_ROW) {
        // A stored mode of 1 means RepeatPeriod and any other value means EffortTest; started_at
        // is read as milliseconds.
        roster.tests.push_back({.id = tests.integer(0),
                                .startedAt = LocalTime(std::chrono::milliseconds(tests.integer(1))),
                                .mode = tests.integer(2) == 1 ? TestMode::RepeatPeriod : TestMode::EffortTest,
                                .initialPeriod = static_cast<int>(tests.integer(3))});
        indexOf.emplace(roster.tests.back().id, roster.tests.size() - 1);
    }
    // A row's name and code come one after the other, in the order of the cells' key.
    std::vector<NamedRow> rows;
    // sheet > 0 skips sheet 0, and only non-empty Name and Code cells are read.
    SqliteStatement cells(db, "SELECT sheet, row, col, text FROM cells WHERE sheet > 0 AND col IN (?, ?) AND text <> '' "
                              "ORDER BY sheet, row");
    cells.bind(1, columnIndex(SubjectColumn::Name)).bind(2, columnIndex(SubjectColumn::Code));
    std::int64_t lastSheet = -1;
    while (cells.step() == SQLITE_ROW) {
        const std::int64_t sheet = cells.integer(0);
        const int row = static_cast<int>(cells.integer(1));
        const auto found = indexOf.find(sheet);
        // Cells whose sheet has no tests row are skipped.
        if (found == indexOf.end()) {
            continue;
        }
        // A new row starts when the sheet or row changes. For example, (5,2,Name), (5,2,Code),
        // (5,3,Code) gives two rows: row 2 with both cells, and row 3 with a code only.
        if (rows.empty() || sheet != lastSheet || rows.back().row != row) {
            rows.push_back({.test = found->second, .row = row, .name = {}, .code = {}, .key = {}});
            lastSheet = sheet;
        }
        (cells.integer(2) == columnIndex(SubjectColumn::Name) ? rows.back().name : rows.back().code) = cells.text(3);
    }
    // Rows whose name folds to empty, such as code-only rows, are dropped here.
    for (NamedRow& named : rows) {
        named.key = playerKey(named.name, named.code);
        if (!named.key.empty()) {
            roster.rows.push_back(std::move(named));
        }
    }
    // Tests in the order they started, as the rows were read in the order of their ids.
    std::stable_sort(roster.rows.begin(), roster.rows.end(),
                     [](const NamedRow& a, const NamedRow& b) { return a.test < b.test; });
    return roster;
}

std::optional<int> wholeNumber(const std::string& text)
{
    const std::optional<double> value = cellNumber(text);
    // A value such as 12 passes; 12.5 or unreadable text gives none.
    if (!value || *value != std::floor(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The row's result, or none when it holds none. The statement selects a row's result cells.
std::optional<PlayerResult> readResult(SqliteStatement& cells, const Roster& roster, const NamedRow& named,
                                       const EditionProfile& profile)
{
    const TestInfo& test = roster.tests[named.test];
    PlayerResult result;
    result.testId = test.id;
    result.startedAt = test.startedAt;
    result.mode = test.mode;
    result.name = named.name;
    // The shared statement must be reset before it is bound and stepped again for the next row.
    cells.reset();
    cells.bind(1, test.id).bind(2, named.row).bind(3, columnIndex(kFirstResultColumn));
    while (cells.step() == SQLITE_ROW) {
        const std::string text = cells.text(1);
        // The stored column number is cast back to the column enum; other columns are ignored.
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
    // A row with neither a whole PeriodsCompleted nor a readable Distance counts as having no
    // result.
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
    // Prepared once and reused for every matching row.
    SqliteStatement cells(db, "SELECT col, text FROM cells WHERE sheet = ? AND row = ? AND col >= ?");
    for (const NamedRow& named : roster.rows) {
        if (named.key == key) {
            if (std::optional<PlayerResult> result = readResult(cells, roster, named, profile)) {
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
    // An effort test starting at period 6 with 15 periods completed gives 20; a repeat-period test
    // always gives its start period. Zero or fewer completed periods give none.
    return mode == TestMode::RepeatPeriod ? initialPeriod : initialPeriod + periodsCompleted - 1;
}

std::optional<double> maximalAerobicSpeed(const EditionProfile& profile, int period)
{
    const std::optional<int> interval = intervalFor(profile.periodTable, period);
    if (!interval) {
        return std::nullopt;
    }
    const double kilometresPerHour = profile.metresPerStation / *interval * 3600.0;
    // Rounds to one decimal: 12.36 becomes 12.4.
    return std::round(kilometresPerHour * 10.0) / 10.0;
}

PlayerProgress::PlayerProgress(Journal& journal, const EditionProfile& profile) : journal_(journal), profile_(profile)
{
}

PlayerProgress::~PlayerProgress() = default;

std::vector<KnownPlayer> PlayerProgress::players()
{
    std::vector<KnownPlayer> players;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return players;
    }
    // Replaces the cached roster that progress() will use from now on.
    roster_ = std::make_unique<Roster>(readRoster(db));
    const Roster& roster = *roster_;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const NamedRow& named : roster.rows) {
        // The first occurrence fixes the player's position; later rows only update that entry.
        auto [found, added] = indexOf.emplace(named.key, players.size());
        if (added) {
            players.push_back({.key = named.key, .name = {}, .code = {}, .tests = 0});
        }
        // Rows come oldest test first: the last one seen names the player.
        KnownPlayer& player = players[found->second];
        player.name = named.name;
        player.code = named.code;
        // Counts named rows with this key, one per appearance.
        ++player.tests;
    }
    std::sort(players.begin(), players.end(), [](const KnownPlayer& a, const KnownPlayer& b) {
        // Sorted by folded name; equal folded names fall back to the key, so the order is fixed.
        return std::pair(foldedName(a.name), a.key) < std::pair(foldedName(b.name), b.key);
    });
    return players;
}

std::vector<PlayerResult> PlayerProgress::progress(const std::string& key)
{
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return {};
    }
    // Reads a roster only if players() has not cached one; otherwise it keeps the earlier
    // snapshot.
    if (!roster_) {
        roster_ = std::make_unique<Roster>(readRoster(db));
    }
    return progressOf(db, *roster_, key, profile_);
}

std::vector<PlayerChange> PlayerProgress::latestChanges() const
{
    std::vector<PlayerChange> changes;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return changes;
    }
    // A const method, so it reads its own roster and leaves the cache alone.
    const Roster roster = readRoster(db);
    // The newest test in which anyone has a result.
    for (auto test = roster.tests.rbegin(); test != roster.tests.rend() && changes.empty(); ++test) {
        // Turns the reverse iterator into a forward index: with three tests, rbegin gives 3 - 0 -
        // 1 = 2.
        const std::size_t index = static_cast<std::size_t>(roster.tests.rend() - test - 1);
        for (const NamedRow& named : roster.rows) {
            if (named.test != index) {
                continue;
            }
            std::vector<PlayerResult> results = progressOf(db, roster, named.key, profile_);
            // Searching from the newest end finds this test's result; the element after it, in
            // reverse order, is the previous result.
            const auto latest = std::find_if(results.rbegin(), results.rend(),
                                             [&](const PlayerResult& r) { return r.testId == test->id; });
            if (latest == results.rend()) {
                continue;
            }
            PlayerChange change{.player = {.key = named.key, .name = named.name, .code = named.code, .tests = 0},
                                .latest = *latest,
                                .previous = std::nullopt};
            // The count is the number of results this player has, not the number of appearances.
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
