# A private desktop session for driving and measuring the real program: an Xvfb display, a
# sound server with null sinks (PulseAudio, or PipeWire with its PulseAudio service, as
# KORVEL_SOUND_SERVER says), recorders of those sinks, the program itself, and helpers to
# find its windows, click, type and take screenshots. Everything it starts is stopped by
# session_end, which session_begin installs as the exit trap.
#
#   . tools/lib/session.sh
#   session_begin
#   session_start_display
#   session_start_sound stream
#   session_record stream "$SESSION_DIR/stream.raw"
#   session_launch_korvel "$workdir"
#
# Needs bash. Works as root without a display or a sound server of the caller's.

SESSION_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SESSION_DIR=""
SESSION_PIDS=()         # stopped in reverse order at the end
SESSION_PULSE_PID=""
SESSION_SOUND_SERVER="" # pulseaudio or pipewire, once session_start_sound ran
SESSION_SINKS=()        # the null sinks asked of session_start_sound, the first the default
SESSION_PIPEWIRE_PIDS=() # pipewire, wireplumber and pipewire-pulse, in the order started
SESSION_BUS_STARTED=0   # whether the session bus PipeWire needs runs
SESSION_XVFB_PID=""
SESSION_KORVEL_PID=""
SESSION_SHOTS=""        # where session_shot puts its pictures
SESSION_SHOT_COUNT=0
SESSION_ON_END=""       # a command run first by session_end, with the exit status in $1

session_fail() {
  echo "session: $*" >&2
  exit 2
}

session_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || session_fail "$tool is missing (tools/install-deps installs it)"
  done
}

session_begin() {
  SESSION_DIR="$(mktemp -d -t korvel-session.XXXXXX)"
  SESSION_SHOTS="$SESSION_DIR/shots"
  mkdir -p "$SESSION_SHOTS"
  # The program's data folder, where its journal lives: one per session, so that sessions
  # never see each other's journals nor the caller's.
  export XDG_DATA_HOME="$SESSION_DIR/data"
  trap 'session_end $?' EXIT
  trap 'exit 130' INT TERM
}

