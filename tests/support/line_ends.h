// SPDX-License-Identifier: GPL-3.0-or-later
// The line ends of a report, checked the same way by the report tests and the window tests:
// every line ends in CR LF, and no CR or LF stands anywhere else. Toolkit-free.
#pragma once

#include "form/details.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace springcheck::testing {

// The first line end that is not CR LF (or a last line left open), described with its
// place; empty when the text has none.
inline std::string LineEndFault(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return "a bare CR at byte " + std::to_string(i);
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return "a bare LF at byte " + std::to_string(i);
    }
    if (!text.empty() && !text.ends_with("\r\n")) return "the last line has no CR LF";
    return {};
}

// The number of lines ended by CR LF.
inline std::size_t CrLfLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// The same window with a line break and more text after every text, as a box that kept a
// pasted line break would show it; a report must read it as it reads shown.
inline WindowSnapshot WithLineBreaksAfterEveryText(const WindowSnapshot& shown) {
    static constexpr std::string_view kTails[] = {"\r\nInjected\tline\r", "\nInjected",
                                                  "\rInjected", "\xE2\x80\xA8Injected"};
    WindowSnapshot hostile = shown;
    std::size_t i = 0;
    for (auto& [name, text] : hostile.texts) text += kTails[i++ % std::size(kTails)];
    return hostile;
}

} // namespace springcheck::testing
