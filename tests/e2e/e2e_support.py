# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers shared by the end-to-end tests: skipping; the program under X driven by xdotool
(its windows, the keyboard, the caption prompt, the clipboard, Print, Screen Print, its
exit); the details report compared line by line, from the clipboard or rebuilt from the
printed PDF; the CUPS queues, their jobs and the PDFs they write; the printed picture."""
import datetime
import glob
import html
import os
import pwd
import re
import shutil
import statistics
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
# The compression checker's Imperial worked example (Carbon Steel, Closed and Ground are the
# defaults), typed box by box in the tab order that starts at the wire diameter. None passes
# a box by.
COMPRESSION_IMPERIAL_INPUTS = [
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
COMPRESSION_HELP_TITLE = "Compression Spring Help Details"


def help_answer_time(*keys, after=""):
    """Seconds from sending the keys, Alt+H the last of them, until the compression help
    window shows; the help window is then hidden by its Exit button. `after` names what the
    keys followed, for the failure message."""
    started = time.monotonic()
    xdo("key", "--delay", "20", *keys)
    while not shown_windows(COMPRESSION_HELP_TITLE):
        if time.monotonic() - started > 10:
            fail(f"the program did not answer Alt+H within 10 s{after}")
        time.sleep(0.01)
    took = time.monotonic() - started
    focus(shown_windows(COMPRESSION_HELP_TITLE)[0])
    key("alt+e")
    hidden_by = time.monotonic() + 10
    while shown_windows(COMPRESSION_HELP_TITLE):
        if time.monotonic() > hidden_by:
            fail("the help window's Exit did not hide it within 10 s")
        time.sleep(0.02)
    return took


# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print on a fault.
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer: .*|runtime error: .*")


class Program:
    """The program under X (the xcb platform) with its output kept; killed if still running
    when the block ends, its output printed then."""

    def __init__(self, binary, env=None, args=()):
        if not os.access(binary, os.X_OK):
            fail(f"no program at {binary}")
        self.binary = binary
        self.args = list(args)  # the program's own arguments
        self.env = dict(os.environ if env is None else env, QT_QPA_PLATFORM="xcb")
        self.jobs = None  # the print jobs counted, from the first command that prints

    def __enter__(self):
        self.log = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.proc = subprocess.Popen([self.binary, *self.args], env=self.env,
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

    def print_report(self, window):
        """File > Print with the preset caption: the PDF of the one job it makes."""
        jobs = self.count_jobs()
        title = xdo("getwindowname", window)
        focus(window)
        key("alt+f")
        key("p")
        self.answer_caption_prompt()
        return jobs.one_new_job(f"{title} details")

    def screen_print(self, window, caption, keys=("alt+f", "s")):
        """Screen Print (File > Screen Print unless other keys are given) with caption typed
        over the preset: the PDF of the one job it makes."""
        jobs = self.count_jobs()
        title = xdo("getwindowname", window)
        focus(window)
        key(*keys)
        focus(self.find_window("Screen Print"))
        key("ctrl+a")
        type_text(caption)
        key("Return")
        return jobs.one_new_job(f"{title} screen print")

    def count_jobs(self):
        if self.jobs is None:
            self.jobs = JobCounter()
        return self.jobs

    def exit(self, window):
        """File > Exit ends the whole program at once, with status 0; then no print job
        is left that no command accounts for."""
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
        if self.jobs is not None:
            self.jobs.check_no_other_job()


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


def crlf_lines(text):
    """The lines of a report, which must all end in CR LF, with no CR or LF elsewhere."""
    if not text.endswith("\r\n"):
        fail("the report does not end with CR LF")
    lines = text[:-2].split("\r\n")
    if any("\r" in l or "\n" in l for l in lines):
        fail("a line end other than CR LF in the report")
    return lines


def compare_report(text, expected):
    """The report, lines ended by CR LF, against the expected lines one by one; None stands
    for the date line, whose digits and order are the system's."""
    compare_lines(crlf_lines(text), expected, "\t" * 9)


