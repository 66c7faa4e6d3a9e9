/*
 * Builds the warning text for an output too quiet to hear: a muted output is named as muted;
 * otherwise its volume percent is stated.
 */
#include "QuietOutput.h"

namespace korvel {

std::string quietOutputWarning(const QuietOutput& output)
{
    if (output.muted) {
        return "El sonido de la salida «" + output.description
               + "» está silenciado. Actívelo o suba el volumen del sistema antes de empezar.";
    }
    return "El volumen de la salida «" + output.description + "» está al " + std::to_string(output.volumePercent)
           + " %. Súbalo en el control de volumen del sistema antes de empezar.";
}

}  // namespace korvel
