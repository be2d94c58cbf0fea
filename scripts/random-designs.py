#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Random designs for one checker, as a CSV file for springcheck-batch.

random-designs.py CHECKER COUNT SEED > designs.csv

Each row picks its options; two rows in five are near a sound design (every box within 10 %
of its typical size), the others fill each box with a number of a plausible size, an odd one
(0, negative, tiny, huge, with an exponent or blanks) or nothing. At most one coil diameter.
The same arguments give the same file. scripts/batch-differential.sh runs such files through
two builds of springcheck-batch.
"""
import random
import sys

MATERIALS = ["Carbon Steel", "Music Wire", "S301 Stainless", "S302/305 Stainless", "Brass",
             "Beryllium Copper", "Phosphor Bronze", "Inconel", "Nimonic", "Nichrome",
             "Aluminium", "Nickel Silver", ""]
OPTIONS = {
    "compression": [("Ends", ["Closed", "Open", ""]), ("Grinding", ["Ground", "Unground", ""])],
    "tension": [("Loops", ["Half", "Full", "Dev Len", ""]),
                ("CoilEntry", ["Body Ln", "No Coils", ""])],
    "torsion": [],
}
# Box, and its typical size in inches (Metric rows take 25 times as much).
BOXES = {
    "compression": [("WirDia", 0.06), ("ActCls", 10), ("FreLng", 2), ("LodLn1", 1.7),
                    ("LodTl1", 10), ("LodLn2", 1.3), ("LodTl2", 5)],
    "tension": [("DevLen", 1), ("WirDia", 0.06), ("ActCls", 20), ("FreLng", 1.8),
                ("LodLn1", 2.2), ("LodTl1", 10), ("LodLn2", 2.7), ("LodTl2", 5)],
    "torsion": [("TtlLeg", 2), ("WirDia", 0.08), ("ActCls", 6), ("FreAng", 180),
                ("LodAng1", 120), ("LodTl1", 10), ("LodAng2", 90), ("LodTl2", 10)],
}
DIAMETERS = ["OutDia", "MenDia", "InsDia"]


def number(rng, size, metric):
    r = rng.random()
    if r < 0.06:
        return ""
    if r < 0.10:
        return "0"
    if r < 0.13:
        return rng.choice(["1E300", "-1E300", "1E-300", "1e15", "999999999999", "0.0000001"])
    if r < 0.16:
        return "-" + repr(round(rng.uniform(0, size * 2), rng.randint(0, 6)))
    if r < 0.18:
        return " %s " % round(rng.uniform(0, size * 2), 3)
    if r < 0.20:
        return "%.3E" % rng.uniform(0, size * 3)
    scale = 25 if metric else 1
    return repr(round(rng.uniform(0, size * 2) * scale, rng.randint(0, 5)))


def main():
    checker, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    opts, boxes = OPTIONS[checker], BOXES[checker]
    out = [",".join(["Units", "Material"] + [n for n, _ in opts] + [b for b, _ in boxes] +
                    DIAMETERS)]
    for _ in range(count):
        metric = rng.random() < 0.5
        row = ["Metric" if metric else "Imperial", rng.choice(MATERIALS)]
        row += [rng.choice(values) for _, values in opts]
        dias = ["", "", ""]
        if rng.random() < 0.4:
            # Near a sound design: every box within 10 % of its typical size.
            scale = 25 if metric else 1
            row += [repr(round(size * scale * rng.uniform(0.9, 1.1), 4)) for _, size in boxes]
            dias[1] = repr(round(0.6 * scale * rng.uniform(0.9, 1.1), 4))
        else:
            row += [number(rng, size, metric) for _, size in boxes]
            dias[rng.randrange(3)] = number(rng, 0.6, metric)
        out.append(",".join(row + dias))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
