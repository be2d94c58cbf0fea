#!/usr/bin/env python3
"""Drives the real program under X: types the Imperial worked example into the
compression window through the tab order, then takes the details report from the
clipboard (--clipboard) or from the printer (--print, a cups-pdf queue), and compares it
with the expected report line by line; or prints a Screen Print with Ctrl+A
(--screen-print) and checks the picture in the PDF; or (--help-keys) opens the help window
with its access key and leaves it by its Exit button's access key and by Tab and Space.

Usage: compression_e2e_test.py SPRINGCHECK_BINARY --clipboard|--print|--screen-print|--help-keys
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

TITLE = "Compression Spring Checker"
CAPTION_PROMPT = "Print or Copy to Clipboard"
HELP_TITLE = "Compression Spring Help Details"
U = "    in."
T = "\t"

# The Imperial worked example (Carbon Steel, Closed and Ground are the defaults), typed
# box by box in the tab order that starts at the units option. None passes a box by.
INPUTS = [
    ("WirDia", "0.062"),
    ("OutDia", None),
    ("MenDia", "0.55"),
    ("InsDia", None),
    ("ActCls", "9"),
    ("FreLng", "2.25"),
    ("LodLn1", "1.75"),
    ("LodTl1", "10"),
    ("LodLn2", "1.25"),
    ("LodTl2", "5"),
]

# The report of that spring, as the window shows it after every box has lost the focus:
# lengths rewritten in "##0.000", the coil count in "##0.0##", the tolerances as typed,
# unit captions as at start (no units option was clicked). Line 2 (date) is checked apart.
EXPECTED = [
    T + T + "Compression Spring Details Check",
    None,
    "Units:" + T * 3 + "Imperial",
    "",
    "Material:" + T * 2 + "Carbon Steel",
    T * 3 + "Modulus of Rigidity" + T + "11.5 x 10M" + "    " + "lbs/ sq.in",
    "",
    "Ends:" + T * 3 + "Closed" + T + " and" + T + "Ground",
    "",
    "Wire Dia:" + T * 2 + "0.062" + U,
    "",
    "Outside Dia:" + T * 2 + "0.612" + U,
    "Mean Dia:" + T * 2 + "0.550" + U,
    "Inside Dia:" + T * 2 + "0.488" + U,
    "",
    "Active Coils:" + T * 2 + "9.0",
    "",
    "Spring Rate" + T * 2 + "14.185" + "    " + "lbs/in",
    "",
    "Free Length:" + T * 2 + "2.250" + U,
    "",
    "Safe Stress:" + T * 2 + "117,000" + "    " + "lbs/ sq in",
    "",
    T * 4 + "Load 1" + T * 2 + "Load 2",
    "Loaded Length:" + T * 2 + "1.750" + T * 2 + "1.250" + U,
    "Load at L/Length:" + T * 2 + "7.093" + T * 2 + "14.185" + "    " + "lbs",
    "Stress at L/Len:" + T * 2 + "48,036" + T * 2 + "96,073" + "    " + "lbs/ sq in",
    "Given Tolerance:" + T * 2 + "10" + T * 2 + "5" + "    +/- %",
    "  F/L Tol for Tol:" + T * 2 + "0.050" + T * 2 + "0.050" + U,
    "",
    "Solid Length:" + T * 2 + "0.651" + U,
    "Solid Load:" + T * 2 + "22.683" + "    " + "lbs",
    "Solid Stress:" + T * 2 + "153,621" + "    " + "lbs/ sq in" + "    Solid Stress  > Safe Stress",
    "",
    "Spring Index:" + T * 2 + "8.87",
    "",
    "Weight/1,000:" + T * 2 + "7.026" + "    Kgs.",
    "",
    "Nat Frequency:" + T + "320" + "    c/s",
    "Tangle Factor:" + T * 2 + "1.919 - High",
]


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


def enter_example(window):
    focus(window)
    # From the units option over the material list, the Ends and the grinding groups.
    key("Tab", "Tab", "Tab", "Tab")
    for _box, text in INPUTS:
        if text is not None:
            type_text(text)
        key("Tab")  # leaves the box: it is rewritten; after LodTl2 the focus goes home


def answer_caption_prompt(proc):
    prompt = find_window(CAPTION_PROMPT, proc)
    focus(prompt)
    key("Return")  # the preset caption


def read_clipboard(timeout=10):
    deadline = time.monotonic() + timeout
    text = ""
    while time.monotonic() < deadline:
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                             stdin=subprocess.DEVNULL)
        text = out.stdout.decode("utf-8", "replace")
        if "Compression Spring Details Check" in text:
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


def check_screen_print(proc, window):
    """Ctrl+A, the preset caption, then one picture of the client area in the PDF."""
    geometry = xdo("getwindowgeometry", window)
    m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
    if not m:
        e2e.fail(f"no window size in {geometry!r}")
    width, height = int(m.group(1)), int(m.group(2))
    before = e2e.pdf_files()
    focus(window)
    key("ctrl+a")
    prompt = find_window("Screen Print", proc)
    focus(prompt)
    key("Return")
    e2e.wait_queue_empty()
    pdf = e2e.wait_new_pdf(before, f"{TITLE} screen print")
    try:
        out = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True)
        rows = [l.split() for l in out.stdout.splitlines()[2:] if l.strip()]
        images = [(int(r[3]), int(r[4])) for r in rows if len(r) > 4 and r[2] == "image"]
        print(f"window {width}x{height}, pictures in the PDF: {images}")
        if len(images) != 1:
            e2e.fail(f"one picture expected in the screen print, found {len(images)}")
        w, h = images[0]
        # The client area: the window's width, its height less the menu bar.
        if w != width or not (0.8 * height < h < height):
            e2e.fail(f"picture {w}x{h} is not the client area of a {width}x{height} window")
    finally:
        os.unlink(pdf)


def wait_hidden(name, proc, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            e2e.fail(f"the program ended with {proc.returncode} while {name!r} was shown")
        if not xdo("search", "--onlyvisible", "--name", f"^{name}$", check=False).split():
            return
        time.sleep(0.05)
    e2e.fail(f"{name!r} is still shown after {timeout} s")


def check_help_keys(proc, window):
    """Alt+H shows the help window; its Exit button hides it, by Alt+E and by Tab, Space."""
    for leave in (["alt+e"], ["Tab", "space"]):
        focus(window)
        key("alt+h")
        helpwin = find_window(HELP_TITLE, proc)
        focus(helpwin)
        key(*leave)
        wait_hidden(HELP_TITLE, proc)
        print(f"help window hidden by {'+'.join(leave)}")
    # Hiding it is not closing it: the program and its checker go on.
    if proc.poll() is not None:
        e2e.fail("the program ended when the help window was hidden")


def stop(proc, window):
    # File > Exit ends the program.
    if proc.poll() is None:
        focus(window)
        key("alt+f")
        key("e")
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            e2e.fail("File > Exit did not end the program")


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY"):
        e2e.skip("no DISPLAY (run under scripts/test.sh or scripts/with-xvfb-cups.sh)")
    e2e.require_tools("xdotool", "xclip")
    if mode in ("--print", "--screen-print"):
        e2e.require_cups()
    if mode == "--screen-print":
        e2e.require_tools("pdfimages")
    if not os.access(binary, os.X_OK):
        e2e.fail(f"no program at {binary}")

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    log = tempfile.TemporaryFile()
    started = time.monotonic()
    proc = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=log,
                            stderr=subprocess.STDOUT)
    try:
        window = find_window(TITLE, proc)
        print(f"window after {time.monotonic() - started:.2f} s")
        if mode == "--help-keys":
            check_help_keys(proc, window)
            stop(proc, window)
            print(f"ok in {time.monotonic() - started:.2f} s")
            return
        enter_example(window)
        if mode == "--clipboard":
            focus(window)
            key("alt+f")
            key("c")
            answer_caption_prompt(proc)
            compare_report(read_clipboard())
        elif mode == "--screen-print":
            check_screen_print(proc, window)
        else:
            before = e2e.pdf_files()
            focus(window)
            key("alt+f")
            key("p")
            answer_caption_prompt(proc)
            e2e.wait_queue_empty()
            pdf = e2e.wait_new_pdf(before, f"{TITLE} details")
            try:
                e2e.check_lines_in_order([l for l in EXPECTED if l is not None],
                                         e2e.pdf_text(pdf), "printed report")
            finally:
                os.unlink(pdf)
        stop(proc, window)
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
