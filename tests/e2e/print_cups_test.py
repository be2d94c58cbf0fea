#!/usr/bin/env python3
"""Prints a details report through the real CUPS queue (cups-pdf) and reads the PDF back.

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
    before = e2e.pdf_files()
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
    e2e.wait_queue_empty()
    pdf = e2e.wait_new_pdf(before, tag)
    try:
        out = e2e.pdf_text(pdf)
        e2e.check_lines_in_order(text.split("\r\n"), out, "printed PDF")
        if out.count("\f") < 2:
            e2e.fail("a report of 97 lines should take two pages")
    finally:
        os.unlink(pdf)
    print(f"ok: {os.path.basename(pdf)} holds the report's lines")


if __name__ == "__main__":
    main()
