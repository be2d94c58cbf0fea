#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X with hostile pastes, served by xclip and pasted by Ctrl+V
into the compression window's input boxes, reached by Tab among the Imperial worked
example's other inputs: a megabyte of digits (the mean diameter), line breaks with text
after them (the free length), a megabyte of garbage (the first tolerance), control
characters and text in other scripts with a line break after them (the second tolerance).

After each paste the program must answer the next key within a second: Alt+H, sent right
behind Ctrl+V, shows the help window only once the paste has been handled (X delivers the
keys in order), so the time until it shows bounds the paste and the next key together.

Then the report is copied under a caption pasted into the real caption prompt with a line
break in it. The report holds every box's text, so it shows what the boxes show: lines
ended by CR LF only, as many as ever, no "inf" or "nan", nothing after a pasted line break,
each paste kept up to it (the megabyte cut at the toolkit's 32,767 characters) or rewritten
as a number, and no control character but the report's own TABs, CRs and LFs. File > Exit,
status 0.

Usage: hostile_input_e2e_test.py SPRINGCHECK_BINARY
"""
import os
import random
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = e2e.COMPRESSION_TITLE
# Seconds from the paste to the next key's effect. A sanitizer build (the suite's second run
# sets ASAN_OPTIONS) runs its allocations several times slower; the bound is the shipped
# program's.
ANSWER_BOUND = 3.0 if os.environ.get("ASAN_OPTIONS") else 1.0
BOX_BOUND = 32767  # what a line edit keeps of a longer paste

MEGABYTE = 1 << 20
DIGITS = ("1234567890" * (MEGABYTE // 10 + 1))[:MEGABYTE]
# Printable ASCII, Latin-1 and other BMP characters, with no line break among them, and
# none of the letters of "inf" and "nan", so that a box showing either is the program's.
_rng = random.Random(9)
_alphabet = [chr(c) for c in range(0x21, 0x7F) if chr(c).lower() not in "infa"]
_alphabet += [chr(c) for c in range(0xA0, 0x180)] + ["\u0416", "\u05d0", "\u0e01", "\uff21"]
GARBAGE = "".join(_rng.choice(_alphabet) for _ in range(MEGABYTE))
# Control characters that are no line break: the C0 controls but the line breaks, DEL and C1
# but NEL. The boxes drop each of them.
CONTROLS = "".join(chr(c) for c in [*range(0, 10), *range(0x0E, 0x20), 0x7F, *range(0x80, 0x85),
                                    *range(0x86, 0xA0)])
# Greek, Arabic with its digits, CJK, emoji, a combining mark and a right-to-left override.
SCRIPTS = "\u0395\u03bb\u03b1\u03c4\u03ae\u03c1\u03b9\u03bf \u0646\u0627\u0628\u0636 " \
          "\u0661\u0662\u0663 \u5f39\u7c27 \U0001F300\U0001F529 e\u0301 \u202eRTL"

# The tab order from the wire diameter (Carbon Steel, Closed and Ground as at start): each
# box typed into, pasted into, or passed by (None).
INPUTS = [
    ("WirDia", ("type", "0.062")),
    ("OutDia", None),
    ("MenDia", ("paste", DIGITS)),
    ("InsDia", None),
    ("ActCls", ("type", "9")),
    ("FreLng", ("paste", "2.25\r\nInjected\tline\r\n")),
    ("LodLn1", ("type", "1.75")),
    ("LodTl1", ("paste", GARBAGE)),
    ("LodLn2", ("type", "1.25")),
    ("LodTl2", ("paste", CONTROLS + SCRIPTS + "\r\nInjected\tline")),
]
CAPTION = "Hostile \u2713"
REPORT_LINES = 40  # Imperial, Closed and Ground


def answer_time(window):
    """Seconds from Ctrl+V, with Alt+H sent right behind it, until the help window shows;
    the help window is then hidden and the checker focused again."""
    took = e2e.help_answer_time("ctrl+v", "alt+h", after=" of a paste")
    e2e.focus(window)
    return took


def enter_hostile_inputs(window):
    e2e.focus(window)
    e2e.key("Tab", "Tab", "Tab", "Tab")  # from the units by the list and both end groups
    for box, action in INPUTS:
        if action is not None:
            kind, text = action
            if kind == "type":
                e2e.type_text(text)
            else:
                with e2e.ServedClipboard(text):
                    took = answer_time(window)
                print(f"{box}: {len(text):,} characters pasted, next key answered in "
                      f"{took:.2f} s")
                if took > ANSWER_BOUND:
                    e2e.fail(f"the paste into {box} left the program unanswering for "
                             f"{took:.2f} s")
        e2e.key("Tab")


def copy_under_pasted_caption(program, window):
    """File > Copy with the caption prompt's preset replaced by a paste of CAPTION, a line
    break and more: the report from the clipboard."""
    e2e.focus(window)
    e2e.key("alt+f")
    e2e.key("c")
    e2e.focus(program.find_window(e2e.CAPTION_PROMPT))
    with e2e.ServedClipboard("\x1b" + CAPTION + "\x07\r\nInjected caption line\r\n"):
        e2e.key("ctrl+a", "ctrl+v", "Return")
        return e2e.read_clipboard(CAPTION)


def check_report(text):
    lines = e2e.crlf_lines(text)
    if len(lines) != REPORT_LINES:
        fail_lines = "\n".join(repr(line) for line in lines)
        e2e.fail(f"{len(lines)} report lines, not {REPORT_LINES}:\n{fail_lines}")
    shown = re.findall(r"(?i)(?<![a-z])[-+]?(?:inf(?:inity)?|nan)(?![a-z])", text)
    if shown:
        e2e.fail(f"the report shows {shown}")
    if "Injected" in text:
        e2e.fail("text after a pasted line break reached the report")
    if lines[0] != "\t\t" + CAPTION:
        e2e.fail(f"the caption line is {lines[0]!r}: the pasted caption before its line break "
                 "was expected")
    stray = sorted({hex(ord(c)) for c in text
                    if (ord(c) < 0x20 and c not in "\t\r\n") or 0x7F <= ord(c) <= 0x9F})
    if stray:
        e2e.fail(f"control characters reached the report: {stray}")
    # Each paste as the box keeps it: numbers rewritten on leaving their boxes (the
    # megabyte of digits, the line before the break), the tolerances as pasted less their
    # control characters, the megabyte of garbage cut to the line edit's bound.
    want = {
        "Mean Dia:": r"\t\t\d+\.\d{3}    in\.",
        "Free Length:": re.escape("\t\t2.250    in."),
        "Given Tolerance:": re.escape("\t\t" + GARBAGE[:BOX_BOUND] + "\t\t" + SCRIPTS
                                      + "    +/- %"),
    }
    for start, pattern in want.items():
        found = [line for line in lines if line.startswith(start)]
        if len(found) != 1 or not re.fullmatch(re.escape(start) + pattern, found[0]):
            e2e.fail(f"the report's {start!r} line: {[line[:200] for line in found]!r}")
    print(f"report: {len(lines)} lines, CR LF line ends only, no inf or nan; the mean diameter "
          f"{next(l for l in lines if l.startswith('Mean Dia:'))[:40]!r}...")


def main():
    binary = sys.argv[1]
    e2e.require_display()
    with e2e.Program(binary) as program:
        window = program.find_window(TITLE)
        enter_hostile_inputs(window)
        check_report(copy_under_pasted_caption(program, window))
        program.exit(window)


if __name__ == "__main__":
    main()
