// SPDX-License-Identifier: GPL-3.0-or-later
// Worked examples of the tension recalculation, box by box, and the variations on them.
#include "checkers/tension/calc.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace springcheck::tension {
namespace {

// Runs the tension recalculation without a window and compares what it would show with worked
// numbers. Each test takes a fresh example, changes an input or an option, and calls Recalc, which
// passes both to RecalcSpring. The returned output holds texts, captions, colour marks and the
// beep, while derived values such as ActCls or LopAlw are left in the state and are read from
// there afterwards. A mark is Normal, Error or Keep, the last for a box whose condition was
// skipped and whose colours therefore stay.
constexpr std::string_view kColouredBoxes[] = {"SprInd", "LodLn1", "LodSt1", "LodLn2", "LodSt2"};

// A loaded window: tables filled, then the inputs as typed.
struct Spring : examples::Example {
    // The recalculation writes its derived values into this object's state, so a second call
    // starts from what the first one left. Tests that read state must call this first.
    RecalcOutput Recalc() { return RecalcSpring(state, options); }
};

// The inner braces fill the Example base of the aggregate. Every call builds a new object, so a
// change made in one test can't reach another.
Spring ImperialExample() {
    return {examples::Imperial()};
}
// Unlike the Imperial example, this one gives a body length in the coil box, so the number of
// coils is the derived value.
Spring MetricExample() {
    return {examples::Metric()};
}

// A box that was never written gives a visible marker instead of a null dereference. It also keeps
// "not written" apart from "written as empty", which several tests expect.
std::string TextOf(const RecalcOutput& out, std::string_view box) {
    const std::string* text = out.text(box);
    return text ? *text : "<missing " + std::string(box) + ">";
}

std::string CaptionOf(const RecalcOutput& out, std::string_view label) {
    const std::string* text = out.caption(label);
    return text ? *text : "<missing " + std::string(label) + ">";
}

TEST(TensionWorkedExamples, EveryBoxShowsItsText) {
    struct Row {
        std::string_view box, imperial, metric;
    };
    // The columns can be checked against each other. For Imperial, D / d = 0.5 / 0.062 = 8.06, the
    // body is (20 + 1) x 0.062 = 1.302, and the largest loaded length is 1.75 + 20.640 / 8.496 =
    // 4.179.
    static constexpr Row kRows[] = {
        {"SfeStr", "129,000", "807"},   {"SprInd", "8.06", "7.50"},
        {"IniTmi", "2.056", "12.083"},  {"IniTmx", "3.365", "17.660"},
        {"SprRte", "8.496", "1.566"},   {"BdyLen", "1.302", "24.000"},
        {"WgtThs", "13.383", "14.822"}, {"MxsLod", "20.640", "91.294"},
        {"MxsLen", "4.179", "118.279"}, {"LodLd1", "4.248", "23.497"},
        {"LodSt1", "26,551", "208"},    {"FltLd1", "0.050", "1.500"},
        {"BstLt1", "0.000", "2.252"},   {"BstLp1", "0.00", "9.58"},
        {"LodLd2", "8.496", "46.995"},  {"LodSt2", "53,102", "415"},
        {"FltLd2", "0.050", "2.400"},   {"BstLt2", "0.000", "2.722"},
        {"BstLp2", "0.00", "5.79"},     {"ModRig", "11.5 x 10M", "79.304 x 10K"},
    };
    Spring imperial = ImperialExample();
    Spring metric = MetricExample();
    const RecalcOutput imp = imperial.Recalc();
    const RecalcOutput met = metric.Recalc();
    for (const Row& row : kRows) {
        EXPECT_EQ(TextOf(imp, row.box), row.imperial) << row.box << " Imperial";
        EXPECT_EQ(TextOf(met, row.box), row.metric) << row.box << " Metric";
    }
    EXPECT_EQ(CaptionOf(imp, "BdyCls"), "Body Len");
    EXPECT_EQ(CaptionOf(met, "BdyCls"), "No Coils");
    // Normal, not Keep: with complete inputs every coloured box has its condition evaluated and
    // passes it.
    for (const RecalcOutput* out : {&imp, &met}) {
        EXPECT_EQ(CaptionOf(*out, "ErrLab"), "");
        EXPECT_FALSE(out->beep);
        for (std::string_view box : kColouredBoxes) EXPECT_EQ(out->mark(box), Mark::Normal) << box;
    }
    EXPECT_EQ(imperial.state.DiaBand, 3);
    EXPECT_EQ(metric.state.DiaBand, 3);
    // Derived from the body length, and the same 24 that BdyLen shows for Metric.
    EXPECT_DOUBLE_EQ(metric.state.ActCls, 24);
    // The unrounded value behind the "807" in the table: 117 x 6.896 = 806.832.
    EXPECT_DOUBLE_EQ(metric.state.SfeStr, 117 * 6.896);
}

// Equal counts and a match at every position together also prove that no box is written twice. A
// new result box needs its place in kOrder.
TEST(TensionWorkedExamples, TextsComeInWriteOrder) {
    static constexpr std::string_view kOrder[] = {"ModRig", "BdyLen", "WgtThs", "SfeStr", "MxsLen",
                                                  "SprRte", "SprInd", "MxsLod", "LodLd1", "LodSt1",
                                                  "FltLd1", "BstLt1", "BstLp1", "LodLd2", "LodSt2",
                                                  "FltLd2", "BstLt2", "BstLp2", "IniTmi", "IniTmx"};
    Spring s = ImperialExample();
    const RecalcOutput out = s.Recalc();
    // An assertion that ends the test, since the loop below would otherwise read past the end of
    // kOrder if there were more texts.
    ASSERT_EQ(out.texts.size(), std::size(kOrder));
    for (std::size_t i = 0; i < out.texts.size(); ++i) EXPECT_EQ(out.texts[i].box, kOrder[i]);
    ASSERT_EQ(out.marks.size(), std::size(kColouredBoxes));
    for (std::size_t i = 0; i < out.marks.size(); ++i)
        EXPECT_EQ(out.marks[i].box, kColouredBoxes[i]);
}

TEST(TensionWorkedExamples, FreshWindowShowsZeros) {
    // The first recalculation runs before the tables are filled.
    TensState state;
    // A default state and default options, not an example: all inputs are zero, and the results
    // must still come out as numbers without a division by zero.
    const RecalcOutput out = RecalcSpring(state, TensOptions{});
    // Stresses show nothing for zero while the other results show their decimals. BdyLen is empty
    // for another reason: without a wire diameter no body length is computed.
    static constexpr std::string_view kZeros[][2] = {
        {"WgtThs", "0.000"}, {"SfeStr", ""},      {"MxsLen", "0.000"}, {"SprRte", "0.000"},
        {"SprInd", "0.00"},  {"MxsLod", "0.000"}, {"LodLd1", "0.000"}, {"LodSt1", ""},
        {"FltLd1", "0.000"}, {"BstLt1", "0.000"}, {"BstLp1", "0.00"},  {"LodLd2", "0.000"},
        {"LodSt2", ""},      {"FltLd2", "0.000"}, {"BstLt2", "0.000"}, {"BstLp2", "0.00"},
        {"IniTmi", "0.000"}, {"IniTmx", "0.000"}, {"BdyLen", ""},      {"ModRig", "11.5 x 10M"},
    };
    for (const auto& [box, text] : kZeros) EXPECT_EQ(TextOf(out, box), text) << box;
    EXPECT_EQ(CaptionOf(out, "BdyCls"), "Body Len");
    EXPECT_EQ(CaptionOf(out, "ErrLab"), "");
    EXPECT_FALSE(out.beep);
    EXPECT_EQ(out.mark("SprInd"), Mark::Normal);
    // No loaded length was entered, so these conditions are skipped and the boxes keep the colours
    // they have.
    for (std::string_view box : {"LodLn1", "LodSt1", "LodLn2", "LodSt2"})
        EXPECT_EQ(out.mark(box), Mark::Keep) << box;
}

// The weight follows the coils plus twice the loop allowance. With 20 coils, Full gives 20 + 2 =
// 22 and Half gives 20 + 1 = 21, and 13.383 x 21 / 22 = 12.775.
TEST(TensionWorkedExamples, LoopFormChangesOnlyTheWeight) {
    struct Case {
        LoopForm loops;
        double devLen;
        double allowance;
        std::string_view weight;
    };
    const Case kCases[] = {
        {LoopForm::Half, 0, 0.5, "12.775"},
        {LoopForm::Full, 0, 1.0, "13.383"},
        {LoopForm::DevLen, 2, 2 / 3.1416, "12.941"},
    };
    const RecalcOutput reference = ImperialExample().Recalc();
    for (const Case& c : kCases) {
        Spring s = ImperialExample();
        s.options.loops = c.loops;
        s.state.DevLen = c.devLen;
        const RecalcOutput out = s.Recalc();
        EXPECT_EQ(TextOf(out, "WgtThs"), c.weight);
        EXPECT_DOUBLE_EQ(s.state.LopAlw, c.allowance);
        // Every other text must equal the reference, so a loop allowance that leaked into the rate
        // or the body length would be caught here.
        for (const BoxText& t : reference.texts) {
            if (t.box == "WgtThs") continue;
            EXPECT_EQ(TextOf(out, t.box), t.text) << t.box;
        }
    }
}

// Without a safe stress there is no largest load, and the largest loaded length falls back to the
// free length of 1.750. The rate and the stresses are still computed: both drop by the same
// factor, 4.063 / 8.496 = 12,698 / 26,551 = 0.478.
TEST(TensionWorkedExamples, BrassHasNoSafeStress) {
    Spring s = ImperialExample();
    s.options.material = 4;
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "SfeStr"), "");
    EXPECT_EQ(TextOf(out, "MxsLod"), "0.000");
    EXPECT_EQ(TextOf(out, "MxsLen"), "1.750");
    EXPECT_EQ(TextOf(out, "SprRte"), "4.063");
    EXPECT_EQ(TextOf(out, "LodSt1"), "12,698");
    EXPECT_EQ(TextOf(out, "LodSt2"), "25,396");
    // Any stress is above zero, so a plain comparison with the absent safe stress would turn both
    // boxes red. Normal shows that no limit is applied.
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
    EXPECT_EQ(out.mark("LodSt2"), Mark::Normal);
}

