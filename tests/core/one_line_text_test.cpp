// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/one_line_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace springcheck {
namespace {

// Bytes that are no UTF-8 around a line break or a control: each such byte is a character of
// its own, so it never hides a break or a control that follows it, nor is one made of it.
TEST(FirstLine, ReadsBreaksAfterBytesThatAreNoUtf8) {
    const struct {
        std::string text;
        std::string_view line;
    } cases[] = {
        {"1\xE2\xE2\x80\xA8z", "1\xE2"},      // a lead broken off, then LS
        {"1\xF0\xC2\x85z", "1\xF0"},          // a four-byte lead broken off, then NEL
        {"1\xC2\xC2\x85", "1\xC2"},           // a lead before NEL's own
        {"1\x80\xA8\n2", "1\x80\xA8"},        // stray continuation bytes, then LF
        {"1\xE2\x80", "1\xE2\x80"},           // LS cut by the end: no break
        {"1\xED\xA0\x80\r", "1\xED\xA0\x80"}, // a surrogate's bytes, then CR
        {"1\xE0\x80\xA8z", "1\xE0\x80\xA8z"}, // an overlong form is no LS
        {"1\xC1\x85z", "1\xC1\x85z"},         // nor is an overlong NEL
        {"\xE2\x80\xA9", ""},                 // PS at the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLine(c.text), c.line) << ::testing::PrintToString(c.text);
}

TEST(OneLineText, DropsControlsAndKeepsBytesThatAreNoUtf8) {
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"1\xC2\x9Bz", "1z"},                 // C1's CSI
        {"1\xC2\x01\x85z", "1z"},             // a C1 whose bytes a control parted
        {"1\xC2\x01\x80\x80z", "1\x80z"},     // only the first byte after it joins
        {"1\xC2\x01\xA0z", "1\xC2\xA0z"},     // no C1: a no-break space is left
        {"1\x80\x9Bz", "1\x80\x9Bz"},         // stray bytes are no C1
        {"1\xF8\x01z", "1\xF8z"},             // a byte that is no lead at all stays
        {"\xE2\x80\x94\x7F", "\xE2\x80\x94"}, // an em dash stays, DEL goes
        {"1\xC2\x01\xC2\x85z", "1\xC2"},      // the line ends at NEL first
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c.text), c.kept) << ::testing::PrintToString(c.text);
}

// The quick test of a clean line must never pass a text the full rule would change: over
// random texts of the bytes that matter (controls, the leads of C1, NEL, LS and PS, their
// continuations, other UTF-8 and plain characters).
TEST(IsOneLineText, PassesOnlyTextsThatOneLineTextKeepsWhole) {
    const char bytes[] = {'1', '.', ' ', 'e', '\t', '\n', '\r', '\x01', '\x1B', '\x7F', '\xC2',
                          '\x85', '\x9B', '\xB0', '\xE2', '\x80', '\xA8', '\xA9', '\xC3', '\xA9'};
    std::uint64_t state = 1;
    std::size_t clean = 0;
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        for (std::uint64_t r = state, k = r % 7; k > 0; --k, r /= 23)
            text += bytes[(r >> 8) % std::size(bytes)];
        if (!IsOneLineText(text)) continue;
        ++clean;
        ASSERT_EQ(OneLineText(text), text) << ::testing::PrintToString(text);
    }
    EXPECT_GT(clean, 1000u);
    EXPECT_TRUE(IsOneLineText("12.5 \xC3\xA9"));
    EXPECT_FALSE(IsOneLineText("1\x7F"));
    EXPECT_FALSE(IsOneLineText("1\xC2\xB0")); // a degree sign: kept, but read by the full rule
}

} // namespace
} // namespace springcheck
