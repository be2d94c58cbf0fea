#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X: opens the torsion window from the compression window
by its access key (Alt+T), chooses the units of a worked example with the keyboard, types
the example through the tab order, copies the details report with the preset caption and
compares the clipboard with the expected report line by line (--imperial, --metric); or,
with the Imperial example, whose over-stress remark makes the widest line of any report,
prints the report (--print) and compares the PDF's text line by line, or prints File >
Screen Print (--screen-print) and checks the picture in the PDF. Each mode ends the
program with File > Exit from the torsion window and checks its exit status.

Usage: torsion_e2e_test.py SPRINGCHECK_BINARY --imperial|--metric|--print|--screen-print
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = "Torsion Spring Checker"
CAPTION = "Torsion Spring Details Check"
T = "\t"

# Typed box by box in the tab order that starts at the material list; None passes a box by
# (the interlock fills the outside and inside diameters from the mean diameter).
def inputs(legs, wire, mean):
    return [
        ("TtlLeg", legs),
        ("WirDia", wire),
        ("OutDia", None),
        ("MenDia", mean),
        ("InsDia", None),
        ("ActCls", "6"),
        ("FreAng", "180"),
        ("LodAng1", "120"),
        ("LodTl1", "10"),
        ("LodAng2", "90"),
        ("LodTl2", "10"),
    ]


def report(units, u, modulus, modulus_unit, rate_unit, stress_unit, load_unit, texts):
    """The report as the window shows the spring once every box has lost the focus:
    diameters in "##0.000", the coils in "##0.0##", angles, tolerances and legs as typed.
    Line 2 (date) is checked apart; the text ends with two line breaks."""
    return [
        T + T + CAPTION,
        None,
        "Units:" + T * 3 + units,
        "",
        "Material:" + T * 2 + "Carbon Steel",
        T * 3 + "Modulus of Elasticity" + T + modulus + "    " + modulus_unit,
        "",
        *e2e.diameter_lines(texts, u),
        "",
        "Active Coils:" + T * 2 + "6.0",
        "",
        "Spring Rate" + T * 2 + texts["SprRte"] + "    " + rate_unit,
        "",
        "Free Angle:" + T * 2 + "180" + "     Degrees",
        "",
        "Safe Stress:" + T * 2 + texts["SfeStr"] + "    " + stress_unit,
        "",
        T * 4 + "Load 1" + T * 2 + "Load 2",
        "Loaded Angle:" + T * 3 + "120" + T * 2 + "90" + "     Degrees",
        "Load at L/Angle:" + T * 2 + texts["LodLd1"] + T * 2 + texts["LodLd2"] + "    " + load_unit,
        "Stress at L/Ang:" + T * 2 + texts["LodSt1"] + T * 2 + texts["LodSt2"] + "    "
        + stress_unit + "  Strs for Ld 1 or 2 > Safe Strs",
        "Given Tolerance:" + T * 2 + "10" + T * 2 + "10" + "    +/- %",
        "  F/A Tol for Tol:" + T * 2 + "6.000" + T * 2 + "9.000" + "     Degrees",
        "",
        "Solid Length:" + T * 2 + texts["SolLen"] + u,
        "",
        "Spring Index:" + T * 2 + "9.00",
        "",
        "Total Legs Len:" + T * 2 + texts["TtlLeg"] + u,
        "",
        "Weight/1,000:" + T * 2 + texts["WgtThs"] + "    Kgs.",
        "",
    ]


EXAMPLES = {
    # Imperial and Carbon Steel are the defaults; no units option is clicked, so the unit
    # captions are the designed ones ("lbs/ sq in" without a full stop).
    "--imperial": {
        "metric": False,
        "inputs": inputs("2", "0.08", "0.72"),
        "expected": report(
            "Imperial", "    in.", "30 x 10M", "lbs/ sq.in", "lbs.ins / Rev", "lbs/ sq in",
            "lbs.ins",
            {"WirDia": "0.080", "OutDia": "0.800", "MenDia": "0.720", "InsDia": "0.640",
             "SprRte": "26.337", "SfeStr": "127,000", "LodLd1": "4.390", "LodLd2": "6.584",
             "LodSt1": "95,398", "LodSt2": "143,098", "SolLen": "0.560", "TtlLeg": "2",
             "WgtThs": "10.066"}),
    },
    # Metric chosen with the Right arrow key from the focused Imperial option.
    "--metric": {
        "metric": True,
        "inputs": inputs("50", "2", "18"),
        "expected": report(
            "Metric", "    mm.", "206.88 x 10K", "N/ sq.mm.", "N.mm  / Rev", "N/ sq.mm.", "N.mm",
            {"WirDia": "2.000", "OutDia": "20.000", "MenDia": "18.000", "InsDia": "16.000",
             "SprRte": "2,837.860", "SfeStr": "876", "LodLd1": "472.977",
             "LodLd2": "709.465", "LodSt1": "658", "LodSt2": "987", "SolLen": "14.000",
             "TtlLeg": "50", "WgtThs": "9.592"}),
    },
}


def enter_example(window, example):
    e2e.focus(window)
    # The focus starts on the selected units option, Imperial.
    if example["metric"]:
        e2e.key("Right")  # moves to Metric and selects it
    e2e.key("Tab", "Tab")  # over the material list to the leg length
    e2e.type_in_tab_order(example["inputs"])  # after LodTl2 the focus goes home


# SprTxt's place in twips, shown on the printed picture only.
CAPTION_BOX = (120, 5760, 5292, 372)

def copied(program, window, expected):
    e2e.compare_report(program.copy_report(window, CAPTION), expected)


def printed(program, window, expected):
    e2e.check_print(program, window, expected)


def screen_printed(program, window, _expected):
    e2e.check_screen_print(program, window, CAPTION_BOX)


# Mode: the example typed in, then what is done with it.
MODES = {
    "--imperial": ("--imperial", copied),
    "--metric": ("--metric", copied),
    "--print": ("--imperial", printed),
    "--screen-print": ("--imperial", screen_printed),
}


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        e2e.fail(f"unknown mode {mode!r}")
    e2e.require_display()
    if mode in ("--print", "--screen-print"):
        e2e.require_cups()
    example, check = MODES[mode]
    with e2e.Program(binary) as program:
        compression = program.find_window(e2e.COMPRESSION_TITLE)
        window = program.open_from_menu_bar(compression, "alt+t", TITLE)  # "&Torsion"
        enter_example(window, EXAMPLES[example])
        check(program, window, EXAMPLES[example]["expected"])
        # File > Exit in the torsion window ends the whole program, at once and cleanly.
        program.exit(window)


if __name__ == "__main__":
    main()
