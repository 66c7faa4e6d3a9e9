#include "JournalTexts.h"

#include "ExportDates.h"

#include <filesystem>

namespace korvel {
namespace {

bool mentions(const std::string& problem, const char* words)
{
    return problem.find(words) != std::string::npos;
}

std::string reason(JournalState state, const std::string& problem, const std::string& file,
                   const std::string& editionTitle)
{
    if (state == JournalState::HeldByAnotherWindow) {
        return "otra ventana de " + editionTitle + " ya los está guardando";
    }
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (mentions(problem, "full") || mentions(problem, "No space")) {
        return "no queda espacio en el disco de la carpeta " + folder;
    }
    if (problem.rfind("folder ", 0) == 0 || mentions(problem, "readonly") || mentions(problem, "Read-only") || mentions(problem, "Permission denied")
        || mentions(problem, "unable to open")) {
        return "no se puede escribir en la carpeta " + folder;
    }
    if (mentions(problem, "newer")) {
        return "el archivo " + file + " es de una versión más reciente del programa";
    }
    return "no se puede usar el archivo " + file;
}

}  // namespace

std::string recoveryQuestion(LocalTime testStartedAt)
{
    return "Se encontraron registros de la prueba del " + exportDateText(testStartedAt) + " a las "
           + exportTimeText(testStartedAt) + " que no se exportaron. ¿Desea recuperarlos?";
}

std::string journalNotice(JournalState state, const std::string& problem, const std::string& file,
                          const std::string& editionTitle)
{
    return "No se pueden guardar los resultados automáticamente: " + reason(state, problem, file, editionTitle)
           + ". Exporte los resultados al terminar cada prueba.";
}

}  // namespace korvel
