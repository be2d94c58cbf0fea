#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the folders' include graph to one order, from the bottom up.

    include_graph.py ROOT

Reads every #include of the sources under ROOT and prints one line for each fault:
    FILE:LINE: "INCLUDE": WHY
an upward include, one between two folders that stand side by side, one that a layer must
not make, a Qt header outside the layers that may use Qt, and every circle of includes,
between folders or between the files of one folder. A source file in no layer is a fault
too. Exits 1 when there is a fault, 2 when ROOT holds no source at all.
"""
import fnmatch
import os
import re
import sys
from collections import namedtuple

Layer = namedtuple("Layer", "level name folders qt never why_never")

NO_CHECKER = "it names no checker: app hands it the list"

# The one table of layers. A file may include the files of its own folder and those of every
# layer on a lower level, but for the layers its row names under "never". Layers on one level
# stand side by side and include neither the other. A folder pattern ending in "*/" makes each
# folder it matches a unit of its own (each checker), so a new checker folder needs no row;
# the other rows are one unit each. "qt": whether the layer may include Qt's headers.
LAYERS = (
    Layer(0, "core", ("src/core/",), False, (), ""),
    Layer(1, "files", ("src/files/",), False, (), ""),
    Layer(2, "form", ("src/form/",), False, (), ""),
    Layer(3, "designs", ("src/designs/",), False, (), ""),
    Layer(4, "checker", ("src/checkers/*/",), False, (), ""),
    Layer(5, "checker list", ("src/checkers/all_checkers.*",), False, (), ""),
    Layer(6, "ui", ("src/ui/",), True, ("checker", "checker list"), NO_CHECKER),
    Layer(6, "batch", ("src/batch/",), False, ("checker", "checker list"), NO_CHECKER),
    Layer(7, "app", ("app/",), True, (), ""),
    Layer(8, "tests", ("tests/", "bench/", "fuzz/"), True, (), ""),
)

# Where the build looks for a quoted include after the including file's own folder, and for
# an angle-bracket one.
INCLUDE_ROOTS = ("src", ".", "tests")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Qt[A-Za-z]*/|Q[A-Z][A-Za-z0-9]*$)")

Unit = namedtuple("Unit", "layer label")
Include = namedtuple("Include", "source line text target")


def unit_of(path):
    """The layer and folder of a source path relative to the root, or None."""
    for layer in LAYERS:
        for pattern in layer.folders:
            folder = pattern.endswith("/")
            parts = pattern.rstrip("/").split("/")
            have = path.split("/")
            # A folder holds the files below it; a file pattern names files of its own.
            if len(have) <= len(parts) if folder else len(have) != len(parts):
                continue
            if all(fnmatch.fnmatchcase(h, p) for h, p in zip(have, parts)):
                if folder and "*" in pattern:
                    label = "/".join(have[:len(parts)])
                elif len(layer.folders) == 1:
                    label = pattern.rstrip("/")
                else:
                    label = layer.name
                return Unit(layer, label)
    return None


def sources(root):
    top = sorted({p.split("/")[0] for layer in LAYERS for p in layer.folders})
    for folder in top:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def resolve(root, source, quote, text):
    """The source path an include names, relative to root, or None outside the tree."""
    bases = ([os.path.dirname(source)] if quote == '"' else []) + list(INCLUDE_ROOTS)
    for base in bases:
        path = os.path.normpath(os.path.join(base, text)).replace(os.sep, "/")
        inside = not (os.path.isabs(path) or path == ".." or path.startswith("../"))
        if inside and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def read_includes(root, source):
    with open(os.path.join(root, source), encoding="utf-8-sig", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                quote, text = match.groups()
                yield Include(source, number, text, resolve(root, source, quote, text))


def edge_fault(source_unit, target_unit):
    """Why a unit may not include another, or None when it may."""
    a, b = source_unit.layer, target_unit.layer
    if source_unit.label == target_unit.label:
        return None
    if b.level > a.level:
        return "upward: %s is below %s" % (source_unit.label, target_unit.label)
    if b.level == a.level:
        return "sideways: %s and %s stand side by side and include neither the other" % (
            source_unit.label, target_unit.label)
    if b.name in a.never:
        return "%s may not include %s: %s" % (source_unit.label, target_unit.label,
                                              a.why_never)
    return None


def circles(graph):
    """One circle through each strongly connected part of the graph with more than one node
    (or a node that reaches itself), as a list of nodes that ends where it starts."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        # Tarjan's algorithm, iterative so that a long chain of headers needs no deep stack.
        work = [(node, iter(sorted(graph.get(node, ()))))]
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[current] = min(low[current], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[current])
            if low[current] == index[current]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == current:
                        break
                if len(part) > 1 or current in graph.get(current, ()):
                    found.append(path_within(graph, set(part), min(part)))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def path_within(graph, part, start):
    """The shortest way from start back to start inside one strongly connected part."""
    previous, frontier = {}, [start]
    while frontier:
        following = []
        for node in frontier:
            for child in sorted(graph.get(node, ())):
                if child not in part:
                    continue
                if child == start:
                    way = [start, node]
                    while way[-1] != start:
                        way.append(previous[way[-1]])
                    return way[::-1]
                if child not in previous:
                    previous[child] = node
                    following.append(child)
        frontier = following
    return [start, start]