def compare_lines(lines, expected, date_indent, what="report"):
    """lines against expected one by one; None in expected stands for the date line: the
    date_indent, then the date (its year, short or long) and the time."""
    bad = []
    for i in range(max(len(lines), len(expected))):
        got = lines[i] if i < len(lines) else "<missing>"
        want = expected[i] if i < len(expected) else "<none>"
        if want is None:
            date = got[len(date_indent):]
            year = str(datetime.date.today().year)[-2:]
            print(f"date line: {date!r}")
            if not (got.startswith(date_indent) and not date.startswith((" ", "\t"))
                    and year in date and re.search(r"\b\d{1,2}:\d{2}:\d{2}\b", date)):
                bad.append((i + 1, f"{date_indent!r}, then the date and time", got))
        elif got != want:
            bad.append((i + 1, want, got))
    if bad:
        for n, want, got in bad:
            print(f"line {n}:\n  want {want!r}\n  got  {got!r}")
        fail(f"{len(bad)} {what} line(s) differ")
    print(f"{what}: {len(lines)} lines as expected")


def require_cups():
    """Skips unless a CUPS scheduler with a default printer answers."""
    if not os.environ.get("CUPS_AVAILABLE"):
        skip("no CUPS scheduler for the tests (CUPS_AVAILABLE unset; run under scripts/test.sh)")
    require_tools("lpstat", "lpadmin", "pdftotext", "pdfimages")
    if subprocess.run(["lpstat", "-d"], capture_output=True, text=True).returncode != 0:
        skip("lpstat -d fails: no CUPS scheduler")


def pdf_folder():
    # cups-pdf writes into the home folder of the submitting user, not $HOME.
    return os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")


def lpstat(*args, env=None):
    out = subprocess.run(["lpstat", *args], capture_output=True, text=True, env=env,
                         stdin=subprocess.DEVNULL)
    if out.returncode != 0:
        fail(f"lpstat {' '.join(args)}: {out.stderr.strip()}")
    return out.stdout


def completed_jobs(queue=None):
    """The ids of the jobs the scheduler has completed, on every queue or on one."""
    out = lpstat("-W", "completed", "-o", *([queue] if queue else []))
    return {l.split()[0] for l in out.splitlines() if l.strip() and not l[0].isspace()}


PDF_PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"


def lpadmin(*args):
    out = subprocess.run(["lpadmin", *args], capture_output=True, text=True,
                         stdin=subprocess.DEVNULL)
    if out.returncode != 0:
        fail(f"lpadmin {' '.join(args)}: {out.stderr.strip()}")


def default_printer(env):
    """The default printer as CUPS names it to a program with this environment."""
    m = re.search(r"system default destination: (\S+)", lpstat("-d", env=env))
    if not m:
        fail("lpstat -d names no default printer")
    return m[1]


class SecondQueue:
    """A second cups-pdf queue beside the tests' own, for as long as the block runs; then
    the scheduler's default is again what it was."""

    def __init__(self, name):
        self.name = name

    def __enter__(self):
        self.default = default_printer(scheduler_choice_env())
        lpadmin("-p", self.name, "-E", "-v", "cups-pdf:/", "-P", PDF_PPD,
                "-o", "pdftops-renderer-default=pdftocairo")
        return self

    def __exit__(self, *_):
        lpadmin("-d", self.default)
        lpadmin("-x", self.name)
        return False


def scheduler_choice_env():
    """The environment less the user's own choice of printer (PRINTER, LPDEST), which
    would name the default in place of the scheduler."""
    return {k: v for k, v in os.environ.items() if k not in ("PRINTER", "LPDEST")}


