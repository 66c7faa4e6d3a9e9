#!/usr/bin/env bash
# The real program keeps the desktop awake while a test runs, on a private display, sound
# server and session bus, with the desktop's services stood in for by a fake that logs every
# call: the portal's inhibition asked for at "Iniciar prueba" and closed at "Fin de la prueba";
# asked for again at the next start, and let go by the bus when the program is killed.
#
#   tests/test_stay_awake.sh --binary PATH --fake-services PATH
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"

fake=""
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) export KORVEL_BINARY="$2"; shift ;;
    --fake-services) fake="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$fake" ] || { echo "stay-awake: no fake services at '$fake'" >&2; exit 2; }
session_require dbus-daemon

fail() {
  session_shot "failure" >/dev/null
  echo "stay-awake: $*" >&2
  [ -f "$calls" ] && sed 's/^/  /' "$calls" >&2
  exit 1
}

# Waits up to 5 s for the log of the fake to have a line matching an extended expression.
expect_call() {
  session_poll 5 grep -Eq "$1" "$calls" || fail "no call matching '$1'"
}

session_begin
session_start_display
session_start_sound korvel
calls="$SESSION_DIR/calls"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$SESSION_DIR/bus"
session_spawn dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
session_poll 5 test -S "$SESSION_DIR/bus" || fail "dbus-daemon did not start"
session_spawn "$fake" --log "$calls" --portal --screensaver --gnome
expect_call '^ready$'

work="$SESSION_DIR/work"
mkdir -p "$work"
session_launch_korvel "$work"
main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
session_click "$main" "${KORVEL_START_BUTTON[@]}"
expect_call '^portal-inhibit :[0-9.]+ 12 /'
read -r _ program _ request < <(grep '^portal-inhibit' "$calls" | head -n 1)
echo "stay-awake: \"Iniciar prueba\": the portal keeps the desktop awake (idle and suspend) for $program"

session_click "$main" "${KORVEL_STOP_BUTTON[@]}"
expect_call "^portal-close $program $request\$"
echo "stay-awake: \"Fin de la prueba\": the request is closed"

session_click "$main" 207 27   # "Nuevo Test"
session_click "$main" "${KORVEL_START_BUTTON[@]}"
session_poll 5 bash -c "[ \$(grep -c '^portal-inhibit' '$calls') -ge 2 ]" || fail "the second start asked nothing"
kill -KILL "$SESSION_KORVEL_PID"
wait "$SESSION_KORVEL_PID" 2>/dev/null || true
session_forget "$SESSION_KORVEL_PID"
expect_call "^vanished $program\$"
echo "stay-awake: the program killed during a test: the bus drops its connection and the desktop lets go"
echo "stay-awake: PASS"
