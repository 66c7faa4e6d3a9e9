/*
 * Keeps named teams and their members in the journal's teams and team_members tables. Reading
 * needs no transaction; save and remove run inside journal_.change, whose lambda returns the
 * SQLite result of the first statement that did not finish, or else of the last one.
 */
#include "TeamStore.h"

#include "Journal.h"
#include "PlayerIdentity.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace korvel {

std::vector<Team> TeamStore::teams() const
{
    std::vector<Team> teams;
    sqlite3* db = journal_.connection();
    if (db == nullptr) {
        return teams;
    }
    SqliteStatement query(db,
                          "SELECT t.id, t.name, m.name, m.code FROM teams t LEFT JOIN team_members m ON m.team = t.id "
                          "ORDER BY t.folded_name, t.id, m.position");
    while (query.step() == SQLITE_ROW) {
        const std::int64_t id = query.integer(0);
        // The ORDER BY keeps a team's rows together, so a new id starts a new team.
        if (teams.empty() || teams.back().id != id) {
            teams.push_back({.id = id, .name = query.text(1), .members = {}});
        }
        // A team without members still yields one row from the LEFT JOIN, with null member
        // columns.
        if (!query.isNull(2)) {
            teams.back().members.push_back({.name = query.text(2), .code = query.text(3)});
        }
    }
    return teams;
}

bool TeamStore::save(const std::string& name, const std::vector<TeamMember>& members, LocalTime at)
{
    const std::string folded = foldedName(name);
    if (folded.empty() || journal_.connection() == nullptr) {
        return false;
    }
    return journal_.change("team saved", [&](sqlite3* db) {
        SqliteStatement existing(db, "SELECT id FROM teams WHERE folded_name = ?");
        existing.bind(1, folded);
        // A team with the same folded name is replaced: its members go before its own row, and the
        // new team gets a new id.
        if (existing.step() == SQLITE_ROW) {
            const std::int64_t old = existing.integer(0);
            for (const char* sql : {"DELETE FROM team_members WHERE team = ?", "DELETE FROM teams WHERE id = ?"}) {
                if (const int result = SqliteStatement(db, sql).bind(1, old).run(); result != SQLITE_DONE) {
                    return result;
                }
            }
        }
        int result = SqliteStatement(db, "INSERT INTO teams (name, folded_name, saved_at) VALUES (?, ?, ?)")
                         .bind(1, name)
                         .bind(2, folded)
                         .bind(3, static_cast<std::int64_t>(at.time_since_epoch().count()))
                         .run();
        const std::int64_t team = sqlite3_last_insert_rowid(db);
        SqliteStatement member(db, "INSERT INTO team_members (team, position, name, code) VALUES (?, ?, ?, ?)");
        // Positions count from 0 in list order; the loop stops at the first insert that does not
        // finish, and that result fails the change. With no members, the team's insert decides the
        // result.
        for (std::size_t position = 0; result == SQLITE_DONE && position < members.size(); ++position) {
            result = member.bind(1, team)
                         .bind(2, static_cast<std::int64_t>(position))
                         .bind(3, members[position].name)
                         .bind(4, members[position].code)
                         .run();
            // Resetting lets the one prepared insert run again with the next bindings.
            member.reset();
        }
        return result;
    });
}

bool TeamStore::remove(std::int64_t teamId)
{
    return journal_.change("team removed", [&](sqlite3* db) {
        // Members are deleted before the team, and the team's delete runs only when theirs
        // finished.
        const int result = SqliteStatement(db, "DELETE FROM team_members WHERE team = ?").bind(1, teamId).run();
        return result != SQLITE_DONE ? result : SqliteStatement(db, "DELETE FROM teams WHERE id = ?").bind(1, teamId).run();
    });
}

}  // namespace korvel