def wait_queue_empty(timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        queued = lpstat("-o").strip()
        if not queued:
            return
        time.sleep(0.1)
    fail(f"print jobs still queued after {timeout} s: {queued}")


def job_pdf(job, name_part, timeout=10):
    """The PDF that cups-pdf wrote for a job ("<document name>-job_<number>.pdf"), its name
    from name_part. By its number, so a run beside this one, with a scheduler of its own,
    cannot hand it another file."""
    number = job.rsplit("-", 1)[1]
    deadline = time.monotonic() + timeout
    while True:
        paths = glob.glob(os.path.join(pdf_folder(), f"*-job_{number}.pdf"))
        if paths or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    if len(paths) != 1:
        fail(f"job {job}: {len(paths)} PDF files in {pdf_folder()}, one expected: {paths}")
    if re.sub(r"[^A-Za-z0-9]", "_", name_part) not in os.path.basename(paths[0]):
        fail(f"job {job} wrote {os.path.basename(paths[0])}, not a document {name_part!r}")
    return paths[0]


class JobCounter:
    """The jobs that the scheduler completes from now on, each to be claimed by the
    command that made it: a command that makes none, or two, fails."""

    def __init__(self):
        self.before = completed_jobs()
        self.claimed = set()
        self.last = None  # the job of the last command

    def unclaimed(self):
        return completed_jobs() - self.before - self.claimed

    def one_new_job(self, name_part, timeout=30):
        """The PDF of the one job that the last command made, once nothing is queued."""
        deadline = time.monotonic() + timeout
        while True:
            new = self.unclaimed()
            if new and not lpstat("-o").strip():
                break
            if time.monotonic() > deadline:
                fail(f"no print job of {name_part!r} completed within {timeout} s")
            time.sleep(0.1)
        if len(new) != 1:
            fail(f"one print job expected of {name_part!r}, {len(new)} made: {sorted(new)}")
        job = new.pop()
        self.claimed.add(job)
        self.last = job
        print(f"one job: {job}")
        return job_pdf(job, name_part)

    def check_no_other_job(self):
        wait_queue_empty()
        extra = self.unclaimed()
        if extra:
            fail(f"print jobs that no command accounts for: {sorted(extra)}")
        print(f"print jobs in all: {len(self.claimed)}, each of its own command")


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


# The printed tab stops: every 7 columns, where each report's table heads stand over their
# rows.
TAB_STOP = 7


def expand_tabs(line):
    out = ""
    for c in line:
        out += " " * (TAB_STOP - len(out) % TAB_STOP) if c == "\t" else c
    return out


WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" '
                  r'yMax="([-\d.]+)">(.*?)</word>')