# Copies a session's screenshots, recordings, logs and exports to FOLDER when it failed
# (STATUS not 0) or when KEEP is 1, and says where; LABEL starts the message.
#   session_keep_artifacts LABEL FOLDER STATUS KEEP
session_keep_artifacts() {
  local label="$1" folder="$2" status="$3" keep="$4"
  [ "$status" -eq 0 ] && [ "$keep" -eq 0 ] && return 0
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -r "$SESSION_SHOTS"/. "$folder"/ 2>/dev/null || true
  cp "$SESSION_DIR"/*.raw "$SESSION_DIR"/*.log "$folder"/ 2>/dev/null || true
  cp "$SESSION_DIR"/spans "$folder"/ 2>/dev/null || true
  cp "$SESSION_DIR"/work/Export/* "$folder"/ 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    echo "$label: screenshots, recording and export kept in $folder"
  else
    echo "$label: FAILED; screenshots, recording and export kept in $folder" >&2
  fi
}

session_end() {
  local status="${1:-0}"
  trap - EXIT
  if [ -n "$SESSION_ON_END" ]; then
    "$SESSION_ON_END" "$status" || true
  fi
  local i pid
  for ((i = ${#SESSION_PIDS[@]} - 1; i >= 0; i--)); do
    pid="${SESSION_PIDS[i]}"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  SESSION_PIDS=()
  SESSION_PIPEWIRE_PIDS=()
  if [ -n "$SESSION_PULSE_PID" ]; then
    kill "$SESSION_PULSE_PID" 2>/dev/null || true
    # The daemon forked away from us, so it cannot be waited for: poll until it has gone.
    for _ in $(seq 50); do kill -0 "$SESSION_PULSE_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
  exit "$status"
}

# Runs a command in a session of its own and remembers it for the clean-up.
session_spawn() {
  setsid "$@" &
  SESSION_PIDS+=("$!")
  SESSION_LAST_PID=$!
}

# As root, raises the scheduling group of a process that runs in a session of its own: with
# autogroup scheduling a plain nice value only counts within a session, and the machine may
# be busy with other work while the program, the sound server and the recorders are timed.
session_boost() {
  if [ "$(id -u)" -eq 0 ] && [ -w "/proc/$1/autogroup" ]; then
    echo -15 >"/proc/$1/autogroup" 2>/dev/null || true
  fi
}

# A recorder of a sink's monitor as the sound server's own threads are scheduled, only lower:
# on a busy machine a recorder held up loses samples (PipeWire keeps little of a capture
# stream for a late reader), which shifts everything it stamps after.
session_boost_recorder() {
  session_boost "$1"
  if [ "$(id -u)" -eq 0 ]; then
    chrt -f -a -p 10 "$1" 2>/dev/null || true
  fi
}

# Polls a command until it succeeds or `seconds` have passed.
session_poll() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# An Xvfb on a display number it picks itself, 1280x1024 unless SESSION_SCREEN gives another
# size (WIDTHxHEIGHTx24); exports DISPLAY.
session_start_display() {
  session_require Xvfb xdotool import
  local number_file="$SESSION_DIR/display"
  # SESSION_SECOND_SCREEN adds a second screen (a projector beside the laptop's), which Qt
  # offers as a screen of its own.
  local screens=(-screen 0 "${SESSION_SCREEN:-1280x1024x24}")
  [ -n "${SESSION_SECOND_SCREEN:-}" ] && screens+=(-screen 1 "$SESSION_SECOND_SCREEN")
  session_spawn Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$number_file" 2>"$SESSION_DIR/xvfb.log"
  SESSION_XVFB_PID=$SESSION_LAST_PID
  session_boost "$SESSION_XVFB_PID"  # it draws the program's window: a busy machine must not hold it up
  session_poll 20 test -s "$number_file" || { cat "$SESSION_DIR/xvfb.log" >&2; session_fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n 1 "$number_file")"
  session_poll 20 xdotool getmouselocation >/dev/null 2>&1 || session_fail "display $DISPLAY does not answer"
  session_spanish_keys
}

# A US keymap with the Spanish letters on keys of their own. xdotool otherwise maps a missing
# letter onto a spare key for one stroke and maps it back at once, and the program, reading the
# new mapping late, now and then drops the letter.
session_spanish_keys() {
  session_require xkbcomp
  xkbcomp -w 0 - "$DISPLAY" 2>/dev/null <<'KEYMAP'
xkb_keymap {
  xkb_keycodes { include "evdev+aliases(qwerty)" };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols {
    include "pc+us+inet(evdev)"
    key <FK13> { [ aacute, Aacute ] };
    key <FK14> { [ eacute, Eacute ] };
    key <FK15> { [ iacute, Iacute ] };
    key <FK16> { [ oacute, Oacute ] };
    key <FK17> { [ uacute, Uacute ] };
    key <FK18> { [ ntilde, Ntilde ] };
    key <FK19> { [ udiaeresis, Udiaeresis ] };
  };
  xkb_geometry { include "pc(pc105)" };
};
KEYMAP
}

# The sound server a session runs: KORVEL_SOUND_SERVER (pulseaudio or pipewire), else
# PulseAudio if its daemon is installed, else PipeWire (a desktop with pipewire-pulse has no
# PulseAudio daemon).
session_sound_server() {
  case "${KORVEL_SOUND_SERVER:-}" in
    pulseaudio | pipewire) echo "$KORVEL_SOUND_SERVER" ;;
    "") if command -v pulseaudio >/dev/null; then echo pulseaudio; else echo pipewire; fi ;;
    *) session_fail "KORVEL_SOUND_SERVER must be pulseaudio or pipewire, not $KORVEL_SOUND_SERVER" ;;
  esac
}

# Whether a sound server's programs are installed.
session_sound_server_installed() {
  case "$1" in
    pulseaudio) command -v pulseaudio >/dev/null ;;
    pipewire) command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null &&
      command -v wireplumber >/dev/null && command -v dbus-daemon >/dev/null ;;
    *) return 1 ;;
  esac
}

# A sound server of our own with one null sink per name given, the first the default:
# PulseAudio or PipeWire as session_sound_server says. Its runtime, sockets and session bus
# live under SESSION_DIR, so it collides with no other sound server on the machine, and it
# works as root too. As root it gets real-time scheduling, as a desktop's sound server does
# through rtkit: a busy machine must not starve it.
session_start_sound() {
  session_require pactl parec
  SESSION_SOUND_SERVER="$(session_sound_server)"
  SESSION_SINKS=("$@")
  local run="$SESSION_DIR/run"
  mkdir -p "$run/pulse" "$SESSION_DIR/home"
  chmod 700 "$run"
  export XDG_RUNTIME_DIR="$run" PULSE_RUNTIME_PATH="$run/pulse" HOME="$SESSION_DIR/home"
  export PULSE_SERVER="unix:$run/pulse/native"
  session_start_sound_server
}

# Starts the session's sound server, with its sinks: at the session's start, or again after
# session_kill_sound_server.
session_start_sound_server() {
  case "$SESSION_SOUND_SERVER" in
    pulseaudio) session_start_pulseaudio ;;
    pipewire) session_start_pipewire ;;
  esac
}

session_start_pulseaudio() {
  session_require pulseaudio
  local loads=() sink
  for sink in "${SESSION_SINKS[@]}"; do loads+=("--load=module-null-sink sink_name=$sink"); done
  pulseaudio -D --system=false --exit-idle-time=-1 -n "${loads[@]}" \
    --load="module-native-protocol-unix" 2>>"$SESSION_DIR/pulseaudio.log" ||
    { cat "$SESSION_DIR/pulseaudio.log" >&2; session_fail "PulseAudio did not start"; }
  session_poll 10 pactl info >/dev/null 2>&1 || { cat "$SESSION_DIR/pulseaudio.log" >&2; session_fail "PulseAudio does not answer"; }
  SESSION_PULSE_PID="$(cat "$PULSE_RUNTIME_PATH/pid")"
  session_boost "$SESSION_PULSE_PID"
  chrt -f -a -p 20 "$SESSION_PULSE_PID" 2>/dev/null || true
  pactl set-default-sink "${SESSION_SINKS[0]}"
}

# PipeWire, its session manager and its PulseAudio service, on a session bus of their own
# (wireplumber needs one), with the null sinks loaded through pactl as on PulseAudio.
session_start_pipewire() {
  session_require pipewire pipewire-pulse wireplumber dbus-daemon
  local run="$XDG_RUNTIME_DIR" log="$SESSION_DIR/pipewire.log" sink
  # The bus outlives a server killed and started again.
  if [ "$SESSION_BUS_STARTED" != 1 ]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus"
    session_spawn dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS"
    SESSION_BUS_STARTED=1
    session_poll 10 test -S "$run/bus" || session_fail "the session bus did not start"
  fi
  SESSION_PIPEWIRE_PIDS=()
  session_spawn pipewire 2>>"$log"
  SESSION_PIPEWIRE_PIDS+=("$SESSION_LAST_PID")
  session_poll 10 test -S "$run/pipewire-0" || { cat "$log" >&2; session_fail "PipeWire did not start"; }
  session_spawn wireplumber 2>>"$log"
  SESSION_PIPEWIRE_PIDS+=("$SESSION_LAST_PID")
  session_spawn pipewire-pulse 2>>"$log"
  SESSION_PIPEWIRE_PIDS+=("$SESSION_LAST_PID")
  local pid
  for pid in "${SESSION_PIPEWIRE_PIDS[@]}"; do
    session_boost "$pid"
    session_realtime_threads "$pid"
  done
  session_poll 10 pactl info >/dev/null 2>&1 || { cat "$log" >&2; session_fail "pipewire-pulse does not answer"; }
  # Just after it answers, pipewire-pulse may refuse a module or a default for a moment.
  for sink in "${SESSION_SINKS[@]}"; do
    session_poll 10 session_load_null_sink "$sink" || { cat "$log" >&2; session_fail "no null sink $sink"; }
  done
  session_poll 10 session_default_sink_is "${SESSION_SINKS[0]}" ||
    session_fail "pipewire-pulse did not take ${SESSION_SINKS[0]} as the default sink"
}

# Real-time scheduling for every thread of a process that does not have it yet: PipeWire gives
# its data threads a higher priority of its own, which is kept.
session_realtime_threads() {
  local task
  for task in /proc/"$1"/task/*; do
    [ "$(chrt -p "${task##*/}" 2>/dev/null | grep -c SCHED_OTHER)" -eq 1 ] || continue
    chrt -f -p 20 "${task##*/}" 2>/dev/null || true
  done
}

