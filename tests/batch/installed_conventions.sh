#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line conventions of the installed batch checker: the usage line first in
# --help, --version with copyright and licence, an unknown option named with the pointer to
# --help, FILE left out reading standard input, the program's name on every message.
# Usage: installed_conventions.sh PROGRAM VERSION EXAMPLE.csv
program=$1 version=$2 example=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

"$program" --help >"$out" || fail "--help status $?"
[ "$(head -n 1 "$out")" = "Usage: springcheck-batch CHECKER [OPTIONS] [FILE]" ] ||
  fail "--help starts with: $(head -n 1 "$out")"
grep -q '^  3  with --fail-on-flags' "$out" || fail "--help tells no status 3"

"$program" --version >"$out" || fail "--version status $?"
[ "$(head -n 1 "$out")" = "springcheck-batch $version" ] || fail "--version: $(head -n 1 "$out")"
grep -q '^Copyright (C) ' "$out" || fail "--version has no copyright line"
grep -q '^License GPLv3+' "$out" || fail "--version has no licence"

"$program" compression --bogus "$example" >"$out" 2>"$err"
[ $? -eq 2 ] || fail "an unknown option is not status 2"
[ "$(cat "$err")" = "springcheck-batch: unrecognized option '--bogus'
Try 'springcheck-batch --help' for more information." ] || fail "unknown option: $(cat "$err")"
[ -s "$out" ] && fail "a usage error wrote to standard output"

"$program" compression <"$example" >"$out" 2>"$err" || fail "standard input: $(cat "$err")"
[ "$(wc -l <"$out")" -eq 3 ] || fail "standard input gave $(wc -l <"$out") lines"

"$program" compression "$example.none" >"$out" 2>"$err"
[ $? -eq 1 ] || fail "a missing file is not status 1"
grep -q "^springcheck-batch: $example.none: No such file or directory\$" "$err" ||
  fail "a missing file: $(cat "$err")"
echo "conventions hold"
