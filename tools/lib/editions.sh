# What differs from one edition's program to the next, for the scripts that drive them.
# Needs tools/lib/main-window.sh.
#
#   korvel_edition Futbol    sets EDITION_PROGRAM, EDITION_CAPTION (a pattern), EDITION_TITLE,
#                            EDITION_STATION_MS, EDITION_CONES, EDITION_NAME_X and
#                            EDITION_FIRST_ROW_Y, or fails on an unknown edition.

readonly KORVEL_EDITION_NAMES=(Probst Futbol Basket FutSal Voley)

korvel_edition() {
  local caption vo2max
  # The main window's caption, the title, the station interval of effort period 1 in ms, the
  # cones of the circuit (the rows of the table), and whether the table has the VO2max column.
  case "$1" in
    Probst) caption="Test de Probst: OSKABEL en Fútbol" EDITION_TITLE="Test de Probst" EDITION_STATION_MS=8571 EDITION_CONES=14 vo2max=0 ;;
    Futbol) caption="KORVEL-Fútbol 2.0: OSKABEL en Fútbol" EDITION_TITLE="KORVEL-Fútbol 2.0" EDITION_STATION_MS=7843 EDITION_CONES=14 vo2max=0 ;;
    Basket) caption="KORVEL-Basket 2.0: OSKABEL en Baloncesto" EDITION_TITLE="KORVEL-Basket 2.0" EDITION_STATION_MS=5333 EDITION_CONES=12 vo2max=1 ;;
    FutSal) caption="KORVEL-FutSal: OSKABEL en Fútbol-Sala" EDITION_TITLE="KORVEL-FutSal" EDITION_STATION_MS=6857 EDITION_CONES=14 vo2max=0 ;;
    Voley) caption="KORVEL-Voley: OSKABEL en Voleibol" EDITION_TITLE="KORVEL-Voley" EDITION_STATION_MS=4214 EDITION_CONES=12 vo2max=0 ;;
    *) return 1 ;;
  esac
  EDITION_PROGRAM="korvel-${1,,}"
  EDITION_CAPTION="^${caption//./\\.}\$"
  # The subjects grid is centred in its panel below the title row: 14 rows sit higher than
  # 12, and without the VO2max column the grid is narrower, so its name column starts further
  # right.
  EDITION_FIRST_ROW_Y=$((232 + 21 + (315 - (31 + 20 * EDITION_CONES + 2)) / 2 + 1 + 31 + 9))
  if [ "$vo2max" -eq 1 ]; then
    EDITION_NAME_X=$KORVEL_NAME_X
  else
    EDITION_NAME_X=$((26 + 29 + 1 + 19 + 1 + 50))
  fi
}
