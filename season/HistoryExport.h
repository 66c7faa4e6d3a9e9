#pragma once

#include "KeptTest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace korvel {

class ExportWriter;
class ResultsDialogs;
class TestHistory;
class WallClock;

// When a kept test's export is dated: as its last export's header was, or, never exported,
// when the test ended, the moment the coach would have exported it (the restored test's rule).
LocalTime keptExportDate(const KeptTest& test);

// The bytes of the export file that was, or would have been, written from a kept test: the
// same lines and encoding as the export of the table.
std::string keptExportBytes(const KeptTest& test, std::string_view editionTitle);

// Exports a kept test again through the export's own save dialog and writer, proposing the
// file it was last exported to (or the name its export would have had).
class HistoryExport {
public:
    struct Ports {
        TestHistory& history;
        ResultsDialogs& dialogs;
        ExportWriter& writer;
        WallClock& wallClock;
    };

    HistoryExport(std::string editionTitle, std::function<std::string()> baseDirectory, Ports ports);

    // True when the file was written; the test counts as exported from then on. A failure is
    // told as the export's own is.
    bool exportAgain(std::int64_t testId);

private:
    std::string editionTitle_;
    std::function<std::string()> baseDirectory_;
    Ports ports_;
};

}  // namespace korvel
