#!/usr/bin/env python3
"""The table of tools/inject-faults: reads each run's events (what was done, and when, on the
wall clock) and the recorder's loud spans, works out the sounds due by the program's own
rules, pairs them with what was heard, and prints one row per fault with the goals beside the
figures. Exits 1 when a goal is missed.

    fault_table.py RUN_DIR...
"""
import statistics
import sys

# The basketball edition: the station interval of each effort period, beeps per period,
# metres per station, the recovery and when its warning sounds.
INTERVALS_MS = [5333, 4800, 4364, 4000, 3692, 3429, 3200, 3000, 2824, 2667, 2526, 2400, 2286, 2182, 2087,
                2000, 1920, 1846, 1778, 1714, 1655, 1600, 1548, 1500, 1455, 1412, 1371, 1333, 1297, 1263]
BEEPS_PER_PERIOD = 36
METRES_PER_STATION = 8
RECOVERY_MS = 30000
ALERT_AFTER_MS = 27000

BEEP_MS = (440.0, 480.0)     # a clean beep's loud stretch (the beep is 460 ms)
ALERT_MS = (250.0, 310.0)    # the recovery's warning (280 ms)
ON_TIME_MS = 150.0           # a sound this close to its due time is the sound due
LATE_START_MS = 300.0        # a start beep due inside a freeze is heard this soon after it
EXCUSED_AFTER_RETURN_MS = 2000.0
SERVER_CUT_MS = 100.0        # a sound ending this close to the end of a recording was cut by the server's end
FREEZE_CUT_MS = 300.0        # a beep ending this soon after a freeze began ran dry in it
FIN_REACH_MS = 100.0         # a beep due this soon after "Fin de la prueba" is sent may still sound
ROW_LEAD_MS = 500.0          # a fault's row starts this long before it: the beep it cuts belongs to it

NEAR_FAULT_MS = 15000.0     # the latency after a fault is taken over this long
LINE_BEEPS = 6              # the trend of the latency before a fault needs this many beeps
LINE_SPAN_MS = 10000.0      # spread over this long

GOAL_BACK_S = 2.0
GOAL_SHIFT_MS = 1.0


class Sound:
    def __init__(self, at, kind, required=True, late_start=False):
        self.at = at                  # when it is due to be heard, ms on the wall clock
        self.kind = kind              # "start", "station" or "alert"
        self.required = required
        self.late_start = late_start  # a start beep due inside a freeze: heard at the resume
        self.heard = None             # the span heard for it


class Fault:
    def __init__(self, kind, start, end, label):
        self.kind = kind    # "freeze" or "server"
        self.start = start
        self.end = end      # the resume, or the moment the new server answered
        self.label = label
        self.new_grid = False
        self.sink_delay = 0.0  # from the server answering to its sink delivering sound


class Run:
    def __init__(self, directory):
        self.directory = directory
        self.name = ""
        self.mode = ""
        self.period = 1
        self.faults = []
        self.press = None
        self.fin = None
        self.started = None
        self.counted = None
        self.row1 = None
        self.hangs = None
        self.fin_works = None
        self.notes = []
        self.spans = []      # (start, length, peak)
        self.segments = []   # (from, to, ppm)
        self.read()

    def read(self):
        with open(f"{self.directory}/events", encoding="utf-8") as events:
            for line in events:
                words = line.split()
                if not words:
                    continue
                key = words[0]
                if key == "run":
                    self.name, self.mode, self.period = words[1], words[2], int(words[3])
                elif key == "fault":
                    self.faults.append(Fault(words[1], float(words[2]), float(words[3]), " ".join(words[4:])))
                elif key == "press":
                    self.press = float(words[2])
                elif key == "fin":
                    self.fin = float(words[1])
                elif key == "started" and len(words) > 1:
                    self.started = float(words[1])
                elif key == "counted":
                    self.counted = result(words[1:])
                elif key == "row1":
                    self.row1 = result(words[1:])
                elif key == "hangs":
                    self.hangs = (int(words[1]), int(words[2]))
                elif key == "fin-works":
                    self.fin_works = words[1] == "yes"
                elif key == "note":
                    self.notes.append(" ".join(words[1:]))
        try:
            with open(f"{self.directory}/spans", encoding="utf-8") as spans:
                for line in spans:
                    words = line.split()
                    if words[0] == "span":
                        self.spans.append((float(words[1]), float(words[2]), int(words[3])))
                    elif words[0] == "segment":
                        self.segments.append(tuple(float(w) for w in words[1:4]))
        except FileNotFoundError:
            self.notes.append("no recording")
        self.faults.sort(key=lambda fault: fault.start)
        # A freshly started PulseAudio's null sink plays nothing for its first block (some 2 s):
        # the server is back once its sink delivers sound again.
        for fault in self.faults:
            if fault.kind != "server":
                continue
            starts = [begin for begin, _, _ in self.segments if begin >= fault.start]
            if starts and min(starts) > fault.end:
                fault.sink_delay = min(starts) - fault.end
                fault.end = min(starts)


