#!/usr/bin/env bash
# The real program driven as a coach uses it, on a private display and sound server: three
# players typed in, an effort test from period 1 without warm-up, the second player stopped
# after the first station beep, the test ended after the second, and the table exported
# through the save dialog with the proposed name. Checks the export file byte for byte where
# its values are known (row 2 at 8 m, rows 1 and 3 at 16 m), and that the recording holds
# exactly the start beep and the two station beeps, each 5333 ms after the one before on the
# clock, within 2 ms (the program follows the device's clock in trims of half a millisecond,
# and the recording is tied to the clock to about a millisecond).
#
#   tests/test_end_to_end.sh [--binary PATH] [--artifacts DIR] [--keep] [--attempts N]
#
# With --attempts N a failed run is repeated, up to N runs in all: on a heavily loaded machine
# the sound server and the recorder are now and then held up, which shifts the recording by
# some milliseconds however well the program plays; a fault of the program fails every run.
#
# The program is build/bin/korvel unless given. On failure, or always with --keep, the
# screenshots of every step, the recording, the export and the logs are kept in DIR
# (default build/e2e-artifacts).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"

artifacts="$SESSION_ROOT/build/e2e-artifacts"
keep=0
attempts=1
arguments=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --artifacts) artifacts="$2"; shift ;;
    --binary) export KORVEL_BINARY="$2"; shift ;;
    --keep) keep=1 ;;
    --attempts) attempts="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

if [ "$attempts" -gt 1 ]; then
  for attempt in $(seq "$attempts"); do
    [ "$attempt" -gt 1 ] && echo "end-to-end: run $attempt of at most $attempts"
    if bash "$0" "${arguments[@]}" --attempts 1; then
      [ "$attempt" -gt 1 ] && echo "end-to-end: passed on retry (run $attempt of at most $attempts)"
      exit 0
    fi
  done
  exit 1
fi

readonly kStationMs=5333      # the station interval of effort period 1
readonly kNames=("José Núñez" "Marta Gil" "Iker Sanz")

keep_artifacts() { session_keep_artifacts "end-to-end" "$artifacts" "$1" "$keep"; }

fail() {
  session_shot "failure" >/dev/null
  echo "end-to-end: $*" >&2
  exit 1
}

step() {
  echo "end-to-end: $1"
  session_shot "$1" >/dev/null
}

session_begin
SESSION_ON_END=keep_artifacts
session_start_display
session_start_sound korvel
session_record_timed korvel "$SESSION_DIR"
recorder=$SESSION_LAST_PID

work="$SESSION_DIR/work"
mkdir -p "$work/Export"
session_launch_korvel "$work"

main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
step "main-window"

session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
step "begin"
korvel_check_icon_shown "$main"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
step "effort-test"
session_click "$main" "${KORVEL_WARM_UP_BOX[@]}"
step "no-warm-up"

korvel_type_names "$main" "${kNames[@]}"
step "names"

# Heard - shown for the beeps heard: the av-sync watcher records the sink and watches the
# distance box on one clock while the test runs. The station beeps must be heard within 40 ms
# of their change on screen at the (lower) median, and none further than 200 ms: the lag of a
# sound placed far behind the screen fails both, while one late paint of the window (this
# virtual machine holds a thread up now and then) fails neither. It starts after the
# screenshot of the start, which holds the display server up while the start beep is drawn.
start_av_sync_watch() {
  local watcher origin
  watcher="$(dirname "${KORVEL_BINARY:-$SESSION_ROOT/build/bin/korvel}")/korvel_av_sync"
  read -r -a origin <<<"$(session_origin "$main")"
  session_spawn "$watcher" --source korvel.monitor --seconds "$1" --minimum-beeps 1 --max-median-ms 40 --max-difference-ms 200 \
    --region "$((origin[0] + KORVEL_DISTANCE_BOX[0])),$((origin[1] + KORVEL_DISTANCE_BOX[1])),${KORVEL_DISTANCE_BOX[2]},${KORVEL_DISTANCE_BOX[3]}" \
    >"$SESSION_DIR/av-sync.log" 2>&1
  av_sync_pid=$SESSION_LAST_PID
  session_boost "$av_sync_pid"
}
check_av_sync() {
  local status=0
  wait "$av_sync_pid" || status=$?
  session_forget "$av_sync_pid"
  [ "$status" -eq 0 ] || { cat "$SESSION_DIR/av-sync.log" >&2; fail "heard and shown apart (see above)"; }
  tail -n 1 "$SESSION_DIR/av-sync.log"
}

onset_count() { session_timed_onset_count "$SESSION_DIR"; }
beeps_heard() { [ "$(onset_count)" -ge "$1" ]; }

# Each press falls well inside the 5333 ms before the next beep is due.
session_click "$main" "${KORVEL_START_BUTTON[@]}"
step "start"
start_av_sync_watch 13
session_poll 30 beeps_heard 2 || fail "the start beep and the first station beep were not both heard"
step "first-station-beep"
session_click "$main" "$KORVEL_ROW_BUTTON_X" "$(korvel_row_y 2)"
step "row-2-stopped"
session_poll 30 beeps_heard 3 || fail "the second station beep was not heard"
step "second-station-beep"
session_click "$main" "${KORVEL_STOP_BUTTON[@]}"
step "stop"

