#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader sees it: under X and a private D-Bus session with
its own accessibility bus, the program started with the toolkit's accessibility on, and its
tree read with pyatspi (AT-SPI), as Orca reads it.

- The design list of a catalogue given at start-up is a frame with its title; cancelled,
  the compression window comes.
- Every box of the compression window is named by its caption and unit ("Wire Dia, in");
  the material list is "Material", the option groups are named by their frames ("Units",
  "Ends", "Grinding").
- After the Imperial worked example is typed, each box's value is its text; results say so
  in their description, and Solid Stress, white on red, says "out of limits". The design
  mended (a shorter free length), the description says so no more, and the change comes as
  an event the screen reader hears.
- A wire thicker than the mean diameter: the beep and "ERROR" come as an alert that the
  screen reader speaks.
- The help and diagram windows are frames with their titles.
- The tension and torsion windows: every box named, the tension's coils group and its box,
  which is named by the option chosen in it.

pyatspi is Debian's (python3-pyatspi), for the system's /usr/bin/python3.

Usage: accessibility_e2e_test.py SPRINGCHECK_BINARY SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
INNER = "--inside-session"

# Each checker's boxes as a screen reader names them, in Imperial units, by box.
COMPRESSION_NAMES = {
    "WirDia": "Wire Dia, in", "OutDia": "Outside Dia, in", "MenDia": "Mean Dia, in",
    "InsDia": "Inside Dia, in", "ActCls": "No of Coils", "FreLng": "Free Length, in",
    "LodLn1": "Load Len 1, in", "LodTl1": "Tol 1 +/- %", "LodLn2": "Load Len 2, in",
    "LodTl2": "Tol 2 +/- %", "SprInd": "Spring Index",
    "ModRig": "Modulus of Rigidity, lbs/ sq.in", "NatFrq": "Natural Frequency, c/s",
    "WgtThs": "Weight per 1000, Kgs", "TngFct": "Tangl Factor", "SprRte": "Spring Rate, lbs/in",
    "SolLen": "Solid Length, in", "SolLod": "Solid Load, lbs", "SolStr": "Solid Stress, lbs/ sq in",
    "LodLd1": "Load 1, lbs", "LodSt1": "Stress 1, lbs/ sq.in", "LodLd2": "Load 2, lbs",
    "LodSt2": "Stress 2, lbs/ sq.in", "SfeStr": "Safe Stress, lbs/ sq in",
    "BstLt1": "BS Load Tol Ld 1 (A - G1), lbs", "BstLp1": "BS Ld Tol as % Ld 1",
    "FltLd1": "F/L Tol for Load Tol 1, in", "BstLt2": "BS Load Tol Ld1 (A - G1), lbs",
    "BstLp2": "BS Ld Tol as % Ld 2", "FltLd2": "F/L Tol for Load Tol 2, in",
    "BssFln": "BS Free Len Tol (Grp A), in",
}
COMPRESSION_INPUTS = {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls", "FreLng", "LodLn1",
                      "LodTl1", "LodLn2", "LodTl2"}
TENSION_NAMES = [
    "Dev Len, in", "Wire Dia, in", "Outside Dia, in", "Mean Dia, in", "Inside Dia, in",
    "No Coils", "Free Length, in", "Load Len 1, in", "Tol 1 +/- %", "Load Len 2, in",
    "Tol 2 +/- %", "Spring Index", "Modulus of Rigidity, lbs/ sq.in", "Weight per 1000, Kgs",
    "Limits on possible Initial Tension Min, lbs", "Limits on possible Initial Tension Max, lbs",
    "Spring Rate, lbs/in", "Body Len, in", "Max Load for Safe Stress, lbs",
    "Max Loaded Len for Safe Stress, in", "BS Load Tol Ld 1 (A - G1), lbs", "BS Ld Tol as % Ld 1",
    "F/L Tol for Load Tol 1, in", "Load 1, lbs", "Stress 1, lbs/ sq.in",
    "BS Load Tol Ld1 (A - G1), lbs", "BS Ld Tol as % Ld 2", "F/L Tol for Load Tol 2, in",
    "Load 2, lbs", "Stress 2, lbs/ sq.in", "Safe Stress, lbs/ sq in",
]
TORSION_NAMES = [
    "Total of Leg Lengths, in", "Wire Dia, in", "Outside Dia, in", "Mean Dia, in",
    "Inside Dia, in", "No of Coils", "Free Angle", "Load Ang 1", "Tol 1 +/- %", "Load Ang 2",
    "Tol 2 +/- %", "Spring Index", "Modulus of Elasticity, lbs/ sq.in", "Weight per 1000, Kgs",
    "Spring Rate, lbs.ins / Rev", "Solid Length, in", "Load 1, lbs.ins", "Stress 1, lbs/ sq.in",
    "F/A Tol for Load Tol 1", "Load 2, lbs.ins", "Stress 2, lbs/ sq.in",
    "F/A Tol for Load Tol 2", "Safe Stress, lbs/ sq in",
]


