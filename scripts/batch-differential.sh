#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the example files and ROWS random designs per checker (scripts/random-designs.py)
# through two builds of springcheck-batch in every mode (texts, --values, --report,
# --buckling, the semicolon file with --decimal-comma) and the help texts, and tells for
# each whether both wrote the same bytes, the same messages and the same status. A report's
# moment is left out of the comparison. Exits 1 when any differs.
#   scripts/batch-differential.sh OLD-BATCH NEW-BATCH [ROWS] [SEED]
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OLD=${1:?the old springcheck-batch}
NEW=${2:?the new springcheck-batch}
ROWS=${3:-100000}
SEED=${4:-23}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-differential.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
same=0
differ=0

run() { # label, then the arguments
  local label=$1 old_status new_status
  shift
  "$OLD" "$@" >"$WORK/old.out" 2>"$WORK/old.err" </dev/null
  old_status=$?
  "$NEW" "$@" >"$WORK/new.out" 2>"$WORK/new.err" </dev/null
  new_status=$?
  if [[ " $* " == *" --report "* ]]; then
    # The second line of every report is the moment it was made.
    sed -i 's#^\t\{9\}[0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\r$#MOMENT\r#' \
      "$WORK/old.out" "$WORK/new.out"
  fi
  if cmp -s "$WORK/old.out" "$WORK/new.out" && cmp -s "$WORK/old.err" "$WORK/new.err" &&
     [ "$old_status" = "$new_status" ]; then
    same=$((same + 1))
    printf '%-58s same, %10d bytes, status %d\n' "$label" "$(stat -c %s "$WORK/new.out")" "$new_status"
  else
    differ=$((differ + 1))
    printf '%-58s DIFFERS (status %d and %d)\n' "$label" "$old_status" "$new_status"
  fi
}

modes() { # checker, file, label
  run "$3" "$1" "$2"
  run "$3 --values" "$1" --values "$2"
  run "$3 --report" "$1" --report "$2"
  if [ "$1" = compression ]; then
    run "$3 --buckling 'both ends pivoted'" "$1" --buckling "both ends pivoted" "$2"
    run "$3 --buckling 0.7 --values" "$1" --buckling 0.7 --values "$2"
  fi
}

for checker in compression tension torsion; do
  modes "$checker" "$ROOT/examples/batch/$checker.csv" "examples/batch/$checker.csv"
done
semicolon=("$ROOT/examples/batch/compression-semicolon.csv")
options=(-d ';' --decimal-comma --keep PartNo)
run "compression-semicolon.csv" compression "${options[@]}" "${semicolon[@]}"
run "compression-semicolon.csv --values" compression "${options[@]}" --values "${semicolon[@]}"
run "compression-semicolon.csv --report" compression "${options[@]}" --report "${semicolon[@]}"
run "compression-semicolon.csv --buckling 1" compression "${options[@]}" --buckling 1 "${semicolon[@]}"
for checker in compression tension torsion; do
  python3 "$ROOT/scripts/random-designs.py" "$checker" "$ROWS" "$SEED" >"$WORK/$checker.csv"
  modes "$checker" "$WORK/$checker.csv" "$ROWS random $checker designs"
done
for checker in compression tension torsion; do run "$checker --help" "$checker" --help; done
run "--help" --help

echo "$same same, $differ differ"
[ "$differ" = 0 ]