def check(root):
    """The fault lines of the tree under root, and how many sources it read."""
    faults = []  # (source, line, text)
    units, includes = {}, []
    for source in sources(root):
        units[source] = unit_of(source)
        if units[source] is None:
            faults.append((source, 0, "%s: in no layer: give its folder a row in the table "
                                      "of tests/layout/include_graph.py" % source))
        includes.extend(read_includes(root, source))

    edge_faults, folder_graph, file_graph, where = {}, {}, {}, {}
    for include in includes:
        here = units[include.source]
        if include.target is None:
            if here is not None and not here.layer.qt and QT_HEADER.match(include.text):
                allowed = ", ".join(l.name for l in LAYERS if l.qt)
                edge_faults[include] = "a Qt header in %s: only %s may use Qt" % (
                    here.label, allowed)
            continue
        there = units.get(include.target) or unit_of(include.target)
        if here is None or there is None:
            continue
        why = edge_fault(here, there)
        if why:
            edge_faults[include] = why
        graph, ends = ((folder_graph, (here.label, there.label)) if here.label != there.label
                       else (file_graph, (include.source, include.target)))
        graph.setdefault(ends[0], set()).add(ends[1])
        where.setdefault(ends, include)

    # A circle of folders holds an include that breaks the order; that include's line tells
    # the circle it closes. Within one folder every include of a circle is at fault.
    for circle in circles(folder_graph):
        steps = [where[step] for step in zip(circle, circle[1:])]
        first = next((i for i, step in enumerate(steps) if step in edge_faults), 0)
        # Told from the folder whose include closes it.
        circle = circle[first:-1] + circle[:first + 1]
        shown = "a circle of folders: " + " -> ".join(circle)
        edge_faults[steps[first]] = "; it closes ".join(
            filter(None, (edge_faults.get(steps[first]), shown)))
    for circle in circles(file_graph):
        shown = "a circle of files: " + " -> ".join(circle)
        for step in zip(circle, circle[1:]):
            edge_faults[where[step]] = shown

    for include, why in edge_faults.items():
        faults.append((include.source, include.line,
                       '%s:%d: "%s": %s' % (include.source, include.line, include.text, why)))
    return [text for _, _, text in sorted(faults)], len(units)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults, read = check(argv[1])
    if read == 0:
        print("no source file under %s: is that the repository?" % argv[1], file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    print("include graph: %d sources, %d faults" % (read, len(faults)), file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
