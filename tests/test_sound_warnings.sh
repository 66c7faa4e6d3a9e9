#!/usr/bin/env bash
# The real program tells of an output no one would hear, on a private display and sound server
# (PulseAudio, or PipeWire with its PulseAudio service): "Iniciar prueba" with the output muted,
# then at 5 %, brings the warning, and the test starts once it is closed (its station beep is
# heard); at full volume the test starts without a word. Started with only the server's
# "Dummy Output" left, the program says at once that there is no sound card.
#
#   tests/test_sound_warnings.sh --server pulseaudio|pipewire [--binary PATH]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"
. "$here/../tools/lib/main-window.sh"

server=""
while [ $# -gt 0 ]; do
  case "$1" in
    --server) server="$2"; shift ;;
    --binary) export KORVEL_BINARY="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

readonly kNewTestButton=(207 27)
# The caption of the program's message boxes: the application title.
readonly kMessageCaption="^KORVEL-Basket 2\.0$"

fail() {
  session_shot "failure" >/dev/null
  echo "sound-warnings ($server): $*" >&2
  exit 1
}

# Waits for the message box, then closes it with its default button.
close_message() {
  local box
  box="$(session_window "$kMessageCaption" 10)"
  session_shot "$1" >/dev/null
  xdotool windowfocus --sync "$box"
  session_key Return
  session_poll 5 bash -c "! xdotool search --onlyvisible --name '$kMessageCaption' >/dev/null 2>&1" ||
    fail "$1: the message stays"
}

onsets() {
  if [ -f "$SESSION_DIR/onsets" ]; then wc -l <"$SESSION_DIR/onsets"; else echo 0; fi
}

# Sets the output's level and waits until the server reports it: the program asks the server,
# and on PipeWire a new level is reported a moment after pactl returns.
set_level() {
  pactl set-sink-mute korvel "$1"
  pactl set-sink-volume korvel "$2"
  session_poll 5 bash -c "pactl get-sink-mute korvel | grep -q ': $( [ "$1" = 1 ] && echo yes || echo no)\$' &&
    pactl get-sink-volume korvel | grep -q '/ *$2 /'" ||
    fail "the server does not report mute $1 at $2: $(pactl get-sink-mute korvel) $(pactl get-sink-volume korvel | head -1)"
}

# A station beep heard within 8 s: the test runs.
expect_beep() {
  local before
  before="$(onsets)"
  if ! session_poll 8 bash -c "[ \$(cat '$SESSION_DIR/onsets' 2>/dev/null | wc -l) -gt $before ]"; then
    xdotool search --onlyvisible --name "$kMessageCaption" >/dev/null 2>&1 &&
      fail "$1: a message stands ($(pactl get-sink-mute korvel), $(pactl get-sink-volume korvel | head -1))"
    fail "$1: no beep heard, the test did not start"
  fi
}

# "Fin de la prueba", then "Nuevo Test".
end_test() {
  session_click "$main" "${KORVEL_STOP_BUTTON[@]}"
  session_click "$main" "${kNewTestButton[@]}"
}

session_begin
session_start_display
case "$server" in
  pulseaudio | pipewire) ;;
  *) echo "sound-warnings: --server pulseaudio or pipewire" >&2; exit 2 ;;
esac
if ! session_sound_server_installed "$server"; then
  echo "sound-warnings: $server is not installed here; skipped"
  exit 77
fi
KORVEL_SOUND_SERVER="$server" session_start_sound korvel
session_record_timed korvel "$SESSION_DIR"
recorder=$SESSION_LAST_PID
work="$SESSION_DIR/work"
mkdir -p "$work"
session_launch_korvel "$work"
main="$(session_window "$KORVEL_MAIN_CAPTION" 60)"
session_click "$main" "${KORVEL_BEGIN_BUTTON[@]}"
session_click "$main" "${KORVEL_EFFORT_TEST_OPTION[@]}"
session_click "$main" "${KORVEL_WARM_UP_BOX[@]}"

set_level 1 100%
session_click "$main" "${KORVEL_START_BUTTON[@]}"
close_message "muted"
set_level 0 100%
expect_beep "muted"
echo "sound-warnings ($server): muted: warned at the start; the test started once the notice was closed"

end_test
set_level 0 5%
session_click "$main" "${KORVEL_START_BUTTON[@]}"
close_message "quiet"
set_level 0 100%
expect_beep "quiet"
echo "sound-warnings ($server): at 5 %: warned at the start; the test started once the notice was closed"

end_test
session_click "$main" "${KORVEL_START_BUTTON[@]}"
expect_beep "full volume"
xdotool search --onlyvisible --name "$kMessageCaption" >/dev/null 2>&1 && fail "full volume: a message stands"
echo "sound-warnings ($server): at full volume: the test started without a word"
end_test

kill "$SESSION_KORVEL_PID"
wait "$SESSION_KORVEL_PID" 2>/dev/null || true
session_forget "$SESSION_KORVEL_PID"
session_stop "$recorder"
# With its last device gone, PipeWire offers its own dummy output; PulseAudio does through
# module-always-sink, which a desktop's PulseAudio loads.
[ "$server" = pulseaudio ] && pactl load-module module-always-sink >/dev/null
pactl unload-module module-null-sink
session_poll 5 bash -c '[ "$(pactl list short sinks | cut -f2)" = auto_null ]' || fail "no dummy output"
session_launch_korvel "$work"
session_window "$KORVEL_MAIN_CAPTION" 60 >/dev/null
close_message "dummy-output"
echo "sound-warnings ($server): only the dummy output: no sound card, said at once"
echo "sound-warnings ($server): PASS"