session_click "$main" "${KORVEL_EXPORT_BUTTON[@]}"
dialog="$(session_window "$KORVEL_SAVE_CAPTION" 30)"
step "save-dialog"
day_before="$(date +%d/%m/%Y)"
xdotool windowfocus --sync "$dialog"
session_key Return
export_file="$work/Export/KORVEL-Basket 2.0_$(date +%d-%m-%y).txt"
session_poll 20 test -s "$export_file" || fail "no export file at $export_file"
step "exported"
day_after="$(date +%d/%m/%Y)"

sleep 0.6  # let the recorder write the tail of the last sound
session_stop "$recorder"

# The export file, line by line, in the program's single-byte code page with CRLF endings.
mapfile -t lines < <(iconv -f CP1252 -t UTF-8 "$export_file")
expect_line() {
  [ "${lines[$1]}" = "$2"$'\r' ] || fail "line $(($1 + 1)) is '${lines[$1]%$'\r'}', expected '$2'"
}
[ "${#lines[@]}" -eq 16 ] || fail "${#lines[@]} lines exported, expected 16"
[ "$(tail -c 2 "$export_file" | od -An -t x1 | tr -d ' ')" = 0d0a ] || fail "the last line does not end with CRLF"
[ "$(tr -cd '\n' <"$export_file" | wc -c)" -eq "$(grep -c $'\r$' "$export_file")" ] || fail "a line ends without CR"
expect_line 0 "KORVEL-Basket 2.0"
expect_line 1 ";Fecha;Hora;Periodo Inicial;Velocidad Inicial (Km/h);"
[[ "${lines[2]}" =~ ^\;([0-9]{2}/[0-9]{2}/[0-9]{4})\;[0-2][0-9]:[0-5][0-9]\;1\;4,2\;$'\r'$ ]] ||
  fail "line 3 is '${lines[2]}'"
[ "${BASH_REMATCH[1]}" = "$day_before" ] || [ "${BASH_REMATCH[1]}" = "$day_after" ] ||
  fail "line 3 has the date ${BASH_REMATCH[1]}, not today's"
expect_line 3 ";Nº;Sujeto;Cod.;Tiempo (mm:ss);Periodos complet.;Distancia (m);Vel. Máx. (Km/h);"
head -n 4 "$export_file" | tail -n 1 | grep -q $'^;N\xBA;Sujeto;Cod.;.*Vel. M\xE1x.' ||
  fail "the column header is not in Windows-1252"
grep -q $'^;1;Jos\xE9 N\xFA\xF1ez;' "$export_file" || fail "the accented name is not in Windows-1252"

# Row 2 stopped between the first station beep (5.333 s) and the second (10.666 s) after one
# station, 8 m; rows 1 and 3 at the end, before the third (16 s), after two, 16 m. Period 1
# runs at 4,2 km/h and none was completed. VO2max is 2.5951 + 0.013 per metre, to three decimals.
declare -A times
expect_row() {
  local row="$1" time_pattern="$2" results="$3" line cells
  line="${lines[row + 3]%$'\r'}"
  IFS=';' read -r -a cells <<<"$line"
  [ "${#cells[@]}" -eq 9 ] && [ "${cells[1]}" = "$row" ] && [ "${cells[2]}" = "${kNames[row - 1]}" ] &&
    [ -z "${cells[3]}" ] || fail "row $row exported as '$line'"
  [[ "${cells[4]}" =~ $time_pattern ]] || fail "row $row has the time '${cells[4]}'"
  [ "${cells[5]};${cells[6]};${cells[7]};${cells[8]}" = "$results" ] ||
    fail "row $row exported as '$line', expected periods, distance, speed and VO2max '$results'"
  times[$row]="${cells[4]}"
}
expect_row 1 '^00:1[0-5]$' "0;16;4,2;2,803"
expect_row 2 '^00:(0[5-9]|10)$' "0;8;4,2;2,699"
expect_row 3 '^00:1[0-5]$' "0;16;4,2;2,803"
[ "${times[1]}" = "${times[3]}" ] || fail "rows 1 and 3, ended together, have the times ${times[1]} and ${times[3]}"
for row in $(seq 4 12); do
  expect_line $((row + 3)) ";;;;;;;;;"
done

mapfile -t onsets < <(session_timed_beeps "$SESSION_DIR")
[ "${#onsets[@]}" -eq 3 ] || fail "${#onsets[@]} beeps recorded (at ${onsets[*]} ms), expected the start beep and two station beeps"
intervals=()
for i in 1 2; do
  interval="$(awk -v a="${onsets[i - 1]}" -v b="${onsets[i]}" 'BEGIN { printf "%.2f", b - a }')"
  awk -v i="$interval" -v s="$kStationMs" 'BEGIN { exit !(i >= s - 2 && i <= s + 2) }' ||
    fail "beep $i to beep $((i + 1)): $interval ms, expected $kStationMs ms ± 2"
  intervals+=("$interval")
done

check_av_sync
echo "end-to-end: PASS (export checked, three beeps, intervals ${intervals[0]} and ${intervals[1]} ms)"
