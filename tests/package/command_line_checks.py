"""The program's answers on the terminal: --help and --version with status 0 and an
argument it does not take refused, all without a display (DISPLAY, WAYLAND_DISPLAY and
QT_QPA_PLATFORM unset, so a program that opened a window would fail instead).
Usage: command_line_checks.py BINARY VERSION"""
import os
import subprocess
import sys


def fail(reason):
    print(f"FAILED: {reason}")
    sys.exit(1)


def run_without_display(binary, *args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    try:
        return subprocess.run([binary, *args], env=env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=20)
    except subprocess.TimeoutExpired:
        fail(f"{binary} {' '.join(args)} did not end within 20 s")


def check_terminal_answers(binary, version):
    for option in ("--version", "-v"):
        out = run_without_display(binary, option)
        if out.returncode != 0 or out.stdout != f"SpringCheck {version}\n":
            fail(f"{binary} {option}: status {out.returncode}, output {out.stdout!r}, "
                 f"errors {out.stderr!r}; want 'SpringCheck {version}' and status 0")
    print(f"{binary} --version: {out.stdout.strip()!r}")

    out = run_without_display(binary, "--help")
    if out.returncode != 0:
        fail(f"{binary} --help: status {out.returncode}, errors {out.stderr!r}")
    for text in (f"Usage: {binary}", "SpringCheck", "--help", "--version"):
        if text not in out.stdout:
            fail(f"{binary} --help lacks {text!r}:\n{out.stdout}")
    print(f"{binary} --help: {len(out.stdout.splitlines())} lines, status 0")

    # A design file is the program's to open, which takes a display: without one it fails,
    # and prints nothing on standard output.
    out = run_without_display(binary, "design.csv")
    if out.returncode == 0 or out.stdout:
        fail(f"{binary} design.csv: status {out.returncode}, output {out.stdout!r}; want a "
             f"failure without a display, and nothing on standard output")
    print(f"{binary} design.csv: without a display, status {out.returncode}")

if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    check_terminal_answers(sys.argv[1], sys.argv[2])
    print("command line: ok")
