/*
 * Turns an errno value into a fixed Spanish sentence. Some codes share one text: EACCES with
 * EPERM, EMFILE with ENFILE, and EBUSY with ETXTBSY. Zero gets a general text, and any other
 * unlisted value gets a general text that carries its number.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <string>

namespace korvel {

std::string systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return "No queda espacio en el disco";
    case EDQUOT:
        return "Se ha superado la cuota de disco";
    case EACCES:
    case EPERM:
        return "Permiso denegado";
    case EROFS:
        return "Sistema de archivos de solo lectura";
    case ENOENT:
        return "No existe el archivo o el directorio";
    case ENOTDIR:
        return "Una parte de la ruta no es un directorio";
    case EISDIR:
        return "Es un directorio";
    case EIO:
        return "Error de entrada/salida";
    case EFBIG:
        return "El archivo es demasiado grande";
    case ENAMETOOLONG:
        return "El nombre del archivo es demasiado largo";
    case EMFILE:
    case ENFILE:
        return "Demasiados archivos abiertos";
    case EBUSY:
    case ETXTBSY:
        return "El archivo está en uso";
    case ENOMEM:
        return "No hay memoria suficiente";
    // EINVAL is reported as an invalid file name.
    case EINVAL:
        return "El nombre del archivo no es válido";
    case 0:
        return "Error desconocido del sistema";
    default:
        // For example, 9999 gives the general text ending in "9999".
        return "Error del sistema número " + std::to_string(errorNumber);
    }
}

}  // namespace korvel
