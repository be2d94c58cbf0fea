#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The File menu opened by Alt+F answers its access keys wherever the pointer rests.

A choice in the material list made with the mouse leaves the pointer where the chosen item
was, and that can be over the row of the File menu where Recent Designs opens its submenu.
Alt+F then opens the menu under the pointer; a hand resting on the mouse moves it by a pixel
now and then, and Alt+F, C must still open the caption prompt of Copy to Clipboard.

--material-choice: in the compression window, Nimonic chosen with the mouse, Open and
Unground clicked, a design typed box by box, Beryllium Copper chosen with the mouse; then
Alt+F, the resting hand, C; the report on the clipboard names what was chosen.

--resting-pointer CHECKER (compression, tension, torsion): the row of the checker's File
menu that opens a submenu, found by moving the pointer down the open menu (so the mouse
still opens it); the menu closed, the pointer put on that row, and Alt+F, the resting
hand, C.

Usage: menu_pointer_e2e_test.py SPRINGCHECK_BINARY --material-choice
       menu_pointer_e2e_test.py SPRINGCHECK_BINARY --resting-pointer CHECKER
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLES = {
    "compression": e2e.COMPRESSION_TITLE,
    "tension": "Tension Spring Checker",
    "torsion": "Torsion Spring Checker",
}
CAPTIONS = {checker: title.replace("Checker", "Details Check") for checker, title in TITLES.items()}
# The access keys on the compression window's menu bar that open the other checkers.
OPEN_KEYS = {"tension": "alt+e", "torsion": "alt+t"}
# The material list's designed place in twips, the same in every checker, and its items.
MATERIAL_LIST = (240, 840, 2172, 336)
MATERIALS = ["Carbon Steel", "Music Wire", "S301 Stainless", "S302/305 Stainless", "Brass",
             "Beryllium Copper", "Phosphor Bronze", "Inconel", "Nimonic", "Nichrome",
             "Aluminium", "Nickel Silver"]
# The compression window's Open and Unground buttons: their frames' places plus theirs.
OPEN_BUTTON = (120 + 1200, 1320 + 240, 972, 252)
UNGROUND_BUTTON = (120 + 1200, 1800 + 240, 1212, 252)


def file_menu(program, window):
    """Alt+F: the File menu's window and its place."""
    known = set(e2e.program_popups(program))
    e2e.focus(window)
    e2e.key("alt+f")
    menus = e2e.program_popups(program, known, timeout=5)
    if len(menus) != 1:
        e2e.fail(f"Alt+F showed {len(menus)} new windows, want the File menu alone")
    return next(iter(menus.items()))


def close_menus(program, known):
    for _ in range(4):
        if not e2e.program_popups(program, known):
            return
        e2e.key("Escape")
    e2e.fail("Escape left a menu open")


def menu_bar_height(program, window):
    """The height of the window's menu bar: where the File menu drops from."""
    known = set(e2e.program_popups(program))
    _, (_, menu_y, _, _) = file_menu(program, window)
    close_menus(program, known)
    return menu_y - e2e.window_place(window)[1]


def client_point(window, bar, rect):
    """The screen point at the middle of a designed place (twips) of the window's client."""
    x, y, _, _ = e2e.window_place(window)
    left, top, right, bottom = e2e.twips_rect(*rect)
    return x + (left + right) // 2, y + bar + (top + bottom) // 2


