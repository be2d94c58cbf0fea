#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X: types the Imperial worked example into the
compression window through the tab order, then takes the details report from the
clipboard (--clipboard) or from the printer (--print, a cups-pdf queue), and compares it
with the expected report line by line; or prints a Screen Print with Ctrl+A
(--screen-print) and checks the picture in the PDF; or (--help-keys) opens the help window
with its access key and leaves it by its Exit button's access key and by Tab and Space; or
(--redo) clears the Imperial example with Alt+R, types the Metric one from the units
option and compares its report; or (--default-printer) switches the scheduler's default
printer between the tests' queue and a second one while the program runs, and checks that
Print and Screen Print follow it. Each mode ends the program by File > Exit, status 0.

Usage: compression_e2e_test.py SPRINGCHECK_BINARY
           --clipboard|--print|--screen-print|--help-keys|--redo|--default-printer
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = e2e.COMPRESSION_TITLE
CAPTION = "Compression Spring Details Check"
HELP_TITLE = "Compression Spring Help Details"
T = "\t"

INPUTS = e2e.COMPRESSION_IMPERIAL_INPUTS

# The Metric worked example less its second tolerance, which the Imperial one gives.
METRIC_INPUTS = [
    ("WirDia", "1.8"),
    ("OutDia", None),
    ("MenDia", "14.5"),
    ("InsDia", None),
    ("ActCls", "7"),
    ("FreLng", "55"),
    ("LodLn1", "45"),
    ("LodTl1", "10"),
    ("LodLn2", "35"),
    ("LodTl2", None),
]


def report(metric, material, t, units):
    """The report of a spring as the window shows it after every box has lost the focus:
    the box texts t, the unit captions units. Line 2 (date) is None, checked apart; the
    British Standard lines only in Metric. Closed and Ground ends; of the remarks only the
    solid stress over the safe stress."""
    u = "    mm." if metric else "    in."
    bs_free = ["BS F/L Tol(Grp A):" + T + t["BssFln"] + u, ""] if metric else []
    bs_loads = [
        "BS Load Tol (A-G1):" + T * 2 + t["BstLt1"] + T * 2 + t["BstLt2"] + "    +/- "
        + units["Ld1Uni"],
        "BS Ld Tol as %" + T * 2 + t["BstLp1"] + T * 2 + t["BstLp2"] + "    %",
        "",
    ] if metric else []
    return [
        T + T + CAPTION,
        None,
        "Units:" + T * 3 + ("Metric" if metric else "Imperial"),
        "",
        "Material:" + T * 2 + material,
        T * 3 + "Modulus of Rigidity" + T + t["ModRig"] + "    " + units["ModUni"],
        "",
        "Ends:" + T * 3 + "Closed" + T + " and" + T + "Ground",
        "",
        *e2e.diameter_lines(t, u),
        "",
        "Active Coils:" + T * 2 + t["ActCls"],
        "",
        "Spring Rate" + T * 2 + t["SprRte"] + "    " + units["SrtUni"],
        "",
        "Free Length:" + T * 2 + t["FreLng"] + u,
        "",
        *bs_free,
        "Safe Stress:" + T * 2 + t["SfeStr"] + "    " + units["StrUni"],
        "",
        T * 4 + "Load 1" + T * 2 + "Load 2",
        "Loaded Length:" + T * 2 + t["LodLn1"] + T * 2 + t["LodLn2"] + u,
        "Load at L/Length:" + T * 2 + t["LodLd1"] + T * 2 + t["LodLd2"] + "    "
        + units["Ld1Uni"],
        "Stress at L/Len:" + T * 2 + t["LodSt1"] + T * 2 + t["LodSt2"] + "    "
        + units["StrUni"],
        "Given Tolerance:" + T * 2 + t["LodTl1"] + T * 2 + t["LodTl2"] + "    +/- %",
        "  F/L Tol for Tol:" + T * 2 + t["FltLd1"] + T * 2 + t["FltLd2"] + u,
        "",
        *bs_loads,
        "Solid Length:" + T * 2 + t["SolLen"] + u,
        "Solid Load:" + T * 2 + t["SolLod"] + "    " + units["SldUni"],
        "Solid Stress:" + T * 2 + t["SolStr"] + "    " + units["StrUni"]
        + "    Solid Stress  > Safe Stress",
        "",
        "Spring Index:" + T * 2 + t["SprInd"],
        "",
        "Weight/1,000:" + T * 2 + t["WgtThs"] + "    Kgs.",
        "",
        "Nat Frequency:" + T + t["NatFrq"] + "    c/s",
        "Tangle Factor:" + T * 2 + t["TngFct"],
    ]


