# SPDX-License-Identifier: GPL-3.0-or-later
"""The .deb as a user gets it: cpack builds it, its control fields and files are checked,
the desktop file and metainfo validated; then it is installed with dpkg, the installed
program answers --help and --version without a display and shows the compression window
under X, and the package is removed again, leaving the machine as it was.
Installing needs root or password-less sudo: without either the test skips after the
package checks.
Usage: deb_test.py CPACK BUILD_DIR VERSION APP_ID ICON_SVG"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)
from command_line_checks import check_terminal_answers  # noqa: E402
from e2e_support import (COMPRESSION_TITLE, Program, fail, require_display,  # noqa: E402
                         require_tools, skip, xdo)

PACKAGE = "springcheck"
BINARY = "/usr/bin/springcheck"
BATCH_BINARY = "/usr/bin/springcheck-batch"
# The class of the program's windows on X, which the desktop file names for the shell.
WINDOW_CLASS = "SpringCheck"
# The type of files of designs, which the desktop file names and the package defines.
MIME_TYPE = "application/x-springcheck-designs"
# Debian's Qt 6 runtime libraries that the binary links: dpkg-shlibdeps must name each.
QT_RUNTIME = ("libqt6core6", "libqt6gui6", "libqt6widgets6")
# The icon's pictures at fixed sizes beside the scalable one, as the icon theme asks.
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# How long an install or removal waits for another one that holds the package manager's lock.
DPKG_LOCK_WAIT = 600


def run(*args, check=True):
    out = subprocess.run(args, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if check and out.returncode != 0:
        fail(f"{' '.join(args)}: status {out.returncode}\n{out.stdout}{out.stderr}")
    return out


def dpkg(root_command, *args):
    """dpkg as root; while another install holds the package manager's lock, it waits for it
    (dpkg itself gives up at once)."""
    deadline = time.monotonic() + DPKG_LOCK_WAIT
    waited = False
    while True:
        out = run(*root_command, "dpkg", *args, check=False)
        locked = out.returncode != 0 and "lock" in out.stderr and \
            ("locked by another process" in out.stderr or "Could not get lock" in out.stderr
             or "unable to lock" in out.stderr)
        if not locked or time.monotonic() > deadline:
            break
        if not waited:
            print(f"dpkg {' '.join(args)}: waiting for the package manager's lock")
            waited = True
        time.sleep(2)
    if out.returncode != 0:
        fail(f"dpkg {' '.join(args)}: status {out.returncode}\n{out.stdout}{out.stderr}")
    return out


def installed_status():
    out = run("dpkg-query", "-W", "-f=${Status}", PACKAGE, check=False)
    return out.stdout.strip() if out.returncode == 0 else ""


def build_package(cpack, build_dir, out_dir):
    started = time.monotonic()
    run(cpack, "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-G", "DEB",
        "-B", out_dir)
    debs = glob.glob(os.path.join(out_dir, "*.deb"))
    if len(debs) != 1:
        fail(f"cpack made {debs}, not one .deb")
    print(f"cpack: {os.path.basename(debs[0])}, {os.path.getsize(debs[0])} bytes, "
          f"{time.monotonic() - started:.1f} s")
    return debs[0]


def check_control(deb, version):
    fields = dict(zip(("Package", "Version", "Depends"),
                      run("dpkg-deb", "-f", deb, "Package", "Version", "Depends")
                      .stdout.splitlines()))
    print(fields.get("Depends"))
    want = {"Package": "Package: " + PACKAGE, "Version": "Version: " + version}
    for name, line in want.items():
        if fields.get(name) != line:
            fail(f"control field {fields.get(name)!r}, want {line!r}")
    depends = [d.strip() for d in fields.get("Depends", "").split(":", 1)[-1].split(",")]
    # Found by dpkg-shlibdeps, each with the least version of its symbols.
    for library in QT_RUNTIME + ("libcsv3",):
        if not any(d.startswith(library + " (>= ") for d in depends):
            fail(f"Depends lacks {library} with a version from its symbols: {depends}")
    # The program draws its pages without Qt PrintSupport.
    if any(d.startswith("libqt6printsupport6") for d in depends):
        fail(f"Depends names Qt PrintSupport, which the program does not link: {depends}")


def check_files(deb, app_id):
    listed = run("dpkg-deb", "-c", deb).stdout.splitlines()
    files = sorted(line.split()[-1] for line in listed if not line.startswith("d"))
    want = sorted([
        "./usr/bin/springcheck",
        "./usr/bin/springcheck-batch",
        f"./usr/share/applications/{app_id}.desktop",
        f"./usr/share/icons/hicolor/scalable/apps/{app_id}.svg",
        *[f"./usr/share/icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in ICON_SIZES],
        f"./usr/share/metainfo/{app_id}.metainfo.xml",
        f"./usr/share/mime/packages/{app_id}.xml",
        "./usr/share/doc/springcheck/changelog.gz",
        "./usr/share/doc/springcheck/copyright",
        "./usr/share/man/man1/springcheck.1.gz",
        "./usr/share/man/man1/springcheck-batch.1.gz",
    ] + [f"./usr/share/doc/springcheck/examples/{name}" for name in source_examples()])
    if files != want:
        fail(f"the package holds {files}, want {want}")
    print(f"files: {len(files)} as expected")


def check_desktop_entries(root, app_id, version, icon_svg):
    desktop = os.path.join(root, f"usr/share/applications/{app_id}.desktop")
    out = run("desktop-file-validate", desktop, check=False)
    if out.returncode != 0 or out.stdout.strip() or out.stderr.strip():
        fail(f"desktop-file-validate: status {out.returncode}\n{out.stdout}{out.stderr}")
    print("desktop-file-validate: no message")
    entries = dict(line.split("=", 1) for line in open(desktop, encoding="utf-8")
                   if "=" in line)
    for key, value in (("Exec", "springcheck %F"), ("Icon", app_id), ("Name", "SpringCheck"),
                       ("StartupWMClass", WINDOW_CLASS), ("MimeType", MIME_TYPE + ";")):
        if entries.get(key, "").strip() != value:
            fail(f"desktop file: {key}={entries.get(key)!r}, want {value!r}")
    # Never the default handler of a type that is not its own.
    for dirpath, _, names in os.walk(root):
        if "mimeapps.list" in names or "defaults.list" in names:
            fail(f"the package sets default handlers in {dirpath}")

    # validate-tree also finds the desktop file that the metainfo names as its launchable.
    out = run("appstreamcli", "validate-tree", "--no-net", "--strict", root, check=False)
    print("appstreamcli validate-tree --no-net --strict:\n  " +
          "\n  ".join(out.stdout.strip().splitlines()))
    if out.returncode != 0:
        fail(f"appstreamcli validate-tree: status {out.returncode}\n{out.stdout}{out.stderr}")
    component = ElementTree.parse(
        os.path.join(root, f"usr/share/metainfo/{app_id}.metainfo.xml")).getroot()
    release = component.find("releases/release")
    shots = [i.text for i in component.findall("screenshots/screenshot/image")]
    default = component.findtext("screenshots/screenshot[@type='default']/image") or ""
    # Each picture one of the docs folder's, named where the docs are published.
    docs = os.path.join(HERE, "..", "..", "docs")
    pictures = [os.path.basename(s) for s in shots
                if s.startswith("https://") and "/docs/" in s]
    if component.findtext("id") != app_id or release is None or \
            release.get("version") != version or release.find("description") is None or \
            len(pictures) != len(shots) or len(shots) < 3 or \
            not all(os.path.isfile(os.path.join(docs, p)) for p in pictures) or \
            not default.endswith("/docs/screenshot.png"):
        fail(f"metainfo: id {component.findtext('id')!r}, release "
             f"{None if release is None else release.attrib}, screenshots {shots}")

    with open(os.path.join(root, f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg"),
              "rb") as packaged, open(icon_svg, "rb") as built:
        if packaged.read() != built.read():
            fail(f"the packaged icon is not the one the build wrote ({icon_svg})")


def png_header(data):
    """Width, height, bit depth and colour type of a PNG, and its pixels inflated."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    at, pixels = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            pixels += data[at + 8:at + 8 + length]
        at += 12 + length
    return width, height, depth, colour, zlib.decompress(pixels)


