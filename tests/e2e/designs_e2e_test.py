#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Designs in files, driven by the keyboard under X.

--open-save: Ctrl+O in the compression window, the file dialog answered by typing the
catalogue's path, row 3 picked from the design list with the arrow keys; a box changed,
Ctrl+S, and only that row of the file changes, byte for byte; changed again, File > Exit
asks Save, Discard or Cancel: Escape keeps the program running, Return saves and ends it.

--start-line: `springcheck FILE.csv:LINE` starts with the design of that line in its row's
checker (tension), and no other window; Ctrl+Shift+S saves it to a new file through the
file dialog typed by keyboard, a file that names the checker and the design.

--two-windows: `springcheck FILE.csv:2 FILE.csv:3` opens a compression and a tension window
on one catalogue; each changes its design, the tension window saves, another program edits
a third row, the compression window saves: the file keeps all three changes, no question is
asked, and neither window shows a modified design.

--spreadsheet-files: the shipped semicolon example opened as `springcheck FILE.csv:2`, and a
file with quoted text cells separated by semicolons as LibreOffice writes it opened by Ctrl+O:
each shows its design, and Ctrl+S after a changed wire diameter writes that field in the
file's own delimiter and decimal comma and leaves every other byte.

--refused-files: a Windows-1252 file, a workbook and a bank statement opened by Ctrl+O each
tell their fault, and the window keeps its design and its title.

Usage: designs_e2e_test.py SPRINGCHECK_BINARY --open-save|--start-line|--two-windows|
       --spreadsheet-files|--refused-files
"""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

COMPRESSION = "Compression Spring Checker"
TENSION = "Tension Spring Checker"

CATALOGUE = (
    "PartNo,Checker,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,"
    "LodLn2,LodTl2,Notes\r\n"
    "CS-1001,compression,Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5,\r\n"
    "CS-1002,compression,Imperial,Music Wire,Closed,Ground,0.041,0.36,11,1.5,1.2,10,0.9,10,"
    "\"valve spring, light\"\r\n"
    "\"CS-1003\",compression,Imperial,Music Wire,Open,Unground,0.080,0.720,7.5,2.000,1.600,10,"
    "1.250,10,\"keep \"\"this\"\"\"\r\n"
    "CS-2001,compression,Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8,last\n"
)

MIXED = (
    "Checker,Units,Material,Loops,WirDia,MenDia,ActCls\r\n"
    "compression,Imperial,Carbon Steel,,0.062,0.55,9\r\n"
    "tension,Imperial,Music Wire,Half,0.05,0.45,20\r\n"
)

THREE = MIXED + "compression,Imperial,Music Wire,,0.041,0.36,11\r\n"


def title(name, checker, modified=False):
    return re.escape(f"{name}{'*' if modified else ''} - {checker}")


def wait_file(path, test, what, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with open(path, "rb") as f:
            data = f.read()
        if test(data):
            return data
        time.sleep(0.05)
    e2e.fail(f"{path}: {what} not seen within {timeout} s")


def answer_file_dialog(program, dialog_title, path, replace=False):
    """The toolkit's file dialog: the path typed into its name field, then Return."""
    dialog = program.find_window(re.escape(dialog_title))
    e2e.focus(dialog)
    if replace:
        e2e.key("ctrl+a")
    e2e.type_text(path)
    e2e.key("Return")
    program.wait_hidden(re.escape(dialog_title))


