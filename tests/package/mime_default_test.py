# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop entry and the type it installs, as a desktop's tools read them: in a private
XDG data folder that also holds another text/csv handler, whose id sorts after SpringCheck's,
xdg-mime and gio must keep that other handler the default for CSV files, and gio must know
*.springcheck.csv as SpringCheck's own type, which SpringCheck opens.
Usage: mime_default_test.py INSTALL_PREFIX_TREE APP_ID MIME_TYPE
INSTALL_PREFIX_TREE is a tree that `cmake --install --prefix` wrote (its share/ is read)."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from e2e_support import fail, require_tools  # noqa: E402

OTHER = "org.example.Sheets.desktop"  # sorts after io.github...


def run(env, *args):
    out = subprocess.run(args, capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)
    if out.returncode != 0:
        fail(f"{' '.join(args)}: status {out.returncode}\n{out.stdout}{out.stderr}")
    return out.stdout.strip()


def content_type(env, path):
    for line in run(env, "gio", "info", "-a", "standard::content-type", path).splitlines():
        if "standard::content-type:" in line:
            return line.split(":", 3)[-1].strip()
    return None


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    tree, app_id, mime_type = sys.argv[1:]
    require_tools("xdg-mime", "gio", "update-mime-database", "update-desktop-database")
    work = tempfile.mkdtemp(prefix="springcheck-mime.")
    try:
        data = os.path.join(work, "data")
        apps = os.path.join(data, "applications")
        packages = os.path.join(data, "mime", "packages")
        os.makedirs(apps)
        os.makedirs(packages)
        ours = f"{app_id}.desktop"
        shutil.copy(os.path.join(tree, "share", "applications", ours), apps)
        shutil.copy(os.path.join(tree, "share", "mime", "packages", f"{app_id}.xml"), packages)
        # text/csv itself, as the system defines it.
        shutil.copy("/usr/share/mime/packages/freedesktop.org.xml", packages)
        with open(os.path.join(apps, OTHER), "w", encoding="utf-8") as other:
            other.write("[Desktop Entry]\nType=Application\nName=Sheets\nExec=true %F\n"
                        "MimeType=text/csv;\n")
        empty = os.path.join(work, "empty")
        os.makedirs(empty)
        home = os.path.join(work, "home")
        os.makedirs(home)
        # gio offers only entries whose program is on the PATH, as it is once installed.
        path = os.path.join(tree, "bin") + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")
        env = {"PATH": path, "HOME": home,
               "XDG_DATA_HOME": data, "XDG_DATA_DIRS": empty,
               "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_CONFIG_DIRS": empty,
               "XDG_CACHE_HOME": os.path.join(home, ".cache"), "LC_ALL": "C.UTF-8"}
        run(env, "update-mime-database", os.path.join(data, "mime"))
        run(env, "update-desktop-database", apps)

        sample = os.path.join(work, "springs.springcheck.csv")
        plain = os.path.join(work, "springs.csv")
        for path in (sample, plain):
            with open(path, "w", encoding="utf-8") as f:
                f.write("Checker,Units,WirDia\ncompression,Imperial,0.062\n")

        checks = [
            ("xdg-mime query default text/csv", run(env, "xdg-mime", "query", "default",
                                                    "text/csv"), OTHER),
            # xdg-mime reads a file's type with file(1) where no desktop is running; gio
            # reads the shared MIME database, as file managers do.
            ("gio: the type of *.springcheck.csv", content_type(env, sample), mime_type),
            ("gio: the type of *.csv", content_type(env, plain), "text/csv"),
            (f"xdg-mime query default {mime_type}",
             run(env, "xdg-mime", "query", "default", mime_type), ours),
        ]
        for what, got, want in checks:
            if got != want:
                fail(f"{what}: {got!r}, want {want!r}")
            print(f"{what}: {got}")

        # gio: "Default application for 'text/csv': X" first, then the registered ones.
        gio = run(env, "gio", "mime", "text/csv").splitlines()
        if not gio or not gio[0].endswith(f": {OTHER}"):
            fail("gio mime text/csv: " + " | ".join(gio))
        print(gio[0])
        gio = run(env, "gio", "mime", mime_type).splitlines()
        if not gio or not gio[0].endswith(f": {ours}"):
            fail(f"gio mime {mime_type}: " + " | ".join(gio))
        print(gio[0])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("mime: ok")


if __name__ == "__main__":
    main()
