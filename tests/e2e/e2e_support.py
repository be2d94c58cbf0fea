"""Helpers shared by the end-to-end tests: skipping, the CUPS queue and printed PDFs."""
import os
import pwd
import re
import shutil
import subprocess
import sys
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