def result(words):
    """(distance in m, "mm:ss") from a row's recorded cells, or None."""
    if len(words) < 2 or words[0] == "none":
        return None
    try:
        return int(words[0]), words[1]
    except ValueError:
        return None


def is_beep(span):
    return BEEP_MS[0] <= span[1] <= BEEP_MS[1]


def is_alert(span):
    return ALERT_MS[0] <= span[1] <= ALERT_MS[1]


def interval(period):
    return INTERVALS_MS[period - 1] if 1 <= period <= len(INTERVALS_MS) else None


def fault_covering(faults, at):
    for fault in faults:
        if fault.start < at <= fault.end:
            return fault
    return None


def schedule(run, origin, until):
    """The sounds due from the start beep heard at `origin` until `until`, by the program's rules."""
    freezes = [f for f in run.faults if f.kind == "freeze"]
    sounds = [Sound(origin, "start")]
    period = run.period
    interval_start = origin
    count = 0
    while True:
        step = interval(period)
        if step is None:
            break
        due = interval_start + step
        if due > until + FIN_REACH_MS:
            break
        freeze = fault_covering(freezes, due)
        if freeze:
            # Counted at the resume; after a stall of more than two intervals the schedule
            # starts again from there.
            sounds.append(Sound(due, "station", required=False))
            if freeze.end - interval_start - step > step:
                freeze.new_grid = True
                interval_start = freeze.end
            else:
                interval_start = due
        else:
            sounds.append(Sound(due, "station"))
            interval_start = due
        count += 1
        if run.mode == "effort" and count == BEEPS_PER_PERIOD:
            sounds.append(Sound(interval_start + ALERT_AFTER_MS, "alert"))
            start_due = interval_start + RECOVERY_MS
            period += 1
            count = 0
            coming = interval(period)
            if coming is None or start_due > until:
                break
            freeze = fault_covering(freezes, start_due)
            if freeze:
                sounds.append(Sound(freeze.end, "start", late_start=True))
                if freeze.end - start_due > coming:
                    freeze.new_grid = True
                    interval_start = freeze.end
                else:
                    interval_start = start_due
            else:
                sounds.append(Sound(start_due, "start"))
                interval_start = start_due
    # Nothing can be heard while there is no server, and the program has 2 s to come back. A beep
    # due just after "Fin de la prueba" was sent may sound before the program handles the click.
    for sound in sounds:
        if sound.at > until:
            sound.required = False
        for fault in run.faults:
            if fault.kind == "server" and fault.start <= sound.at < fault.end + EXCUSED_AFTER_RETURN_MS:
                sound.required = False
        for fault in freezes:
            if fault.start < sound.at <= fault.end and not sound.late_start:
                sound.required = False
    return sounds


def find_origin(run):
    """When the start beep was heard: from the clean beeps before the first fault, else from any
    clean beep on the grid nearest the start the program recorded in its journal."""
    first_fault = run.faults[0].start if run.faults else float("inf")
    step = interval(run.period)
    clean = [s for s in run.spans if is_beep(s)]
    reference = run.started
    before = [s for s in clean if s[0] < first_fault - ROW_LEAD_MS]
    if reference is None:
        if not before:
            return None
        reference = before[0][0]
    candidates = before or [s for s in clean if all(not (f.start <= s[0] <= f.end + 2 * step) for f in run.faults)]
    if not candidates:
        return reference
    offsets = []
    for span in candidates[:12]:
        k = round((span[0] - reference) / step)
        offsets.append(span[0] - k * step - reference)
    return reference + statistics.median(offsets)


