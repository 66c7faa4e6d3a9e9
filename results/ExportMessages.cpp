/*
 * Supplies the Spanish texts that go with an export. exportSaveRequest fills the save dialog's
 * request, opening it in the export folder under the base directory with the proposed path.
 * exportFailureText builds the warning body shown when the write fails.
 */
#include "ExportMessages.h"

#include "ExportFileName.h"

namespace korvel {
namespace {

constexpr const char* kSaveTitle = "Exportación de Registros de PRAXIMO...";
constexpr const char* kSaveFilter = "Archivo de exportación de Registros (*.txt)";
constexpr const char* kSaveSuffix = "txt";
constexpr std::string_view kFailureText = "No se ha podido exportar el archivo de Registros de ";
constexpr std::string_view kFailureFileCaption = "Archivo: ";
constexpr std::string_view kFailureReasonCaption = "Motivo: ";

}  // namespace

SaveRequest exportSaveRequest(std::string_view baseDirectory, std::string proposedPath)
{
    return {.title = kSaveTitle,
            .filter = kSaveFilter,
            .defaultSuffix = kSaveSuffix,
            .initialFolder = exportFolder(baseDirectory),
            .proposedPath = std::move(proposedPath)};
}

// The text reads: the failure sentence ending with the edition title and a full stop, a blank
// line, the "Archivo" line with the path, then the "Motivo" line closed by a full stop.
std::string exportFailureText(std::string_view editionTitle, std::string_view path, std::string_view reason)
{
    std::string text(kFailureText);
    text.append(editionTitle).append(".\n\n");
    text.append(kFailureFileCaption).append(path).append("\n");
    text.append(kFailureReasonCaption).append(reason).append(".");
    return text;
}

}  // namespace korvel