TEST(TensionWorkedExamples, OverSafeStressIsRed) {
    Spring s = ImperialExample();
    // A deflection of 20 - 1.75 = 18.25 gives about 18.25 times the 53,102 of the example's
    // deflection of 1, far over 129,000. The length itself is valid, so only the stress is marked.
    s.state.LodLn2 = 20; // far past the largest loaded length 4.179
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(out.mark("LodSt2"), Mark::Error);
    EXPECT_EQ(out.mark("LodLn2"), Mark::Normal);
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
}

TEST(TensionWorkedExamples, LoadedLengthBelowFreeLengthIsRed) {
    Spring s = ImperialExample();
    // The deflection is 1.5 - 1.75 = -0.25, so the load is -0.25 x 8.496 = -2.124. The error
    // belongs to the length; a negative stress is not over the safe stress and stays Normal.
    s.state.LodLn1 = 1.5;
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "LodLd1"), "-2.124");
    EXPECT_EQ(TextOf(out, "LodSt1"), "-13,275");
    EXPECT_EQ(TextOf(out, "FltLd1"), "-0.025");
    EXPECT_EQ(out.mark("LodLn1"), Mark::Error);
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
}

TEST(TensionWorkedExamples, LoadedLengthAtFreeLengthCarriesNoLoad) {
    Spring s = MetricExample();
    // Equal to the free length, so the deflection is exactly zero and exact comparison is right.
    // The percentage is the tolerance over the load and stays 0 instead of being divided by zero.
    // Normal at the end shows that equality is still in range.
    s.state.LodLn1 = 60;
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(s.state.LodLd1, 0);
    EXPECT_EQ(s.state.LodSt1, 0);
    EXPECT_EQ(s.state.BstLp1, 0);
    EXPECT_NE(s.state.BstLt1, 0);
    EXPECT_EQ(TextOf(out, "BstLp1"), "0.00");
    EXPECT_EQ(out.mark("LodLn1"), Mark::Normal);
}

