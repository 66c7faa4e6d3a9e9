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

session_begin
case "$server" in
  pulseaudio | pipewire) ;;
  *) echo "sound-check: --server pulseaudio or pipewire" >&2; exit 2 ;;
esac
if ! session_sound_server_installed "$server"; then
  echo "sound-check: $server is not installed here; skipped"
  exit 77
fi
KORVEL_SOUND_SERVER="$server" session_start_sound speakers
echo "sound-check: on $(pactl info | sed -n 's/^Server Name: //p')"
# PipeWire 1.4 takes a mute or a volume for a null output that nothing plays on, and applies
# it only once a stream plays there (0.3 applies it at once). The program asks while its own
# stream plays, as test_sound_warnings does with the real program; here the cases that set an
# idle output's level are then left out, and the run says so.
filter='*SoundServer*:*OutputLevel*'
pactl set-sink-mute speakers 1
sleep 0.3
if [ "$(pactl get-sink-mute speakers)" != "Mute: yes" ]; then
  echo "sound-check: this server does not apply a level to an idle output; its cases are left out"
  filter='*SoundServer*-*OnlyTheDefaultOutputCounts*'
fi
pactl set-sink-mute speakers 0
KORVEL_SOUND_SERVER="$server" "$check" --gtest_filter="$filter" >"$SESSION_DIR/check.log" 2>&1 ||
  { cat "$SESSION_DIR/check.log"; exit 1; }
grep -E '^\[  (PASSED|FAILED) ' "$SESSION_DIR/check.log"
