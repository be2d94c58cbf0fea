#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A catalogue larger than one machine, split by rows with GNU parallel as the README's
# "Past one machine" shows: the joined output is byte for byte that of one run, for every
# checker and for a German --values file, whatever piece a multi-line note falls in; and
# each trap the README names behaves as it says.
# Usage: parallel_split_test.sh PROGRAM SOURCE_DIR
set -u
program=$1 source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/install-deps.sh)"
work=$(mktemp -d "${TMPDIR:-/tmp}/springcheck-parallel.XXXXXX") || fail "no temporary folder"
trap 'rm -rf "$work"' EXIT
# Hermetic: parallel keeps its state under HOME, and runs its commands with SHELL (the
# command needs bash for pipefail).
export HOME=$work/home TMPDIR=$work/tmp SHELL=/bin/bash
mkdir -p "$HOME" "$TMPDIR"
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
cd "$work" || fail "cannot enter $work"

# The example catalogue of a checker, PartNo and Notes added, its designs repeated with a
# changing part number, and every third note quoted over two lines with a delimiter and a
# doubled quote in it.
catalogue() { # example file, delimiter, rows
  awk -v d="$2" -v rows="$3" '
    { sub(/\r$/, "") }
    NR == 1 { print "PartNo" d $0 d "Notes"; next }
    NF > 0 && $0 !~ "^" d "*$" { design[n++] = $0 }
    END {
      for (i = 0; i < rows; ++i) {
        note = i % 3 == 0 ? "\"first line" d " then\n\"\"the second\"\" " i "\"" : "note " i
        print "P-" i d design[i % n] d note
      }
    }' "$1"
}

# The README's command with its block size; the joined output on standard output.
split_run() { # block, checker and options...
  local block=$1
  shift
  parallel --will-cite --csv --pipe --header : -k --block "$block" \
    "set -o pipefail; $(printf '%q ' "$program" "$@")| if [ {#} -gt 1 ]; then tail -n +2; else cat; fi"
}

pieces() { # input, block: how many pieces parallel makes
  parallel --will-cite --csv --pipe --header : --block "$2" 'echo {#}' <"$1" | wc -l
}

check() { # name, input, block, checker and options...
  local name=$1 input=$2 block=$3
  shift 3
  "$program" "$@" "$input" >"$name.one" 2>"$name.err" || fail "$name: one run: $(cat "$name.err")"
  split_run "$block" "$@" <"$input" >"$name.split" 2>"$name.err" ||
    fail "$name: parallel ended with status $?: $(cat "$name.err")"
  cmp -s "$name.one" "$name.split" || fail "$name: the joined output differs from one run"
  # Split it was, into several pieces.
  pieces=$(pieces "$input" "$block")
  [ "$pieces" -ge 3 ] || fail "$name: only $pieces pieces"
  echo "$name: $pieces pieces, $(wc -l <"$name.one") lines, byte for byte one run's"
}

examples=$source/examples/batch
catalogue "$examples/compression.csv" , 2000 >compression.csv
catalogue "$examples/tension.csv" , 2000 >tension.csv
catalogue "$examples/torsion.csv" , 2000 >torsion.csv
# The German file has its part number already.
awk -F';' -v OFS=';' '{ sub(/\r$/, "") }
  NR == 1 { print $0 ";Notes"; next }
  NF > 1 && $0 !~ /^;*$/ { design[n++] = $0 }
  END { for (i = 0; i < 2000; ++i)
          print design[i % n] (i % 3 == 0 ? ";\"zwei;\nZeilen " i "\"" : ";Notiz " i) }' \
  "$examples/compression-semicolon.csv" >german.csv

check compression compression.csv 60k compression -j 1 --keep PartNo,Notes
check tension tension.csv 60k tension -j 1 --keep PartNo,Notes
check torsion torsion.csv 60k torsion -j 1 --keep PartNo,Notes
check german german.csv 60k compression -j 1 -d ';' --decimal-comma --values --keep PartNo,Notes

# The traps.
# Without --csv a block ends inside a quoted note: pieces are refused, and the joined file
# lacks their rows. Every note here spans four lines, so that a block's end falls inside one.
awk 'NR == 1 { print; next } { sub(/,note [0-9]*$/, ",\"a\nb\nc\nd\"") } { print }' \
  compression.csv >notes.csv
"$program" compression -j 1 --keep PartNo,Notes notes.csv >notes.one || fail "notes: one run"
parallel --will-cite --pipe --header : -k --block 60k \
  "set -o pipefail; $(printf '%q ' "$program") compression -j 1 --keep PartNo,Notes | if [ {#} -gt 1 ]; then tail -n +2; else cat; fi" \
  <notes.csv >nocsv.out 2>nocsv.err
status=$?
[ "$status" -ne 0 ] || fail "without --csv: status 0"
cmp -s nocsv.out notes.one && fail "without --csv: the same output"
grep -q "a quoted field without its closing quote\|after a closing quote\|not a number\|too few fields\|too many fields" nocsv.err ||
  fail "without --csv: no message of a broken piece: $(head -3 nocsv.err)"
echo "without --csv: status $status, the output differs"

# One bad row: status 1 (parallel's count of failed pieces), part of the output written;
# written to a temporary file, kept only on status 0.
awk 'NR == 2000 { sub(/,Imperial,/, ",Imperial2,") } { print }' compression.csv >bad.csv
split_run 60k compression -j 1 --keep PartNo,Notes <bad.csv >bad.tmp 2>bad.err
status=$?
[ "$status" -eq 1 ] || fail "a bad row: parallel status $status"
[ -s bad.tmp ] || fail "a bad row: no partial output to warn of"
grep -q '^springcheck-batch: <stdin>:[0-9]*:[0-9]*: unknown Units "Imperial2"' bad.err ||
  fail "a bad row: $(cat bad.err)"
# The line in a message is the piece's; --check on the whole file names the file's line,
# and calculates nothing.
"$program" compression --check --keep PartNo,Notes bad.csv >check.out 2>check.err
status=$?
[ "$status" -eq 1 ] || fail "--check of the bad file: status $status"
[ -s check.out ] && fail "--check wrote to standard output"
line=$(grep -n '^P-[0-9]*,Imperial2,' bad.csv | cut -d: -f1)
grep -q "^springcheck-batch: bad.csv:$line:[0-9]*: unknown Units \"Imperial2\"" check.err ||
  fail "--check names not line $line: $(cat check.err)"
"$program" compression --check --keep PartNo,Notes compression.csv >check.out 2>check.err ||
  fail "--check of a good file: $(cat check.err)"
[ -s check.out ] && fail "--check of a good file wrote to standard output"
echo "a bad row: status 1, line $line found by --check"

# --fail-on-flags: parallel ends with the number of flagged pieces, not 3. Every design of
# the examples has a flag, so every piece ends with 3.
split_run 30k compression -j 1 --keep PartNo,Notes --fail-on-flags <compression.csv >flags.out 2>flags.err
status=$?
count=$(pieces compression.csv 30k)
[ "$count" -gt 3 ] || fail "--fail-on-flags: only $count pieces"
[ "$status" -eq "$count" ] || fail "--fail-on-flags: parallel status $status for $count pieces"
cmp -s flags.out compression.one || fail "--fail-on-flags: the joined output differs"
echo "--fail-on-flags: parallel status $status, each of $count pieces flagged"
echo "splitting holds"