TEST(TensionWorkedExamples, ClearingLoadedLengthKeepsItsColours) {
    Spring s = MetricExample();
    // Zero means "not entered". Taken as a length it would be 60 below the free length and give a
    // negative load; instead the first load's results are zeroed and its marks left alone, while
    // the second load is computed as usual.
    s.state.LodLn1 = 0;
    const RecalcOutput out = s.Recalc();
    for (std::string_view box : {"LodLd1", "FltLd1", "BstLt1"})
        EXPECT_EQ(TextOf(out, box), "0.000") << box;
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "BstLp1"), "0.00");
    EXPECT_EQ(out.mark("LodLn1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodLn2"), Mark::Normal);
    EXPECT_EQ(TextOf(out, "LodLd2"), "46.995");
}

TEST(TensionWorkedExamples, ClearingFreeLengthKeepsRateWeightAndLimits) {
    Spring s = ImperialExample();
    // The loads and the largest loaded length are measured from the free length, so they go to
    // zero, and MxsLod with them. Rate, weight and the initial tension limits don't use it and
    // keep the values of the example.
    s.state.FreLng = 0;
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "SprRte"), "8.496");
    EXPECT_EQ(TextOf(out, "WgtThs"), "13.383");
    EXPECT_EQ(TextOf(out, "IniTmi"), "2.056");
    EXPECT_EQ(TextOf(out, "IniTmx"), "3.365");
    for (std::string_view box : {"MxsLod", "MxsLen", "LodLd1", "LodLd2", "FltLd1", "FltLd2"})
        EXPECT_EQ(TextOf(out, box), "0.000") << box;
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "LodSt2"), "");
    for (std::string_view box : {"LodLn1", "LodSt1", "LodLn2", "LodSt2"})
        EXPECT_EQ(out.mark(box), Mark::Keep) << box;
}

