// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <algorithm>
#include <cstring>

namespace springcheck::utf8 {

namespace detail {

// The well-formed sequences (Unicode's table of them): the bytes a lead takes, and the range
// of the byte after it, which rules out overlong forms, surrogates and code points beyond
// U+10FFFF. The bytes after that are 80 to BF.
Character DecodeMultibyte(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacement, 1, false, false};
    }
    const std::size_t available = std::min(length, text.size() - at);
    for (std::size_t k = 1; k < available; ++k) {
        const unsigned char c = byte(k);
        if (k == 1 ? c < low || c > high : !IsContinuation(c))
            return {kReplacement, 1, false, false};
        code = (code << 6) | (c & 0x3F);
    }
    if (available < length) return {kReplacement, 1, false, true};
    return {code, length, true, false};
}

} // namespace detail

std::size_t Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += Decode(text, at).length;
    return count;
}

bool IsValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Character c = Decode(text, at);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

std::uint64_t CharacterCount::add(std::string_view bytes) {
    std::uint64_t count = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // A start held from the piece before, completed byte by byte.
    while (held_ > 0 && i < n) {
        bytes_[held_] = bytes[i];
        const Character c = Decode(std::string_view(bytes_, held_ + 1), 0);
        if (c.valid) {
            ++count;
            ++i;
            held_ = 0;
        } else if (c.cut) {
            ++held_;
            ++i;
        } else {
            // Broken off: the lead and the continuation bytes after it are a character each;
            // this piece's byte is read anew.
            count += held_;
            held_ = 0;
        }
    }
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++count;
            ++i;
            continue;
        }
        const Character c = Decode(bytes, i);
        if (c.cut) {
            held_ = n - i;
            std::memcpy(bytes_, bytes.data() + i, held_);
            break;
        }
        ++count;
        i += c.length;
    }
    return count;
}

} // namespace springcheck::utf8