def printed_pages(path):
    """The text of a printed PDF rebuilt row by row from the places of its words
    (pdftotext -bbox): in a fixed-pitch font a word's left edge gives its column and its
    top its row, so blanks come back exactly, where `pdftotext -layout` only estimates them.
    Returns the rows of each page (from the top of the text, blank rows included) and the
    layout measured, in points."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"pdftotext -bbox failed on {path}: {out.stderr}")
    pages = []
    for chunk in out.stdout.split("<page ")[1:]:
        size = re.match(r'width="([\d.]+)" height="([\d.]+)"', chunk)
        words = [(float(x0), float(y0), float(x1), float(y1), html.unescape(t))
                 for x0, y0, x1, y1, t in WORD.findall(chunk)]
        pages.append(((float(size[1]), float(size[2])), words))
    words = [w for _, ws in pages for w in ws]
    if not words:
        fail(f"no text in {path}")
    advances = [(x1 - x0) / len(t) for x0, _, x1, _, t in words]
    advance = statistics.median(advances)
    if any(abs(a - advance) > 0.01 * advance for a in advances):
        fail(f"the printed text is not in a fixed-pitch font: advances {sorted(set(advances))}")
    left = min(w[0] for w in words)
    top = min(w[1] for w in pages[0][1])
    tops = sorted({round(w[1], 2) for w in pages[0][1]})
    spacing = min((b - a for a, b in zip(tops, tops[1:])), default=1.0)
    rows_of_pages = []
    for _, ws in pages:
        rows = {}
        for x0, y0, _, _, t in ws:
            column, row = (x0 - left) / advance, (y0 - top) / spacing
            if abs(column - round(column)) > 0.15 or abs(row - round(row)) > 0.15:
                fail(f"{t!r} stands off the grid of columns and rows (column {column:.2f}, "
                     f"row {row:.2f})")
            rows.setdefault(round(row), []).append((round(column), t))
        page = []
        for r in range(max(rows) + 1 if rows else 0):
            line = ""
            for column, t in sorted(rows.get(r, [])):
                if column < len(line) + (1 if line else 0):
                    fail(f"{t!r} overlaps the word before it in printed row {r + 1}")
                line = line.ljust(column) + t
            page.append(line)
        rows_of_pages.append(page)
    (width, height), _ = pages[0]
    layout = {
        "paper": f"{width:.0f} x {height:.0f} pt",
        # In DejaVu Sans Mono, as in most fixed-pitch faces, a character is 0.6 em wide.
        "font size": round(advance / 0.602, 2),
        "line spacing": round(spacing, 2),
        "left margin": round(left, 2),
        "top of the text": round(top, 2),
        "bottom margin": round(height - max(w[3] for w in pages[0][1]), 2),
        "widest right margin": round(width - max(w[2] for w in words), 2),
        "rows on page 1": len(rows_of_pages[0]),
        "pages": len(pages),
    }
    print("printed layout: " + ", ".join(f"{k} {v}" for k, v in layout.items()))
    # The text stays off the paper's edges: at least the left margin on every side.
    for (w, h), ws in pages:
        if any(x1 > w - left + 0.5 or y1 > h - left + 0.5 or y0 < left - 2
               for _, y0, x1, y1, _ in ws):
            fail("printed text within the margin")
    return rows_of_pages, layout


def check_printed_report(path, expected):
    """The printed report, rebuilt from the PDF, is the expected report line for line with
    its TABs at the tab stops. Blank lines at the end of the report leave no trace on
    paper and are not compared."""
    pages, layout = printed_pages(path)
    rows = [r for page in pages for r in page]
    want = [None if l is None else expand_tabs(l).rstrip() for l in expected]
    while want and want[-1] == "":
        want.pop()
    compare_lines(rows, want, " " * (9 * TAB_STOP), "printed report")
    return layout


def check_print(program, window, expected):
    """File > Print with the preset caption: one job, whose PDF is the report."""
    pdf = program.print_report(window)
    try:
        check_printed_report(pdf, expected)
    finally:
        os.unlink(pdf)


def read_ppm(path):
    """Width, height and the RGB bytes of a binary PPM, as pdfimages writes it."""
    with open(path, "rb") as f:
        data = f.read()
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not m or m[3] != b"255":
        fail(f"{path} is not an 8-bit PPM picture")
    width, height = int(m[1]), int(m[2])
    return width, height, data[m.end():m.end() + 3 * width * height]


def twips_rect(left, top, width, height, dpi=96):
    """A designed place in pixels, both edges rounded as the window rounds them."""
    px = lambda t: int(t * dpi / 1440 + 0.5)  # noqa: E731
    return px(left), px(top), px(left + width), px(top + height)


def check_screen_print(program, window, caption_box, keys=("alt+f", "s")):
    """Screen Print with a caption of bars: one job, whose PDF holds one picture, the
    window's client area at its size, scaled alike both ways; at caption_box (SprTxt's
    place in twips) the picture shows the box, which is hidden on screen, with one ink
    stroke for each bar of the caption. Counting strokes reads the caption without OCR."""
    bars = 7
    caption = "  ".join("|" * bars)
    geometry = xdo("getwindowgeometry", window)
    m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
    if not m:
        fail(f"no window size in {geometry!r}")
    width, height = int(m[1]), int(m[2])
    pdf = program.screen_print(window, caption, keys)
    folder = tempfile.mkdtemp()
    try:
        out = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True)
        rows = [l.split() for l in out.stdout.splitlines()[2:] if l.strip()]
        images = [r for r in rows if len(r) > 13 and r[2] == "image"]
        print(f"window {width}x{height}, pictures in the PDF: "
              f"{[(r[3], r[4], r[12], r[13]) for r in images]} (width, height, x-ppi, y-ppi)")
        if len(rows) != 1 or len(images) != 1:
            fail(f"one picture expected in the screen print, found {len(rows)}")
        if images[0][12] != images[0][13]:
            fail("the picture is scaled unlike in width and height")
        subprocess.run(["pdfimages", pdf, os.path.join(folder, "p")], check=True)
        pictures = glob.glob(os.path.join(folder, "p-*"))
        w, h, rgb = read_ppm(pictures[0])
        # The client area: the window's width, its height less the menu bar.
        if w != width or not (0.8 * height < h < height):
            fail(f"picture {w}x{h} is not the client area of a {width}x{height} window")
        check_caption_strokes(w, h, rgb, twips_rect(*caption_box), bars)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        os.unlink(pdf)


def check_caption_strokes(w, h, rgb, box, bars):
    """Inside box (left, top, right, bottom) the picture shows a box of its own colour, set
    apart from the window's colour around it, and bars dark strokes on it."""
    left, top, right, bottom = box
    if right > w or bottom > h:
        fail(f"the caption box {box} lies outside the {w}x{h} picture")
    luma = lambda x, y: sum(rgb[3 * (y * w + x):3 * (y * w + x) + 3]) / 3  # noqa: E731
    inner_x, inner_y = range(left + 3, right - 3), range(top + 3, bottom - 3)
    base = statistics.median(luma(x, y) for x in inner_x for y in inner_y)
    around = statistics.median(luma(x, y) for x in range(1, left - 1) for y in inner_y)
    if abs(base - around) < 10:
        fail(f"no caption box at {box}: inside {base:.0f}, around it {around:.0f} (luma)")
    ink = [any(abs(luma(x, y) - base) > 64 for y in inner_y) for x in inner_x]
    strokes = sum(1 for i, dark in enumerate(ink) if dark and (i == 0 or not ink[i - 1]))
    print(f"caption box at {box}: luma {base:.0f} on {around:.0f}, {strokes} strokes")
    if strokes != bars:
        fail(f"{strokes} strokes in the caption box, {bars} expected (one for each bar)")


