#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds SpringCheck in build/ (RelWithDebInfo) and starts it. Needs a display.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${SPRINGCHECK_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

"$ROOT/scripts/install-deps.sh" </dev/null

generator=()
if [ ! -f "$BUILD/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target springcheck
# For editors and clang tools at the top of the tree.
ln -sfn "$BUILD/compile_commands.json" "$ROOT/compile_commands.json"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY or WAYLAND_DISPLAY): SpringCheck needs a desktop to run." >&2
  exit 1
fi
exec "$BUILD/app/springcheck"
