/*
 * Holds the four help texts in Spanish, one per court, and turns the chosen one into a QString.
 * Each text is a fixed array of 13 narrow strings. linesFor maps a Court to its array, and
 * helpText decodes every entry and joins the entries with newlines. Each empty entry therefore
 * becomes a blank line between paragraphs. The texts share one outline and differ in the court and
 * footwear, the number of cones and players, the warm-up laps, the kinds of movement, and whether
 * the running direction alternates between periods.
 */
#include "HelpTexts.h"

#include <QStringList>

#include <array>

namespace korvel {
namespace {

// Each text is written out in full, line by line, so that it reads as the coach will see it.
// The trailing blanks at the end of some paragraphs belong to the texts.
using HelpLines = std::array<const char*, 13>;

// Basketball text, set out as seven paragraphs with six empty separators, which fill the 13 slots
// HelpLines fixes. An initialiser with more entries does not compile, so adding a paragraph means
// raising the array size as well. Each paragraph begins with three spaces, which show as a
// first-line indent in the plain-text view. This text gives a circuit of 12 cones with up to 12
// players and three warm-up laps, then 3 minutes of rest. Each period is followed by 30 seconds of
// recovery and a speed rise of 0.6 km/h. Odd periods run anticlockwise and even ones clockwise.
constexpr HelpLines kBasketHelpText = {
    "   La prueba consiste en un test interválico, de esfuerzo progresivo y maximal (hasta el agotamiento), "
    "que se desarrolla en una situación específica en la que los jugadores realizan recorridos con similares "
    "implicaciones físicas a los que se producen durante la competición (intercalando desplazamientos y "
    "recuperaciones). Este test debe realizarse sobre la propia cancha de juego y con el calzado específico "
    "de baloncesto, al objeto de adaptarse al tipo de esfuerzo que realizan los jugadores durante la disputa "
    "de un partido.",
    "",
    "   Con el fin de estandarizar los recorridos y pausas de recuperación se ha desarrollado el software "
    "KORVEL-Basket, que controla con precisión el ritmo de carrera, emitiendo estímulos sonoros que, "
    "amplificados mediante altavoces, permiten al jugador regular su ritmo de desplazamiento, ya que ha de "
    "encontrarse sobrepasando la baliza (cono) correspondiente en cada uno de los efectos sonoros (pitidos) "
    "emitidos.",
    "",
    "   Par la realización del test es preciso fijar un circuito situando 12 balizas/conos/estaciones de "
    "referencias en la disposición indicada en el gráfico. La prueba comienza ubicando a un jugador (hasta un "
    "máximo de 12) en la posición que determina cada cono.",
    "",
    "   Al pulsar sobre el botón «Iniciar prueba» sonará el primer «beep» que indicará a los jugadores que han "
    "de poner en marcha su pulsómetro y comenzar su recorrido desplazándose hasta la baliza/cono siguiente, "
    "haciendo coincidir su llegada a la misma con el segundo «beep», y así sucesivamente hasta completar tres "
    "vueltas al circuito. Una vez finalizado el periodo inicial de calentamiento los jugadores esperarán 3 "
    "minutos, tratando de optimizar su recuperación, antes de comenzar el primer periodo de esfuerzo del test.",
    "",
    "   Tras la finalización de cada periodo de esfuerzo se inicia un tiempo de recuperación de 30 segundos "
    "antes de comenzar el siguiente recorrido en el que se producirá un incremento del ritmo de carrera "
    "(+0,6 Km/h). Durante los 30 segundos de recuperación, los jugadores deberán permanecer cerca de su cono "
    "de inicio/finalización, tratando de optimizar la recuperación y evitando realizar cualquier actividad "
    "(hablar, moverse de forma intensa, etc.) que pudiera incrementar su ritmo cardiaco.",
    "",
    "   Una vez finalizado el tiempo de recuperación los jugadores realizan el siguiente recorrido en sentido "
    "contrario al anterior (los periodos de esfuerzo impares se recorren en sentido anti-horario, mientras que "
    "los recorridos pares se realizan en sentido horario). Los jugadores deberán mantenerse realizando la "
    "prueba hasta el momento en que no puedan seguir el ritmo marcado por las señales acústicas que emite el "
    "ordenador, instante en el cual finalizará su participación en el test. Cuando un jugador no puede seguir "
    "el ritmo de carrera impuesto, se debe pulsar en el botón correspondiente a dicho sujeto en la Tabla de "
    "Deportistas, quedando automáticamente registrados los parámetros alcanzados por dicho sujeto.",
    "",
    "   Los pulsómetros no deberán detenerse hasta después de 3 minutos finalizada la prueba, con el fin de "
    "registrar la recuperación de cada jugador.",
};

// Football text, built like the basketball one. It names the playing field and football boots, a
// circuit of 14 cones with up to 14 players, and two warm-up laps instead of three. The recovery
// paragraph ends in one of the kept trailing blanks. The timing, the 0.6 km/h rise, the
// alternating direction and the rule for stopping a player match the basketball text.
constexpr HelpLines kFutbolHelpText = {
    "   La prueba consiste en un test interválico, de esfuerzo progresivo y maximal (hasta el agotamiento), "
    "que se desarrolla en una situación específica en la que los jugadores realizan recorridos con similares "
    "implicaciones físicas a los que se producen durante la competición (intercalando desplazamientos y "
    "recuperaciones). Este test debe realizarse sobre el propio campo de juego y con las botas de fútbol, al "
    "objeto de adaptarse al tipo de esfuerzo que realizan los jugadores durante la disputa de un partido.",
    "",
    "   Con el fin de estandarizar los recorridos y pausas de recuperación se ha desarrollado el software "
    "KORVEL-Fútbol, que controla con precisión el ritmo de carrera, emitiendo estímulos sonoros que, "
    "amplificados mediante altavoces, permiten al jugador regular su ritmo de desplazamiento, ya que ha de "
    "encontrarse sobrepasando la baliza (cono) correspondiente en cada uno de los efectos sonoros (pitidos) "
    "emitidos.",
    "",
    "   Par la realización del test es preciso fijar un circuito situando 14 balizas/conos/estaciones de "
    "referencias en la disposición indicada en el gráfico. La prueba comienza ubicando a un jugador (hasta un "
    "máximo de 14) en la posición que determina cada cono.",
    "",
    "   Al pulsar sobre el botón «Iniciar prueba» sonará el primer «beep» que indicará a los jugadores que han "
    "de poner en marcha su pulsómetro y comenzar su recorrido desplazándose hasta la baliza/cono siguiente, "
    "haciendo coincidir su llegada a la misma con el segundo «beep», y así sucesivamente hasta completar dos "
    "vueltas al circuito. Una vez finalizado el periodo inicial de calentamiento los jugadores esperarán 3 "
    "minutos, tratando de optimizar su recuperación, antes de comenzar el primer periodo de esfuerzo del test.",
    "",
    "   Tras la finalización de cada periodo de esfuerzo se inicia un tiempo de recuperación de 30 segundos "
    "antes de comenzar el siguiente recorrido en el que se producirá un incremento del ritmo de carrera "
    "(+0,6 Km/h). Durante los 30 segundos de recuperación, los jugadores deberán permanecer cerca de su cono "
    "de inicio/finalización, tratando de optimizar la recuperación y evitando realizar cualquier actividad "
    "(hablar, moverse de forma intensa, etc.) que pudiera incrementar su ritmo cardiaco. ",
    "",
    "   Una vez finalizado el tiempo de recuperación los jugadores realizan el siguiente recorrido en sentido "
    "contrario al anterior (los periodos de esfuerzo impares se recorren en sentido anti-horario, mientras que "
    "los recorridos pares se realizan en sentido horario). Los jugadores deberán mantenerse realizando la "
    "prueba hasta el momento en que no puedan seguir el ritmo marcado por las señales acústicas que emite el "
    "ordenador, instante en el cual finalizará su participación en el test. Cuando un jugador no puede seguir "
    "el ritmo de carrera impuesto, se debe pulsar en el botón correspondiente a dicho sujeto en la Tabla de "
    "Deportistas, quedando automáticamente registrados los parámetros alcanzados por dicho sujeto.",
    "",
    "   Los pulsómetros no deberán detenerse hasta después de 3 minutos finalizada la prueba, con el fin de "
    "registrar la recuperación de cada jugador.",
};

// Futsal text: the football text with the footwear and the program's name changed for futsal. It
// has the same 14 cones, 14 players at most, two warm-up laps and a trailing blank at the end of
// the recovery paragraph.
constexpr HelpLines kFutSalHelpText = {
    "   La prueba consiste en un test interválico, de esfuerzo progresivo y maximal (hasta el agotamiento), "
    "que se desarrolla en una situación específica en la que los jugadores realizan recorridos con similares "
    "implicaciones físicas a los que se producen durante la competición (intercalando desplazamientos y "
    "recuperaciones). Este test debe realizarse sobre el propio campo de juego y con el calzado específico "
    "de fútbol sala, al objeto de adaptarse al tipo de esfuerzo que realizan los jugadores durante la "
    "disputa de un partido.",
    "",
    "   Con el fin de estandarizar los recorridos y pausas de recuperación se ha desarrollado el software "
    "KORVEL-FutSal, que controla con precisión el ritmo de carrera, emitiendo estímulos sonoros que, "
    "amplificados mediante altavoces, permiten al jugador regular su ritmo de desplazamiento, ya que ha de "
    "encontrarse sobrepasando la baliza (cono) correspondiente en cada uno de los efectos sonoros (pitidos) "
    "emitidos.",
    "",
    "   Par la realización del test es preciso fijar un circuito situando 14 balizas/conos/estaciones de "
    "referencias en la disposición indicada en el gráfico. La prueba comienza ubicando a un jugador (hasta un "
    "máximo de 14) en la posición que determina cada cono.",
    "",
    "   Al pulsar sobre el botón «Iniciar prueba» sonará el primer «beep» que indicará a los jugadores que han "
    "de poner en marcha su pulsómetro y comenzar su recorrido desplazándose hasta la baliza/cono siguiente, "
    "haciendo coincidir su llegada a la misma con el segundo «beep», y así sucesivamente hasta completar dos "
    "vueltas al circuito. Una vez finalizado el periodo inicial de calentamiento los jugadores esperarán 3 "
    "minutos, tratando de optimizar su recuperación, antes de comenzar el primer periodo de esfuerzo del test.",
    "",
    "   Tras la finalización de cada periodo de esfuerzo se inicia un tiempo de recuperación de 30 segundos "
    "antes de comenzar el siguiente recorrido en el que se producirá un incremento del ritmo de carrera "
    "(+0,6 Km/h). Durante los 30 segundos de recuperación, los jugadores deberán permanecer cerca de su cono "
    "de inicio/finalización, tratando de optimizar la recuperación y evitando realizar cualquier actividad "
    "(hablar, moverse de forma intensa, etc.) que pudiera incrementar su ritmo cardiaco. ",
    "",
    "   Una vez finalizado el tiempo de recuperación los jugadores realizan el siguiente recorrido en sentido "
    "contrario al anterior (los periodos de esfuerzo impares se recorren en sentido anti-horario, mientras que "
    "los recorridos pares se realizan en sentido horario). Los jugadores deberán mantenerse realizando la "
    "prueba hasta el momento en que no puedan seguir el ritmo marcado por las señales acústicas que emite el "
    "ordenador, instante en el cual finalizará su participación en el test. Cuando un jugador no puede seguir "
    "el ritmo de carrera impuesto, se debe pulsar en el botón correspondiente a dicho sujeto en la Tabla de "
    "Deportistas, quedando automáticamente registrados los parámetros alcanzados por dicho sujeto.",
    "",
    "   Los pulsómetros no deberán detenerse hasta después de 3 minutos finalizada la prueba, con el fin de "
    "registrar la recuperación de cada jugador.",
};

// Volleyball text: 12 cones with up to 12 players and three warm-up laps, like basketball. It
// names the three kinds of movement (forwards, sideways, backwards) that the players pace. Its
// sixth paragraph leaves out the rule that odd and even periods run in opposite directions, and
// keeps only the rule for ending a player's test by pressing that player's button in the table.
constexpr HelpLines kVoleyHelpText = {
    "   La prueba consiste en un test interválico, de esfuerzo progresivo y maximal (hasta el agotamiento), "
    "que se desarrolla en una situación específica en la que los jugadores realizan recorridos con similares "
    "implicaciones físicas a los que se producen durante la competición (intercalando desplazamientos y "
    "recuperaciones). Este test debe realizarse sobre el propio campo de juego, al objeto de adaptarse al "
    "tipo de esfuerzo que realizan los jugadores durante la disputa de un partido de Voleibol.",
    "",
    "   Con el fin de estandarizar los recorridos y pausas de recuperación se ha desarrollado el software "
    "KORVEL-Voley, que controla con precisión el ritmo de carrera, emitiendo estímulos sonoros que, "
    "amplificados mediante altavoces, permiten al jugador regular su ritmo de desplazamiento (frontal, "
    "lateral y atrás), ya que ha de encontrarse sobrepasando la baliza (cono) correspondiente en cada uno de "
    "los efectos sonoros (pitidos) emitidos.",
    "",
    "   Par la realización del test es preciso fijar un circuito situando 12 balizas/conos/estaciones de "
    "referencias en la disposición indicada en el gráfico. La prueba comienza ubicando a un jugador (hasta un "
    "máximo de 12) en la posición que determina cada cono.",
    "",
    "   Al pulsar sobre el botón «Iniciar prueba» sonará el primer «beep» que indicará a los jugadores que han "
    "de poner en marcha su pulsómetro y comenzar su recorrido desplazándose hasta la baliza/cono siguiente, "
    "haciendo coincidir su llegada a la misma con el segundo «beep», y así sucesivamente hasta completar tres "
    "vueltas al circuito. Una vez finalizado el periodo inicial de calentamiento los jugadores esperarán 3 "
    "minutos, tratando de optimizar su recuperación, antes de comenzar el primer periodo de esfuerzo del test.",
    "",
    "   Tras la finalización de cada periodo de esfuerzo se inicia un tiempo de recuperación de 30 segundos "
    "antes de comenzar el siguiente recorrido en el que se producirá un incremento del ritmo de carrera "
    "(+0,6 Km/h). Durante los 30 segundos de recuperación, los jugadores deberán permanecer cerca de su cono "
    "de inicio/finalización, tratando de optimizar la recuperación y evitando realizar cualquier actividad "
    "(hablar, moverse de forma intensa, etc.) que pudiera incrementar su ritmo cardiaco. ",
    "",
    "   Los jugadores tratarán de mantenerse realizando la prueba hasta el momento en que no puedan seguir el "
    "ritmo marcado por las señales acústicas que emite el ordenador, instante en el cual finalizará su "
    "participación en el test. Cuando un jugador no puede seguir el ritmo de desplazamiento impuesto, se debe "
    "pulsar en el botón correspondiente a dicho sujeto en la tabla de deportistas, quedando automáticamente "
    "registrados los parámetros alcanzados por dicho jugador.",
    "",
    "   Los pulsómetros no deberán detenerse hasta después de 3 minutos finalizada la prueba, con el fin de "
    "registrar la recuperación de cada jugador.",
};

// The switch has no default, so a compiler can warn when a new Court value is left unhandled. The
// return after it gives any value outside the four enumerators, such as a cast integer, the
// basketball text, so control never runs off the end of the function.
const HelpLines& linesFor(Court court)
{
    switch (court) {
    case Court::Football:
        return kFutbolHelpText;
    case Court::Basket:
        return kBasketHelpText;
    case Court::FutSal:
        return kFutSalHelpText;
    case Court::Voley:
        return kVoleyHelpText;
    }
    return kBasketHelpText;
}

}  // namespace

// Builds a new QString on every call. For example, the entries "A", "", "B" join to "A\n\nB", so
// the 13 entries give 12 newlines and one blank line between each pair of paragraphs. Each
// paragraph stays on one line, which the help panel's widget-width wrapping breaks up to fit.
QString helpText(Court court)
{
    QStringList lines;
    for (const char* line : linesFor(court)) {
        // The entries are decoded as UTF-8, so the source literals must be stored as UTF-8 for the
        // accents and the «» quotes to show correctly.
        lines << QString::fromUtf8(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace korvel
