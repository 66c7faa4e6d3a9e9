#include "ReportFiles.h"

#include "ExportFileName.h"

namespace korvel {

SaveRequest reportSaveRequest(ReportFile file, std::string_view baseDirectory, std::string_view editionTitle,
                              LocalTime testDate)
{
    const bool pdf = file == ReportFile::Pdf;
    std::string proposed = exportFileName(baseDirectory, editionTitle, testDate);
    proposed.replace(proposed.size() - 3, 3, pdf ? "pdf" : "xlsx");
    return {.title = pdf ? "Informe de la prueba" : "Hoja de cálculo de la prueba",
            .filter = pdf ? "Documento PDF (*.pdf)" : "Libro de Excel (*.xlsx)",
            .defaultSuffix = pdf ? "pdf" : "xlsx",
            .initialFolder = exportFolder(baseDirectory),
            .proposedPath = proposed};
}

}  // namespace korvel
