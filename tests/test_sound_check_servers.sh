#!/usr/bin/env bash
# Runs the sound check's cases that need a real sound server on a private one: PulseAudio, as
# tools/lib/session.sh starts it, or PipeWire with its PulseAudio service, as a desktop of
# today runs it. The cases set the outputs with pactl themselves.
#
#   tests/test_sound_check_servers.sh --server pulseaudio|pipewire --check PATH
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/lib/session.sh"

server="" check=""
while [ $# -gt 0 ]; do
  case "$1" in
    --server) server="$2"; shift ;;
    --check) check="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$check" ] || { echo "sound-check: no test program at '$check'" >&2; exit 2; }

# PipeWire, its session manager and its PulseAudio service, on a session bus of their own (the
# session manager needs one), with one null output as PulseAudio's start has.
start_pipewire() {
  session_require dbus-daemon pipewire wireplumber pipewire-pulse pactl
  local run="$SESSION_DIR/run"
  mkdir -p "$run" "$SESSION_DIR/home"
  chmod 700 "$run"
  export XDG_RUNTIME_DIR="$run" PULSE_RUNTIME_PATH="$run/pulse" HOME="$SESSION_DIR/home"
  export PULSE_SERVER="unix:$run/pulse/native" DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus"
  session_spawn dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
  session_poll 5 test -S "$run/bus" || session_fail "dbus-daemon did not start"
  session_spawn pipewire
  session_poll 10 test -S "$run/pipewire-0" || session_fail "PipeWire did not start"
  session_spawn wireplumber
  session_spawn pipewire-pulse
  session_poll 10 pactl info >/dev/null 2>&1 || session_fail "pipewire-pulse does not answer"
}

session_begin
case "$server" in
  pulseaudio) session_start_sound speakers ;;
  pipewire) start_pipewire ;;
  *) echo "sound-check: --server pulseaudio or pipewire" >&2; exit 2 ;;
esac
echo "sound-check: on $(pactl info | sed -n 's/^Server Name: //p')"
KORVEL_SOUND_SERVER="$server" "$check" --gtest_filter='*SoundServer*:*OutputLevel*' >"$SESSION_DIR/check.log" 2>&1 ||
  { cat "$SESSION_DIR/check.log"; exit 1; }
grep -E '^\[  (PASSED|FAILED) ' "$SESSION_DIR/check.log"
