// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/diagram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace springcheck::diagram {
namespace {

Axis Range(double low, double high, std::string_view mask = {}) {
    Axis axis;
    axis.low = low;
    axis.high = high;
    axis.mask = mask;
    return axis;
}

TEST(TickStep, RoundStepsOfOneTwoAndFive) {
    struct Case {
        double span;
        int maxSteps;
        double step;
    };
    for (const Case& c : {
             Case{1.0, 10, 0.1}, // exactly ten steps of a power of ten
             Case{1.0, 9, 0.2},  // one fewer allowed: the next round step
             Case{1.0, 4, 0.5},
             Case{1.0, 1, 1.0},
             Case{0.999, 5, 0.2},
             Case{1.6, 8, 0.2},
             Case{1.61, 8, 0.5}, // just past 8 steps of 0.2
             Case{0.0035, 5, 0.001},
             Case{3e6, 6, 5e5},
             Case{7.0, 3, 5.0},
             Case{42.0, 5, 10.0},
             Case{99.0, 10, 10.0},
             Case{101.0, 10, 20.0},
         }) {
        const double step = TickStep(c.span, c.maxSteps);
        EXPECT_NEAR(step, c.step, c.step * 1e-12) << c.span << " in " << c.maxSteps;
        EXPECT_LE(c.span / step, c.maxSteps * (1 + 1e-9));
    }
}

TEST(TickStep, NoStepForAnEmptyOrEndlessSpan) {
    for (double span : {0.0, -1.0, double(INFINITY), double(NAN)})
        EXPECT_EQ(TickStep(span, 5), 0) << span;
    EXPECT_EQ(TickStep(1, 0), 0);
}

TEST(MakeScale, WholeStepsAroundTheRangeWithLabelsInTheMask) {
    struct Case {
        double low, high;
        int maxSteps;
        std::string_view mask;
        double step, scaleLow, scaleHigh;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {0.651,
         2.25,
         9,
         "",
         0.2,
         0.6,
         2.4,
         {"0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8", "2", "2.2", "2.4"}},
        // Widened to whole steps of 0.2 it would take 9: the next round step instead.
        {0.651, 2.25, 8, "", 0.5, 0.5, 2.5, {"0.5", "1", "1.5", "2", "2.5"}},
        {0, 7.2, 5, "##0.000", 2, 0, 8, {"0.000", "2.000", "4.000", "6.000", "8.000"}},
        {0, 5800, 4, "###,###", 2000, 0, 6000, {"0", "2,000", "4,000", "6,000"}},
        // High first: the scale does not care which end comes first.
        {55, 15.3, 4, "", 20, 0, 60, {"0", "20", "40", "60"}},
        // One value is widened around it.
        {2, 2, 4, "", 0.1, 1.8, 2.2, {"1.8", "1.9", "2", "2.1", "2.2"}},
        {-3.2, 1, 5, "", 1, -4, 1, {"-4", "-3", "-2", "-1", "0", "1"}},
    };
    for (const Case& c : cases) {
        const Scale s = MakeScale(Range(c.low, c.high, c.mask), c.maxSteps);
        EXPECT_NEAR(s.step, c.step, 1e-12) << c.low << ".." << c.high;
        EXPECT_NEAR(s.low, c.scaleLow, 1e-9);
        EXPECT_NEAR(s.high, c.scaleHigh, 1e-9);
        EXPECT_LE(s.ticks.size(), std::size_t(c.maxSteps) + 1);
        std::vector<std::string> labels;
        for (const Tick& t : s.ticks) labels.push_back(t.label);
        EXPECT_EQ(labels, c.labels) << c.low << ".." << c.high;
    }
}

// A range narrower than a billionth of its values is widened as one value is: its ticks are
// few and distinct, where steps of its own width would number beyond what a double counts.
TEST(MakeScale, NarrowRangeFarFromZero) {
    for (const auto& [low, high] : {std::pair{1e17, 1e17 + 48}, std::pair{-1e17 - 48, -1e17},
                                    std::pair{9.007199254740992e15, 9.007199254740994e15}}) {
        const Scale s = MakeScale(Range(low, high), 10);
        ASSERT_FALSE(s.ticks.empty()) << low;
        EXPECT_LE(s.ticks.size(), 11u) << low;
        for (std::size_t i = 1; i < s.ticks.size(); ++i)
            EXPECT_LT(s.ticks[i - 1].value, s.ticks[i].value) << low;
    }
}

TEST(MakeScale, NothingForAnEndlessRange) {
    EXPECT_TRUE(MakeScale(Range(0, INFINITY), 5).ticks.empty());
    EXPECT_TRUE(MakeScale(Range(NAN, 1), 5).ticks.empty());
}

TEST(JoinWords, ListsWithCommasAndAnd) {
    EXPECT_EQ(JoinWords({}), "");
    EXPECT_EQ(JoinWords({"a"}), "a");
    EXPECT_EQ(JoinWords({"a", "b"}), "a and b");
    EXPECT_EQ(JoinWords({"a", "b", "c"}), "a, b and c");
}

TEST(LengthAndLoad, BothAsTheBoxesWriteThem) {
    EXPECT_EQ(LengthAndLoad("Load 1", 1.75, "in", 7.09274, "lbs"), "Load 1: 1.750 in, 7.093 lbs");
    EXPECT_EQ(LengthAndLoad("Free length", 55, "mm", 0, "N"), "Free length: 55.000 mm, 0.000 N");
}

// What a screen reader hears: the title, each point, line and bar by its label (a point by
// its name without one), then the notes, one sentence each.
TEST(Describe, TitlePointsLinesBarsAndNotes) {
    Content c;
    c.title = "Load against length";
    c.points = {{"Free length", 0, 0, Ink::Point, "Free length: 2.250 in, 0.000 lbs", false},
                {"Solid", 1, 1, Ink::Error, "", false}};
    c.lines = {{"Rate", 0, 0, 1, 1, Ink::Curve, false, ""},
               {"Buckling", 1, 0, 1, 1, Ink::Buckling, true, "Buckling: 1.825 in"}};
    c.bars = {{"Initial tension", 0, 1, 2, Ink::Tolerance, "Initial tension"}};
    c.notes = {"Buckling with both ends pivoted: buckles at 1.825 in, before Load 1."};
    EXPECT_EQ(Describe(c), "Load against length. Free length: 2.250 in, 0.000 lbs. Solid. "
                           "Buckling: 1.825 in. Initial tension. Buckling with both ends "
                           "pivoted: buckles at 1.825 in, before Load 1.");
    c.hint = "Type the free length to draw the diagram.";
    EXPECT_EQ(Describe(c), "Load against length. Type the free length to draw the diagram.");
}

TEST(DesignLine, MaterialUnitsValuesAndMore) {
    EXPECT_EQ(DesignLine(0, false, {{"d", 0.062, "##0.000", "in"}, {"n", 9, "##0.0##", {}}},
                         "closed ends"),
              "Carbon Steel, Imperial; d 0.062 in, n 9.0; closed ends");
    EXPECT_EQ(DesignLine(-1, true, {{"d", 0, "##0.000", "mm"}}, {}),
              "no material, Metric; d 0.000 mm");
}

} // namespace
} // namespace springcheck::diagram
