#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and peak memory of SpringCheck (its three checkers registered, the
# compression window shown) against a minimal Qt Widgets program of that window's shape
# (bench/minimal_window.cpp), under the offscreen platform and under a private Xvfb. The
# same minimal program in the designed fonts runs beside them (what the fonts cost alone),
# and once more with the window's other controls in plain Qt widgets (frames, option
# buttons, list, button, lines, colours): what the toolkit takes to show the same window,
# the floor of the ratio.
#
# Each run goes from the start of the process to its first painted window: Qt loads the
# benchmark's first-frame plugin (bench/first_frame_exit.cpp) into both programs through
# QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS, and the plugin reports the time and VmHWM
# there and ends the process. The programs run in turn, RUNS times each per platform, after
# a few unrecorded warm-up runs; the figures are medians with their spread, and the ratios
# those of the medians and of each pair of neighbouring runs.
#
# Usage: scripts/bench-startup.sh [RUNS]   (default 30; builds what it runs in build/, or in
# SPRINGCHECK_BUILD_DIR). Not run by CI: its figures are for reading, not for passing.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SPRINGCHECK_BUILD_DIR:-$ROOT/build}
RUNS=${1:-30}
JOBS=$(nproc 2>/dev/null || echo 2)

"$ROOT/scripts/install-deps.sh" </dev/null

generator=()
if [ ! -f "$BUILD/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPRINGCHECK_BENCH=ON </dev/null >/dev/null
cmake --build "$BUILD" -j"$JOBS" \
  --target springcheck springcheck_minimal_window springcheck_minimal_window_fonts springcheck_minimal_window_whole \
  sc_first_frame_exit </dev/null >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-startup.XXXXXX")
XVFB_PID=""
cleanup() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# A display of our own, on a free number.
: >"$WORK/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" </dev/null \
  >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 200); do
  grep -q '[0-9]' "$WORK/display" && break
  kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
DISPLAY_NAME=":$(tr -dc '0-9' <"$WORK/display")"

python3 - "$RUNS" "$DISPLAY_NAME" "$BUILD/bench/plugins" \
  "$BUILD/bench/springcheck_minimal_window" "$BUILD/bench/springcheck_minimal_window_fonts" \
  "$BUILD/bench/springcheck_minimal_window_whole" "$BUILD/app/springcheck" <<'EOF'
import os, re, statistics, subprocess, sys, time

runs, display, plugins = int(sys.argv[1]), sys.argv[2], sys.argv[3]
programs = {"minimal": sys.argv[4], "fonts": sys.argv[5], "whole": sys.argv[6],
            "springcheck": sys.argv[7]}
WARM_UP = 3
LINE = re.compile(rb"first-frame: monotonic_ns=(\d+) vmhwm_kb=(\d+)")

def run(program, platform):
    env = dict(os.environ, QT_PLUGIN_PATH=plugins, QT_QPA_GENERIC_PLUGINS="scfirstframe",
               QT_QPA_PLATFORM=platform)
    env.pop("DISPLAY", None)
    if platform == "xcb":
        env["DISPLAY"] = display
    start = time.monotonic_ns()  # CLOCK_MONOTONIC, the clock the plugin reads
    done = subprocess.run([program], env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    found = LINE.search(done.stderr)
    if done.returncode != 0 or found is None:
        sys.exit(f"{program} on {platform} did not report its first frame "
                 f"(status {done.returncode}):\n{done.stderr.decode(errors='replace')}")
    return (int(found[1]) - start) / 1e6, int(found[2]) / 1024

def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]

def spread(values, unit, digits):
    low, mid, high = quartiles(values)
    f = f"{{:.{digits}f}}"
    return (f"{f.format(mid)} {unit} (quartiles {f.format(low)}-{f.format(high)}, "
            f"range {f.format(min(values))}-{f.format(max(values))})")

for platform in ("offscreen", "xcb"):
    for name in programs:
        for _ in range(WARM_UP):
            run(programs[name], platform)
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    names = list(programs)
    for i in range(runs):
        # Each round starts with the next program, so none always runs after the same one.
        order = names[i % len(names):] + names[:i % len(names)]
        for name in order:
            ms, mb = run(programs[name], platform)
            times[name].append(ms)
            memory[name].append(mb)
    print(f"{platform}: {runs} runs of each, to the first painted window")
    for name in programs:
        print(f"  {name:12} time {spread(times[name], 'ms', 1)}")
        print(f"  {'':12} VmHWM {spread(memory[name], 'MB', 1)}")
    # The headline ratio, then the fonts' cost, the floor (the same window in plain Qt
    # widgets) and what the program costs beyond it.
    for label, top, bottom in (("", "springcheck", "minimal"),
                               (" fonts/minimal", "fonts", "minimal"),
                               (" whole/minimal", "whole", "minimal"),
                               (" springcheck/whole", "springcheck", "whole")):
        for what, values in (("time", times), ("VmHWM", memory)):
            pairs = [a / b for a, b in zip(values[top], values[bottom])]
            low, mid, high = quartiles(pairs)
            medians = statistics.median(values[top]) / statistics.median(values[bottom])
            print(f"  ratio{label} {what:5} {medians:.3f}x of the medians; pairs: median "
                  f"{mid:.3f}x (quartiles {low:.3f}-{high:.3f})")
EOF
