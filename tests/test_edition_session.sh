#!/usr/bin/env bash
# One edition's program driven through a short session, on a private display and sound
# server: the start-up window hands over to the main window with the edition's caption, one
# named player, an effort test from period 1 without warm-up, the first station beep, the
# test ended and the table exported with the proposed name. Checks the interval between the
# start beep and the first station beep in the recorded sound, on the clock within 2 ms (the
# program follows the device's clock in trims of half a millisecond, and the recording is tied
# to the clock to about a millisecond), and that the export carries the
# edition's title and one row line per cone.
#
#   tests/test_edition_session.sh --edition Probst|Futbol|Basket|FutSal|Voley [--binary PATH]
#       [--desktop FILE] [--artifacts DIR] [--keep] [--attempts N]
#
# The program is the edition's own in build/bin unless given. With --desktop the menu entry's
# name must be the edition's title too. With --attempts N a failed run is repeated, up to N
# runs in all, as a loaded machine now and then holds up the sound server or the recorder. On
# failure, or always with --keep, the screenshots of every step, the recording, the export
# and the logs are kept in DIR (default build/edition-artifacts/EDITION).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"
. "$here/../tools/lib/editions.sh"

edition=""
desktop=""
artifacts=""
keep=0
attempts=1
arguments=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --edition) edition="$2"; shift ;;
    --binary) KORVEL_BINARY="$(realpath "$2")"; export KORVEL_BINARY; shift ;;
    --desktop) desktop="$2"; shift ;;
    --artifacts) artifacts="$2"; shift ;;
    --keep) keep=1 ;;
    --attempts) attempts="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

korvel_edition "$edition" ||
  { echo "no edition given (--edition $(IFS='|'; echo "${KORVEL_EDITION_NAMES[*]}"))" >&2; exit 2; }
[ -n "$artifacts" ] || artifacts="$SESSION_ROOT/build/edition-artifacts/$edition"
[ -n "${KORVEL_BINARY:-}" ] || export KORVEL_BINARY="$SESSION_ROOT/build/bin/$EDITION_PROGRAM"

if [ "$attempts" -gt 1 ]; then
  for attempt in $(seq "$attempts"); do
    [ "$attempt" -gt 1 ] && echo "$edition: run $attempt of at most $attempts"
    bash "$0" "${arguments[@]}" --attempts 1 && exit 0
  done
  exit 1
fi

readonly kName="Lucía Ortega"

keep_artifacts() { session_keep_artifacts "$edition" "$artifacts" "$1" "$keep"; }

fail() {
  session_shot "failure" >/dev/null
  echo "$edition: $*" >&2
  exit 1
}

step() {
  echo "$edition: $1"
  session_shot "$1" >/dev/null
}

if [ -n "$desktop" ]; then
  entry_name="$(sed -n 's/^Name=//p' "$desktop")"
  [ "$entry_name" = "$EDITION_TITLE" ] || fail "the menu entry $desktop is named '$entry_name', expected '$EDITION_TITLE'"
fi

session_begin
SESSION_ON_END=keep_artifacts
session_start_display
session_start_sound korvel
session_record_timed korvel "$SESSION_DIR"
recorder=$SESSION_LAST_PID

work="$SESSION_DIR/work"
mkdir -p "$work/Export"
session_launch_korvel "$work"

session_window "$KORVEL_STARTUP_CAPTION" 60 >/dev/null
step "startup-window"
main="$(session_window "$EDITION_CAPTION" 30)"
step "main-window"
# The start-up window hides itself as the main window comes: no other window has the caption.
[ "$(xdotool search --onlyvisible --name "$EDITION_CAPTION" | wc -l)" -eq 1 ] || fail "more than one main window"

session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
step "empezar"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
step "test-de-esfuerzo"
session_click "$main" "${KORVEL_WARM_UP_BOX[@]}"
step "no-warm-up"

session_click "$main" "$EDITION_NAME_X" "$EDITION_FIRST_ROW_Y" double
session_click "$main" "$EDITION_NAME_X" "$EDITION_FIRST_ROW_Y"
session_type "$kName"
session_key Return
step "name"

two_beeps_heard() { [ "$(session_timed_onset_count "$SESSION_DIR")" -ge 2 ]; }

session_click "$main" "${KORVEL_START_BUTTON[@]}"
step "iniciar"
session_poll 30 two_beeps_heard || fail "the start beep and the first station beep were not both heard"
step "first-station-beep"
session_click "$main" "${KORVEL_STOP_BUTTON[@]}"
step "fin"

session_click "$main" "${KORVEL_EXPORT_BUTTON[@]}"
dialog="$(session_window "$KORVEL_SAVE_CAPTION" 30)"
step "save-dialog"
xdotool windowfocus --sync "$dialog"
session_key Return
export_file="$work/Export/${EDITION_TITLE}_$(date +%d-%m-%y).txt"
session_poll 20 test -s "$export_file" || fail "no export file at $export_file"
step "exported"

sleep 0.6  # let the recorder write the tail of the last sound
session_stop "$recorder"

# The export in the program's single-byte code page with CRLF endings: the title, the test's
# two lines, the column header, then one line per cone, the player's in the first.
mapfile -t lines < <(iconv -f CP1252 -t UTF-8 "$export_file" | tr -d '\r')
[ "${lines[0]}" = "$EDITION_TITLE" ] || fail "the export's first line is '${lines[0]}', expected '$EDITION_TITLE'"
rows=$((${#lines[@]} - 4))
[ "$rows" -eq "$EDITION_CONES" ] || fail "$rows row lines exported, expected $EDITION_CONES"
[[ "${lines[3]}" == ";Nº;Sujeto;Cod.;Tiempo (mm:ss);"* ]] || fail "line 4 is '${lines[3]}', not the column header"
[[ "${lines[4]}" == ";1;$kName;;"* ]] || fail "the first row is '${lines[4]}', not the named player's"
for ((i = 5; i < ${#lines[@]}; i++)); do
  [[ "${lines[i]}" =~ ^\;+$ ]] || fail "line $((i + 1)) is '${lines[i]}', expected an empty row"
done

mapfile -t onsets < <(session_timed_beeps "$SESSION_DIR")
[ "${#onsets[@]}" -ge 2 ] || fail "${#onsets[@]} beeps recorded"
interval="$(awk -v a="${onsets[0]}" -v b="${onsets[1]}" 'BEGIN { printf "%.2f", b - a }')"
awk -v i="$interval" -v s="$EDITION_STATION_MS" 'BEGIN { exit !(i >= s - 2 && i <= s + 2) }' ||
  fail "start beep to first station beep: $interval ms, expected $EDITION_STATION_MS ms ± 2"

echo "$edition: PASS (main window $EDITION_CAPTION, $rows rows exported under '$EDITION_TITLE', first station beep after $interval ms)"
