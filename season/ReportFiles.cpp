/*
 * Builds what a report's save dialog opens with. The progress request starts from the PDF report
 * request and keeps its folder, filter and suffix, replacing only the title and the proposed path.
 */
#include "ReportFiles.h"

#include "ExportFileName.h"

#include <algorithm>

namespace korvel {

SaveRequest reportSaveRequest(ReportFile file, std::string_view baseDirectory, std::string_view editionTitle,
                              LocalTime testDate)
{
    const bool pdf = file == ReportFile::Pdf;
    std::string proposed = exportFileName(baseDirectory, editionTitle, testDate);
    // Swaps the last three characters of the export's name for the report's suffix, so the stem
    // and date stay.
    proposed.replace(proposed.size() - 3, 3, pdf ? "pdf" : "xlsx");
    return {.title = pdf ? "Informe de la prueba" : "Hoja de cálculo de la prueba",
            .filter = pdf ? "Documento PDF (*.pdf)" : "Libro de Excel (*.xlsx)",
            .defaultSuffix = pdf ? "pdf" : "xlsx",
            .initialFolder = exportFolder(baseDirectory),
            .proposedPath = proposed};
}

SaveRequest progressSaveRequest(std::string_view baseDirectory, std::string_view editionTitle,
                                std::string_view playerName)
{
    // The date only shapes a proposed path that is replaced below, so any value serves.
    SaveRequest request = reportSaveRequest(ReportFile::Pdf, baseDirectory, editionTitle, LocalTime{});
    std::string name(playerName);
    // A '/' in the name would add a folder level to the path.
    std::replace(name.begin(), name.end(), '/', '-');
    request.title = "Progreso del jugador";
    request.proposedPath = request.initialFolder + "/" + std::string(editionTitle) + "_" + name + ".pdf";
    return request;
}

}  // namespace korvel
