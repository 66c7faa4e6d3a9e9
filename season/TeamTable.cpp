/*
 * Moves a team between the results table and a member list, with table rows counted from 1.
 */
#include "TeamTable.h"

#include "ResultsJournal.h"
#include "SubjectsTable.h"

#include <algorithm>

namespace korvel {

std::vector<TeamMember> teamFromTable(const SubjectsTable& table)
{
    std::vector<TeamMember> members;
    for (int r = 1; r <= table.rowCount(); ++r) {
        const std::string& name = table.cell(SubjectColumn::Name, r);
        // Rows without a name are skipped, even if they hold a code.
        if (!name.empty()) {
            members.push_back({.name = name, .code = table.cell(SubjectColumn::Code, r)});
        }
    }
    return members;
}

int loadTeamIntoTable(SubjectsTable& table, const std::vector<TeamMember>& members, ResultsJournal* journal)
{
    if (table.hasNamedRow()) {
        return 0;
    }
    // Example: five members loaded into a three-row table fill rows 1 to 3, and the call returns
    // 3.
    const int count = std::min(table.rowCount(), static_cast<int>(members.size()));
    for (int r = 1; r <= count; ++r) {
        const TeamMember& member = members[static_cast<std::size_t>(r - 1)];
        for (const auto& [column, text] : {std::pair{SubjectColumn::Name, &member.name},
                                           std::pair{SubjectColumn::Code, &member.code}}) {
            table.setCell(column, r, *text);
            // Each cell is reported right after it is set, name before code; with no journal,
            // nothing is recorded.
            if (journal != nullptr) {
                journal->cellCommitted(column, r);
            }
        }
    }
    return count;
}

}  // namespace korvel
