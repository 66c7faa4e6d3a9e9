#pragma once

#include "EditionProfile.h"
#include "KeptTest.h"
#include "Team.h"

#include <functional>
#include <string>
#include <vector>

namespace korvel {

class ExportWriter;
class Journal;
class ResultsDialogs;
class SubjectsTable;
class WallClock;

// What the history and teams dialog uses of the main window; all must outlive the dialog.
struct HistoryServices {
    Journal& journal;
    const SubjectsTable& table;
    ResultsDialogs& dialogs;
    ExportWriter& writer;
    WallClock& wallClock;
    const EditionProfile& profile;
    std::function<std::string()> baseDirectory;
    // Whether a test is running: the table cannot be replaced then.
    std::function<bool()> testRunning;
    // Puts the members into the table, asking the clearing question first when it holds
    // anything; false when the operator kept the table.
    std::function<bool(const std::vector<TeamMember>&)> loadTeam;
    // Puts a kept test back into the table as the recovery does, asking the clearing question
    // first when the table holds anything; false when the operator kept the table.
    std::function<bool(const KeptTest&)> restoreTest;
};

}  // namespace korvel