session_load_null_sink() {
  pactl load-module module-null-sink "sink_name=$1" >/dev/null 2>&1 &&
    session_poll 5 session_sink_exists "$1"
}

session_sink_exists() {
  pactl list short sinks 2>/dev/null | awk -v name="$1" '$2 == name { found = 1 } END { exit !found }'
}

session_default_sink_is() {
  pactl set-default-sink "$1" >/dev/null 2>&1 && [ "$(pactl get-default-sink 2>/dev/null)" = "$1" ]
}

# Kills the session's sound server (SIGKILL), as a crash would; session_start_sound_server
# brings it back with its sinks.
session_kill_sound_server() {
  local pid
  case "$SESSION_SOUND_SERVER" in
    pulseaudio)
      pid="$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null || echo "$SESSION_PULSE_PID")"
      kill -KILL "$pid" 2>/dev/null || true
      session_poll 5 session_process_gone "$pid" || true
      # A zombie still answers to its process id, and the new daemon would take it for itself.
      rm -f "$PULSE_RUNTIME_PATH/pid"
      SESSION_PULSE_PID=""
      ;;
    pipewire)
      for pid in "${SESSION_PIPEWIRE_PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
      for pid in "${SESSION_PIPEWIRE_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
        session_forget "$pid"
      done
      SESSION_PIPEWIRE_PIDS=()
      rm -f "$XDG_RUNTIME_DIR/pipewire-0" "$XDG_RUNTIME_DIR/pipewire-0.lock" "$PULSE_RUNTIME_PATH/native" \
        "$PULSE_RUNTIME_PATH/pid"
      ;;
  esac
}

