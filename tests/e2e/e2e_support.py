"""Helpers shared by the end-to-end tests: skipping; the program under X driven by xdotool
(its windows, the keyboard, the caption prompt, the clipboard, its exit); the details
report compared line by line; the CUPS queue and printed PDFs."""
import datetime
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


def skip(reason):
    # CI starts Xvfb and CUPS itself: there a missing prerequisite is a failure, not a skip.
    if os.environ.get("CI") == "true":
        fail(f"CI must run this test, but {reason}")
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def fail(reason):
    print(f"FAILED: {reason}")
    sys.exit(1)


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        skip("not installed: " + ", ".join(missing))


def require_display():
    """Skips unless an X display and the tools that drive it and read its clipboard exist."""
    if not os.environ.get("DISPLAY"):
        skip("no DISPLAY (run under scripts/test.sh or scripts/with-xvfb-cups.sh)")
    require_tools("xdotool", "xclip")


def xdo(*args, check=True):
    out = subprocess.run(["xdotool", *args], capture_output=True, text=True,
                         stdin=subprocess.DEVNULL)
    if check and out.returncode != 0:
        fail(f"xdotool {' '.join(args)}: {out.stderr.strip()}")
    return out.stdout.strip()


def shown_windows(name):
    return xdo("search", "--onlyvisible", "--name", f"^{name}$", check=False).split()


def focus(window):
    xdo("windowfocus", "--sync", window)
    time.sleep(0.1)


def key(*keys):
    xdo("key", "--delay", "40", *keys)
    time.sleep(0.1)


def type_text(text):
    xdo("type", "--delay", "30", text)
    time.sleep(0.05)


def type_in_tab_order(inputs):
    """From the focused stop, each (box, text) in turn: the text typed unless it is None,
    then Tab, which leaves the box (it is rewritten) for the next stop."""
    for _box, text in inputs:
        if text is not None:
            type_text(text)
        key("Tab")


CAPTION_PROMPT = "Print or Copy to Clipboard"
# The window that the program opens with, and from whose menu bar the others open.
COMPRESSION_TITLE = "Compression Spring Checker"


# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print on a fault.
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer: .*|runtime error: .*")


