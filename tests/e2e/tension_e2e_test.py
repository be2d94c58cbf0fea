#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X: opens the tension window from the compression window
by its access key (Alt+E, "T&ension"), chooses Music Wire with the keyboard, types the
Imperial worked example through the tab order, then takes the details report under the
preset caption from the clipboard (--clipboard) or the printer (--print, a cups-pdf
queue) and compares it with the expected report line by line; or (--screen-print) prints
File > Screen Print and checks the picture in the PDF. Each mode ends the program with
File > Exit in the tension window and checks its exit status.

Usage: tension_e2e_test.py SPRINGCHECK_BINARY --clipboard|--print|--screen-print
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = "Tension Spring Checker"
CAPTION = "Tension Spring Details Check"
U = "    in."
T = "\t"

# From the units option: the material list, then Music Wire one entry down, then on to the
# loops.
CHOOSE_MATERIAL = ["Tab", "Down", "Tab"]
# The Imperial worked example (No Coils and Full loops are the defaults), box by box in
# the tab order that starts at the loops. None passes a box or an option group by.
INPUTS = [
    ("LopFll", None),
    ("DevLen", None),
    ("WirDia", "0.062"),
    ("OutDia", None),
    ("MenDia", "0.5"),
    ("InsDia", None),
    ("NumCls", None),
    ("ActCls", "20"),
    ("FreLng", "1.75"),
    ("LodLn1", "2.25"),
    ("LodTl1", "10"),
    ("LodLn2", "2.75"),
    ("LodTl2", "5"),
]

# The report of that spring, as the window shows it after every box has lost the focus:
# lengths rewritten in "##0.000", the coils in "##0.0##", the tolerances as typed, unit
# captions as at start (no units option was clicked). Line 2 (date) is checked apart.
EXPECTED = [
    T + T + CAPTION,
    None,
    "Units:" + T * 3 + "Imperial",
    "",
    "Material:" + T * 2 + "Music Wire",
    T * 3 + "Modulus of Rigidity" + T + "11.5 x 10M" + "    " + "lbs/ sq.in",
    "",
    "Loops:" + T * 3 + "Full Loops",
    "",
    *e2e.diameter_lines({"WirDia": "0.062", "OutDia": "0.562", "MenDia": "0.500",
                         "InsDia": "0.438"}, U),
    "",
    "Active Coils:" + T * 2 + "20.0",
    "",
    "Body Length:" + T * 2 + "1.302",
    "",
    "Spring Rate" + T * 2 + "8.496" + "    " + "lbs/in",
    "",
    "Free Length:" + T * 2 + "1.750" + U,
    "",
    "Safe Stress:" + T * 2 + "129,000" + "    " + "lbs/ sq in",
    "",
    T * 4 + "Load 1" + T * 2 + "Load 2",
    "Loaded Length:" + T * 2 + "2.250" + T * 2 + "2.750" + U,
    "Load at L/Length:" + T * 2 + "4.248" + T * 2 + "8.496" + "    " + "lbs",
    "Stress at L/Len:" + T * 2 + "26,551" + T * 2 + "53,102" + "    " + "lbs/ sq in",
    "Given Tolerance:" + T * 2 + "10" + T * 2 + "5" + "    +/- %",
    "  F/L Tol for Tol:" + T * 2 + "0.050" + T * 2 + "0.050" + U,
    "",
    "Max Load for Safe Stress:" + T * 3 + "20.640" + "    " + "lbs",
    "Max Loaded Length for Safe Stress:" + T * 2 + "4.179" + U,
    "",
    "Spring Index:" + T * 2 + "8.06",
    "",
    "Weight/1,000:" + T * 2 + "13.383" + "    Kgs.",
    "",
]


# SprTxt's place in twips, shown on the printed picture only.
CAPTION_BOX = (120, 5880, 5292, 372)

MODES = {
    "--clipboard": lambda program, window: e2e.compare_report(
        program.copy_report(window, CAPTION), EXPECTED),
    "--print": lambda program, window: e2e.check_print(program, window, EXPECTED),
    "--screen-print": lambda program, window: e2e.check_screen_print(
        program, window, CAPTION_BOX),
}


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        e2e.fail(f"unknown mode {mode!r}")
    e2e.require_display()
    if mode != "--clipboard":
        e2e.require_cups()
    with e2e.Program(binary) as program:
        compression = program.find_window(e2e.COMPRESSION_TITLE)
        # "T&ension" on the compression window's menu bar.
        window = program.open_from_menu_bar(compression, "alt+e", TITLE)
        e2e.focus(window)
        e2e.key(*CHOOSE_MATERIAL)
        e2e.type_in_tab_order(INPUTS)  # after LodTl2 the focus goes back to the units
        MODES[mode](program, window)
        # File > Exit in the tension window ends the whole program.
        program.exit(window)


if __name__ == "__main__":
    main()