def check_icons(root, app_id):
    """Each fixed-size icon: a PNG of its size with an alpha channel, not blank, and the
    picture that rsvg-convert draws from the packaged SVG at that size."""
    svg = os.path.join(root, f"usr/share/icons/hicolor/scalable/apps/{app_id}.svg")
    with tempfile.TemporaryDirectory() as folder:
        for size in ICON_SIZES:
            png = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/{app_id}.png")
            with open(png, "rb") as f:
                data = f.read()
            header = png_header(data)
            if header is None or header[:4] != (size, size, 8, 6):
                fail(f"{png}: {header and header[:4]}, want an 8-bit RGBA picture of {size} x {size}")
            rows = header[4]
            # Each row: a filter byte, then RGBA; some pixel must be drawn.
            stride = 1 + 4 * size
            if not any(rows[r * stride + 1 + 4 * x + 3] for r in range(size) for x in range(size)):
                fail(f"{png} is blank")
            drawn = os.path.join(folder, f"{size}.png")
            run("rsvg-convert", f"--width={size}", f"--height={size}", "--format=png",
                f"--output={drawn}", svg)
            with open(drawn, "rb") as f:
                if f.read() != data:
                    fail(f"{png} is not what rsvg-convert draws from the packaged SVG")
    print(f"icons: {', '.join(f'{n}x{n}' for n in ICON_SIZES)} PNGs drawn from the SVG")