class ServedClipboard:
    """text served as the X clipboard by xclip while the block runs, so that Ctrl+V pastes
    it whole, line breaks included; xclip is stopped after, if the program's own Copy has
    not taken the clipboard from it already."""

    def __init__(self, text):
        self.data = text.encode("utf-8")

    def __enter__(self):
        self.proc = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.proc.stdin.write(self.data)
        self.proc.stdin.close()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                 capture_output=True, stdin=subprocess.DEVNULL)
            if out.stdout == self.data:
                return self
            time.sleep(0.02)
        self.__exit__()
        fail("xclip did not serve the clipboard within 10 s")

    def __exit__(self, *_):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait()
        return False


# The print system made to fail under the program: the tests' own scheduler stopped and
# resumed, its queue made to refuse or to hold jobs, and the messages that tell of it.

def scheduler_pid():
    """The pid of the tests' own cupsd (SPRINGCHECK_CUPSD_PID from with-xvfb-cups.sh), after
    checking that it is a cupsd whose configuration lies beside CUPS_SERVER's socket, so
    that no other process is ever stopped. Skips without one."""
    pid = os.environ.get("SPRINGCHECK_CUPSD_PID", "")
    if not pid.isdigit():
        skip("SPRINGCHECK_CUPSD_PID unset: the tests' scheduler cannot be stopped")
    folder = os.path.dirname(os.environ.get("CUPS_SERVER", ""))
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            argv = f.read().decode("utf-8", "replace").split("\0")
    except OSError:
        fail(f"no process {pid}: the tests' scheduler is gone")
    if os.path.basename(argv[0]) != "cupsd" or not folder or \
            not any(a.startswith(folder + "/") for a in argv):
        fail(f"process {pid} ({' '.join(argv)}) is not the scheduler of {folder}")
    return int(pid)


