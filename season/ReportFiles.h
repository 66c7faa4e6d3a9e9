#pragma once

#include "ResultsDialogs.h"
#include "WallClock.h"

#include <string_view>

namespace korvel {

// A report's file type.
enum class ReportFile {
    Pdf,       // "Documento PDF (*.pdf)"
    Workbook,  // "Libro de Excel (*.xlsx)"
};

// What the save dialog of a test's report is opened with: the export folder, and the name the
// test's export has with the report's suffix ("KORVEL-Basket 2.0_02-03-26.pdf").
SaveRequest reportSaveRequest(ReportFile file, std::string_view baseDirectory, std::string_view editionTitle,
                              LocalTime testDate);

// The same for a player's progress as PDF: "KORVEL-Basket 2.0_Ana López.pdf" (a "/" in the
// name becomes "-").
SaveRequest progressSaveRequest(std::string_view baseDirectory, std::string_view editionTitle,
                                std::string_view playerName);

}  // namespace korvel
