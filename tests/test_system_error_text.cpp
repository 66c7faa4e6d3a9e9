/*
 * Checks that systemErrorText turns an errno value into a Spanish reason: a fixed set of common
 * causes, where EACCES and EPERM share one wording, and a fallback for everything else that never
 * yields an empty string.
 */
#include "SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace korvel {
namespace {

TEST(SystemErrorText, NamesTheCommonReasonsInSpanish)
{
    struct Case {
        int errorNumber;
        const char* text;
    };
    const Case cases[] = {
        {ENOSPC, "No queda espacio en el disco"},
        {EDQUOT, "Se ha superado la cuota de disco"},
        {EACCES, "Permiso denegado"},
        {EPERM, "Permiso denegado"},
        {EROFS, "Sistema de archivos de solo lectura"},
        {ENOENT, "No existe el archivo o el directorio"},
        {ENOTDIR, "Una parte de la ruta no es un directorio"},
        {EISDIR, "Es un directorio"},
        {EIO, "Error de entrada/salida"},
        {EFBIG, "El archivo es demasiado grande"},
        {ENAMETOOLONG, "El nombre del archivo es demasiado largo"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemErrorText(c.errorNumber), c.text) << c.errorNumber;
    }
}

TEST(SystemErrorText, FallsBackToAGeneralReasonNeverEmpty)
{
    EXPECT_EQ(systemErrorText(0), "Error desconocido del sistema");
    // Zero gets the generic wording, while a number outside the set, here EHOSTUNREACH, gets its
    // decimal value appended, so the operator still sees which error it was.
    EXPECT_EQ(systemErrorText(EHOSTUNREACH), "Error del sistema número " + std::to_string(EHOSTUNREACH));
}

}  // namespace
}  // namespace korvel