TEST(TensionWorkedExamples, NoCoilsWithEmptyCoilBoxIsNotComputable) {
    Spring s = ImperialExample();
    // Empty text reads as 0 coils, so the body is (0 + 1) x 0.062 = 0.062, but the rate would need
    // a division by the coils. That part is skipped as a whole.
    s.options.actClsText = "";
    s.state.LopAlw = 0.75; // from an earlier recalculation
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "BdyLen"), "0.062");
    EXPECT_EQ(TextOf(out, "IniTmi"), "0.000");
    EXPECT_EQ(TextOf(out, "IniTmx"), "0.000");
    EXPECT_EQ(TextOf(out, "SprRte"), "0.000");
    EXPECT_EQ(TextOf(out, "WgtThs"), "0.000");
    EXPECT_EQ(TextOf(out, "SfeStr"), "129,000"); // the safe stress needs no coils
    EXPECT_EQ(TextOf(out, "SprInd"), "8.06");
    // The earlier value survives, which shows that the step that sets the loop allowance was not
    // reached.
    EXPECT_DOUBLE_EQ(s.state.LopAlw, 0.75);
    for (std::string_view box : {"LodLn1", "LodSt1", "LodLn2", "LodSt2"})
        EXPECT_EQ(out.mark(box), Mark::Keep) << box;
}

TEST(TensionWorkedExamples, BodyLengthModeWithEmptyCoilBoxMeansMinusOneCoil) {
    Spring s = ImperialExample();
    s.options.coils = CoilMode::BodLen;
    // The coils are the length over the wire, less one: 0 / 0.062 - 1 = -1. That is not zero, so
    // the calculation goes on with it: the rate is 8.496 x 20 / -1, about -169.93, and the weight
    // counts -1 + 2 = 1 coil, 13.383 / 22 = 0.608.
    s.options.actClsText = "";
    const RecalcOutput out = s.Recalc();
    EXPECT_DOUBLE_EQ(s.state.ActCls, -1);
    EXPECT_EQ(TextOf(out, "BdyLen"), "-1.000");
    EXPECT_EQ(TextOf(out, "SprRte"), "-169.928");
    EXPECT_EQ(TextOf(out, "LodLd1"), "-84.964");
    EXPECT_EQ(TextOf(out, "WgtThs"), "0.608");
    EXPECT_EQ(CaptionOf(out, "BdyCls"), "No Coils");
}

TEST(TensionWorkedExamples, CoilModeSwapsWhatTheBoxMeans) {
    Spring s = ImperialExample();
    // The same 20 in the box is now a length: 20 / 0.062 - 1 = 321.581 coils. Switching back on
    // the same object must give 1.302 again, so the coils have to come from the text and not from
    // the ActCls left in the state.
    s.options.coils = CoilMode::BodLen;
    RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "BdyLen"), "321.581");
    EXPECT_EQ(CaptionOf(out, "BdyCls"), "No Coils");
    s.options.coils = CoilMode::NumCls;
    out = s.Recalc();
    EXPECT_EQ(TextOf(out, "BdyLen"), "1.302");
    EXPECT_EQ(CaptionOf(out, "BdyCls"), "Body Len");
}

TEST(TensionWorkedExamples, CoilBoxTextIsParsedEveryTime) {
    Spring s = ImperialExample();
    s.options.actClsText = " 2 0.0 coils"; // blanks removed, the rest ignored
    EXPECT_EQ(TextOf(s.Recalc(), "SprRte"), "8.496");
    s.options.actClsText = "abc";
    EXPECT_EQ(TextOf(s.Recalc(), "SprRte"), "0.000");
    // The 20 of the call before is overwritten; text without a leading number counts as zero, not
    // as "unchanged".
    EXPECT_EQ(s.state.ActCls, 0);
}

