// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::utf8 {
namespace {

struct Read {
    char32_t code;
    std::size_t length;
    bool valid;
    bool cut;
};

// The characters of each text, one Decode after the other.
std::vector<Read> Characters(std::string_view text) {
    std::vector<Read> out;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = Decode(text, at);
        out.push_back({c.code, c.length, c.valid, c.cut});
        at += c.length;
    }
    return out;
}

constexpr char32_t R = kReplacement;
constexpr Read kNoUtf8{R, 1, false, false}; // a byte that is no UTF-8
constexpr Read kCut{R, 1, false, true};     // the start of a sequence the end cut off

// So many bytes that are no UTF-8, then what follows.
std::vector<Read> NoUtf8(std::size_t bytes, std::vector<Read> then = {}) {
    std::vector<Read> out(bytes, kNoUtf8);
    out.insert(out.end(), then.begin(), then.end());
    return out;
}

TEST(Utf8Decode, ReadsEachTextAsTheTableOfWellFormedSequencesHasIt) {
    const struct {
        std::string_view why;
        std::string text;
        std::vector<Read> read;
    } cases[] = {
        {"ASCII, NUL and DEL",
         std::string("a\0\x7F", 3),
         {{'a', 1, true, false}, {0, 1, true, false}, {0x7F, 1, true, false}}},
        {"the shortest and longest of each length",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {{0x80, 2, true, false},
          {0x7FF, 2, true, false},
          {0x800, 3, true, false},
          {0xFFFF, 3, true, false},
          {0x10000, 4, true, false},
          {0x10FFFF, 4, true, false}}},
        {"the last code points before the surrogates and after them",
         "\xED\x9F\xBF\xEE\x80\x80",
         {{0xD7FF, 3, true, false}, {0xE000, 3, true, false}}},
        {"stray continuation bytes", "\x80\xBF", NoUtf8(2)},
        {"C0 and C1 leads, always overlong", "\xC0\x80\xC1\xBF", NoUtf8(4)},
        {"overlong three- and four-byte forms", "\xE0\x9F\xBF\xF0\x8F\xBF\xBF", NoUtf8(7)},
        {"a surrogate", "\xED\xA0\x80", NoUtf8(3)},
        {"beyond U+10FFFF, and F5 to FF", "\xF4\x90\x80\x80\xF5\xFF", NoUtf8(6)},
        {"a sequence broken off by ASCII takes one byte, and the ASCII is read", "\xE2\x80Z",
         NoUtf8(2, {{'Z', 1, true, false}})},
        {"a lead after a lead", "\xE2\xC3\xA9", NoUtf8(1, {{0xE9, 2, true, false}})},
        {"a sequence cut by the end of the text", "\xF0\x9F\x99", {kCut, kNoUtf8, kNoUtf8}},
        {"a lead alone at the end", "\xE2", {kCut}},
        {"an overlong start at the end is no cut sequence", "\xE0\x80", NoUtf8(2)},
    };
    for (const auto& c : cases) {
        const std::vector<Read> read = Characters(c.text);
        ASSERT_EQ(read.size(), c.read.size()) << c.why;
        for (std::size_t k = 0; k < read.size(); ++k) {
            EXPECT_EQ(read[k].code, c.read[k].code) << c.why << ", character " << k;
            EXPECT_EQ(read[k].length, c.read[k].length) << c.why << ", character " << k;
            EXPECT_EQ(read[k].valid, c.read[k].valid) << c.why << ", character " << k;
            EXPECT_EQ(read[k].cut, c.read[k].cut) << c.why << ", character " << k;
        }
        EXPECT_EQ(Count(c.text), c.read.size()) << c.why;
    }
}

// The toolkit's strings count UTF-16 units: two for a code point beyond U+FFFF, one for
// anything else, each byte that is no UTF-8 included (it becomes U+FFFD).
TEST(Utf8Decode, CountsUtf16UnitsAsTheToolkitStringsDo) {
    const struct {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"1.5", 3},          {"\xC3\xA9\xE2\x82\xAC", 2}, {"\xF0\x9F\x99\x82", 2},
        {"\xF0\x9F\x99", 3}, {"\xF0\x9F\x99\x41", 4},
    };
    for (const auto& c : cases) {
        std::size_t units = 0;
        for (std::size_t at = 0; at < c.text.size();) {
            const Character read = Decode(c.text, at);
            units += read.units();
            at += read.length;
        }
        EXPECT_EQ(units, c.units) << ::testing::PrintToString(c.text);
    }
}

TEST(Utf8IsValid, AcceptsOnlyTextsOfWellFormedSequences) {
    EXPECT_TRUE(IsValid(""));
    EXPECT_TRUE(IsValid("12.5 \xC3\xA9\xE2\x80\xA8\xF0\x9F\x99\x82"));
    EXPECT_FALSE(IsValid("12.5\x80"));
    EXPECT_FALSE(IsValid("\xC0\xAF"));
    EXPECT_FALSE(IsValid("\xED\xB0\x80"));
    EXPECT_FALSE(IsValid("\xF0\x9F\x99"));
}

// A text counted in pieces gives the count of the whole, wherever the pieces part it: a
// character that two pieces part is one, and a start left open counts a byte a character.
TEST(Utf8CharacterCount, CountsPiecesAsTheWholeText) {
    const std::string texts[] = {
        "a\xC3\xA9z\xE2\x82\xAC\xF0\x9F\x99\x82",
        "\xF0\x9F\x99Z\xE2\x80",
        "\xE2\x80\xE2\x82\xAC\x80\xC0\xAF\xF4\x90\x80\x80",
        "\xED\x9F\xBF\xED\xA0\x80\xF0",
    };
    for (const std::string& text : texts) {
        const std::size_t whole = Count(text);
        for (std::size_t first = 0; first <= text.size(); ++first)
            for (std::size_t second = first; second <= text.size(); ++second) {
                CharacterCount count;
                std::uint64_t n = count.add(std::string_view(text).substr(0, first));
                n += count.add(std::string_view(text).substr(first, second - first));
                n += count.add(std::string_view(text).substr(second));
                n += count.finish();
                EXPECT_EQ(n, whole) << ::testing::PrintToString(text) << " parted at " << first
                                    << " and " << second;
            }
    }
}

TEST(Utf8CharacterCount, HoldsOnlyAnOpenStartUntilFinish) {
    CharacterCount count;
    EXPECT_EQ(count.add("ab\xE2\x82"), 2u);
    EXPECT_EQ(count.add("\xAC"), 1u); // the euro sign, completed
    EXPECT_EQ(count.finish(), 0u);
    EXPECT_EQ(count.add("c\xF0\x9F"), 1u);
    EXPECT_EQ(count.finish(), 2u);        // the open start: two bytes, two characters
    EXPECT_EQ(count.add("\x99\x82"), 2u); // stray continuation bytes now
}

} // namespace
} // namespace springcheck::utf8
