# SPDX-License-Identifier: GPL-3.0-or-later
"""The .deb as a Debian developer would check it, without installing it:
  - lintian -EvIL +pedantic finds no error and no warning, nor any of the tags the package
    must not earn at any level (no manual page, no hardening, a .comment section, ...);
  - both manual pages render with man -l without a warning, with every section, and name
    what the programs' --help names (the options, the environment variables);
  - the example files are where the installed --help says, the sources' own bytes, and
    the packaged batch checker checks each of them;
  - the changelog, copyright file and metainfo are Debian's and AppStream's forms;
  - two builds from the same tree give the same bytes: with no SOURCE_DATE_EPOCH (the
    changelog's date) even when the built files' times changed, and with the same
    SOURCE_DATE_EPOCH, whose date every member then carries.
A tree built without fortified functions (the sanitizer tree) may lack them in the .deb.
Usage: deb_checks_test.py CPACK BUILD_DIR VERSION SOURCE_DIR APP_ID fortified|unfortified"""
import glob
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import xml.etree.ElementTree as ElementTree

EXAMPLES = "/usr/share/doc/springcheck/examples"
DOC = "/usr/share/doc/springcheck"
# Tags the package must not earn, whatever level this lintian gives them.
FORBIDDEN_TAGS = (
    "no-manual-page", "no-copyright-file", "no-changelog", "extended-description-line-too-long",
    "hardening-no-bindnow", "hardening-no-fortify-functions", "hardening-no-relro",
    "hardening-no-pie", "binary-has-unneeded-section", "unstripped-binary-or-object",
    "package-contains-timestamped-gzip", "copyright-without-copyright-notice",
)
SECTIONS = ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXAMPLES",
            "EXIT STATUS", "SEE ALSO")


def fail(reason):
    print(f"FAILED: {reason}")
    sys.exit(1)


def run(*args, env=None, check=True, stdin=subprocess.DEVNULL):
    out = subprocess.run(args, capture_output=True, text=True, stdin=stdin, env=env)
    if check and out.returncode != 0:
        fail(f"{' '.join(args)}: status {out.returncode}\n{out.stdout}{out.stderr}")
    return out


def build(cpack, build_dir, out_dir, epoch=None, umask=0o022):
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = str(epoch)
    out = subprocess.run([cpack, "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-G",
                          "DEB", "-B", out_dir], capture_output=True, text=True, env=env,
                         stdin=subprocess.DEVNULL, preexec_fn=lambda: os.umask(umask))
    if out.returncode != 0:
        fail(f"cpack under umask {umask:03o}: status {out.returncode}\n{out.stdout}{out.stderr}")
    debs = glob.glob(os.path.join(out_dir, "*.deb"))
    if len(debs) != 1:
        fail(f"cpack made {debs}, not one .deb")
    with open(debs[0], "rb") as f:
        return debs[0], f.read()


def members(deb):
    """(name, mode, modification time, folder or not) of every member of the .deb: the ar
    members and the files of its two tar archives."""
    found = []
    with open(deb, "rb") as f:
        data = f.read()
    if not data.startswith(b"!<arch>\n"):
        fail(f"{deb} is no ar archive")
    at = 8
    while at < len(data):
        header = data[at:at + 60]
        name, mtime, size = header[:16].strip(), int(header[16:28]), int(header[48:58])
        body = data[at + 60:at + 60 + size]
        found.append((name.decode(), int(header[40:48], 8) & 0o7777, mtime, False))
        if name.startswith(b"control.tar") or name.startswith(b"data.tar"):
            with tarfile.open(fileobj=io.BytesIO(body)) as tar:
                found += [(f"{name.decode()}:{m.name}", m.mode, m.mtime, m.isdir())
                          for m in tar.getmembers()]
        at += 60 + size + (size & 1)
    return found


def member_times(deb):
    return {mtime for _, _, mtime, _ in members(deb)}


def check_modes(deb):
    """Folders and programs 0755, every other member 0644: Debian's modes, set by the package
    whatever the umask it was packed under."""
    wrong = [(name, f"{mode:04o}") for name, mode, _, folder in members(deb)
             if mode != (0o755 if folder or name.startswith("data.tar.gz:./usr/bin/") else 0o644)]
    if wrong:
        fail(f"members with other modes than Debian's: {wrong}")


