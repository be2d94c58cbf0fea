// SPDX-License-Identifier: GPL-3.0-or-later
// What a one-line text keeps: a box is one line, and so is every field of a report and a
// caption. Toolkit-free; the window's boxes keep to the same rules.
#pragma once

#include <string>
#include <string_view>

namespace springcheck {

// The line breaks that end a single line of text: CR, LF, VT, FF, NEL and the Unicode line
// and paragraph separators (Unicode's mandatory breaks). A box is one line, and so is every
// field of a report.
constexpr bool IsLineBreak(char32_t c) {
    return (c >= U'\n' && c <= U'\r') || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The UTF-8 text before its first line break; all of it when it has none.
std::string_view FirstLine(std::string_view text);

// Control characters: C0 (NUL to US, TAB and the line breaks among them), DEL and C1. None
// belongs in a box or a report field: a NUL cuts the text for programs that stop at it, an
// ESC can drive a terminal, a TAB would split a report column.
constexpr bool IsControlChar(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// What a one-line field keeps of a UTF-8 text: the part before its first line break, with
// every other control character dropped.
std::string OneLineText(std::string_view text);

// True when OneLineText keeps the whole text: none of its bytes starts a control character
// or a line break (the bytes C2 and E2 start C1, NEL, LS and PS, and a few other
// characters, which the full rule reads).
constexpr bool IsOneLineText(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2) return false;
    }
    return true;
}

} // namespace springcheck
