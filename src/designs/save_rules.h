// SPDX-License-Identifier: GPL-3.0-or-later
// What a window's design is saved as: the values a row must hold so that the design typed in
// again gives the window back, their check, and a file of one design.
#pragma once

#include "designs/checker_columns.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

// Faults a window's message shows, opening a file or saving a design; the rest are counted.
inline constexpr std::size_t kShownFaults = 5;

// A design as a window shows it, one text per input column of `columns` in inputs() order:
// the checker's id, the selected option's caption, the material's name and each box's text.
using DesignValues = std::vector<std::string>;

// The values a row must hold so that a fresh window, with the design typed in as the batch
// checker types it, shows `shown` again: of the coil diameters only one may be given, and it
// is the first that gives back every input as shown (else the first present), `preferred`
// (a column name, such as the one the design was read with) tried first. `present` tells,
// per input column, whether the file has it; `missing` names the columns the file lacks
// whose values differ from a fresh window's (then the row cannot hold the design).
DesignValues DesignToSave(const CheckerColumns& columns, const DesignValues& shown,
                          const std::vector<bool>& present, std::string& missing,
                          std::string_view preferred = {});

// The coil diameter column a design's values give, the first in column order; empty when
// they give none.
std::string_view GivenDiameter(const CheckerColumns& columns, const DesignValues& values);

// The values a window of that checker shows when fresh.
DesignValues FreshValues(const CheckerColumns& columns);

// The values a window without a display shows once `values` are typed in.
DesignValues Replayed(const CheckerColumns& columns, const DesignValues& values);

// A column of a file's own (a part number, notes) and a row's field under it.
struct OwnField {
    std::string name;
    std::string text;
};

// A file of one design: the header of every input column, then `own`'s columns, then the
// row; CR LF line ends.
std::string SingleDesignFile(const CheckerColumns& columns, std::span<const std::string> values,
                             std::span<const OwnField> own = {});

// Checks a design's values as the check pass checks a row: what is wrong, one a line, with
// no place (empty when the values read).
std::string CheckValues(const CheckerColumns& columns, std::span<const std::string> values);

// A value as a file gives it, matched as the check pass matches it: the same box text, or the
// same choice in any of its spellings.
bool SameValue(const Column& column, std::string_view a, std::string_view b);

} // namespace springcheck::designs
