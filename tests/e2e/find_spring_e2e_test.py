#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X: opens "Find a Spring..." from the compression window's
File menu by its access keys (Alt+F, F), types the compression Imperial worked example's
requirements through the form's tab order, waits until the form's title counts the designs
that fit (the table is filled on every keystroke), opens the first design in the checker
with the form's "Open in &Checker" (Alt+C), copies the checker's report with the preset
caption and checks that the design it holds gives both loads within their tolerances and
shows none of the report's remarks of a limit broken. Ends with File > Exit.

Usage: find_spring_e2e_test.py SPRINGCHECK_BINARY
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

FORM = "Find a Spring - Compression Spring Checker"
CAPTION = "Compression Spring Details Check"
# The requirements after the options (units, material, ends, grinding), in the form's tab
# order: the worked example's lengths, loads and tolerances.
REQUIREMENTS = [("LodLn1", "1.75"), ("LodLd1", "7.093"), ("LodTl1", "10"),
                ("LodLn2", "1.25"), ("LodLd2", "14.185"), ("LodTl2", "5")]
# What the report adds where a limit is broken: a loaded length below solid, a stress over
# the safe stress, the solid stress over it, the index out of range.
REMARKS = ["Ld Len 1 or 2 < Solid", "Strs for Ld 1 or 2 > Safe Strs",
           "Solid Stress  > Safe Stress", "Index < 5 or > 20", "Free Length NOT > Solid"]


def form_title(window, pattern, timeout=20):
    """The form's title once it matches the pattern."""
    deadline = time.monotonic() + timeout
    title = ""
    while time.monotonic() < deadline:
        title = e2e.xdo("getwindowname", window, check=False)
        match = re.fullmatch(pattern, title)
        if match:
            return match
        time.sleep(0.05)
    e2e.fail(f"the form's title never matched {pattern!r} (last: {title!r})")


def find_form(program, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = e2e.xdo("search", "--onlyvisible", "--name", "^" + FORM, check=False).split()
        if ids:
            return ids[0]
        time.sleep(0.05)
    e2e.fail(f"no form {FORM!r} within {timeout} s")


def main():
    binary = sys.argv[1]
    e2e.require_display()
    with e2e.Program(binary) as program:
        compression = program.find_window(e2e.COMPRESSION_TITLE)
        e2e.focus(compression)
        e2e.key("alt+f")
        e2e.key("f")  # "&Find a Spring..."
        e2e.xdo("keyup", "alt", "f")
        form = find_form(program)
        print(f"the form after {program.elapsed()}")
        e2e.focus(form)
        # The focus starts on the first field, the units; the options keep the checker's.
        e2e.key("Tab", "Tab", "Tab", "Tab")
        for _name, text in REQUIREMENTS:
            e2e.type_text(text)
            e2e.key("Tab")
        match = form_title(form, re.escape(FORM) + r": ([0-9,]+) fit")
        count = int(match.group(1).replace(",", ""))
        if count < 1:
            e2e.fail(f"no design fits: {match.group(0)!r}")
        print(f"{count} designs fit, after {program.elapsed()}")
        e2e.focus(form)
        e2e.key("alt+c")  # "Open in &Checker": the first row
        e2e.xdo("keyup", "alt", "c")
        # The checker shows the design in a fresh window of its own.
        time.sleep(0.5)
        checker = program.find_window(e2e.COMPRESSION_TITLE)
        report = program.copy_report(checker, CAPTION)
        lines = e2e.crlf_lines(report)
        loads = [line for line in lines if line.startswith("Load at L/Length:")]
        if len(loads) != 1:
            e2e.fail(f"no load line in the report:\n{report}")
        numbers = [float(x) for x in re.findall(r"-?[0-9]+\.[0-9]+", loads[0])]
        if len(numbers) != 2:
            e2e.fail(f"the load line holds no two loads: {loads[0]!r}")
        for load, wanted, tolerance in ((numbers[0], 7.093, 10), (numbers[1], 14.185, 5)):
            # The report shows three decimals: within the tolerance, to that rounding.
            if abs(load - wanted) > wanted * tolerance / 100 + 0.0005:
                e2e.fail(f"a load of {load} is not within {wanted} +/- {tolerance} %:\n{report}")
        for remark in REMARKS:
            if remark in report:
                e2e.fail(f"the report says {remark!r}:\n{report}")
        wire = [line for line in lines if line.startswith("Wire Dia:")]
        print(f"opened in the checker: {wire[0].split()[-2] if wire else '?'} in wire, loads "
              f"{numbers[0]} and {numbers[1]} lbs")
        program.exit(checker)


if __name__ == "__main__":
    main()
