#!/usr/bin/env bash
# The real program asked to end from outside, on a private display and sound server. SIGTERM
# while the exit question stands, and SIGHUP in the middle of a running test with one player
# stopped: each time the program ends by itself with status 0, its journal closed (its
# write-ahead log folded back into the file and removed) and the recorded result in it.
#
#   tests/test_termination.sh [--binary PATH]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"

while [ $# -gt 0 ]; do
  case "$1" in
    --binary) export KORVEL_BINARY="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
session_require sqlite3

fail() {
  echo "termination: $*" >&2
  exit 1
}

# Sends the signal and waits up to 5 s for the program to end; fails unless with status 0.
end_with() {
  local signal="$1" pid="$SESSION_KORVEL_PID" status=0
  kill "-$signal" "$pid"
  session_poll 5 bash -c "! kill -0 $pid 2>/dev/null" || { session_shot "hung-$signal" >/dev/null; fail "$signal: still running after 5 s"; }
  { wait "$pid"; } 2>/dev/null || status=$?
  session_forget "$pid"
  [ "$status" -eq 0 ] || fail "$signal: ended with status $status"
}

journal_closed() {
  local file
  file="$(find "$XDG_DATA_HOME" -name 'journal-*.sqlite' | head -n 1)"
  [ -n "$file" ] || fail "no journal in $XDG_DATA_HOME"
  [ ! -e "$file-wal" ] || fail "$1: the journal was left open (its write-ahead log remains)"
  [ "$(sqlite3 "$file" 'PRAGMA quick_check')" = ok ] || fail "$1: the journal fails its check"
  echo "$file"
}

session_begin
session_start_display
session_start_sound korvel
work="$SESSION_DIR/work"
mkdir -p "$work"

session_launch_korvel "$work"
main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
session_click "$main" "${KORVEL_QUIT_BUTTON[@]}"
session_window "^Salir de KORVEL-Basket 2\.0$" 20 >/dev/null
end_with TERM
journal_closed "SIGTERM" >/dev/null
echo "termination: SIGTERM during the exit question: ended, status 0, journal closed"

session_launch_korvel "$work"
main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
session_click "$main" "${KORVEL_WARM_UP_BOX[@]}"
korvel_type_names "$main" "Pepe" "Ana"
session_click "$main" "${KORVEL_START_BUTTON[@]}"
sleep 1
session_click "$main" "$KORVEL_ROW_BUTTON_X" "$(korvel_row_y 2)"
sleep 0.3
end_with HUP
journal="$(journal_closed "SIGHUP")"
[ "$(sqlite3 "$journal" "SELECT count(*) FROM cells WHERE row = 2 AND col = 3 AND text <> ''")" -ge 1 ] ||
  fail "SIGHUP: the result of row 2 is not in the journal"
echo "termination: SIGHUP during a running test: ended, status 0, journal closed with the result"
echo "termination: PASS"
