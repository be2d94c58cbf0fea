#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include-graph check on small trees built for each case: a tree that keeps the order
passes, and each fault is reported at its line with its reason."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_graph.py")

# One file or two per layer, each including what it may: a checker of each kind, the list,
# Qt in the window and the program, and tests, benchmarks and fuzz targets reaching across.
# Neither checker folder is named in the check's table.
CLEAN = {
    "src/core/numbers.h": "",
    "src/core/numbers.cpp": '#include "core/numbers.h"\n#include <string>\n',
    "src/files/csv.h": '#include "core/numbers.h"\n',
    "src/form/window.h": '#include "files/csv.h"\n',
    "src/designs/columns.h": '#include "form/window.h"\n',
    "src/checkers/alpha/calc.h": '#include "designs/columns.h"\n',
    "src/checkers/alpha/calc.cpp": '#include "calc.h"\n#include "core/numbers.h"\n',
    "src/checkers/beta/calc.h": '#include "files/csv.h"\n',
    "src/checkers/all_checkers.h": '#include "designs/columns.h"\n',
    "src/checkers/all_checkers.cpp": ('#include "checkers/all_checkers.h"\n'
                                      '#include "checkers/alpha/calc.h"\n'
                                      '#include "checkers/beta/calc.h"\n'),
    "src/ui/window.h": '#include "form/window.h"\n#include <QWidget>\n',
    "src/ui/window.cpp": '#include "ui/window.h"\n#include <QtCore/QString>\n',
    "src/batch/run.h": '#include "designs/columns.h"\n',
    "src/batch/run.cpp": '#include "batch/run.h"\n',
    "app/start.h": "",
    "app/main.cpp": ('#include "app/start.h"\n#include "batch/run.h"\n'
                     '#include "checkers/all_checkers.h"\n#include "ui/window.h"\n'
                     '#include <QApplication>\n'),
    "tests/support/driver.h": '#include "ui/window.h"\n',
    "tests/ui/window_test.cpp": ('#include "../support/driver.h"\n#include "app/start.h"\n'
                                 '#include "window_test.moc"\n'),
    "bench/bench.cpp": '#include "support/driver.h"\n#include "checkers/beta/calc.h"\n',
    "fuzz/fuzz_support.h": '#include "core/numbers.h"\n',
    "fuzz/fuzz.cpp": '#include "fuzz_support.h"\n#include "checkers/alpha/calc.h"\n',
}

WHY_NO_CHECKER = "it names no checker: app hands it the list"
QT_LAYERS = "only ui, app, tests may use Qt"
NO_LAYER = "in no layer: give its folder a row in the table of tests/layout/include_graph.py"

