// SPDX-License-Identifier: GPL-3.0-or-later
// An ASCII text in the code units of UTF-16 or UTF-32, as editors and spreadsheets save
// "Unicode text", for the tests of what the CSV reader and the batch checker say of such a
// file. Toolkit-free.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace springcheck::testing {

// Each character in a unit of `width` bytes (2 or 4), the low byte first where `little`.
inline std::string WideText(std::string_view text, std::size_t width, bool little) {
    std::string out;
    for (char c : text) {
        std::string unit(width, '\0');
        unit[little ? 0 : width - 1] = c;
        out += unit;
    }
    return out;
}

} // namespace springcheck::testing
