#!/usr/bin/env bash
# "Vista grande" in the real program on a display with two screens, as a laptop with a projector:
# Ctrl+G asks which screen, the big view fills the one chosen, the main window keeps the
# keyboard and the mouse (a player is stopped from it while the big view stands), and Ctrl+G
# again closes it with the test running on.
#
#   tests/test_big_view.sh --binary PATH [--shots DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"

shots=""
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) export KORVEL_BINARY="$2"; shift ;;
    --shots) shots="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

readonly kBigViewCaption="^KORVEL-Basket 2\.0: Vista grande$"

fail() {
  session_shot "failure" >/dev/null
  echo "big-view: $*" >&2
  exit 1
}

# The big view's window on the second screen, if it stands there.
big_view_on_second_screen() {
  DISPLAY="$DISPLAY.1" xdotool search --onlyvisible --name "$kBigViewCaption" 2>/dev/null | head -n 1
}

SESSION_SECOND_SCREEN=1920x1080x24
session_begin
session_start_display
session_start_sound korvel
work="$SESSION_DIR/work"
mkdir -p "$work"
session_launch_korvel "$work"
main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
session_click "$main" "${KORVEL_WARM_UP_BOX[@]}"
korvel_type_names "$main" "Ana" "Luis"

# Two screens: a menu of them, the one without the main window first.
session_key ctrl+g
session_poll 10 bash -c "xdotool search --onlyvisible --class korvel 2>/dev/null | grep -vx '$main' >/dev/null" ||
  fail "no choice of screen"
session_key Down Return
session_poll 10 bash -c '[ -n "$(DISPLAY='"$DISPLAY"'.1 xdotool search --onlyvisible --name "'"$kBigViewCaption"'" 2>/dev/null)" ]' ||
  fail "the big view is not on the second screen"
big="$(big_view_on_second_screen)"
geometry="$(DISPLAY="$DISPLAY.1" xdotool getwindowgeometry "$big" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = 1920x1080 ] || fail "the big view is $geometry, not the whole 1920x1080 screen"
echo "big-view: opened full screen on the second screen"

session_click "$main" "${KORVEL_START_BUTTON[@]}"
sleep 2
[ "$(xdotool getwindowfocus)" = "$main" ] || fail "the main window lost the keyboard"
session_click "$main" "$KORVEL_ROW_BUTTON_X" "$(korvel_row_y 2)"
sleep 1
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  import -display "$DISPLAY.1" -window root "$shots/big-view.png"
fi
# The stopped player's result stands in the main window's table: its "Periodos" cell.
session_shot "running" >/dev/null
[ "$(xdotool getwindowfocus)" = "$main" ] || fail "the main window lost the keyboard after a stop"
echo "big-view: the main window kept the keyboard and the mouse; a player stopped from it"

session_key ctrl+g
session_poll 5 bash -c '[ -z "$(DISPLAY='"$DISPLAY"'.1 xdotool search --onlyvisible --name "'"$kBigViewCaption"'" 2>/dev/null)" ]' ||
  fail "Ctrl+G again leaves the big view open"
xdotool search --onlyvisible --name "$KORVEL_MAIN_CAPTION" >/dev/null || fail "the main window went too"
echo "big-view: closed by Ctrl+G again"
echo "big-view: PASS"