def check_reproducible(cpack, build_dir, work, changelog_epoch):
    started = time.monotonic()
    first_deb, first = build(cpack, build_dir, os.path.join(work, "a"))
    # The built files get new times, as a later build would give them, and the second is
    # packed under a umask that leaves folders and files writable by the group.
    for page in glob.glob(os.path.join(build_dir, "packaging", "*.gz")):
        os.utime(page)
    second_deb, second = build(cpack, build_dir, os.path.join(work, "b"), umask=0o002)
    check_modes(first_deb)
    check_modes(second_deb)
    if first != second:
        fail("two builds without SOURCE_DATE_EPOCH, under umask 022 and 002, differ")
    if member_times(first_deb) != {changelog_epoch}:
        fail(f"members dated {sorted(member_times(first_deb))}, not the changelog's "
             f"{changelog_epoch}")
    epoch = 1767225600  # 2026-01-01 00:00 UTC
    third_deb, third = build(cpack, build_dir, os.path.join(work, "c"), epoch)
    _, fourth = build(cpack, build_dir, os.path.join(work, "d"), epoch)
    if third != fourth:
        fail(f"two builds with SOURCE_DATE_EPOCH={epoch} differ")
    if member_times(third_deb) != {epoch}:
        fail(f"with SOURCE_DATE_EPOCH={epoch} the members are dated "
             f"{sorted(member_times(third_deb))}")
    print(f"reproducible: two pairs of builds byte for byte the same ({len(first)} bytes), "
          f"{time.monotonic() - started:.1f} s")
    return second_deb


def check_lintian(deb, fortified):
    forbidden = [t for t in FORBIDDEN_TAGS if fortified or t != "hardening-no-fortify-functions"]
    out = run("lintian", "-EvIL", "+pedantic", deb, check=False)
    tags = [line for line in out.stdout.splitlines() if re.match(r"^[EWIPXO]: ", line)]
    for line in tags:
        print(f"lintian: {line}")
    bad = [line for line in tags if line.startswith(("E: ", "W: ")) or
           any(f": {tag}" in line for tag in forbidden)]
    if bad or out.returncode not in (0, 1) or "E: " in out.stderr:
        fail("lintian:\n" + "\n".join(bad) + out.stderr)
    print(f"lintian -EvIL +pedantic: no error, no warning, {len(tags)} other tags")


def program_help(root, program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return run(os.path.join(root, "usr/bin", program), "--help", env=env).stdout


def section(text, name):
    """The body of one section of a rendered manual page."""
    found = re.search(rf"^{name}\n(.*?)(?=^[A-Z][A-Z ]+\n|\Z)", text, re.M | re.S)
    return found.group(1) if found else ""


def check_man_pages(root, version):
    # Rendered in ASCII, so the options read as typed.
    env = dict(os.environ, LC_ALL="C", MANWIDTH="80", MANPAGER="cat", PAGER="cat")
    env.pop("MANOPT", None)
    for program, header in (("springcheck", f"SpringCheck {version}"),
                            ("springcheck-batch", f"springcheck-batch {version}")):
        page = os.path.join(root, "usr/share/man/man1", f"{program}.1.gz")
        out = run("man", "--warnings", "-l", page, env=env)
        if out.stderr.strip():
            fail(f"man -l {page} warns:\n{out.stderr}")
        text = re.sub(r".\x08", "", out.stdout)
        missing = [s for s in SECTIONS if not re.search(rf"^{s}$", text, re.M)]
        if missing:
            fail(f"{program}(1) lacks the sections {missing}:\n{text}")
        if not re.search(rf"^\s+{re.escape(program)}\s+-\s+\S", section(text, "NAME"), re.M) or \
                header not in text.splitlines()[-1]:
            fail(f"{program}(1): NAME or footer wrong:\n{text}")
        help_text = program_help(root, program)
        # Generated from --help: every option it names is on the page.
        options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]+", help_text)))
        absent = [o for o in options if o not in text]
        if not options or absent:
            fail(f"{program}(1) lacks the options {absent} of its --help ({options})")
        if program == "springcheck":
            environment = section(text, "ENVIRONMENT")
            names = sorted(set(re.findall(r"\b[A-Z][A-Z_]{3,}\b", environment)))
            want = ["DISPLAY", "LPDEST", "PRINTER", "SPRINGCHECK_PRINT_TIMEOUT_SECONDS",
                    "WAYLAND_DISPLAY"]
            if names != want:
                fail(f"springcheck(1) ENVIRONMENT names {names}, want {want}")
            # The hand-written section and the program agree.
            unnamed = [n for n in names if n not in help_text]
            if unnamed:
                fail(f"springcheck --help does not name {unnamed}, which its page does")
        if program == "springcheck-batch":
            check_batch_page(root, page, env)
        print(f"man -l {program}.1.gz: {len(text.splitlines())} lines, no warning, "
              f"{len(options)} options of --help")


