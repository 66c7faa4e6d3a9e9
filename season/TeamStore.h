#pragma once

#include "Team.h"
#include "WallClock.h"

#include <string>
#include <vector>

namespace korvel {

class Journal;

// The teams kept in the edition's journal. Every change is one committed transaction; a
// failed one makes the journal unavailable, as its own writes do.
class TeamStore {
public:
    explicit TeamStore(Journal& journal) : journal_(journal) {}

    // Every team, by name without case and accents; none while the journal is unavailable.
    std::vector<Team> teams() const;
    // Keeps the members under this name, replacing a team whose name is the same without
    // case and accents. False when it was not kept (the journal unavailable, or a name
    // without letters).
    bool save(const std::string& name, const std::vector<TeamMember>& members, LocalTime at);
    bool remove(std::int64_t teamId);

private:
    Journal& journal_;
};

}  // namespace korvel