def open_save(binary, folder):
    path = os.path.join(folder, "catalogue.csv")
    with open(path, "w", newline="") as f:
        f.write(CATALOGUE)
    before = CATALOGUE.encode()
    with e2e.Program(binary) as program:
        start = program.find_window(re.escape(COMPRESSION))
        e2e.focus(start)
        e2e.key("ctrl+o")
        answer_file_dialog(program, "Open Design", path)
        listing = program.find_window(re.escape("Open Design - catalogue.csv"))
        e2e.focus(listing)
        e2e.key("Down", "Down", "Return")  # the third design, on line 4
        window = program.find_window(title("catalogue.csv:4", COMPRESSION))
        print(f"row 3 open after {program.elapsed()}")
        e2e.focus(window)
        # From the units: the material, the two end groups, then the wire diameter.
        e2e.key("Tab", "Tab", "Tab", "Tab")
        e2e.type_text("0.07")
        e2e.key("Tab")
        program.find_window(title("catalogue.csv:4", COMPRESSION, modified=True))
        e2e.key("ctrl+s")
        program.find_window(title("catalogue.csv:4", COMPRESSION))
        after = wait_file(path, lambda d: d != before, "the save")
        old_lines = before.split(b"\r\n")
        new_lines = after.split(b"\r\n")
        if len(old_lines) != len(new_lines):
            e2e.fail(f"the save changed the number of lines:\n{after!r}")
        changed = [k for k in range(len(old_lines)) if old_lines[k] != new_lines[k]]
        want = (b"\"CS-1003\",compression,Imperial,Music Wire,Open,Unground,0.070,0.720,7.5,"
                b"2.000,1.600,10,1.250,10,\"keep \"\"this\"\"\"")
        if changed != [3] or new_lines[3] != want:
            e2e.fail(f"lines changed: {changed}; line 4 now {new_lines[3]!r}, want {want!r}")
        print("Ctrl+S: only line 4 changed")

        # The focus is on OutDia now: a second change, then File > Exit asks.
        e2e.type_text("0.9")
        e2e.key("Tab")
        program.find_window(title("catalogue.csv:4", COMPRESSION, modified=True))
        e2e.key("alt+f")
        e2e.key("e")
        prompt = program.find_window("Save Design")
        e2e.focus(prompt)
        e2e.key("Escape")  # Cancel: nothing ends
        program.wait_hidden("Save Design")
        time.sleep(0.3)
        if program.proc.poll() is not None:
            e2e.fail("Cancel ended the program")
        e2e.focus(window)
        e2e.key("alt+f")
        e2e.key("e")
        prompt = program.find_window("Save Design")
        e2e.focus(prompt)
        e2e.key("Return")  # Save, the default
        program.proc.wait(timeout=20)
    saved = open(path, "rb").read().split(b"\r\n")
    if b",0.070,0.830," not in saved[3] or saved[:3] != new_lines[:3] or saved[4:] != new_lines[4:]:
        e2e.fail(f"after Save at Exit the file reads {saved!r}")
    print("Exit asked; Escape kept the design, Return saved it")


def start_line(binary, folder):
    path = os.path.join(folder, "mixed.csv")
    with open(path, "w", newline="") as f:
        f.write(MIXED)
    copy = os.path.join(folder, "copy.csv")
    with e2e.Program(binary, args=[f"{path}:3"]) as program:
        window = program.find_window(title("mixed.csv:3", TENSION))
        print(f"the tension design of line 3 after {program.elapsed()}")
        if e2e.shown_windows(re.escape(COMPRESSION)):
            e2e.fail("the compression window shows too")
        e2e.focus(window)
        e2e.key("ctrl+shift+s")
        answer_file_dialog(program, "Save Design As", copy, replace=True)
        program.find_window(title("copy.csv", TENSION))
        rows = open(copy, "rb").read().decode().split("\r\n")
        header, row = rows[0].split(","), rows[1].split(",")
        got = dict(zip(header, row))
        # One coil diameter: the mean one, which the row gave.
        want = {"Checker": "tension", "Units": "Imperial", "Material": "Music Wire",
                "Loops": "Half", "WirDia": "0.050", "OutDia": "", "MenDia": "0.450",
                "InsDia": "", "ActCls": "20.0"}
        if any(got.get(k) != v for k, v in want.items()):
            e2e.fail(f"{copy}: {got}, want {want}")
        print(f"Ctrl+Shift+S wrote {copy}: {rows[1]}")
        program.exit(window)