def start_session():
    """The test again inside a D-Bus session of its own, which ends with it."""
    for tool in ("dbus-run-session", BUS_LAUNCHER):
        if shutil.which(tool) is None and not os.access(tool, os.X_OK):
            e2e.skip(f"not installed: {tool} (at-spi2-core, dbus)")
    probe = subprocess.run(["/usr/bin/python3", "-c", "import pyatspi"], capture_output=True)
    if probe.returncode != 0:
        e2e.skip("pyatspi is not installed for /usr/bin/python3 (python3-pyatspi)")
    os.execvp("dbus-run-session", ["dbus-run-session", "--", "/usr/bin/python3",
                                   os.path.abspath(__file__), INNER, *sys.argv[1:]])


class Tree:
    """The accessibility tree of the program, read afresh each time."""

    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid

    def app(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:  # an application leaving the bus
                    pass
            time.sleep(0.1)
        e2e.fail(f"the program never appeared on the accessibility bus within {timeout} s")

    def walk(self, acc):
        yield acc
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child)

    def showing(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_SHOWING)

    def frame(self, title, timeout=10):
        """The program's top-level window of that title; it must be a frame."""
        deadline = time.monotonic() + timeout
        seen = []
        while time.monotonic() < deadline:
            app = self.app()
            seen = []
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                if window is None or not self.showing(window):
                    continue
                seen.append((window.getRoleName(), window.name))
                if window.name == title:
                    if window.getRoleName() != "frame":
                        e2e.fail(f"{title!r} is a {window.getRoleName()!r}, want a frame")
                    return window
            time.sleep(0.1)
        e2e.fail(f"no window {title!r} on the accessibility bus; showing: {seen}")

    def boxes(self, window):
        """The window's showing text boxes: name -> (value, description)."""
        found = {}
        for acc in self.walk(window):
            if acc.getRoleName() != "text" or not self.showing(acc):
                continue
            text = acc.queryText()
            entry = (text.getText(0, -1), acc.description)
            if acc.name in found:
                e2e.fail(f"two boxes are named {acc.name!r}")
            found[acc.name] = entry
        return found

    def named(self, window, role):
        return [acc.name for acc in self.walk(window)
                if acc.getRoleName() == role and self.showing(acc)]