# The Imperial example: lengths rewritten in "##0.000", the coil count in "##0.0##", the
# tolerances as typed, unit captions as at start (no units option was clicked). The texts of
# the boxes are also what a screen reader reads (accessibility_e2e_test.py).
IMPERIAL_TEXTS = {
    "ModRig": "11.5 x 10M", "WirDia": "0.062", "OutDia": "0.612", "MenDia": "0.550",
    "InsDia": "0.488", "ActCls": "9.0", "SprRte": "14.185", "FreLng": "2.250",
    "SfeStr": "117,000", "LodLn1": "1.750", "LodLn2": "1.250", "LodLd1": "7.093",
    "LodLd2": "14.185", "LodSt1": "48,036", "LodSt2": "96,073", "LodTl1": "10", "LodTl2": "5",
    "FltLd1": "0.050", "FltLd2": "0.050", "SolLen": "0.651", "SolLod": "22.683",
    "SolStr": "153,621", "SprInd": "8.87", "WgtThs": "7.026", "NatFrq": "320",
    "TngFct": "1.919 - High"}
EXPECTED = report(
    False, "Carbon Steel", IMPERIAL_TEXTS,
    {"ModUni": "lbs/ sq.in", "SrtUni": "lbs/in", "StrUni": "lbs/ sq in", "Ld1Uni": "lbs",
     "SldUni": "lbs"})

# The Metric example typed after a clear of the Imperial one in Music Wire: Music Wire
# stays chosen, Metric was clicked (its unit captions). The second tolerance box is empty
# and its length tolerance 0, where a clear that kept the Imperial 5 would give 1.000.
EXPECTED_AFTER_REDO = report(
    True, "Music Wire",
    {"ModRig": "79.304 x 10K", "WirDia": "1.800", "OutDia": "16.300", "MenDia": "14.500",
     "InsDia": "12.700", "ActCls": "7.0", "SprRte": "4.876", "FreLng": "55.000",
     "BssFln": "1.074", "SfeStr": "841", "LodLn1": "45.000", "LodLn2": "35.000",
     "LodLd1": "48.763", "LodLd2": "97.527", "LodSt1": "361", "LodSt2": "722",
     "LodTl1": "10", "LodTl2": "", "FltLd1": "1.000", "FltLd2": "0.000", "BstLt1": "6.214",
     "BstLt2": "7.189", "BstLp1": "12.74", "BstLp2": "7.37", "SolLen": "15.300",
     "SolLod": "193.590", "SolStr": "1,434", "SprInd": "8.06", "WgtThs": "7.707",
     "NatFrq": "17", "TngFct": "1.657 - High"},
    {"ModUni": "N/ sq.mm.", "SrtUni": "N/mm", "StrUni": "N/ sq.mm.", "Ld1Uni": "N",
     "SldUni": "N"})

# From the units option over the material list, the Ends and the grinding groups.
TO_WIRE = ["Tab", "Tab", "Tab", "Tab"]


def enter_example(window):
    e2e.focus(window)
    e2e.key(*TO_WIRE)
    e2e.type_in_tab_order(INPUTS)  # after LodTl2 the focus goes home