# A process that has ended, though nobody may have reaped it: a daemon's parent is init, and
# the init of a container may leave it a zombie.
session_process_gone() {
  local state
  state="$(awk '/^State:/ { print $2 }' "/proc/$1/status" 2>/dev/null)"
  [ -z "$state" ] || [ "$state" = Z ]
}

# The running sound server as the figures name it, e.g. "PulseAudio 16.1" or "PipeWire 0.3.65".
session_sound_server_name() {
  local info
  info="$(pactl info 2>/dev/null)"
  case "$info" in
    *"on PipeWire"*) sed -n 's/^Server Name: .*on PipeWire \([^)]*\)).*/PipeWire \1/p' <<<"$info" ;;
    *) sed -n 's/^Server Version: /PulseAudio /p' <<<"$info" ;;
  esac
}

# Records a sink's monitor as raw signed 16-bit mono at 44100 Hz; sets SESSION_LAST_PID.
session_record() {
  setsid parec -d "$1.monitor" --format=s16le --rate=44100 --channels=1 --latency-msec=50 >"$2" &
  SESSION_PIDS+=("$!")
  SESSION_LAST_PID=$!
  session_boost_recorder "$SESSION_LAST_PID"
}

# Records a sink's monitor with the fault recorder, which ties every sample to the clock: a
# null sink's samples part from it by a hundred parts per million or more, and the program
# follows the device's clock, so intervals counted in samples would be off by as much. DIR/onsets
# grows by a line at each loud sound as it comes; once the recorder is stopped, DIR/spans holds
# every sound (session_timed_beeps) and DIR/sound-N.raw what was heard. Sets SESSION_LAST_PID.
session_record_timed() {
  session_spawn "$(dirname "${KORVEL_BINARY:-$SESSION_ROOT/build/bin/korvel}")/korvel_fault_recorder" \
    --source "$1.monitor" --spans "$2/spans" --onsets "$2/onsets" --raw "$2/sound"
  session_boost_recorder "$SESSION_LAST_PID"
}