def two_windows(binary, folder):
    path = os.path.join(folder, "two.csv")
    with open(path, "w", newline="") as f:
        f.write(THREE)
    before = THREE.encode().split(b"\r\n")
    with e2e.Program(binary, args=[f"{path}:2", f"{path}:3"]) as program:
        compression = program.find_window(title("two.csv:2", COMPRESSION))
        tension = program.find_window(title("two.csv:3", TENSION))
        # The tension design: the next material, from the units by Tab.
        e2e.focus(tension)
        e2e.key("Tab", "Down", "Tab")
        program.find_window(title("two.csv:3", TENSION, modified=True))
        # The compression design: the wire diameter, four stops from the units.
        e2e.focus(compression)
        e2e.key("Tab", "Tab", "Tab", "Tab")
        e2e.type_text("0.07")
        e2e.key("Tab")
        program.find_window(title("two.csv:2", COMPRESSION, modified=True))

        e2e.focus(tension)
        e2e.key("ctrl+s")
        program.find_window(title("two.csv:3", TENSION))
        first = wait_file(path, lambda d: d.split(b"\r\n")[2] != before[2], "the tension save")
        if first.split(b"\r\n")[1] != before[1] or first.split(b"\r\n")[3] != before[3]:
            e2e.fail(f"the tension save changed other lines: {first!r}")
        saved_line = first.split(b"\r\n")[2]
        print(f"the tension window saved line 3: {saved_line!r}")
        # Another program edits line 4 meanwhile.
        edited = first.replace(b",0.041,0.36,11", b",0.043,0.36,11")
        with open(path, "wb") as f:
            f.write(edited)

        e2e.focus(compression)
        e2e.key("ctrl+s")
        program.find_window(title("two.csv:2", COMPRESSION))
        after = wait_file(path, lambda d: d != edited, "the compression save")
        time.sleep(0.3)
        if e2e.shown_windows("Save Design"):
            e2e.fail("the compression save asked a question")
        lines = after.split(b"\r\n")
        want_compression = b"compression,Imperial,Carbon Steel,,0.070,0.55,9"
        if lines[1] != want_compression:
            e2e.fail(f"line 2 reads {lines[1]!r}, want {want_compression!r}")
        if lines[2:] != edited.split(b"\r\n")[2:]:
            e2e.fail(f"the compression save lost another change: {after!r}")
        if e2e.shown_windows(title("two.csv:3", TENSION, modified=True)):
            e2e.fail("the tension window shows a modified design")
        print("both windows' saves and the other program's edit are kept")
        program.exit(compression)


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

LIBREOFFICE = (
    "\"PartNo\";\"Units\";\"Material\";\"Ends\";\"Grinding\";\"WirDia\";\"MenDia\";\"ActCls\";"
    "\"FreLng\";\"LodLn1\";\"LodTl1\";\"LodLn2\";\"LodTl2\";\"Notes\"\n"
    "\"DF-7\";\"Metric\";\"Music Wire\";\"Closed\";\"Ground\";1,8;14,5;7;55;45;10;35;8;"
    "\"soft; \"\"green\"\"\"\n"
)


def wire_field_changed(before, after, line, delimiter, wire):
    """After a save: every line but `line` (from 1) byte for byte; on it, only the WirDia
    field, now matching the pattern `wire`."""
    old, new = before.split(b"\n"), after.split(b"\n")
    if len(old) != len(new) or any(old[k] != new[k] for k in range(len(old)) if k != line - 1):
        e2e.fail(f"the save changed other lines:\n{after!r}")
    header = old[0].rstrip(b"\r").split(delimiter)
    at = [h.strip(b'"') for h in header].index(b"WirDia")
    was, now = old[line - 1].split(delimiter), new[line - 1].split(delimiter)
    if len(was) != len(now) or any(was[k] != now[k] for k in range(len(was)) if k != at):
        e2e.fail(f"line {line} changed beyond WirDia: {new[line - 1]!r}")
    if not re.fullmatch(wire, now[at]):
        e2e.fail(f"WirDia saved as {now[at]!r}, want {wire.decode()!r}")
    print(f"line {line} saved in its own spelling: {new[line - 1]!r}")


def change_wire(program, window, name, text):
    """The wire diameter typed over, four stops from the units; the title then shows a
    modified design."""
    e2e.focus(window)
    e2e.key("Tab", "Tab", "Tab", "Tab")
    e2e.type_text(text)
    e2e.key("Tab")
    program.find_window(title(name, COMPRESSION, modified=True))