# name, files written over the clean tree, the faults expected (any order).
CASES = (
    ("a new checker folder needs no edit of the check", {
        "src/checkers/gamma/calc.h": '#include "designs/columns.h"\n#include "model.h"\n',
        "src/checkers/gamma/model.h": '#include "form/window.h"\n',
        "src/checkers/all_checkers.cpp": ('#include "checkers/alpha/calc.h"\n'
                                          '#include "checkers/gamma/calc.h"\n'),
    }, []),
    ("an upward include", {
        "src/core/numbers.cpp": '#include "core/numbers.h"\n#include "form/window.h"\n',
    }, ['src/core/numbers.cpp:2: "form/window.h": upward: src/core is below src/form; it '
        'closes a circle of folders: src/core -> src/form -> src/files -> src/core']),
    ("an upward include by angle brackets", {
        "src/designs/columns.h": '#include "form/window.h"\n#include <ui/window.h>\n',
    }, ['src/designs/columns.h:2: "ui/window.h": upward: src/designs is below src/ui']),
    ("the program includes a test's header", {
        "app/start.h": '#include "support/driver.h"\n',
    }, ['app/start.h:1: "support/driver.h": upward: app is below tests; it closes a circle '
        'of folders: app -> tests -> app']),
    ("a circle of two folders", {
        "src/form/window.h": '#include "files/csv.h"\n#include "designs/columns.h"\n',
    }, ['src/form/window.h:2: "designs/columns.h": upward: src/form is below src/designs; '
        'it closes a circle of folders: src/form -> src/designs -> src/form']),
    ("a circle of files in one folder", {
        "src/files/csv.h": '#include "core/numbers.h"\n#include "files/reader.h"\n',
        "src/files/reader.h": '#include "csv.h"\n',
    }, [
        'src/files/csv.h:2: "files/reader.h": a circle of files: '
        'src/files/csv.h -> src/files/reader.h -> src/files/csv.h',
        'src/files/reader.h:1: "csv.h": a circle of files: '
        'src/files/csv.h -> src/files/reader.h -> src/files/csv.h',
    ]),
    ("a header that includes itself", {
        "src/core/numbers.h": '#include "numbers.h"\n',
    }, ['src/core/numbers.h:1: "numbers.h": a circle of files: '
        'src/core/numbers.h -> src/core/numbers.h']),
    ("two checkers include each other", {
        "src/checkers/alpha/calc.h": '#include "designs/columns.h"\n'
                                     '#include "checkers/beta/calc.h"\n',
        "src/checkers/beta/calc.h": '#include "checkers/alpha/calc.h"\n',
    }, [
        'src/checkers/alpha/calc.h:2: "checkers/beta/calc.h": sideways: src/checkers/alpha '
        'and src/checkers/beta stand side by side and include neither the other; it closes '
        'a circle of folders: src/checkers/alpha -> src/checkers/beta -> src/checkers/alpha',
        'src/checkers/beta/calc.h:1: "checkers/alpha/calc.h": sideways: src/checkers/beta '
        'and src/checkers/alpha stand side by side and include neither the other',
    ]),
    ("one checker includes another", {
        "src/checkers/alpha/calc.h": '#include "designs/columns.h"\n'
                                     '#include "checkers/beta/calc.h"\n',
    }, ['src/checkers/alpha/calc.h:2: "checkers/beta/calc.h": sideways: src/checkers/alpha '
        'and src/checkers/beta stand side by side and include neither the other']),
    ("a checker includes the list", {
        "src/checkers/beta/calc.h": '#include "checkers/all_checkers.h"\n',
    }, ['src/checkers/beta/calc.h:1: "checkers/all_checkers.h": upward: src/checkers/beta '
        'is below src/checkers/all_checkers.*; it closes a circle of folders: '
        'src/checkers/beta -> src/checkers/all_checkers.* -> src/checkers/beta']),
    ("the window names a checker", {
        "src/ui/window.cpp": '#include "ui/window.h"\n#include "checkers/alpha/calc.h"\n',
    }, ['src/ui/window.cpp:2: "checkers/alpha/calc.h": src/ui may not include '
        'src/checkers/alpha: ' + WHY_NO_CHECKER]),
    ("the batch checker reaches the list by a relative path", {
        "src/batch/run.cpp": '#include "../checkers/all_checkers.h"\n',
    }, ['src/batch/run.cpp:1: "../checkers/all_checkers.h": src/batch may not include '
        'src/checkers/all_checkers.*: ' + WHY_NO_CHECKER]),
    ("the batch checker includes the window", {
        "src/batch/run.h": '#include "designs/columns.h"\n#include "ui/window.h"\n',
    }, ['src/batch/run.h:2: "ui/window.h": sideways: src/batch and src/ui stand side by '
        'side and include neither the other']),
    ("Qt headers in toolkit-free layers", {
        "src/designs/columns.h": '#include "form/window.h"\n#include <QString>\n',
        "src/checkers/beta/calc.h": '#include <QtCore/QList>\n',
        "src/batch/run.h": '#include <vector>\n#include <QObject>\n',
    }, [
        'src/designs/columns.h:2: "QString": a Qt header in src/designs: ' + QT_LAYERS,
        'src/checkers/beta/calc.h:1: "QtCore/QList": a Qt header in src/checkers/beta: '
        + QT_LAYERS,
        'src/batch/run.h:2: "QObject": a Qt header in src/batch: ' + QT_LAYERS,
    ]),
    ("sources in no layer", {
        "src/extra/util.h": '#include "core/numbers.h"\n',
        "src/checkers/registry.h": "",
    }, ["src/checkers/registry.h: " + NO_LAYER, "src/extra/util.h: " + NO_LAYER]),
)


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True,
                          timeout=60)
    return done.returncode, done.stdout.splitlines(), done.stderr


class IncludeGraphTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            status, faults, summary = run_check(root)
        self.assertEqual(faults, [])
        self.assertEqual(status, 0, summary)
        self.assertIn("%d sources, 0 faults" % len(CLEAN), summary)

    def test_each_fault_at_its_line(self):
        for name, changes, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN, **changes})
                status, faults, summary = run_check(root)
                self.assertEqual(sorted(faults), sorted(expected))
                self.assertEqual(status, 1 if expected else 0, summary)

    def test_a_tree_without_sources_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"README.md": "", "src/core/notes.txt": ""})
            status, faults, summary = run_check(root)
        self.assertEqual((status, faults), (2, []))
        self.assertIn("no source file", summary)


if __name__ == "__main__":
    unittest.main()
