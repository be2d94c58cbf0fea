#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file the repository tracks carries the licence's SPDX line near its top,
and the licence itself is there."""
import os
import subprocess
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
SOURCE_SUFFIXES = (".cpp", ".h", ".py", ".sh", ".cmake")


def is_source(path):
    base = os.path.basename(path)
    return (path.endswith(SOURCE_SUFFIXES) or base == "CMakeLists.txt" or path == ".ci/run"
            or (path.startswith("scripts/") and "." not in base))


def main():
    root = sys.argv[1]
    listed = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True)
    if listed.returncode != 0:
        print("not a git checkout: nothing to check")
        return 77
    missing = []
    for path in listed.stdout.split():
        full = os.path.join(root, path)
        if not is_source(path) or not os.path.isfile(full):
            continue
        with open(full, encoding="utf-8") as f:
            head = [f.readline() for _ in range(3)]
        if not any(TAG in line for line in head):
            missing.append(path)
    if not os.path.isfile(os.path.join(root, "COPYING")):
        missing.append("COPYING (the licence) is missing")
    for path in missing:
        print("no licence line:", path)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