def spreadsheet_files(binary, folder):
    semicolon = os.path.join(folder, "compression-semicolon.csv")
    with open(os.path.join(SOURCE, "examples", "batch", "compression-semicolon.csv"), "rb") as f:
        shipped = f.read()
    with open(semicolon, "wb") as f:
        f.write(shipped)
    quoted = os.path.join(folder, "libreoffice.csv")
    with open(quoted, "w", newline="") as f:
        f.write(LIBREOFFICE)
    with e2e.Program(binary, args=[f"{semicolon}:2"]) as program:
        window = program.find_window(title("compression-semicolon.csv:2", COMPRESSION))
        print(f"the semicolon example's line 2 after {program.elapsed()}")
        change_wire(program, window, "compression-semicolon.csv:2", "2.2")
        e2e.key("ctrl+s")
        program.find_window(title("compression-semicolon.csv:2", COMPRESSION))
        after = wait_file(semicolon, lambda d: d != shipped, "the save")
        wire_field_changed(shipped, after, 2, b";", rb"2,20*")

        e2e.key("ctrl+o")
        answer_file_dialog(program, "Open Design", quoted)
        window = program.find_window(title("libreoffice.csv", COMPRESSION))
        change_wire(program, window, "libreoffice.csv", "1.9")
        e2e.key("ctrl+s")
        program.find_window(title("libreoffice.csv", COMPRESSION))
        before = LIBREOFFICE.encode()
        after = wait_file(quoted, lambda d: d != before, "the save")
        wire_field_changed(before, after, 2, b";", rb"1,90*")
        if e2e.told_messages(program):
            e2e.fail(f"the program told {e2e.told_messages(program)}")
        program.exit(window)


REFUSED = [
    ("feder.csv",
     b"Units,Material,WirDia,MenDia,Notes\r\nMetric,Music Wire,2,20,Feder \xD8 2 mm \x96 Stahl\r\n",
     "feder.csv:2:30: byte 0xD8 is not UTF-8 (\"\u00D8\" in Windows-1252)"),
    ("springs.xlsx", b"PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00" + bytes(64),
     "springs.xlsx:1:1: a spreadsheet workbook, not CSV text: save it as CSV"),
    ("bank.csv", b"Date,Description,Amount\r\n2024-01-02,Rent,-800.00\r\n",
     "bank.csv:1:1: no design: the header names none of a spring design's columns"),
]


def refused_files(binary, folder):
    with e2e.Program(binary) as program:
        window = program.find_window(re.escape(COMPRESSION))
        e2e.focus(window)
        e2e.key("Tab", "Tab", "Tab", "Tab")
        e2e.type_text("0.05")
        e2e.key("Tab")
        shown_before = program.copy_report(window, "Wire Dia:")
        name_before = e2e.xdo("getwindowname", window)
        for name, data, message in REFUSED:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            told = len(e2e.told_messages(program))
            e2e.focus(window)
            e2e.key("ctrl+o")
            # The file dialog and the message that follows it have one title: the message
            # is waited for in the program's log of what it told.
            e2e.focus(program.find_window(re.escape("Open Design")))
            e2e.type_text(path)
            e2e.key("Return")
            deadline = time.monotonic() + 20
            while len(e2e.told_messages(program)) == told and time.monotonic() < deadline:
                time.sleep(0.05)
            box = program.find_window("^Open Design$")
            messages = e2e.told_messages(program)[told:]
            if len(messages) != 1 or not messages[0].startswith(f"Open Design: {path}"[:-len(name)]) \
                    or message not in messages[0]:
                e2e.fail(f"{name}: told {messages}, want one holding {message!r}")
            print(f"{name}: {messages[0]}")
            e2e.focus(box)
            e2e.key("Return")
            program.wait_hidden("^Open Design$")
            if e2e.xdo("getwindowname", window) != name_before:
                e2e.fail(f"{name}: the window's title is now {e2e.xdo('getwindowname', window)!r}")
            with open(path, "rb") as f:
                if f.read() != data:
                    e2e.fail(f"{name} was changed")
        shown_after = program.copy_report(window, "Wire Dia:")
        same = [l for l in shown_before.split("\r\n") if not re.search(r"\d:\d\d", l)]
        now = [l for l in shown_after.split("\r\n") if not re.search(r"\d:\d\d", l)]
        if same != now:
            e2e.fail(f"the window changed:\n{shown_before!r}\nnow\n{shown_after!r}")
        print("each file told its fault; the window kept its design and its title")
        program.exit(window)


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    modes = {"--open-save": open_save, "--start-line": start_line,
             "--two-windows": two_windows, "--spreadsheet-files": spreadsheet_files,
             "--refused-files": refused_files}
    if mode not in modes:
        e2e.fail(f"unknown mode {mode!r}")
    e2e.require_display()
    with tempfile.TemporaryDirectory() as folder:
        # The recent designs go to a configuration of the test's own.
        os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
        modes[mode](binary, folder)


if __name__ == "__main__":
    main()
