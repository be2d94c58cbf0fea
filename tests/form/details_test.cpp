// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/details.h"
#include "form/recalc_output.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace springcheck {
namespace {

struct PromptCall {
    std::string message, title, preset;
};

TEST(AskDetailsCaption, AsksWithTheMessageTitleAndPresetAndKeepsBlanks) {
    std::vector<PromptCall> calls;
    auto prompt = [&](std::string_view m, std::string_view t, std::string_view p) {
        calls.push_back({std::string(m), std::string(t), std::string(p)});
        return std::string("   ");
    };
    bool cancelled = false;
    auto caption = AskDetailsCaption(prompt, "Compression Spring Details Check", cancelled);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, "Enter caption for details:");
    EXPECT_EQ(calls[0].title, "Print or Copy to Clipboard");
    EXPECT_EQ(calls[0].preset, "Compression Spring Details Check");
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, "   ");
    EXPECT_FALSE(cancelled);
}

TEST(AskDetailsCaption, EmptyAnswerCancels) {
    auto prompt = [](std::string_view, std::string_view, std::string_view) {
        return std::string();
    };
    bool cancelled = false;
    EXPECT_FALSE(AskDetailsCaption(prompt, "x", cancelled).has_value());
    EXPECT_TRUE(cancelled);
}

// A caption is one line: the answer before its first line break, less its control
// characters. An answer that begins with a break is empty, so it cancels as an emptied
// field does.
TEST(AskDetailsCaption, KeepsTheAnswerBeforeItsFirstLineBreak) {
    const struct {
        std::string answer;
        std::optional<std::string> caption;
    } cases[] = {
        {"Rig 7\r\nInjected\tline", "Rig 7"}, {"Rig 7\rInjected", "Rig 7"}, {"Rig 7\n", "Rig 7"},
        {"Rig\xE2\x80\xA8 7", "Rig"},         // U+2028 LINE SEPARATOR
        {"Rig\tseven\x1b", "Rigseven"},           // no line break; TAB and ESC go
        {"R\xC2\x9B" "1mig\x7f", "R1mig"},        // C1's CSI and DEL go
        {"Rig \xE2\x80\x94 7", "Rig \xE2\x80\x94 7"}, // an em dash: its 0x80 and 0x94 are no C1
        {"Rig\xC2" "\a", "Rig\xC2"},               // a stray lead byte stays, the BEL goes
        {"R\xC2" "\a\x9Big", "Rig"},               // nor does a C1 whose bytes a BEL parted
        {"\r\nInjected", std::nullopt},
        {std::string("\0\x1b", 2), std::nullopt}, // nothing but controls: an empty field
    };
    for (const auto& c : cases) {
        auto prompt = [&](std::string_view, std::string_view, std::string_view) {
            return c.answer;
        };
        bool cancelled = false;
        EXPECT_EQ(AskDetailsCaption(prompt, "x", cancelled), c.caption) << c.answer;
        EXPECT_EQ(cancelled, !c.caption.has_value()) << c.answer;
    }
}

// Every text a report copies from the window is one line: the text before its first line
// break, whichever of CR, LF, VT, FF, NEL, LS and PS it is. Anything else stays.
TEST(WindowSnapshot, TextEndsAtTheFirstLineBreak) {
    const struct {
        std::string shown;
        std::string_view read;
    } cases[] = {
        {"10\r\nInjected\tline", "10"},
        {"10\rX", "10"},
        {"10\nX", "10"},
        {"10\vX", "10"},
        {"10\fX", "10"},
        {"10\xC2\x85X", "10"},     // NEL
        {"10\xE2\x80\xA8X", "10"}, // LS
        {"10\xE2\x80\xA9X", "10"}, // PS
        {"\nX", ""},
        {"1\t2\x1b\x7f \xCE\x94\xE4\xB8\xAD\xF0\x9F\x99\x82",
         "1\t2\x1b\x7f \xCE\x94\xE4\xB8\xAD\xF0\x9F\x99\x82"},
        // Other characters that share a lead byte with the separators.
        {"\xC2\xA0\xE2\x80\xA6\xE2\x80\xAA", "\xC2\xA0\xE2\x80\xA6\xE2\x80\xAA"},
        {std::string("1\0002", 3), std::string_view("1\0002", 3)}, // a NUL is no line end
    };
    for (const auto& c : cases) {
        WindowSnapshot shown;
        shown.texts["WirDia"] = c.shown;
        EXPECT_EQ(shown.text("WirDia"), c.read) << c.shown;
    }
}

TEST(WindowSnapshot, MissingControlReadsEmpty) {
    WindowSnapshot shown;
    shown.texts["WirDia"] = "0.062";
    EXPECT_EQ(shown.text("WirDia"), "0.062");
    EXPECT_EQ(shown.text("Nothing"), "");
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

TEST(RecalcOutput, LookupsByName) {
    RecalcOutput out;
    out.texts.push_back({"SprRte", "14.185"});
    out.marks.push_back({"SolStr", Mark::Error});
    out.captions.push_back({"ErrLab", ""});
    EXPECT_EQ(*out.text("SprRte"), "14.185");
    EXPECT_EQ(out.text("SprInd"), nullptr);
    EXPECT_EQ(out.mark("SolStr"), Mark::Error);
    EXPECT_EQ(out.mark("FreLng"), Mark::Keep);
    EXPECT_EQ(*out.caption("ErrLab"), "");
}

TEST(InRange, RejectsNonFiniteAndTooLarge) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(InRange({0, -1.5, 9.99e14, -9.99e14}));
    EXPECT_FALSE(InRange({1, 1e15}));
    EXPECT_FALSE(InRange({-1e15}));
    EXPECT_FALSE(InRange({inf}));
    EXPECT_FALSE(InRange({std::numeric_limits<double>::quiet_NaN()}));
}

} // namespace
} // namespace springcheck
