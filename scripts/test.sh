#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) in build/ and runs the whole test suite
# under a private Xvfb and CUPS (scripts/with-xvfb-cups.sh). Exits with ctest's status.
# Needs no display and no standard input; runs as root (CI) or as a user with sudo.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SPRINGCHECK_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)
START=$(date +%s)

"$ROOT/scripts/install-deps.sh" </dev/null

generator=()
if [ ! -f "$BUILD/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPRINGCHECK_TESTS=ON -DSPRINGCHECK_BENCH=ON </dev/null >/dev/null
cmake --build "$BUILD" -j"$JOBS" </dev/null

LOG="$BUILD/ctest.log"
set +e
"$ROOT/scripts/with-xvfb-cups.sh" \
  ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 300 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}
set -e

echo
echo "==== ctest summary ($(( $(date +%s) - START )) s in all) ===="
sed -n '/tests passed/,$p' "$LOG"
exit "$status"
