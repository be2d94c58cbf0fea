#!/usr/bin/env python3
"""Drives the real program under X: opens the tension window from the compression window
by its access key (Alt+E, "T&ension"), chooses Music Wire with the keyboard, types the
Imperial worked example through the tab order, copies the details report under the
preset caption and compares the clipboard with the expected report line by line; then
ends the program with File > Exit in the tension window and checks its exit status.

Usage: tension_e2e_test.py SPRINGCHECK_BINARY
"""
import datetime
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402
# The keyboard and window helpers of the compression test.
import compression_e2e_test as comp  # noqa: E402

TITLE = "Tension Spring Checker"
CAPTION = "Tension Spring Details Check"
U = "    in."
T = "\t"

# From the units option: the material list, then Music Wire one entry down.
CHOOSE_MATERIAL = ["Tab", "Down"]
# The Imperial worked example (No Coils and Full loops are the defaults), box by box in
# the tab order that follows the material list. None passes a box or an option group by.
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
    "Wire Dia:" + T * 2 + "0.062" + U,
    "",
    "Outside Dia:" + T * 2 + "0.562" + U,
    "Mean Dia:" + T * 2 + "0.500" + U,
    "Inside Dia:" + T * 2 + "0.438" + U,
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


def enter_example(window):
    comp.focus(window)
    comp.key(*CHOOSE_MATERIAL)
    for _box, text in INPUTS:
        comp.key("Tab")  # to the next stop; leaving a box rewrites it
        if text is not None:
            comp.type_text(text)
    comp.key("Tab")  # leaves LodTl2: the focus goes back to the units


def read_clipboard(timeout=10):
    deadline = time.monotonic() + timeout
    text = ""
    while time.monotonic() < deadline:
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                             stdin=subprocess.DEVNULL)
        text = out.stdout.decode("utf-8", "replace")
        if CAPTION in text:
            return text
        time.sleep(0.1)
    e2e.fail(f"the clipboard never held the report (last read: {text!r})")


def compare_report(text):
    if not text.endswith("\r\n"):
        e2e.fail("the report does not end with CR LF")
    lines = text[:-2].split("\r\n")
    if any("\r" in l or "\n" in l for l in lines):
        e2e.fail("a line end other than CR LF in the report")
    bad = []
    for i in range(max(len(lines), len(EXPECTED))):
        got = lines[i] if i < len(lines) else "<missing>"
        want = EXPECTED[i] if i < len(EXPECTED) else "<none>"
        if want is None:
            # The digits and order of the date are the system's; the year may be short.
            year = str(datetime.date.today().year)[-2:]
            print(f"date line: {got[9:]!r}")
            if not (got.startswith(T * 9) and year in got[9:]
                    and re.search(r"\b\d{1,2}:\d{2}:\d{2}\b", got)):
                bad.append((i + 1, "9 TABs, then the date and time", got))
        elif got != want:
            bad.append((i + 1, want, got))
    if bad:
        for n, want, got in bad:
            print(f"line {n}:\n  want {want!r}\n  got  {got!r}")
        e2e.fail(f"{len(bad)} report line(s) differ")
    print(f"report: {len(lines)} lines as expected")


def exit_program(proc, window):
    """File > Exit in the tension window ends the program at once, with status 0."""
    comp.focus(window)
    comp.key("alt+f")
    comp.key("e")
    try:
        status = proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        e2e.fail("File > Exit did not end the program")
    if status != 0:
        e2e.fail(f"the program ended with status {status}")
    print("File > Exit: status 0")


def main():
    binary = sys.argv[1]
    if not os.environ.get("DISPLAY"):
        e2e.skip("no DISPLAY (run under scripts/test.sh or scripts/with-xvfb-cups.sh)")
    e2e.require_tools("xdotool", "xclip")
    if not os.access(binary, os.X_OK):
        e2e.fail(f"no program at {binary}")

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = tempfile.TemporaryFile()
    started = time.monotonic()
    proc = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=log,
                            stderr=subprocess.STDOUT)
    try:
        compression = comp.find_window(comp.TITLE, proc)
        comp.focus(compression)
        comp.key("alt+e")  # "T&ension" on the compression window's menu bar
        window = comp.find_window(TITLE, proc)
        print(f"tension window after {time.monotonic() - started:.2f} s")
        enter_example(window)
        comp.focus(window)
        comp.key("alt+f")
        comp.key("c")
        comp.answer_caption_prompt(proc)
        compare_report(read_clipboard())
        exit_program(proc, window)
        print(f"ok in {time.monotonic() - started:.2f} s")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        log.seek(0)
        output = log.read().decode("utf-8", "replace").strip()
        if output:
            print("---- program output ----\n" + output)


if __name__ == "__main__":
    main()
