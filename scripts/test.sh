#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything (program, tests, benchmarks) in build/ and runs the whole test suite
# under a private Xvfb and CUPS (scripts/with-xvfb-cups.sh); then the same suite once more
# in build-asan/, built with AddressSanitizer and UndefinedBehaviorSanitizer, and a short
# run of every fuzz target (build-fuzz/, clang) from the seed corpus in fuzz/corpus.
# Exits non-zero when any of them fails. Needs no display and no standard input; runs as
# root (CI) or as a user with sudo.
#   SPRINGCHECK_SANITIZE=0   only the normal build and its tests
#   SPRINGCHECK_FUZZ_SECONDS seconds of each fuzz target (default 12)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SPRINGCHECK_BUILD_DIR:-$ROOT/build}
ASAN_BUILD=${SPRINGCHECK_ASAN_BUILD_DIR:-$ROOT/build-asan}
FUZZ_BUILD=${SPRINGCHECK_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
SANITIZE=${SPRINGCHECK_SANITIZE:-1}
FUZZ_SECONDS=${SPRINGCHECK_FUZZ_SECONDS:-12}
JOBS=$(nproc 2>/dev/null || echo 2)
START=$(date +%s)

"$ROOT/scripts/install-deps.sh" </dev/null

configure() { # build dir, then cmake arguments
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake -S "$ROOT" -B "$dir" "${generator[@]}" "$@" </dev/null >/dev/null
}

configure "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPRINGCHECK_TESTS=ON -DSPRINGCHECK_BENCH=ON
cmake --build "$BUILD" -j"$JOBS" </dev/null

# The sanitizer trees build while the normal tests run: those mostly wait on windows.
SAN_PID=""
if [ "$SANITIZE" = 1 ]; then
  SAN_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  # At the lowest priority: the end-to-end tests measure how soon the window answers a key,
  # and a build at equal priority on every core starved them of a second and more.
  (
    set -e
    renice -n 19 "$BASHPID" >/dev/null
    configure "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSPRINGCHECK_TESTS=OFF -DSPRINGCHECK_BENCH=OFF -DSPRINGCHECK_FUZZ=ON
    cmake --build "$FUZZ_BUILD" -j"$JOBS" --target springcheck_fuzzers </dev/null
    # Unoptimised, with line tables only: it builds in about the time the normal tree
    # takes (at -O2 -g in half as long again), and the reports still name their lines.
    configure "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1" "-DCMAKE_CXX_FLAGS=$SAN_FLAGS" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
      -DSPRINGCHECK_TESTS=ON -DSPRINGCHECK_BENCH=OFF
    cmake --build "$ASAN_BUILD" -j"$JOBS" </dev/null
  ) >"$BUILD/sanitizer-build.log" 2>&1 &
  SAN_PID=$!
fi

run_ctest() { # build dir; prints ctest's output and leaves its status in $?
  "$ROOT/scripts/with-xvfb-cups.sh" \
    ctest --test-dir "$1" --output-on-failure -j"$JOBS" --timeout 300 2>&1 | tee "$1/ctest.log"
  return "${PIPESTATUS[0]}"
}

set +e
run_ctest "$BUILD"
status=$?
set -e

san_status=0
fuzz_status=0
fuzz_summary=()
if [ -n "$SAN_PID" ]; then
  set +e
  wait "$SAN_PID"
  build_status=$?
  set -e
  if [ "$build_status" -ne 0 ]; then
    tail -50 "$BUILD/sanitizer-build.log"
    echo "sanitizer or fuzz build failed (whole log: $BUILD/sanitizer-build.log)"
    san_status=$build_status
  else
    echo
    echo "==== the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer ===="
    # Halt on the first report of any kind; leaks count, except the system libraries'
    # named in the suppressions file. The end-to-end tests fail on a status other than 0.
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    set +e
    run_ctest "$ASAN_BUILD"
    san_status=$?
    set -e
    # A report in a process whose status no test reads still counts.
    if grep -E -l "ERROR: [A-Za-z]+Sanitizer|runtime error:" \
         "$ASAN_BUILD"/Testing/Temporary/LastTest*.log 2>/dev/null; then
      echo "sanitizer reports in the test output above"
      [ "$san_status" -ne 0 ] || san_status=1
    fi

    echo
    echo "==== fuzz smoke run: ${FUZZ_SECONDS} s of each target from fuzz/corpus ===="
    # As many targets at a time as there are cores; each starts from its seeds in a
    # corpus folder of its own, so nothing is written into the repository.
    fuzz_one() { # target; leaves its log and status in the fuzz build
      local name work rc=0
      name=$(basename "$1")
      work=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-$name.XXXXXX")
      "$1" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/$name-" \
        "$work" "$ROOT/fuzz/corpus/$name" </dev/null >"$FUZZ_BUILD/$name.log" 2>&1 || rc=$?
      echo "$rc" >"$FUZZ_BUILD/$name.status"
      rm -rf "$work"
    }
    targets=("$FUZZ_BUILD"/fuzz/*_fuzz)
    rm -f "$FUZZ_BUILD"/*.status
    for ((i = 0; i < ${#targets[@]}; i += JOBS)); do
      for target in "${targets[@]:i:JOBS}"; do fuzz_one "$target" & done
      wait
    done
    for target in "${targets[@]}"; do
      name=$(basename "$target")
      rc=$(cat "$FUZZ_BUILD/$name.status" 2>/dev/null || echo "no status")
      runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$FUZZ_BUILD/$name.log")
      if [ "$rc" != 0 ]; then
        grep -E -A20 "Invariant broken|ERROR:|runtime error" "$FUZZ_BUILD/$name.log" | head -60
        fuzz_summary+=("$name: FAILED (status $rc; input kept as $FUZZ_BUILD/$name-*)")
        fuzz_status=1
      else
        fuzz_summary+=("$name: ${runs:-?} executions, no finding")
      fi
    done
    printf '%s\n' "${fuzz_summary[@]}"
  fi
fi

echo
echo "==== ctest summary, $BUILD ($(( $(date +%s) - START )) s in all) ===="
sed -n '/tests passed/,$p' "$BUILD/ctest.log"
if [ "$SANITIZE" = 1 ]; then
  echo "==== ctest summary, $ASAN_BUILD (AddressSanitizer, UndefinedBehaviorSanitizer) ===="
  [ -f "$ASAN_BUILD/ctest.log" ] && sed -n '/tests passed/,$p' "$ASAN_BUILD/ctest.log"
  echo "==== fuzz smoke run ===="
  printf '%s\n' "${fuzz_summary[@]}"
fi
[ "$status" -ne 0 ] && exit "$status"
[ "$san_status" -ne 0 ] && exit "$san_status"
exit "$fuzz_status"