class Events:
    """The accessibility events of some kinds, gathered while the main context is pumped."""

    def __init__(self, pyatspi, *kinds):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.seen = []
        self.listener = lambda event: self.seen.append(
            (event.type, event.source.getRoleName(), event.source.name, event.source.description,
             event.detail1))
        pyatspi.Registry.registerEventListener(self.listener, *kinds)
        self.pump(0.5)  # the program learns that someone listens

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.iteration(False):
                pass
            time.sleep(0.02)

    def wait(self, test, what, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump(0.1)
            if any(test(*event) for event in self.seen):
                return
        e2e.fail(f"no accessibility event for {what}; seen: {self.seen}")


def expect_names(found, want, what):
    if set(found) != set(want):
        e2e.fail(f"{what}: boxes named {sorted(found)}, want {sorted(want)}")
    print(f"{what}: {len(want)} boxes named by caption and unit")


def compression(program, tree, pyatspi):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import compression_e2e_test as worked  # noqa: E402

    window = program.find_window(e2e.COMPRESSION_TITLE)
    frame = tree.frame(e2e.COMPRESSION_TITLE)
    boxes = tree.boxes(frame)
    expect_names(boxes, COMPRESSION_NAMES.values(), "compression")
    if tree.named(frame, "combo box") != ["Material"]:
        e2e.fail(f"the material list is named {tree.named(frame, 'combo box')}, want Material")
    panels = tree.named(frame, "panel")
    if panels[:3] != ["Units", "Ends", "Grinding"]:
        e2e.fail(f"the option groups are named {panels}, want Units, Ends, Grinding")

    worked.enter_example(window)
    time.sleep(0.5)
    boxes = tree.boxes(frame)
    wrong = []
    for box, name in COMPRESSION_NAMES.items():
        value, description = boxes[name]
        want_value = worked.IMPERIAL_TEXTS.get(box, value)
        want_description = ("" if box in COMPRESSION_INPUTS else "result") + (
            ", out of limits" if box == "SolStr" else "")
        if value != want_value or description != want_description:
            wrong.append(f"{name}: {value!r} {description!r}, want {want_value!r} "
                         f"{want_description!r}")
    if wrong:
        e2e.fail("after the worked example:\n  " + "\n  ".join(wrong))
    print("worked example: every value as shown, Solid Stress out of limits, the rest not")

    # From the units, where the focus went: the free length, shortened to mend the design.
    events = Events(pyatspi, "object:property-change:accessible-description",
                    "object:state-changed:showing")
    e2e.focus(window)
    e2e.key(*worked.TO_WIRE, "Tab", "Tab", "Tab", "Tab", "Tab")
    e2e.type_text("1.8")
    e2e.key("Tab", "Tab", "Tab", "Tab", "Tab")  # on to the last box, and back to the units
    solid = COMPRESSION_NAMES["SolStr"]
    events.wait(lambda kind, role, name, description, _: kind.endswith("accessible-description")
                and name == solid and description == "result",
                f"{solid!r} no longer out of limits")
    value, description = tree.boxes(frame)[solid]
    if description != "result" or value == worked.IMPERIAL_TEXTS["SolStr"]:
        e2e.fail(f"mended: {solid!r} is {value!r} {description!r}, want a new value, 'result'")
    print(f"mended: {solid} {value}, no longer out of limits, and the change was told")

    # A wire thicker than the mean diameter: "ERROR" and the beep, told as an alert.
    e2e.key(*worked.TO_WIRE)
    e2e.type_text("0.6")
    events.wait(lambda kind, role, name, _, shown: kind == "object:state-changed:showing"
                and role == "alert" and name == "ERROR" and shown == 1,
                "the alert ERROR")
    print("a wire thicker than the mean diameter: ERROR told as an alert")

    e2e.focus(window)
    e2e.key("F1")
    tree.frame(e2e.COMPRESSION_HELP_TITLE)
    e2e.focus(program.find_window(e2e.COMPRESSION_HELP_TITLE))
    e2e.key("Escape")
    program.wait_hidden(e2e.COMPRESSION_HELP_TITLE)
    e2e.focus(window)
    e2e.key("alt+d")
    diagram = f"{e2e.COMPRESSION_TITLE} - Diagram"
    tree.frame(diagram)
    e2e.focus(program.find_window(diagram))
    e2e.key("Escape")
    program.wait_hidden(diagram)
    e2e.xdo("keyup", "alt", "d")
    print("the help and diagram windows are frames with their titles")
    return window


def tension(program, tree, compression_window):
    window = program.open_from_menu_bar(compression_window, "alt+e", "Tension Spring Checker")
    frame = tree.frame("Tension Spring Checker")
    expect_names(tree.boxes(frame), TENSION_NAMES, "tension")
    panels = tree.named(frame, "panel")
    if "Coil entry" not in panels or "Loops" not in panels:
        e2e.fail(f"the tension window's option groups are named {panels}")
    # Body Ln chosen in that group: the box it names follows.
    e2e.focus(window)
    e2e.key(*["Tab"] * 8, "Up")  # from the units to the coils group
    deadline = time.monotonic() + 5
    while "Body Ln" not in tree.boxes(frame):
        if time.monotonic() > deadline:
            e2e.fail(f"with Body Ln chosen, the boxes are named {sorted(tree.boxes(frame))}")
        time.sleep(0.1)
    print("tension: the coils box is named by the option chosen in its group")
    program.exit(window)


def torsion(program, tree, compression_window):
    program.open_from_menu_bar(compression_window, "alt+t", "Torsion Spring Checker")
    expect_names(tree.boxes(tree.frame("Torsion Spring Checker")), TORSION_NAMES, "torsion")


def inside(binary, source_dir):
    import pyatspi

    e2e.require_display()
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                             capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                e2e.fail("the accessibility bus did not start within 10 s")
            time.sleep(0.05)
        env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with tempfile.TemporaryDirectory() as folder:
            catalogue = os.path.join(folder, "compression.csv")
            shutil.copy(os.path.join(source_dir, "examples", "batch", "compression.csv"),
                        catalogue)
            with e2e.Program(binary, env=env, args=[catalogue]) as program:
                tree = Tree(pyatspi, program.proc.pid)
                listed = "Open Design - compression.csv"
                tree.frame(listed)
                e2e.focus(program.find_window(listed))
                e2e.key("Escape")
                print("the design list is a frame with its title")
                window = compression(program, tree, pyatspi)
                torsion(program, tree, window)
                tension(program, tree, window)
    finally:
        launcher.terminate()
        launcher.wait()


def main():
    if sys.argv[1:2] == [INNER]:
        inside(*sys.argv[2:4])
    else:
        e2e.require_display()
        start_session()


if __name__ == "__main__":
    main()
