// SPDX-License-Identifier: GPL-3.0-or-later
// The one reading of UTF-8 in the program. A well-formed sequence is one character; any
// other byte (a stray continuation byte, C0, C1, F5 to FF, or a lead whose sequence is
// overlong, a surrogate, beyond U+10FFFF, broken off or cut by the end of the text) is a
// character of its own, U+FFFD: so the toolkit reads it too (each such byte becomes one
// replacement character), and so a count of characters is the same in a window, in a
// window without a display and in a message's column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace springcheck::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Character {
    char32_t code = 0;      // kReplacement where the byte is no well-formed sequence
    std::size_t length = 1; // bytes
    bool valid = true;      // false: one byte that is no well-formed sequence
    bool cut = false;       // with !valid: the start of a sequence the text's end cut off
    // UTF-16 code units, as the toolkit's strings count a text.
    std::size_t units() const { return code >= 0x10000 ? 2 : 1; }
};

namespace detail {
Character DecodeMultibyte(std::string_view text, std::size_t at);
}

// The character at text[at]; at < text.size().
inline Character Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true, false};
    return detail::DecodeMultibyte(text, at);
}

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Characters of the text.
std::size_t Count(std::string_view text);

// True when every byte of the text belongs to a well-formed sequence.
bool IsValid(std::string_view text);

// Counts the characters of a text that arrives in pieces: a sequence that two pieces part is
// one character, as in the whole text. Only what is complete is counted; finish() counts the
// bytes of a sequence left open, one character each, as a byte that is no character ends it.
class CharacterCount {
public:
    // The characters these bytes complete.
    std::uint64_t add(std::string_view bytes);
    // True while the start of a sequence is held for the next piece.
    bool holding() const { return held_ > 0; }
    // The held start of a sequence, as the text ends or an ASCII byte follows it: one
    // character a byte. 0 when nothing is held.
    std::uint64_t finish() {
        const std::uint64_t held = held_;
        held_ = 0;
        return held;
    }

private:
    char bytes_[4] = {};
    std::size_t held_ = 0; // bytes of a well-formed start kept for the next piece
};

} // namespace springcheck::utf8