# The sounds heard so far by a timed recording.
session_timed_onset_count() {
  if [ -f "$1/onsets" ]; then wc -l <"$1/onsets"; else echo 0; fi
}

# The start of every sound of 100 ms or more in a stopped timed recording, in ms on the clock.
session_timed_beeps() {
  awk '$1 == "span" && $3 >= 100 { printf "%.2f\n", $2 }' "$1/spans"
}

# Stops a process started here (a recorder writes what it holds) and forgets it, so that the
# clean-up never signals a process id the system has handed out again.
session_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  session_forget "$1"
}

# Forgets a process started here that has ended by itself.
session_forget() {
  local kept=() pid
  for pid in "${SESSION_PIDS[@]}"; do
    [ "$pid" = "$1" ] || kept+=("$pid")
  done
  SESSION_PIDS=("${kept[@]}")
}

# Starts build/bin/korvel (or KORVEL_BINARY) in the given working directory.
session_launch_korvel() {
  local binary="${KORVEL_BINARY:-$SESSION_ROOT/build/bin/korvel}"
  [ -x "$binary" ] || session_fail "no program at $binary (build first)"
  session_spawn bash -c 'cd "$1" && exec "$2"' korvel "$1" "$binary"
  SESSION_KORVEL_PID=$SESSION_LAST_PID
  session_boost "$SESSION_KORVEL_PID"
}

# The id of the visible window whose caption matches an extended regular expression,
# waiting up to `seconds` (default 30).
session_window() {
  local pattern="$1" seconds="${2:-30}" id
  id="$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)" ||
    true
  [ -n "$id" ] || { session_shot "missing-window" >/dev/null; session_fail "no window matching '$pattern' after ${seconds}s"; }
  echo "$id"
}

# The screen position of a window's client origin (no window manager: the window is its client).
session_origin() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
  x=$X y=$Y
  echo "$x $y"
}

# Clicks at client coordinates of a window; a third argument "double" double-clicks.
session_click() {
  local window="$1" cx="$2" cy="$3" repeat=1 origin
  [ "${4:-}" = double ] && repeat=2
  read -r -a origin <<<"$(session_origin "$window")"
  xdotool mousemove --sync $((origin[0] + cx)) $((origin[1] + cy)) click --repeat "$repeat" --delay 80 1
}

# Types text into the focused widget, accents included.
session_type() {
  xdotool type --delay 40 -- "$1"
}

session_key() {
  xdotool key "$@"
}

# A picture of the whole screen, numbered in the order taken; prints its path.
session_shot() {
  SESSION_SHOT_COUNT=$((SESSION_SHOT_COUNT + 1))
  local file
  file="$SESSION_SHOTS/$(printf '%02d' "$SESSION_SHOT_COUNT")-$1.png"
  import -window root "$file" 2>/dev/null || true
  echo "$file"
}

# A picture of one window only.
session_window_shot() {
  import -window "$1" "$2" 2>/dev/null
}