def cut_by_server(run, span):
    """A sound cut off because the server went away, with the recorder's connection."""
    end = span[0] + span[1]
    return any(abs(end - segment_end) <= SERVER_CUT_MS for _, segment_end, _ in run.segments[:-1])


def cut_by_freeze(run, span):
    """A beep begun on time and cut short as the program stopped, its sound running dry."""
    end = span[0] + span[1]
    return span[1] < BEEP_MS[0] and any(
        f.kind == "freeze" and span[0] < f.start and end <= f.start + FREEZE_CUT_MS for f in run.faults)


def pair(run, sounds, spans):
    """Pairs each sound with the span heard for it; returns the spans paired with none. A beep
    cut short by a fault counts as heard when it began on time, and is noted."""
    extra = []
    cuts = []
    for span in spans:
        by_server = cut_by_server(run, span)
        cut = by_server or cut_by_freeze(run, span)
        best = None
        for sound in sounds:
            if sound.heard is not None:
                continue
            if sound.kind == "alert":
                fits = is_alert(span) and abs(span[0] - sound.at) <= ON_TIME_MS
            elif sound.late_start:
                fits = is_beep(span) and -ON_TIME_MS <= span[0] - sound.at <= LATE_START_MS
            else:
                fits = (is_beep(span) or cut) and abs(span[0] - sound.at) <= ON_TIME_MS
            if fits and (best is None or abs(span[0] - sound.at) < abs(span[0] - best.at)):
                best = sound
        if best is not None:
            best.heard = span
            if cut and not is_beep(span):
                cuts.append((span, "the server's end" if by_server else "the freeze"))
        elif not by_server:
            extra.append(span)
    return extra, cuts


