#pragma once

#include "Team.h"

#include <vector>

namespace korvel {

class ResultsJournal;
class SubjectsTable;

// The table's named rows as a team's members, in row order.
std::vector<TeamMember> teamFromTable(const SubjectsTable& table);

// Writes the members' names and codes into rows 1 onwards of a table that holds no name,
// as if typed (the table's own input rules apply), and tells the journal of each cell.
// Members past the table's last row are left out. Returns how many rows were filled; 0 and
// nothing written when the table holds a name.
int loadTeamIntoTable(SubjectsTable& table, const std::vector<TeamMember>& members, ResultsJournal* journal);

}  // namespace korvel
