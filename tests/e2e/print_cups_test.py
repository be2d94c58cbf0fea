#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints a details report longer than a page through the real CUPS queue (cups-pdf) as one
job and reads the PDF back: the report line for line, its columns at the tab stops, on the
queue's default paper, each page filled to its bottom margin and the next going on with the
next line.

Usage: print_cups_test.py PRINT_PROBE
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def report(tag):
    lines = [f"\t\t{tag}", "\t" * 9 + "01/02/2024 10:11:12", "Units:\t\t\tImperial", "",
             "Wire Dia:\t\t0.062    in.", "Spring Rate\t\t14.185    lbs/in",
             "Solid Stress:\t\t153,621    lbs/ sq in    Solid Stress  > Safe Stress"]
    # Long enough for a page break.
    lines += [f"Line {i}:\t\t{i * 7}\t\t{i * 11}    in." for i in range(90)]
    return "\r\n".join(lines)


def main():
    probe = sys.argv[1]
    e2e.require_cups()
    tag = f"SpringCheck print probe {os.getpid()}"
    text = report(tag)
    jobs = e2e.JobCounter()
    with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
        f.write(text.encode("utf-8"))
        path = f.name
    try:
        run = subprocess.run([probe, path, tag], capture_output=True, text=True, timeout=60,
                             stdin=subprocess.DEVNULL)
    finally:
        os.unlink(path)
    print(run.stdout, run.stderr, sep="")
    if run.returncode == e2e.SKIP:
        e2e.skip("Qt sees no default printer")
    if run.returncode != 0:
        e2e.fail(f"print probe exited with {run.returncode}")
    pdf = jobs.one_new_job(tag)
    try:
        out = e2e.pdf_text(pdf)
        e2e.check_lines_in_order(text.split("\r\n"), out, "printed PDF")
        if out.count("\f") < 2:
            e2e.fail("a report of 97 lines should take two pages")
        layout = e2e.check_printed_report(pdf, text.split("\r\n"))
        # The paper the queue takes by default: A4, its PPD's default page size.
        if layout["paper"] != "595 x 842 pt":
            e2e.fail(f"printed on {layout['paper']}, not the queue's A4 (595 x 842 pt)")
        # Page 1 is full: no room for one more line above the bottom margin.
        if layout["bottom margin"] > layout["left margin"] + layout["line spacing"]:
            e2e.fail(f"page 1 ends {layout['bottom margin']} pt above the paper's edge, with "
                     "room for another line")
    finally:
        os.unlink(pdf)
    jobs.check_no_other_job()
    print(f"ok: {os.path.basename(pdf)} holds the report's lines")


if __name__ == "__main__":
    main()