def clock_text(ms):
    seconds = int(max(0, ms) // 1000)
    return f"{seconds // 60:02d}:{seconds % 60:02d}"


def clean_offsets(sounds):
    # Beeps only: the warning's onset is found a little further into its sound than a beep's.
    return [(s.at, s.heard[0] - s.at) for s in sounds if s.heard and not s.late_start and s.kind != "alert"]


def median_offset(sounds):
    offsets = [offset for _, offset in clean_offsets(sounds)]
    return statistics.median(offsets) if offsets else None


def offset_line(sounds):
    """The offsets' line against time, by least squares, when the beeps span long enough to give
    one: the offset it gives at a time."""
    points = clean_offsets(sounds)
    if len(points) < LINE_BEEPS or points[-1][0] - points[0][0] < LINE_SPAN_MS:
        return None
    zero = points[0][0]
    slope, intercept = statistics.linear_regression([at - zero for at, _ in points], [offset for _, offset in points])
    return lambda at: intercept + slope * (at - zero)


def step_at_fault(before, after):
    """How far the beeps after a fault sit from where those before it were heading. The recording's
    samples and the program's timeline (which follows the server's account of its device) part
    by some tens of parts per million, a trend over minutes that no fault causes."""
    line = offset_line(before)
    if line is None:
        first, second = median_offset(before), median_offset(after)
        return None if first is None or second is None else second - first
    residuals = [offset - line(at) for at, offset in clean_offsets(after)]
    return statistics.median(residuals) if residuals else None


class Row:
    def __init__(self, fault):
        self.fault = fault
        self.expected = 0
        self.heard = 0
        self.extra = []
        self.lost_starts = 0
        self.shift = None
        self.shift_text = "-"
        self.back = None
        self.back_text = "-"
        self.notes = []
        self.missed = []


def analyse(run):
    rows = [Row(fault) for fault in run.faults]
    origin = find_origin(run)
    until = run.fin if run.fin else (run.spans[-1][0] if run.spans else 0)
    if origin is None:
        for row in rows:
            row.notes.append("no beep heard at all")
            row.missed.append("sound")
        return rows, None, None
    sounds = schedule(run, origin, until)
    spans = [s for s in run.spans if s[0] >= origin - ON_TIME_MS and s[0] <= until + FIN_REACH_MS + ON_TIME_MS]
    extra, cuts = pair(run, sounds, spans)
    stations_due = sum(1 for s in sounds if s.kind == "station" and s.at < until)

    bounds = [f.start - ROW_LEAD_MS for f in run.faults] + [float("inf")]
    bounds[0] = float("-inf")
    for i, row in enumerate(rows):
        low, high = bounds[i], bounds[i + 1]
        mine = [s for s in sounds if low <= s.at < high and s.kind != "alert"]
        row.expected = sum(1 for s in mine if s.required)
        row.heard = sum(1 for s in mine if s.required and s.heard)
        row.lost_starts = sum(1 for s in mine if s.kind == "start" and s.required and not s.heard)
        row.extra = [e for e in extra if low <= e[0] < high]
        for span, cause in cuts:
            if low <= span[0] < high:
                row.notes.append(f"beep begun on time cut after {span[1]:.0f} ms by {cause}")
        fault = row.fault
        # The latency before the fault: over the beeps since the fault before it settled.
        settled = run.faults[i - 1].end + EXCUSED_AFTER_RETURN_MS if i > 0 else float("-inf")
        before = [s for s in sounds if settled <= s.at < fault.start - ROW_LEAD_MS]
        after = [s for s in sounds if fault.end < s.at < min(high, fault.end + NEAR_FAULT_MS)]
        step = step_at_fault(before, after)
        if fault.new_grid:
            row.shift_text = "new grid"
        elif step is not None and fault.kind == "server":
            # Across a restart the two recordings meet only through the wall clock, from
            # which a null sink's samples part by some hundred parts per million: good to a
            # few ms, so shown but not held to the goal.
            row.shift_text = f"~{step:+.0f}"
        elif step is not None:
            row.shift = step
            row.shift_text = f"{row.shift:+.1f}"
        if fault.kind == "server":
            returned = [s.heard[0] for s in sounds if s.heard and s.heard[0] >= fault.end and s.kind != "alert"]
            returned = [t for t in returned if t < high]
            if fault.sink_delay > 0:
                row.notes.append(f"the new server's sink began to play {fault.sink_delay / 1000:.2f} s after the server "
                                 "answered; seconds counted from then")
            if returned:
                row.back = (min(returned) - fault.end) / 1000
                row.back_text = f"{row.back:.2f}"
            else:
                row.back_text = "never"
        for alert in (s for s in sounds if s.kind == "alert" and low <= s.at < high):
            if alert.required and not alert.heard:
                row.notes.append(f"recovery warning due at +{(alert.at - fault.start) / 1000:.1f} s not heard")

        if row.heard < row.expected:
            row.missed.append("heard")
        if row.extra:
            row.missed.append("stale")
        if row.lost_starts:
            row.missed.append("start")
        if row.shift is not None and abs(row.shift) > GOAL_SHIFT_MS:
            row.missed.append("shift")
        if fault.kind == "server" and (row.back is None or row.back > GOAL_BACK_S):
            row.missed.append("back")

    if run.press is not None and rows:
        press_row = next((r for r in rows if r.fault.start <= run.press <= r.fault.end), rows[-1])
        stations = sum(1 for s in sounds if s.kind == "station" and s.at < run.press)
        wanted_time = clock_text(run.press - origin)
        wanted = f"pressed at {wanted_time}, {stations * METRES_PER_STATION} m"
        if run.row1 is None:
            press_row.notes.append(f"{wanted}; nothing recorded")
            press_row.missed.append("press")
        else:
            distance, time = run.row1
            press_row.notes.append(f"{wanted}; recorded {time}, {distance} m")
            seconds = lambda text: int(text[:-3]) * 60 + int(text[-2:])
            if distance != stations * METRES_PER_STATION or abs(seconds(time) - seconds(wanted_time)) > 1:
                press_row.missed.append("press")
    counted = run.counted[0] // METRES_PER_STATION if run.counted else None
    return rows, counted, stations_due


def extra_text(span, fault):
    return f"{span[1]:.0f} ms at {(span[0] - fault.start) / 1000:+.2f} s"


def main(directories):
    header = f"{'fault':<42} {'expected':>8} {'heard':>6} {'counted':>9} {'stale/extra':>11} {'lost start':>10} " \
             f"{'shift ms':>9} {'back s':>7}  goals"
    missed_any = False
    details = []
    runs = [Run(directory) for directory in directories]
    for run in (r for r in runs if r.hangs is not None):
        missed_any |= kill_loop(run)
    runs = [r for r in runs if r.hangs is None]
    if not runs:
        return 1 if missed_any else 0
    print()
    print(header)
    print("-" * len(header))
    for run in runs:
        rows, counted, stations_due = analyse(run)
        counted_text = f"{counted}/{stations_due}" if counted is not None and stations_due is not None else "-"
        for row in rows:
            goals = "met" if not row.missed else "MISSED: " + ", ".join(row.missed)
            missed_any |= bool(row.missed)
            print(f"{row.fault.label:<42} {row.expected:>8} {row.heard:>6} {counted_text:>9} {len(row.extra):>11} "
                  f"{row.lost_starts:>10} {row.shift_text:>9} {row.back_text:>7}  {goals}")
            for note in row.notes:
                details.append(f"  {row.fault.label}: {note}")
            if row.extra:
                shown = ", ".join(extra_text(e, row.fault) for e in row.extra[:6])
                more = f" and {len(row.extra) - 6} more" if len(row.extra) > 6 else ""
                details.append(f"  {row.fault.label}: stale or extra sounds (length, onset from the fault): {shown}{more}")
        for note in run.notes:
            details.append(f"  run {run.name}: {note}")
        for start, end, ppm in run.segments:
            if abs(ppm) > 2000:
                details.append(f"  run {run.name}: a recording segment's samples parted from the clock by {ppm:.0f} ppm")
    print()
    print("goals: every beep due outside a stall heard (expected = heard); 0 stale or extra sounds; 0 lost start")
    print(f"beeps; latency shift after a stall within ±{GOAL_SHIFT_MS:g} ms; sound back within {GOAL_BACK_S:g} s of the"
          " server's return; a row press recorded for its moment.")
    print("shift ~: across a server restart, through the wall clock (good to a few ms), not held to the goal.")
    print("counted: station beeps the program counted by \"Fin de la prueba\" / station beeps due by its rules (per run).")
    if details:
        print()
        print("details:")
        for line in details:
            print(line)
    return 1 if missed_any else 0


def kill_loop(run):
    """The summary of --server-kills; True when a goal is missed."""
    rows, counted, stations_due = analyse(run)
    kills = len(rows)
    back = sum(1 for r in rows if r.back is not None and r.back <= GOAL_BACK_S)
    stale = sum(len(r.extra) for r in rows)
    heard = sum(r.heard for r in rows)
    expected = sum(r.expected for r in rows)
    hangs, unanswered = run.hangs
    worst = max((r.back for r in rows if r.back is not None), default=None)
    print()
    print(f"server kills: {kills}")
    print(f"  sound back within {GOAL_BACK_S:g} s of the return: {back} of {kills}"
          f" (slowest {worst:.2f} s)" if worst is not None else f"  sound back within {GOAL_BACK_S:g} s: {back} of {kills}")
    print(f"  window unchanged across a cycle (hung): {hangs}; X server's answers about it missing: {unanswered}")
    print(f"  \"Fin de la prueba\" ended the test: {'yes' if run.fin_works else 'NO'}")
    print(f"  beeps due outside the outages heard: {heard} of {expected}; stale or extra sounds: {stale}")
    if counted is not None:
        print(f"  station beeps counted: {counted} of {stations_due} due")
    missed = back < kills or hangs > 0 or unanswered > 0 or not run.fin_works or stale > 0 or heard < expected
    for row in rows:
        if row.back is None or row.back > GOAL_BACK_S or row.extra:
            shown = ", ".join(extra_text(e, row.fault) for e in row.extra[:4])
            back = "sound not back" if row.back is None else f"back {row.back_text} s"
            print(f"  {row.fault.label}: {back}" + (f"; stale or extra: {shown}" if shown else ""))
    print(f"  goals (no hang in {kills} kills, sound back within {GOAL_BACK_S:g} s each time, 0 stale or extra): "
          + ("MISSED" if missed else "met"))
    return missed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
