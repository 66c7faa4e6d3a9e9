/*
 * Rebuilds the export file of a kept test from its stored rows and summary, then writes it again
 * through the normal save dialog and writer. The date written in the header comes from
 * keptExportDate, so the rewritten bytes match an earlier export's dating. A successful write is
 * recorded back into the history.
 */
#include "HistoryExport.h"

#include "ExportFile.h"
#include "ExportFileName.h"
#include "ExportMessages.h"
#include "ExportWriter.h"
#include "ResultsDialogs.h"
#include "TestHistory.h"
#include "WallClock.h"

namespace korvel {

LocalTime keptExportDate(const KeptTest& test)
{
    // A test already exported keeps that export's date, so a re-export reproduces the same header.
    if (test.lastExport) {
        return test.lastExport->writtenAt;
    }
    // If the test never ended, its start time stands in.
    return test.summary.endedAt.value_or(test.summary.startedAt);
}

std::string keptExportBytes(const KeptTest& test, std::string_view editionTitle)
{
    return exportFileBytes(buildExportLines(test.rows, editionTitle, keptExportDate(test), test.summary.initialPeriod,
                                            test.summary.initialSpeedText));
}

HistoryExport::HistoryExport(std::string editionTitle, std::function<std::string()> baseDirectory, Ports ports)
    : editionTitle_(std::move(editionTitle)), baseDirectory_(std::move(baseDirectory)), ports_(ports)
{
}

bool HistoryExport::exportAgain(std::int64_t testId)
{
    const std::optional<KeptTest> test = ports_.history.test(testId);
    if (!test) {
        return false;
    }
    const LocalTime datedAt = keptExportDate(*test);
    const std::string bytes = keptExportBytes(*test, editionTitle_);
    // baseDirectory_ is called on every export, so a changed base directory takes effect
    // immediately.
    const std::string baseDirectory = baseDirectory_();
    const std::string proposed =
        test->lastExport ? test->lastExport->path : exportFileName(baseDirectory, editionTitle_, datedAt);
    const std::optional<std::string> path = ports_.dialogs.askSavePath(exportSaveRequest(baseDirectory, proposed));
    // A cancelled dialog returns false without writing or recording anything.
    if (!path) {
        return false;
    }
    const ExportWriteResult result = ports_.writer.write(*path, bytes);
    if (!result.written) {
        // Failure is reported with an alert sound and a warning, and the history is left
        // untouched.
        ports_.dialogs.playAlert();
        ports_.dialogs.showWarning(kExportFailureTitle, exportFailureText(editionTitle_, *path, result.failureReason));
        return false;
    }
    // Records both when the write happened and the date used in the header; keptExportDate reuses
    // the header date next time.
    ports_.history.recordExport(testId, *path, ports_.wallClock.localNow(), datedAt);
    return true;
}

}  // namespace korvel
