// SPDX-License-Identifier: GPL-3.0-or-later
// The stock of wire diameters a search takes its candidates' wires from: the table that
// ships with the program for each unit system, or a CSV file of the user's own stock, one
// diameter a line. Toolkit-free.
#pragma once

#include "core/units.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::solver {

struct WireTable {
    // What the form says about it: "R20 preferred numbers (ISO 3), 0.1 to 16 mm" or the
    // file's path.
    std::string source;
    std::vector<std::string> texts; // as typed into the wire diameter box, rising
    bool shipped = false;
};

// The table that ships with the program: in Metric the R20 preferred numbers from 0.1 to
// 16 mm; in Imperial 0.004 to 0.020 in every 0.001 in, to 0.060 every 0.002, to 0.250 every
// 0.005.
const WireTable& ShippedWires(Units units);

// A table from CSV text: one diameter a line (its first field), blank lines skipped, put in
// rising order with repeats dropped. nullopt with "NAME:LINE:COLUMN: what" in `error` when a
// line holds no positive number or the file holds none; `source` names it in the form.
std::optional<WireTable> ParseWires(std::string_view bytes, const std::string& name,
                                    std::string& error);
// The same, read from a file; "PATH: why" when it cannot be read.
std::optional<WireTable> ReadWires(const std::string& path, std::string& error);

// Thousandths of a unit as the shortest text that reads back exactly: 1600 gives "1.6",
// -500 gives "-0.5".
std::string Thousandths(long milli);

// The file of the user's own stock for the unit system, in the configuration folder
// (XDG_CONFIG_HOME, else ~/.config): SpringCheck/wires-mm.csv or SpringCheck/wires-in.csv.
// Empty when neither variable gives a folder.
std::string OwnWiresPath(Units units);

} // namespace springcheck::solver
