// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/details.h"
#include "form/recalc_output.h"

#include "../support/global_locale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace springcheck {
namespace {

using testing::GlobalLocale;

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

// ---------------------------------------------------------------------------------------
// DateTimeText

std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour,
                                                  int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST(DateTimeText, WritesLocalShortDateAndTimeWithSeconds) {
    const auto when = LocalMoment(2024, 3, 7, 13, 5, 9);
    EXPECT_EQ(DateTimeText(when), "03/07/24 13:05:09");
    // Within the second the clock shows the second begun.
    EXPECT_EQ(DateTimeText(when + std::chrono::milliseconds(999)), "03/07/24 13:05:09");
}

TEST(DateTimeText, FollowsTheRegionalSettings) {
    const auto when = LocalMoment(2024, 12, 31, 23, 59, 58);
    GlobalLocale german("de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(DateTimeText(when), "31.12.2024 23:59:58");
}

} // namespace
} // namespace springcheck
