#!/usr/bin/env python3
"""Drives the real program under X: opens the torsion window from the compression window
by its access key (Alt+T), chooses the units of a worked example with the keyboard, types
the example through the tab order, copies the details report with the preset caption and
compares the clipboard with the expected report line by line; then ends the program with
File > Exit from the torsion window and checks its exit status.

Usage: torsion_e2e_test.py SPRINGCHECK_BINARY --imperial|--metric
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

COMPRESSION_TITLE = "Compression Spring Checker"
TITLE = "Torsion Spring Checker"
CAPTION_PROMPT = "Print or Copy to Clipboard"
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
        "Wire Dia:" + T * 2 + texts["WirDia"] + u,
        "",
        "Outside Dia:" + T * 2 + texts["OutDia"] + u,
        "Mean Dia:" + T * 2 + texts["MenDia"] + u,
        "Inside Dia:" + T * 2 + texts["InsDia"] + u,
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


def xdo(*args, check=True):
    out = subprocess.run(["xdotool", *args], capture_output=True, text=True,
                         stdin=subprocess.DEVNULL)
    if check and out.returncode != 0:
        e2e.fail(f"xdotool {' '.join(args)}: {out.stderr.strip()}")
    return out.stdout.strip()


def find_window(name, proc, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            e2e.fail(f"the program ended with {proc.returncode} before showing {name!r}")
        ids = xdo("search", "--onlyvisible", "--name", f"^{name}$", check=False).split()
        if ids:
            return ids[0]
        time.sleep(0.05)
    e2e.fail(f"no visible window {name!r} within {timeout} s")


def focus(window):
    xdo("windowfocus", "--sync", window)
    time.sleep(0.1)


def key(*keys):
    xdo("key", "--delay", "40", *keys)
    time.sleep(0.1)


def type_text(text):
    xdo("type", "--delay", "30", text)
    time.sleep(0.05)


def enter_example(window, example):
    focus(window)
    # The focus starts on the selected units option, Imperial.
    if example["metric"]:
        key("Right")  # moves to Metric and selects it
    key("Tab", "Tab")  # over the material list to the leg length
    for _box, text in example["inputs"]:
        if text is not None:
            type_text(text)
        key("Tab")  # leaves the box; after LodTl2 the focus goes home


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


def compare_report(text, expected):
    if not text.endswith("\r\n"):
        e2e.fail("the report does not end with CR LF")
    lines = text[:-2].split("\r\n")
    if any("\r" in l or "\n" in l for l in lines):
        e2e.fail("a line end other than CR LF in the report")
    bad = []
    for i in range(max(len(lines), len(expected))):
        got = lines[i] if i < len(lines) else "<missing>"
        want = expected[i] if i < len(expected) else "<none>"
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


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in EXAMPLES:
        e2e.fail(f"unknown mode {mode!r}")
    if not os.environ.get("DISPLAY"):
        e2e.skip("no DISPLAY (run under scripts/test.sh or scripts/with-xvfb-cups.sh)")
    e2e.require_tools("xdotool", "xclip")
    if not os.access(binary, os.X_OK):
        e2e.fail(f"no program at {binary}")
    example = EXAMPLES[mode]

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = tempfile.TemporaryFile()
    started = time.monotonic()
    proc = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=log,
                            stderr=subprocess.STDOUT)
    try:
        compression = find_window(COMPRESSION_TITLE, proc)
        focus(compression)
        key("alt+t")  # "&Torsion" on the menu bar
        window = find_window(TITLE, proc)
        print(f"torsion window after {time.monotonic() - started:.2f} s")
        enter_example(window, example)
        focus(window)
        key("alt+f")
        key("c")  # "&Copy to Clipboard"
        prompt = find_window(CAPTION_PROMPT, proc)
        focus(prompt)
        key("Return")  # the preset caption
        compare_report(read_clipboard(), example["expected"])

        # File > Exit in the torsion window ends the whole program, at once and cleanly.
        focus(window)
        key("alt+f")
        key("e")
        try:
            status = proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            e2e.fail("File > Exit did not end the program")
        if status != 0:
            e2e.fail(f"the program ended with status {status}")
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