def signal_scheduler(pid, sig):
    if os.getuid() == 0:
        os.kill(pid, sig)
    else:
        subprocess.run(["sudo", "-n", "kill", f"-{sig.name[3:]}", str(pid)], check=True,
                       stdin=subprocess.DEVNULL)


class StoppedScheduler:
    """The tests' scheduler stopped (SIGSTOP) while the block runs, or until resume(): it
    takes connections but answers nothing, as a hung print system does. It always runs on
    after the block."""

    def __init__(self):
        import signal
        self.signal = signal
        self.pid = scheduler_pid()
        self.stopped = False

    def __enter__(self):
        self.stop()
        return self

    def stop(self):
        signal_scheduler(self.pid, self.signal.SIGSTOP)
        self.stopped = True
        print(f"scheduler {self.pid} stopped")

    def resume(self):
        if self.stopped:
            signal_scheduler(self.pid, self.signal.SIGCONT)
            self.stopped = False
            print(f"scheduler {self.pid} resumed")

    def __exit__(self, *_):
        self.resume()
        return False


def run_cups_command(*args):
    out = subprocess.run(list(args), capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if out.returncode != 0:
        fail(f"{' '.join(args)}: {out.stderr.strip()}")


class QueueChanged:
    """A CUPS command on the tests' queue (cupsreject, cupsdisable) for as long as the block
    runs, and its opposite (cupsaccept, cupsenable) after, whatever happened; jobs left on
    the queue are cancelled first."""

    def __init__(self, command, undo, queue="PDF"):
        self.command, self.undo, self.queue = command, undo, queue

    def __enter__(self):
        run_cups_command(self.command, self.queue)
        return self

    def __exit__(self, *_):
        subprocess.run(["cancel", "-a", self.queue], capture_output=True,
                       stdin=subprocess.DEVNULL)
        run_cups_command(self.undo, self.queue)
        return False


def program_output(program):
    """What the program has written to its stdout and stderr so far."""
    program.log.flush()
    return os.pread(program.log.fileno(), 1 << 24, 0).decode("utf-8", "replace")


def find_new_window(program, name, known, timeout=20):
    """A visible window named name that is none of the window ids in known."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if program.proc.poll() is not None:
            fail(f"the program ended with {program.proc.returncode} before showing {name!r}")
        ids = [w for w in shown_windows(name) if w not in known]
        if ids:
            return ids[0]
        time.sleep(0.02)
    fail(f"no new visible window {name!r} within {timeout} s")


def window_place(window):
    """The window's place on the screen: x, y, width, height."""
    out = xdo("getwindowgeometry", "--shell", window)
    g = dict(l.split("=", 1) for l in out.splitlines() if "=" in l)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def pointer_to(x, y):
    """The pointer moved to a place on the screen (not --sync: it never returns when the
    pointer is there already)."""
    xdo("mousemove", str(x), str(y))
    time.sleep(0.1)


def click_at(x, y):
    pointer_to(x, y)
    xdo("click", "1")
    time.sleep(0.3)


def program_popups(program, known=(), timeout=0):
    """The program's visible windows that are none of known (a list's drop-down, a menu),
    with their places; waited for up to timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        ids = [w for w in xdo("search", "--onlyvisible", "--pid", str(program.proc.pid),
                              check=False).split() if w not in known]
        if ids or time.monotonic() >= deadline:
            return {w: window_place(w) for w in ids}
        time.sleep(0.02)


# The category under which the program writes each failure it tells the user.
TOLD_PREFIX = "springcheck.output: "


def told_messages(program):
    """The failures the program has told so far (its log of them), as "title: message"."""
    return [l[len(TOLD_PREFIX):] for l in program_output(program).splitlines()
            if l.startswith(TOLD_PREFIX)]