// Both modes are tried because each reaches the zero diameter differently: one multiplies by it,
// the other would divide by it. The index is not computed either, and its 0.00 counts as normal,
// not as too low.
TEST(TensionWorkedExamples, NoWireDiameterLeavesBodyLengthEmpty) {
    for (CoilMode mode : {CoilMode::NumCls, CoilMode::BodLen}) {
        Spring s = ImperialExample();
        s.options.coils = mode;
        s.state.WirDia = 0;
        const RecalcOutput out = s.Recalc();
        EXPECT_EQ(TextOf(out, "BdyLen"), "");
        EXPECT_EQ(TextOf(out, "SfeStr"), "");
        EXPECT_EQ(TextOf(out, "SprInd"), "0.00");
        EXPECT_EQ(out.mark("SprInd"), Mark::Normal);
    }
}

TEST(TensionWorkedExamples, WireThickerThanMeanDiameterIsAnError) {
    Spring s = ImperialExample();
    s.state.MenDia = 0.05; // C = 0.806
    // Two calls on the same state: the error and the beep are not remembered as already given.
    for (int keystroke = 0; keystroke < 2; ++keystroke) {
        const RecalcOutput out = s.Recalc();
        EXPECT_EQ(CaptionOf(out, "ErrLab"), "ERROR");
        EXPECT_TRUE(out.beep); // on every recalculation
        EXPECT_EQ(out.mark("SprInd"), Mark::Error);
    }
    // An index below 1 makes the stress factor negative, and that sign carries into the largest
    // load and both stresses.
    EXPECT_LT(s.state.StrFct, 0);
    EXPECT_LT(s.state.MxsLod, 0);
    EXPECT_LT(s.state.LodSt1, 0);
    EXPECT_LT(s.state.LodSt2, 0);
}

TEST(TensionWorkedExamples, IndexColourBoundaries) {
    struct Case {
        double D;
        Mark mark;
    };
    // d = 0.25, so C = 4 D exactly.
    const Case kCases[] = {{1.25, Mark::Normal},  {1.2499, Mark::Error}, {5.0, Mark::Normal},
                           {5.0001, Mark::Error}, {0.75, Mark::Error},   {0, Mark::Normal}};
    for (const Case& c : kCases) {
        Spring s = ImperialExample();
        s.state.WirDia = 0.25;
        s.state.MenDia = c.D;
        EXPECT_EQ(s.Recalc().mark("SprInd"), c.mark) << "D " << c.D;
    }
}

// The same typed numbers are calculated in both units. The inputs must stay untouched, and
// dividing one result by the other cancels the spring's dimensions, leaving only the ratio of the
// constants.
TEST(TensionWorkedExamples, MetricSwitchChangesOnlyTheConstants) {
    Spring imperial = ImperialExample();
    imperial.Recalc();
    Spring metric = ImperialExample();
    metric.options.units = Units::Metric;
    const RecalcOutput out = metric.Recalc();

    EXPECT_EQ(metric.state.WirDia, 0.062);
    EXPECT_EQ(metric.state.MenDia, 0.5);
    EXPECT_EQ(metric.state.FreLng, 1.75);
    const auto ratio = [](double a, double b) { return a / b; };
    EXPECT_NEAR(ratio(metric.state.SprRte, imperial.state.SprRte), 6.896 * 100 / 100000, 1e-15);
    EXPECT_NEAR(ratio(metric.state.WgtThs, imperial.state.WgtThs), 0.000193 / 3.165, 1e-15);
    EXPECT_NEAR(ratio(metric.state.IniTmi, imperial.state.IniTmi), 0.006944, 1e-15);
    EXPECT_NEAR(ratio(metric.state.IniTmx, imperial.state.IniTmx), 0.006944, 1e-15);
    // 0.062 mm is 0.00244 in: the thinnest band.
    EXPECT_EQ(metric.state.DiaBand, 0);
    // The safe stress changes by more than the conversion factor, because the thinner band has its
    // own table entry: 171 here against 129 for Imperial.
    EXPECT_DOUBLE_EQ(metric.state.SfeStr, 171 * 6.896);
    EXPECT_EQ(TextOf(out, "ModRig"), "79.304 x 10K");
    // This tolerance is computed for Metric only; in Imperial it stays zero, as the "0.000" of the
    // worked example shows.
    EXPECT_NE(metric.state.BstLt1, 0);
    EXPECT_EQ(imperial.state.BstLt1, 0);
}

} // namespace
} // namespace springcheck::tension
