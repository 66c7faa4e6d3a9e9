/*
 * Composes the Spanish texts about the journal. recoveryQuestion dates an unexported test by its
 * start time and names the rows that were still active. journalNotice wraps a short reason, which
 * reason() chooses by testing the state and then English fragments of the problem text in a fixed
 * order, so the first matching check decides.
 */
#include "JournalTexts.h"

#include "ExportDates.h"
#include "SubjectColumn.h"

#include <filesystem>
#include <vector>

namespace korvel {
namespace {

bool mentions(const std::string& problem, const char* words)
{
    // This is a plain, case-sensitive substring search: "No space" matches but "no space" does
    // not.
    return problem.find(words) != std::string::npos;
}

std::string reason(JournalState state, const std::string& problem, const std::string& file,
                   const std::string& editionTitle)
{
    // This case is decided by the state alone, before the problem text is looked at.
    if (state == JournalState::HeldByAnotherWindow) {
        return "otra ventana de " + editionTitle + " ya los está guardando";
    }
    // For a file "/data/journal-futbol.sqlite" the folder is "/data".
    const std::string folder = std::filesystem::path(file).parent_path().string();
    // Space is tested before permissions. A problem containing both "full" and "Permission denied"
    // gets the disk-space reason.
    if (mentions(problem, "full") || mentions(problem, "No space")) {
        return "no queda espacio en el disco de la carpeta " + folder;
    }
    // rfind at position 0 is a prefix test: only a problem that begins with "folder " matches, not
    // one that merely contains it.
    if (problem.rfind("folder ", 0) == 0 || mentions(problem, "readonly") || mentions(problem, "Read-only") || mentions(problem, "Permission denied")
        || mentions(problem, "unable to open")) {
        return "no se puede escribir en la carpeta " + folder;
    }
    if (mentions(problem, "newer")) {
        return "el archivo " + file + " es de una versión más reciente del programa";
    }
    // Anything unmatched, an empty problem included, gets this reason naming the whole file.
    return "no se puede usar el archivo " + file;
}

// "Ana", "Ana y Luz", "Ana, Luz y Eva".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    // With three names, i=1 adds ", " and i=2 (the last, since i+1 equals 3) adds " y ". An empty
    // list gives an empty string.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " y " : ", ";
        }
        text += names[i];
    }
    return text;
}

// The players whose rows were running when the program died; a row whose name was erased
// while it ran is named by its number.
std::vector<std::string> stillRunning(const RecoverableTest& test)
{
    std::vector<std::string> names;
    for (std::size_t r = 0; r < test.rows.size(); ++r) {
        const SubjectRow& row = test.rows[r];
        if (!row.active) {
            continue;
        }
        // The bounds check lets a row with fewer cells than the name column fall back to its
        // number.
        const auto name = static_cast<std::size_t>(columnIndex(SubjectColumn::Name));
        const bool named = name < row.cells.size() && !row.cells[name].empty();
        // The row number is one-based: row index 0 is "fila 1".
        names.push_back(named ? row.cells[name] : "el deportista de la fila " + std::to_string(r + 1));
    }
    return names;
}

}  // namespace

std::string recoveryQuestion(const RecoverableTest& test)
{
    const LocalTime startedAt = test.start.startedAt;
    std::string question = "Se encontraron registros de la prueba del " + exportDateText(startedAt) + " a las "
                           + exportTimeText(startedAt) + " que no se exportaron. ";
    const std::vector<std::string> running = stillRunning(test);
    // No running rows adds nothing. One row takes the singular verbs "corría" and "tiene"; two or
    // more take the plural and a joined list.
    if (running.size() == 1) {
        question += "La prueba se interrumpió cuando aún corría " + running.front() + ", que no tiene resultado. ";
    } else if (!running.empty()) {
        question += "La prueba se interrumpió cuando aún corrían " + listed(running) + ", que no tienen resultado. ";
    }
    return question + "¿Desea recuperarlos?";
}

std::string journalNotice(JournalState state, const std::string& problem, const std::string& file,
                          const std::string& editionTitle)
{
    return "No se pueden guardar los resultados automáticamente: " + reason(state, problem, file, editionTitle)
           + ". Exporte los resultados al terminar cada prueba.";
}

}  // namespace korvel
