/*
 * Builds the four credits lists shown in the start-up window's "Autores" tab. sections turns
 * heading and entry pairs into flat lines, researchCredits and authorCredits fill two fixed
 * layouts with a sport's club and player lines, and creditsLists pairs each result with the object
 * name its list widget is given.
 */
#include "CreditsLists.h"

namespace korvel {
namespace {

// Entries are indented under their heading.
QStringList sections(std::initializer_list<std::pair<const char*, QStringList>> headed)
{
    QStringList lines;
    for (const auto& [heading, entries] : headed) {
        // A blank line goes only between sections: {"A:", {x}}, {"B:", {y}} gives "A:", "   x",
        // "", "B:", "   y", with none before the first or after the last.
        if (!lines.isEmpty()) {
            lines << QString();
        }
        lines << QString::fromUtf8(heading);
        for (const QString& entry : entries) {
            lines << QStringLiteral("   ") + entry;
        }
    }
    return lines;
}

// The longer layout: software, researchers, collaborators with the clubs line last, and the
// players line as acknowledgement.
QStringList researchCredits(const QString& clubs, const QString& players)
{
    return sections({
        {"DESARROLLO SOFTWARE:", {QStringLiteral("Equipo de desarrollo KORVEL")}},
        {"INVESTIGADORES PRINCIPALES:",
         {QStringLiteral("Grupo de investigación en rendimiento deportivo"),
          QStringLiteral("Laboratorio de fisiología del ejercicio")}},
        {"COLABORADORES:",
         {QStringLiteral("Departamento de Educación Física"),
          QStringLiteral("Servicio de medicina deportiva"), clubs}},
        {"AGRADECIMIENTOS:", {players}},
    });
}

// The shorter layout: authors, with the clubs line listed among them, then acknowledgements.
QStringList authorCredits(const QString& clubs, const QString& players)
{
    return sections({
        {"AUTORES:",
         {QStringLiteral("Equipo de desarrollo KORVEL"),
          QStringLiteral("Grupo de investigación en rendimiento deportivo"), clubs}},
        {"AGRADECIMIENTOS:", {QStringLiteral("Departamento de Educación Física"), players}},
    });
}

}  // namespace

// These object names must match the creditsListName entries of the edition texts, since the
// start-up window finds an edition's list by that name.
std::vector<CreditsList> creditsLists()
{
    return {
        {QStringLiteral("futbolCreditsList"),
         researchCredits(QStringLiteral("Cuerpos técnicos de clubes de fútbol"),
                         QStringLiteral("Futbolistas de las pruebas piloto"))},
        {QStringLiteral("basketCreditsList"),
         researchCredits(QStringLiteral("Cuerpos técnicos de clubes de baloncesto"),
                         QStringLiteral("Jugadores de baloncesto de las pruebas piloto"))},
        {QStringLiteral("futSalCreditsList"),
         authorCredits(QStringLiteral("Cuerpos técnicos de clubes de fútbol sala"),
                       QStringLiteral("Jugadores de fútbol sala de las pruebas piloto"))},
        {QStringLiteral("voleyCreditsList"),
         authorCredits(QStringLiteral("Cuerpos técnicos de clubes de voleibol"),
                       QStringLiteral("Jugadores de voleibol de las pruebas piloto"))},
    };
}

}  // namespace korvel