def check_batch(binary):
    """The installed batch checker checks a design read from standard input."""
    out = subprocess.run([binary, "compression", "-"], input="WirDia,MenDia,ActCls\n0.062,0.55,9\n",
                         capture_output=True, text=True, timeout=60, env=dict(os.environ, DISPLAY=""))
    rows = out.stdout.splitlines()
    if out.returncode != 0 or len(rows) != 2 or "SprInd" not in rows[0].split(",") or \
            not rows[1].startswith("0.062,0.55,9,"):
        fail(f"{binary} compression -: status {out.returncode}\n{out.stdout}{out.stderr}")
    print(f"{binary}: {rows[1]}")


def as_root():
    if os.getuid() == 0:
        return []
    if shutil.which("sudo") and run("sudo", "-n", "true", check=False).returncode == 0:
        return ["sudo", "-n"]
    return None


def install_and_run(deb, version, root_command):
    before = installed_status()
    if before or os.path.exists(BINARY):
        skip(f"{BINARY} or the package is already on this machine ({before or 'not from a package'}): "
             "the test would replace it (remove it with dpkg -r springcheck)")
    started = time.monotonic()
    dpkg(root_command, "-i", deb)
    try:
        print(f"dpkg -i: {time.monotonic() - started:.1f} s")
        if installed_status() != "install ok installed":
            fail(f"after dpkg -i the package is {installed_status()!r}")
        check_terminal_answers(BINARY, version)
        # Debian's mailcap is written from the desktop files' types: no line for CSV.
        if os.path.exists("/etc/mailcap"):
            for line in open("/etc/mailcap", encoding="utf-8", errors="replace"):
                if line.startswith("text/csv;") and "springcheck" in line:
                    fail(f"/etc/mailcap makes springcheck a CSV handler: {line.strip()}")
        check_batch(BATCH_BINARY)
        with Program(BINARY) as program:
            window = program.find_window(COMPRESSION_TITLE)
            print(f"{COMPRESSION_TITLE!r} from the installed {BINARY} after {program.elapsed()}")
            # xdotool matches regardless of case.
            if window not in xdo("search", "--class", f"^{WINDOW_CLASS}$", check=False).split():
                fail(f"the window's class is not {WINDOW_CLASS!r}, which the desktop file names")
            program.exit(window)
    finally:
        started = time.monotonic()
        dpkg(root_command, "-r", PACKAGE)
        print(f"dpkg -r: {time.monotonic() - started:.1f} s")
    if installed_status() not in ("", "deinstall ok config-files", "unknown ok not-installed") \
            or os.path.exists(BINARY):
        fail(f"after dpkg -r: package {installed_status()!r}, {BINARY} "
             f"{'still there' if os.path.exists(BINARY) else 'gone'}")
    print("dpkg -r: the package and its files are gone")


def source_examples():
    """The example files the package carries: every file of examples/batch, and the
    catalogue of designs."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
    return os.listdir(os.path.join(source, "batch")) + ["catalogue.csv"]


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    cpack, build_dir, version, app_id, icon_svg = sys.argv[1:]
    require_tools("dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate", "appstreamcli",
                  "rsvg-convert")
    require_display()

    work = tempfile.mkdtemp(prefix="springcheck-deb.")
    try:
        deb = build_package(cpack, build_dir, work)
        check_control(deb, version)
        check_files(deb, app_id)
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", deb, root)
        check_desktop_entries(root, app_id, version, icon_svg)
        check_icons(root, app_id)

        root_command = as_root()
        if root_command is None:
            skip("installing the .deb needs root or password-less sudo")
        install_and_run(deb, version, root_command)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("package: ok")


if __name__ == "__main__":
    main()