def choose_material(program, window, bar, material):
    """Clicks the material list and clicks the item in its drop-down."""
    known = set(e2e.program_popups(program))
    e2e.click_at(*client_point(window, bar, MATERIAL_LIST))
    lists = e2e.program_popups(program, known, timeout=5)
    if len(lists) != 1:
        e2e.fail(f"a click on the material list showed {len(lists)} windows, want its list")
    (x, y, w, h), = lists.values()
    row = h / len(MATERIALS)
    e2e.click_at(x + w // 3, int(y + row * (MATERIALS.index(material) + 0.5)))
    if e2e.program_popups(program, known):
        e2e.fail(f"the list's drop-down is still shown after {material} was clicked")


def resting_hand():
    """The pointer moved by a pixel and back, as a hand resting on the mouse moves it."""
    x, y = (int(v.split(":")[1]) for v in e2e.xdo("getmouselocation").split()[:2])
    for i in range(12):
        e2e.xdo("mousemove", str(x + (i % 2)), str(y + (i // 2) % 2))
        time.sleep(0.03)
    e2e.xdo("mousemove", str(x), str(y))
    # Longer than the delay after which a submenu under the pointer opens.
    time.sleep(0.6)


def alt_f_c_copies(program, window, caption):
    """Alt+F, the resting hand, C: the caption prompt opens; answered, the report is on the
    clipboard."""
    known = set(e2e.program_popups(program))
    e2e.focus(window)
    e2e.key("alt+f")
    if not e2e.program_popups(program, known, timeout=5):
        e2e.fail("Alt+F opened no menu")
    resting_hand()
    opened = e2e.program_popups(program, known)
    if len(opened) != 1:
        e2e.fail(f"with the pointer resting, {len(opened)} menus are open: a submenu opened "
                 "under the pointer")
    e2e.key("c")
    program.answer_caption_prompt()
    return e2e.read_clipboard(caption)


def material_choice(program):
    window = program.find_window(TITLES["compression"])
    bar = menu_bar_height(program, window)
    choose_material(program, window, bar, "Nimonic")
    e2e.click_at(*client_point(window, bar, OPEN_BUTTON))
    e2e.click_at(*client_point(window, bar, UNGROUND_BUTTON))
    # From Unground: the wire diameter, and on to the last tolerance; then the units and
    # the material list, which keeps the focus for the mouse's choice.
    e2e.type_in_tab_order([("EndUng", None), ("WirDia", "0.3"), ("OutDia", None), ("MenDia", "6.3"),
                           ("InsDia", None), ("ActCls", "5.75"), ("FreLng", "4.414"),
                           ("LodLn1", "3.67"), ("LodTl1", "8"), ("LodLn2", "2.542"),
                           ("LodTl2", "0"), ("units", None)])
    choose_material(program, window, bar, "Beryllium Copper")
    lines = e2e.crlf_lines(alt_f_c_copies(program, window, CAPTIONS["compression"]))
    for want in ("Material:\t\tBeryllium Copper", "Ends:\t\t\tOpen\t and\tUnground",
                 "Wire Dia:\t\t0.300    in.", "Free Length:\t\t4.414    in."):
        if want not in lines:
            e2e.fail(f"the report has no line {want!r}: {lines}")
    print("Alt+F, C after the mouse's choice: the report of the chosen design")
    program.exit(window)


def resting_pointer(program, checker):
    compression = program.find_window(TITLES["compression"])
    window = compression
    if checker != "compression":
        window = program.open_from_menu_bar(compression, OPEN_KEYS[checker], TITLES[checker])
    known = set(e2e.program_popups(program))
    menu, (x, y, w, h) = file_menu(program, window)
    # Down the open menu in steps wider than the drag distance, until a submenu opens.
    row = None
    e2e.pointer_to(x + w // 3, y - 20)
    for at in range(y + 4, y + h, 11):
        e2e.pointer_to(x + w // 3, at)
        time.sleep(0.5)
        if len(e2e.program_popups(program, known)) > 1:
            row = at
            break
    if row is None:
        e2e.fail("no row of the File menu opened a submenu under the moving pointer")
    print(f"the submenu opens under the pointer at {row - y} px into the File menu")
    close_menus(program, known)
    # The menu's row under the pointer, the menu closed: over the window's client.
    e2e.pointer_to(x + w // 3, row)
    alt_f_c_copies(program, window, CAPTIONS[checker])
    print(f"{checker}: Alt+F, C with the pointer resting on that row copies the report")
    program.exit(window)


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    e2e.require_display()
    with e2e.Program(binary) as program:
        if mode == "--material-choice":
            material_choice(program)
        elif mode == "--resting-pointer" and sys.argv[3:4] and sys.argv[3] in TITLES:
            resting_pointer(program, sys.argv[3])
        else:
            e2e.fail(f"unknown mode {' '.join(sys.argv[2:])!r}")


if __name__ == "__main__":
    main()