def redo_then_metric(window):
    """The Imperial example in Music Wire, the wire diameter being typed again when Alt+R
    clears it all; then from the units option, where the clear puts the focus, Right
    chooses Metric and the Metric example goes in."""
    e2e.focus(window)
    e2e.key("Tab", "Down")  # Music Wire, one down the material list
    e2e.key(*TO_WIRE[1:])
    e2e.type_in_tab_order(INPUTS)
    e2e.key(*TO_WIRE)
    e2e.type_text("0.07")
    e2e.key("alt+r")  # "&Redo"
    # Anywhere but on a units option, Right would not choose Metric and the Tabs below
    # would put the example into the wrong boxes.
    e2e.key("Right")
    e2e.key(*TO_WIRE)
    e2e.type_in_tab_order(METRIC_INPUTS)


# SprTxt's place in twips, shown on the printed picture only.
CAPTION_BOX = (120, 6000, 5532, 360)


def check_screen_print(program, window):
    """The Imperial example; Screen Print by Ctrl+A, the shortcut of this window only."""
    enter_example(window)
    e2e.check_screen_print(program, window, CAPTION_BOX, keys=("ctrl+a",))


def check_print(program, window):
    """The Imperial example; File > Print: the report, also line by line as words."""
    enter_example(window)
    pdf = program.print_report(window)
    try:
        e2e.check_lines_in_order([l for l in EXPECTED if l is not None], e2e.pdf_text(pdf),
                                 "printed report")
        e2e.check_printed_report(pdf, EXPECTED)
    finally:
        os.unlink(pdf)


def check_default_printer(program, window):
    """Print and Screen Print go to the printer that CUPS names the default (lpstat -d)
    when the command runs: a second queue made the scheduler's default, then the first
    again, while the program runs."""
    env = program.env
    with e2e.SecondQueue("SpringCheckSecond") as second:
        for queue, command in ((second.name, "print"), (second.name, "screen-print"),
                               (second.default, "print")):
            e2e.lpadmin("-d", queue)
            named = e2e.default_printer(env)
            if named != queue:
                e2e.fail(f"lpstat -d names {named!r} after lpadmin -d {queue}")
            if command == "print":
                pdf = program.print_report(window)
            else:
                pdf = program.screen_print(window, "Second queue", keys=("ctrl+a",))
            os.unlink(pdf)
            if program.jobs.last not in e2e.completed_jobs(queue):
                e2e.fail(f"{command}: job {program.jobs.last} did not go to {queue}, the "
                         "default printer")
            print(f"{command}: on {queue}, the default that lpstat -d names")


def check_help_keys(program, window):
    """Alt+H shows the help window; its Exit button hides it, by Alt+E and by Tab, Space."""
    for leave in (["alt+e"], ["Tab", "space"]):
        e2e.focus(window)
        e2e.key("alt+h")
        e2e.focus(program.find_window(HELP_TITLE))
        e2e.key(*leave)
        program.wait_hidden(HELP_TITLE)
        print(f"help window hidden by {'+'.join(leave)}")
    # Hiding it is not closing it: the program and its checker go on.
    if program.proc.poll() is not None:
        e2e.fail("the program ended when the help window was hidden")


def check_clipboard(program, window):
    enter_example(window)
    e2e.compare_report(program.copy_report(window, CAPTION), EXPECTED)


def check_redo(program, window):
    """Nothing of the first spring survives the clear in the report of the second."""
    redo_then_metric(window)
    e2e.compare_report(program.copy_report(window, CAPTION), EXPECTED_AFTER_REDO)


MODES = {
    "--clipboard": check_clipboard,
    "--print": check_print,
    "--screen-print": check_screen_print,
    "--help-keys": check_help_keys,
    "--redo": check_redo,
    "--default-printer": check_default_printer,
}


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        e2e.fail(f"unknown mode {mode!r}")
    e2e.require_display()
    if mode in ("--print", "--screen-print", "--default-printer"):
        e2e.require_cups()
    # Without a printer of the user's own choosing CUPS names the scheduler's default.
    env = e2e.scheduler_choice_env() if mode == "--default-printer" else None
    with e2e.Program(binary, env) as program:
        window = program.find_window(TITLE)
        print(f"window after {program.elapsed()}")
        MODES[mode](program, window)
        program.exit(window)


if __name__ == "__main__":
    main()