def check_batch_page(root, page, env):
    """springcheck-batch(1): every status and example file, the options a catalogue needs
    shown in EXAMPLES, each example command whole at 80 and 90 columns, the licence apart."""
    examples_dir = os.path.join(root, "usr/share/doc/springcheck/examples")
    installed = sorted(os.listdir(examples_dir))
    for width in (80, 90):
        out = run("man", "-l", page, env=dict(env, MANWIDTH=str(width)))
        text = re.sub(r".\x08", "", out.stdout)
        status = section(text, "EXIT STATUS")
        told = re.findall(r"^ {7}(\d)\s", status, re.M)
        if told != ["0", "1", "2", "3"]:
            fail(f"springcheck-batch(1) EXIT STATUS tells {told}:\n{status}")
        for cause in ("fault in the file", "cannot be read", "changed while",
                      "copied to be read twice", "cannot be written", "memory"):
            if cause not in re.sub(r"\s+", " ", status):
                fail(f"springcheck-batch(1) EXIT STATUS lacks {cause!r}:\n{status}")
        files = section(text, "FILES")
        listed = sorted(os.path.basename(p) for p in
                        re.findall(r"/usr/share/doc/springcheck/examples/[\w.-]+", files))
        if listed != installed:
            fail(f"springcheck-batch(1) FILES lists {listed}, the package has {installed}")
        # A command is copied whole: its lines, each but the last ending in a backslash, hold
        # every path unbroken, and no line is wider than the page.
        examples = section(text, "EXAMPLES")
        commands = re.findall(r"^ +(springcheck-batch (?:.*\\\n)*.*)$", examples, re.M)
        if len(commands) < 6:
            fail(f"springcheck-batch(1) EXAMPLES at {width} columns: {len(commands)} commands")
        joined = [re.sub(r"\s*\\\n\s*", " ", c) for c in commands]
        for option in ("-d", "--decimal-comma", "--keep", "--values", "--buckling",
                       "--fail-on-flags"):
            if not any(re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", c) for c in joined):
                fail(f"springcheck-batch(1) EXAMPLES shows no command with {option}")
        for command in commands:
            lines = command.splitlines()
            # Every path in a command is an example file's, whole on its line.
            paths = [p for line in lines for p in re.findall(r"/[\w./-]+", line)]
            if any(len(line) > width for line in lines) or \
                    any(line.rstrip().endswith("-") for line in lines) or \
                    any(os.path.dirname(p) != "/usr/share/doc/springcheck/examples" or
                        os.path.basename(p) not in installed for p in paths):
                fail(f"at {width} columns an example is broken or too wide:\n{command}")
        copyright_lines = section(text, "COPYRIGHT").splitlines()
        if not any(line.strip().startswith("License ") for line in copyright_lines):
            fail(f"springcheck-batch(1) runs the licence on from the copyright:\n"
                 f"{copyright_lines}")


def check_examples(root, source_dir):
    # Unpacked anywhere, the programs name the examples beside them.
    beside = root + EXAMPLES
    if f"\n{beside}.\n" not in program_help(root, "springcheck") or \
            f"\n    {beside}/torsion.csv\n" not in program_help(root, "springcheck-batch"):
        fail(f"the packaged programs' --help do not name {beside}, beside them")
    for checker in ("compression", "tension", "torsion"):
        packaged = os.path.join(root, EXAMPLES.lstrip("/"), f"{checker}.csv")
        with open(packaged, "rb") as p, \
                open(os.path.join(source_dir, "examples/batch", f"{checker}.csv"), "rb") as s:
            if p.read() != s.read():
                fail(f"{packaged} is not the source's examples/batch/{checker}.csv")
        out = run(os.path.join(root, "usr/bin/springcheck-batch"), checker, packaged)
        with open(packaged, encoding="utf-8") as f:
            rows = len(f.read().splitlines())
        if len(out.stdout.splitlines()) != rows:
            fail(f"springcheck-batch {checker} {packaged}: {out.stdout}")
    catalogue = os.path.join(root, EXAMPLES.lstrip("/"), "catalogue.csv")
    with open(catalogue, "rb") as p, \
            open(os.path.join(source_dir, "examples/designs/catalogue.csv"), "rb") as s:
        if p.read() != s.read():
            fail(f"{catalogue} is not the source's examples/designs/catalogue.csv")
    print(f"examples: three files in {EXAMPLES}, each checked by the packaged springcheck-batch, "
          "and the catalogue of designs")


def check_documents(root, source_dir, version, app_id):
    changelog = os.path.join(root, DOC.lstrip("/"), "changelog.gz")
    with open(changelog, "rb") as f:
        raw = f.read()
    # gzip: no file name (flag 8) and no time stamp.
    if raw[3] & 0x08 or raw[4:8] != b"\0\0\0\0":
        fail("changelog.gz carries a file name or a time stamp")
    with open(os.path.join(source_dir, "packaging/changelog"), "rb") as f:
        if gzip.decompress(raw) != f.read():
            fail("changelog.gz is not packaging/changelog")
    def latest(field):
        return run("dpkg-parsechangelog", "-l", os.path.join(source_dir, "packaging/changelog"),
                   f"-S{field}").stdout.strip()
    if latest("Version") != version:
        fail(f"the changelog's latest entry is {latest('Version')}, the package {version}")
    released = time.strftime("%Y-%m-%d", time.gmtime(int(latest("Timestamp"))))

    with open(os.path.join(root, DOC.lstrip("/"), "copyright"), encoding="utf-8") as f:
        copyright = f.read()
    for text in ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
                 "\nFiles: *\nCopyright: 2026 The SpringCheck developers\nLicense: GPL-3+\n",
                 "\nLicense: GPL-3+\n", "/usr/share/common-licenses/GPL-3"):
        if text not in copyright:
            fail(f"the copyright file lacks {text!r}")

    metainfo = os.path.join(root, f"usr/share/metainfo/{app_id}.metainfo.xml")
    out = run("appstreamcli", "validate", "--pedantic", "--no-net", metainfo, check=False)
    if out.returncode != 0 or re.search(r"^[EW]: ", out.stdout, re.M):
        fail(f"appstreamcli validate --pedantic --no-net:\n{out.stdout}{out.stderr}")
    component = ElementTree.parse(metainfo).getroot()
    release = component.find("releases/release")
    found = {
        "project_license": component.findtext("project_license"),
        "developer_name": component.findtext("developer_name"),
        "release": None if release is None else (release.get("version"), release.get("date")),
        "content_rating": None if component.find("content_rating") is None
        else component.find("content_rating").get("type"),
    }
    want = {"project_license": "GPL-3.0-or-later", "developer_name": "The SpringCheck developers",
            "release": (version, released), "content_rating": "oars-1.1"}
    if found != want:
        fail(f"metainfo: {found}, want {want}")
    print(f"changelog, copyright and metainfo: as Debian and AppStream want them "
          f"(released {released})")


def main():
    if len(sys.argv) != 7 or sys.argv[6] not in ("fortified", "unfortified"):
        print(__doc__)
        sys.exit(2)
    cpack, build_dir, version, source_dir, app_id = sys.argv[1:6]
    fortified = sys.argv[6] == "fortified"
    missing = [t for t in ("lintian", "man", "dpkg-deb", "dpkg-parsechangelog", "appstreamcli")
               if shutil.which(t) is None]
    if missing:
        fail(f"{missing} not installed: run scripts/install-deps.sh")
    changelog_epoch = int(run("dpkg-parsechangelog", "-l",
                              os.path.join(source_dir, "packaging/changelog"),
                              "-STimestamp").stdout)
    work = tempfile.mkdtemp(prefix="springcheck-deb-checks.")
    try:
        deb = check_reproducible(cpack, build_dir, work, changelog_epoch)
        check_lintian(deb, fortified)
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", deb, root)
        check_man_pages(root, version)
        check_examples(root, source_dir)
        check_documents(root, source_dir, version, app_id)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("package checks: ok")


if __name__ == "__main__":
    main()
