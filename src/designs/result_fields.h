// SPDX-License-Identifier: GPL-3.0-or-later
// The result fields of a design: how they are written, the number --values writes for a
// result, and the Flags of a window.
#pragma once

#include "designs/checker_columns.h"
#include "form/headless_window.h"

#include <optional>
#include <string>

namespace springcheck::designs {

// How the results are written.
struct ResultForm {
    char delimiter = ',';
    // Each result as its number, in place of the window's text: the shortest plain decimal
    // that reads back as the value the window holds.
    bool values = false;
    bool decimalComma = false; // "," as the decimal mark, "." as the group mark
    // The value of the checker's own option that adds columns after Flags; none: not given.
    std::optional<std::string> extraColumns{};

    NumberForm numbers() const { return {delimiter, values, decimalComma}; }
};

// The shortest plain decimal that reads back as the value: no exponent, "." (or ",") as
// the point, "0" for zero of either sign.
void AppendValue(std::string& out, double value, bool decimalComma);

// Appends a result field, quoted where the delimiter needs it: the window's text or, with
// form.values and a value, the value (AppendValue); empty where the text is, since a box
// that shows nothing has no number to compute with. With a decimal comma the text keeps
// its digits, "," its decimal mark and "." its group mark, as the file writes numbers.
void AppendResultField(std::string& out, std::string_view text, std::optional<double> value,
                       const NumberForm& form);

// The Flags of a window: the boxes that show white on red in tab order, then the error
// label's caption ("ERROR") when it shows one; separated by blanks.
std::string Flags(const CheckerColumns& columns, const form::HeadlessWindow& window);

} // namespace springcheck::designs
