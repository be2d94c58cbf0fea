/*
 * Checks the small helpers around the details printout and the calculation output: asking for a
 * caption, looking up texts, marks and captions by control name, and the range test for results.
 * The caption tests pass a lambda as the prompt, so no dialog is needed.
 */
#include "core/details.h"
#include "core/recalc_output.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace springcheck {
namespace {

// Holds its own strings because the prompt receives only views, which need not outlive the call.
struct PromptCall {
    std::string message, title, preset;
};

TEST(AskDetailsCaption, AsksWithTheMessageTitleAndPresetAndKeepsBlanks) {
    std::vector<PromptCall> calls;
    auto prompt = [&](std::string_view m, std::string_view t, std::string_view p) {
        calls.push_back({std::string(m), std::string(t), std::string(p)});
        // Three blanks are not an empty answer: they come back untrimmed as the caption, while an
        // empty string cancels.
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
    // Starts false, so the true below must come from the call.
    bool cancelled = false;
    EXPECT_FALSE(AskDetailsCaption(prompt, "x", cancelled).has_value());
    EXPECT_TRUE(cancelled);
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
    // An unknown name gives a null pointer, so callers must check before dereferencing; an entry
    // with empty text is still found.
    EXPECT_EQ(out.text("SprInd"), nullptr);
    EXPECT_EQ(out.mark("SolStr"), Mark::Error);
    EXPECT_EQ(out.mark("FreLng"), Mark::Keep);
    EXPECT_EQ(*out.caption("ErrLab"), "");
}

TEST(InRange, RejectsNonFiniteAndTooLarge) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(InRange({0, -1.5, 9.99e14, -9.99e14}));
    // One value out of range fails the whole list, and the limit itself is already outside.
    EXPECT_FALSE(InRange({1, 1e15}));
    EXPECT_FALSE(InRange({-1e15}));
    EXPECT_FALSE(InRange({inf}));
    EXPECT_FALSE(InRange({std::numeric_limits<double>::quiet_NaN()}));
}

} // namespace
} // namespace springcheck
