/*
 * Holds the start-up window's per-edition texts in a table indexed by the SportEdition value.
 */
#include "StartupEditionTexts.h"

#include <array>
#include <cstddef>

namespace korvel {
namespace {

constexpr const char* kLegalNotice =
    "Programa protegido por las leyes de propiedad intelectual. Prohibida su copia o "
    "distribución sin autorización.";

// Four entries share kLegalNotice; the first leaves two of its texts empty.
constexpr std::array<StartupEditionTexts, 5> kTexts{{
    {"OSKABEL en Fútbol", "", "futbolCreditsList", ""},
    {"OSKABEL en Fútbol", kLegalNotice, "futbolCreditsList", "KORVEL/korvel-futbol.html"},
    {"OSKABEL en Baloncesto", kLegalNotice, "basketCreditsList", "KORVEL/korvel-basket.html"},
    {"OSKABEL en Fútbol Sala", kLegalNotice, "futSalCreditsList", "KORVEL/korvel-futsal.html"},
    {"OSKABEL en Voleibol", kLegalNotice, "voleyCreditsList", "KORVEL/korvel-voley.html"},
}};

}  // namespace

const StartupEditionTexts& startupTextsFor(SportEdition edition)
{
    // at() throws std::out_of_range for any value past the fifth entry, so the table's order must
    // follow SportEdition.
    return kTexts.at(static_cast<std::size_t>(edition));
}

}  // namespace korvel
