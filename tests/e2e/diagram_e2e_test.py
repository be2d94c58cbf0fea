#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X: opens the compression window's load diagram by its
access key (Alt+D, "&Diagram"), copies its picture with Alt+C, types the Imperial worked
example into the compression window, copies the picture again, and checks that it changed:
an empty frame before, the solid point in the checker's white-on-red red after. With
--print it then prints the diagram (Alt+P) through the private CUPS and reads the axis
titles, a label and the title block back from the PDF with pdftotext; Esc closes the
diagram and File > Exit ends the program with status 0. Without it, Ctrl+Q in the diagram
ends the program with status 0.

Usage: diagram_e2e_test.py SPRINGCHECK_BINARY [--print]
"""
import os
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = e2e.COMPRESSION_TITLE
DIAGRAM_TITLE = TITLE + " - Diagram"
INPUTS = e2e.COMPRESSION_IMPERIAL_INPUTS
RED = (255, 0, 0)


def png_pixels(data):
    """Width, height and rows of (r, g, b) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        e2e.fail("the clipboard's picture is no PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        e2e.fail(f"unexpected PNG format: depth {depth}, colour type {colour}")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        prev = line
    return width, height, rows


def copied_picture(diagram, previous=None, timeout=10):
    """Alt+C in the diagram window: the PNG the clipboard then holds (a new one, when a
    previous one is given)."""
    e2e.focus(diagram)
    e2e.key("alt+c")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "image/png"],
                             capture_output=True, stdin=subprocess.DEVNULL)
        if out.returncode == 0 and out.stdout.startswith(b"\x89PNG") and out.stdout != previous:
            return out.stdout
        time.sleep(0.1)
    e2e.fail("the clipboard never held a new picture of the diagram")


def red_pixels(png):
    _, _, rows = png_pixels(png)
    return sum(row.count(RED) for row in rows)


def main():
    binary = sys.argv[1]
    printing = "--print" in sys.argv[2:]
    e2e.require_display()
    e2e.require_tools("xdotool", "xclip")
    if printing:
        e2e.require_cups()
    with e2e.Program(binary) as program:
        compression = program.find_window(TITLE)
        diagram = program.open_from_menu_bar(compression, "alt+d", DIAGRAM_TITLE)
        before = copied_picture(diagram)
        w, h, _ = png_pixels(before)
        print(f"empty diagram {w}x{h}, red pixels: {red_pixels(before)}")
        if red_pixels(before) != 0:
            e2e.fail("the empty diagram shows red")

        e2e.focus(compression)
        e2e.key("Tab", "Tab", "Tab", "Tab")  # from the units option to the wire diameter
        e2e.type_in_tab_order(INPUTS)
        after = copied_picture(diagram, before)
        red = red_pixels(after)
        print(f"after the worked example, red pixels: {red}")
        if after == before or red < 12:
            e2e.fail("the diagram did not change to show the spring with its red solid point")

        if printing:
            jobs = program.count_jobs()
            e2e.focus(diagram)
            e2e.key("alt+p")
            pdf = jobs.one_new_job(f"{TITLE} diagram")
            try:
                text = e2e.pdf_text(pdf)
            finally:
                os.unlink(pdf)
            for title in ("Length (in)", "Load (lbs)", "Load 1: 1.750 in, 7.093 lbs",
                          "Compression Spring Checker: load against length",
                          "; typed in the window"):
                if title not in text:
                    e2e.fail(f"{title!r} is not in the printed diagram: {text!r}")
            print("printed diagram: axis titles, labels and title block read back")

            e2e.focus(diagram)
            e2e.key("Escape")
            program.wait_hidden(DIAGRAM_TITLE)
            program.exit(compression)
            return

        # Ctrl+Q in the diagram ends the program, as in any window.
        e2e.focus(diagram)
        e2e.key("ctrl+q")
        try:
            status = program.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            e2e.fail("Ctrl+Q in the diagram did not end the program")
        if status != 0:
            e2e.fail(f"the program ended with status {status}")
        print(f"Ctrl+Q in the diagram: status 0 in {program.elapsed()}")


if __name__ == "__main__":
    main()
