// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/one_line_text.h"

#include "core/utf8.h"

namespace springcheck {

std::string_view FirstLine(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character c = utf8::Decode(text, at);
        if (c.valid && IsLineBreak(c.code)) return text.substr(0, at);
        at += c.length;
    }
    return text;
}

std::string OneLineText(std::string_view text) {
    text = FirstLine(text);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character c = utf8::Decode(text, at);
        const std::string_view bytes = text.substr(at, c.length);
        at += c.length;
        if (c.valid && IsControlChar(c.code)) continue; // C0, DEL and C1
        // A C1 whose two bytes a dropped control parted (C2, BEL, 9B) is C1 all the same
        // once the control is gone: so the line edit reads what is left.
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (!c.valid && byte >= 0x80 && byte <= 0x9F && !kept.empty() && kept.back() == '\xC2') {
            kept.pop_back();
            continue;
        }
        kept.append(bytes);
    }
    return kept;
}

} // namespace springcheck
