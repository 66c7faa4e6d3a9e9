# A private PipeWire for the tests, beside tools/lib/session.sh's PulseAudio: PipeWire, its
# session manager and its PulseAudio service on a session bus of their own (the session manager
# needs one), everything under SESSION_DIR and stopped by session_end. Needs tools/lib/session.sh.
#
#   pipewire_start [SINK...]   null outputs named SINK, the first the default

# Repeats a pactl command for up to 5 s: PipeWire turns some down for a moment after it starts
# or after a change of its outputs.
pipewire_pactl() {
  session_poll 5 pactl "$@" >/dev/null 2>&1 || session_fail "pactl $* failed"
}

pipewire_start() {
  session_require dbus-daemon pipewire wireplumber pipewire-pulse pactl
  local run="$SESSION_DIR/run" sink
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
  for sink in "$@"; do
    pipewire_pactl load-module module-null-sink "sink_name=$sink"
  done
  [ $# -eq 0 ] || pipewire_pactl set-default-sink "$1"
}
