# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's answers on the terminal, each with its status and its words, all without a
display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset unless a case sets one, so a
program that opened a window would fail instead): --help and --version, an unknown option,
an argument it does not take, standard output that cannot be written, and a start with no
display to open, which must end with one line and status 1, not with Qt's abort.
Usage: command_line_checks.py BINARY VERSION"""
import glob
import os
import re
import resource
import stat
import subprocess
import sys
import tempfile

NO_DISPLAY = "springcheck: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"
# Where Qt's platform plugins are; the Wayland one comes with qt6-wayland.
QT_PLATFORMS = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms"
TRY = "Try 'springcheck --help' for more information.\n"


def fail(reason):
    print(f"FAILED: {reason}")
    sys.exit(1)


def allow_core_files():
    # An abort would leave a core file in the working folder for the check to find.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def run_without_display(binary, *args, env_set=None, stdout=subprocess.PIPE, cwd=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(env_set or {})
    try:
        return subprocess.run([binary, *args], env=env, stdout=stdout, stderr=subprocess.PIPE,
                              text=True, stdin=subprocess.DEVNULL, timeout=20, cwd=cwd,
                              preexec_fn=allow_core_files)
    except subprocess.TimeoutExpired:
        fail(f"{binary} {' '.join(args)} did not end within 20 s")


def free_display_number():
    """An X display number that no server on this machine holds."""
    for number in range(4000, 4100):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and \
                not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    fail("no free X display number between 4000 and 4099")


def full_device():
    """The machine's /dev/full when it is the character device 1,7 (every write fails
    with ENOSPC), else None. Nothing is made in /dev."""
    try:
        info = os.stat("/dev/full")
    except OSError:
        return None
    if stat.S_ISCHR(info.st_mode) and os.major(info.st_rdev) == 1 and os.minor(info.st_rdev) == 7:
        return "/dev/full"
    return None


def check_case(binary, name, args, status, stdout=None, stdout_has=(), stderr="",
               env_set=None, to_full=False, columns=None):
    with tempfile.TemporaryDirectory(prefix="springcheck-cli.") as cwd:
        if to_full:
            with open(full_device(), "w") as full:
                out = run_without_display(binary, *args, env_set=env_set, stdout=full, cwd=cwd)
        else:
            out = run_without_display(binary, *args, env_set=env_set, cwd=cwd)
        cores = [f for f in os.listdir(cwd) if f.startswith("core")]
    shown = f"{name}: {binary} {' '.join(args)}"
    if out.returncode != status:
        fail(f"{shown}: status {out.returncode}, want {status}\n"
             f"output {out.stdout!r}\nerrors {out.stderr!r}")
    if cores:
        fail(f"{shown}: left a core file {cores}")
    if stdout is not None and out.stdout != stdout:
        fail(f"{shown}: output {out.stdout!r}, want {stdout!r}")
    for text in stdout_has:
        if text not in out.stdout:
            fail(f"{shown}: output lacks {text!r}:\n{out.stdout}")
    # A terminal's width: no line of the answer wraps there.
    wide = [line for line in out.stdout.splitlines() if len(line) > columns] if columns else []
    if wide:
        fail(f"{shown}: lines wider than {columns} columns:\n" + "\n".join(wide))
    if isinstance(stderr, re.Pattern):
        if not stderr.fullmatch(out.stderr):
            fail(f"{shown}: errors {out.stderr!r}, want {stderr.pattern!r}")
    elif stderr is not None and out.stderr != stderr:
        fail(f"{shown}: errors {out.stderr!r}, want {stderr!r}")
    print(f"{shown}: status {status}, errors {out.stderr.strip()!r}")


def check_start_passes_on_qt_messages(binary):
    """Qt's messages while a display opens are held back only until it is open: a start that
    succeeds shows them. Offscreen without XDG_RUNTIME_DIR, Qt warns about that folder while
    the application object is made."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    with tempfile.TemporaryDirectory(prefix="springcheck-cli.") as cwd:
        program = subprocess.Popen([binary], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            out, err = program.communicate(timeout=3)
            fail(f"{binary} offscreen ended by itself, status {program.returncode}:\n{err}")
        except subprocess.TimeoutExpired:
            program.terminate()
            out, err = program.communicate(timeout=20)
    if "XDG_RUNTIME_DIR" not in err or "cannot open a display" in err:
        fail(f"{binary} offscreen without XDG_RUNTIME_DIR: errors {err!r}; want Qt's warning "
             "about XDG_RUNTIME_DIR passed on")
    print(f"offscreen start: Qt's warnings passed on ({err.strip().splitlines()[0]!r})")


def check_terminal_answers(binary, version):
    version_text = (f"springcheck (SpringCheck) {version}\n"
                    "Copyright (C) 2026 The SpringCheck developers\n"
                    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                    "This is free software: you are free to change and redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n")
    help_texts = (f"Usage: {binary}", "SpringCheck", "--help", "--version", "springcheck-batch",
                  "/usr/share/doc/springcheck/examples", "DISPLAY", "WAYLAND_DISPLAY",
                  "PRINTER", "LPDEST", "SPRINGCHECK_PRINT_TIMEOUT_SECONDS")
    nobody = f":{free_display_number()}"
    cases = [
        # name, arguments, status, fields
        ("version", ["--version"], 0, dict(stdout=version_text)),
        ("version, short", ["-v"], 0, dict(stdout=version_text)),
        ("help", ["--help"], 0, dict(stdout_has=help_texts, columns=80)),
        ("unknown option", ["--bogus"], 2,
         dict(stdout="", stderr="springcheck: unrecognized option '--bogus'\n" + TRY)),
        ("unknown option beside --help", ["--help", "--bogus"], 2,
         dict(stdout="", stderr="springcheck: unrecognized option '--bogus'\n" + TRY)),
        ("Qt's option without its value", ["-style"], 2,
         dict(stdout="", stderr="springcheck: option '-style' requires an argument\n" + TRY)),
        # A design file is the program's to open, which takes a display.
        ("a design file", ["design.csv:4"], 1, dict(stdout="", stderr=NO_DISPLAY)),
        ("a checker that is none of the three", ["--checker", "spiral"], 2,
         dict(stdout="", stderr="springcheck: unknown checker 'spiral'; it is compression, "
                                "tension or torsion\n" + TRY)),
        ("no display", [], 1, dict(stdout="", stderr=NO_DISPLAY)),
        ("no display, Qt's options", ["-style", "fusion"], 1, dict(stdout="", stderr=NO_DISPLAY)),
        ("a display nobody serves", [], 1,
         dict(stdout="", stderr=f"springcheck: cannot open a display: the display \"{nobody}\" "
                                "that DISPLAY names refused the connection\n",
              env_set={"DISPLAY": nobody})),
        ("a platform that is none", ["-platform", "bogus"], 1,
         dict(stdout="", stderr=re.compile(
             r'springcheck: cannot open a display: there is no Qt platform plugin "bogus" '
             r'\(installed: [a-z, ]*\bxcb\b[a-z, ]*\)\n'))),
    ]
    if not glob.glob(os.path.join(QT_PLATFORMS, "libqwayland*")):
        cases += [
            ("a Wayland display without the Wayland plugin", [], 1,
             dict(stdout="", stderr="springcheck: cannot open a display: the Qt platform plugin "
                                    "\"wayland\" is not installed (the package qt6-wayland "
                                    "brings it); DISPLAY is not set\n",
                  env_set={"WAYLAND_DISPLAY": "springcheck-none", "XDG_SESSION_TYPE": "wayland"})),
            ("the Wayland platform asked for, without its plugin", [], 1,
             dict(stdout="", stderr="springcheck: cannot open a display: the Qt platform plugin "
                                    "\"wayland\" is not installed (the package qt6-wayland "
                                    "brings it)\n",
                  env_set={"QT_QPA_PLATFORM": "wayland"})),
        ]
    else:
        print("SKIPPED the cases of a missing Wayland plugin: qt6-wayland is installed")
    if full_device() is not None:
        cases += [
            ("help to a full disk", ["--help"], 1,
             dict(stderr="springcheck: write error: No space left on device\n", to_full=True)),
            ("version to a full disk", ["--version"], 1,
             dict(stderr="springcheck: write error: No space left on device\n", to_full=True)),
        ]
    else:
        print("SKIPPED the full-disk cases: /dev/full is not the character device 1,7 here")
    for name, args, status, fields in cases:
        check_case(binary, name, args, status, **fields)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    check_terminal_answers(os.path.abspath(sys.argv[1]), sys.argv[2])
    check_start_passes_on_qt_messages(os.path.abspath(sys.argv[1]))
    print("command line: ok")