class Program:
    """The program under X (the xcb platform) with its output kept; killed if still running
    when the block ends, its output printed then."""

    def __init__(self, binary):
        if not os.access(binary, os.X_OK):
            fail(f"no program at {binary}")
        self.binary = binary

    def __enter__(self):
        self.log = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.proc = subprocess.Popen([self.binary], env=dict(os.environ, QT_QPA_PLATFORM="xcb"),
                                     stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        return self

    def __exit__(self, exc_type, *_):
        ended = self.proc.poll() is not None
        if not ended:
            self.proc.kill()
            self.proc.wait()
        self.log.seek(0)
        output = self.log.read().decode("utf-8", "replace").strip()
        if output:
            print("---- program output ----\n" + output)
        if exc_type is None:
            # A run that passes has ended the program itself, with status 0 and without a
            # sanitizer's report (a sanitizer build ends with one where it finds a fault).
            if not ended:
                fail("the test left the program running: it never ended it by File > Exit")
            if self.proc.returncode != 0:
                fail(f"the program ended with status {self.proc.returncode}")
            report = SANITIZER_REPORT.search(output)
            if report:
                fail(f"a sanitizer report in the program's output: {report.group(0)!r}")
        return False

    def elapsed(self):
        return f"{time.monotonic() - self.started:.2f} s"

    def find_window(self, name, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                fail(f"the program ended with {self.proc.returncode} before showing {name!r}")
            ids = shown_windows(name)
            if ids:
                return ids[0]
            time.sleep(0.05)
        fail(f"no visible window {name!r} within {timeout} s")

    def wait_hidden(self, name, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                fail(f"the program ended with {self.proc.returncode} while {name!r} was shown")
            if not shown_windows(name):
                return
            time.sleep(0.05)
        fail(f"{name!r} is still shown after {timeout} s")

    def open_from_menu_bar(self, window, access_key, title):
        """A checker window opened by its access key on the menu bar of another."""
        focus(window)
        key(access_key)
        opened = self.find_window(title)
        print(f"{title!r} after {self.elapsed()}")
        return opened

    def answer_caption_prompt(self):
        focus(self.find_window(CAPTION_PROMPT))
        key("Return")  # the preset caption

    def copy_report(self, window, caption):
        """File > Copy to Clipboard with the preset caption: the report on the clipboard."""
        focus(window)
        key("alt+f")
        key("c")
        self.answer_caption_prompt()
        return read_clipboard(caption)

    def exit(self, window):
        """File > Exit ends the whole program at once, with status 0."""
        focus(window)
        key("alt+f")
        key("e")
        try:
            status = self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("File > Exit did not end the program")
        if status != 0:
            fail(f"the program ended with status {status}")
        print(f"File > Exit: status 0, ok in {self.elapsed()}")


def read_clipboard(caption, timeout=10):
    """The clipboard's text once it holds a report under caption."""
    deadline = time.monotonic() + timeout
    text = ""
    while time.monotonic() < deadline:
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                             stdin=subprocess.DEVNULL)
        text = out.stdout.decode("utf-8", "replace")
        if caption in text:
            return text
        time.sleep(0.1)
    fail(f"the clipboard never held the report (last read: {text!r})")


def diameter_lines(texts, u):
    """The diameter lines that every checker's report has: the box texts, then u, the
    length unit."""
    return [
        "Wire Dia:\t\t" + texts["WirDia"] + u,
        "",
        "Outside Dia:\t\t" + texts["OutDia"] + u,
        "Mean Dia:\t\t" + texts["MenDia"] + u,
        "Inside Dia:\t\t" + texts["InsDia"] + u,
    ]


def compare_report(text, expected):
    """The report, lines ended by CR LF, against the expected lines one by one; None stands
    for the date line, whose digits and order are the system's."""
    if not text.endswith("\r\n"):
        fail("the report does not end with CR LF")
    lines = text[:-2].split("\r\n")
    if any("\r" in l or "\n" in l for l in lines):
        fail("a line end other than CR LF in the report")
    bad = []
    for i in range(max(len(lines), len(expected))):
        got = lines[i] if i < len(lines) else "<missing>"
        want = expected[i] if i < len(expected) else "<none>"
        if want is None:
            # The year may be short.
            year = str(datetime.date.today().year)[-2:]
            print(f"date line: {got[9:]!r}")
            if not (got.startswith("\t" * 9) and year in got[9:]
                    and re.search(r"\b\d{1,2}:\d{2}:\d{2}\b", got)):
                bad.append((i + 1, "9 TABs, then the date and time", got))
        elif got != want:
            bad.append((i + 1, want, got))
    if bad:
        for n, want, got in bad:
            print(f"line {n}:\n  want {want!r}\n  got  {got!r}")
        fail(f"{len(bad)} report line(s) differ")
    print(f"report: {len(lines)} lines as expected")


def require_cups():
    """Skips unless a CUPS scheduler with a default printer answers."""
    if not os.environ.get("CUPS_AVAILABLE"):
        skip("no CUPS scheduler for the tests (CUPS_AVAILABLE unset; run under scripts/test.sh)")
    require_tools("lpstat", "pdftotext")
    if subprocess.run(["lpstat", "-d"], capture_output=True, text=True).returncode != 0:
        skip("lpstat -d fails: no CUPS scheduler")


def pdf_folder():
    # cups-pdf writes into the home folder of the submitting user, not $HOME.
    return os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")


def pdf_files():
    folder = pdf_folder()
    try:
        return {os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".pdf")}
    except OSError:
        return set()


def wait_queue_empty(timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["lpstat", "-o"], capture_output=True, text=True)
        if out.returncode == 0 and not out.stdout.strip():
            return
        time.sleep(0.1)
    fail("print jobs still queued after %d s: %s" % (timeout, out.stdout.strip()))


def wait_new_pdf(before, name_part, timeout=30):
    """The PDF that a new job whose name contains name_part wrote, once complete."""
    key = re.sub(r"[^A-Za-z0-9]", "_", name_part)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        new = [p for p in pdf_files() - before if key in os.path.basename(p)]
        if new:
            path = new[0]
            # cups-pdf renames the file into place when done; give it a moment to settle.
            size = -1
            while time.monotonic() < deadline:
                now = os.path.getsize(path)
                if now == size and now > 0:
                    return path
                size = now
                time.sleep(0.2)
        time.sleep(0.1)
    fail(f"no new PDF for {name_part!r} in {pdf_folder()} within {timeout} s "
         f"(found: {sorted(pdf_files() - before)})")


def pdf_text(path):
    out = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"pdftotext failed on {path}: {out.stderr}")
    return out.stdout


def collapse(line):
    return " ".join(line.split())


def check_lines_in_order(expected_lines, text, what):
    """Every non-empty expected line, blanks collapsed, is a line of text, in order."""
    got = [collapse(l) for l in text.replace("\f", "\n").splitlines() if l.strip()]
    pos = 0
    for line in expected_lines:
        want = collapse(line)
        if not want:
            continue
        try:
            pos = got.index(want, pos) + 1
        except ValueError:
            print(f"{what}: line not found (in order): {want!r}")
            print("---- text ----")
            print("\n".join(got))
            fail(f"{what} lacks a line of the report")
