// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/calc.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace springcheck::compression {
namespace {

// A spring as the window holds it after the values were typed and each box lost focus.
struct Spring : examples::Example {
    // RecalcSpring writes its results into the state it is given and returns the texts, marks and
    // captions for the window, so the tests read both. The state stays in the Spring between
    // calls, which lets a test change one input and see what a second run clears or keeps.
    RecalcOutput recalc() { return RecalcSpring(state, options); }
};

// The braces initialise the Example base of the aggregate; Spring adds no data of its own.
Spring ImperialExample() {
    return {examples::Imperial()};
}
Spring MetricExample() {
    return {examples::Metric()};
}

// A box that was not written yields a marker with its name, so a comparison fails readably instead
// of dereferencing a null pointer.
std::string Text(const RecalcOutput& out, std::string_view box) {
    const std::string* t = out.text(box);
    return t ? *t : "<absent " + std::string(box) + ">";
}

// The order matters: the display-order test compares the marks with this array as one exact
// sequence.
const char* const kColoured[] = {"SprInd", "FreLng", "SolStr", "LodLn1",
                                 "LodSt1", "LodLn2", "LodSt2"};

// Every colourable box but SprInd kept its colours.
void ExpectOnlyIndexEvaluated(const RecalcOutput& out) {
    // Anything but Keep means that the index's colour was decided in this run.
    EXPECT_NE(out.mark("SprInd"), Mark::Keep);
    for (const char* box : kColoured) {
        if (std::string(box) != "SprInd") {
            EXPECT_EQ(out.mark(box), Mark::Keep) << box;
        }
    }
}

// Many rows can be followed by hand. Imperial: solid length 0.062 x 10.5 = 0.651, solid load
// 14.1855 x (2.25 - 0.651) = 22.683, and FltLd1 is 10 % of the 0.5 travel, 0.050. Metric: BstLp1
// is the load tolerance as a percentage of the load, 6.214 / 48.763 = 12.74 %.
TEST(CompressionRecalc, WorkedExamplesBoxByBox) {
    struct Row {
        const char* box;
        const char* imperial;
        const char* metric;
    };
    const Row rows[] = {
        {"SfeStr", "117,000", "841"},
        {"SprInd", "8.87", "8.06"},
        {"SprRte", "14.185", "4.876"},
        {"NatFrq", "320", "17"},
        {"SolLen", "0.651", "15.300"},
        {"SolLod", "22.683", "193.590"},
        {"SolStr", "153,621", "1,434"},
        {"WgtThs", "7.026", "7.707"},
        {"TngFct", "1.919 - High", "1.657 - High"},
        {"LodLd1", "7.093", "48.763"},
        {"LodSt1", "48,036", "361"},
        {"FltLd1", "0.050", "1.000"},
        {"BstLt1", "0.000", "6.214"},
        {"BstLp1", "0.00", "12.74"},
        {"LodLd2", "14.185", "97.527"},
        {"LodSt2", "96,073", "722"},
        {"FltLd2", "0.050", "1.600"},
        {"BstLt2", "0.000", "7.189"},
        {"BstLp2", "0.00", "7.37"},
        {"BssFln", "0.000", "1.074"},
        {"ModRig", "11.5 x 10M", "79.304 x 10K"},
    };
    Spring imperial = ImperialExample();
    Spring metric = MetricExample();
    const RecalcOutput imp = imperial.recalc();
    const RecalcOutput met = metric.recalc();
    for (const Row& r : rows) {
        EXPECT_EQ(Text(imp, r.box), r.imperial) << r.box;
        EXPECT_EQ(Text(met, r.box), r.metric) << r.box;
    }
    EXPECT_EQ(imperial.state.DiaBand, 3);
    EXPECT_EQ(metric.state.DiaBand, 4);
    // The state keeps the unrounded 841.312; the box shows 841.
    EXPECT_DOUBLE_EQ(metric.state.SfeStr, 122 * 6.896);

    // Only the solid stress exceeds the safe stress; every other condition is evaluated false.
    for (const RecalcOutput* out : {&imp, &met}) {
        for (const char* box : kColoured) {
            // 153,621 is over 117,000 and 1,434 is over 841, while the larger working stresses,
            // 96,073 and 722, stay below their limits.
            const Mark expected = std::string(box) == "SolStr" ? Mark::Error : Mark::Normal;
            EXPECT_EQ(out->mark(box), expected) << box;
        }
        EXPECT_EQ(*out->caption("ErrLab"), "");
        EXPECT_FALSE(out->beep);
    }
}

TEST(CompressionRecalc, WritesModulusThenTheTwentyResultsInDisplayOrder) {
    Spring s = ImperialExample();
    const RecalcOutput out = s.recalc();
    const std::vector<std::string> expected = {
        "ModRig", "WgtThs", "SolLen", "SfeStr", "SolStr", "SprRte", "SprInd",
        "NatFrq", "SolLod", "TngFct", "LodLd1", "LodSt1", "FltLd1", "BstLt1",
        "BstLp1", "LodLd2", "LodSt2", "FltLd2", "BstLt2", "BstLp2", "BssFln"};
    std::vector<std::string> written;
    for (const BoxText& t : out.texts) written.emplace_back(t.box);
    // Comparing whole sequences catches a missing, repeated or misplaced box, which a lookup by
    // name could miss.
    EXPECT_EQ(written, expected);
    std::vector<std::string> marked;
    for (const BoxMark& m : out.marks) marked.emplace_back(m.box);
    EXPECT_EQ(marked, std::vector<std::string>(std::begin(kColoured), std::end(kColoured)));
    // The label is written even for a sound spring, because its empty text is what removes an
    // earlier "ERROR". The assertion also stops the test before captions[0] is read from an empty
    // list.
    ASSERT_EQ(out.captions.size(), 1u);
    EXPECT_EQ(out.captions[0].box, "ErrLab");
}

// With no input, lengths, loads and the rate show a formatted zero, but the stresses and the
// frequency show an empty box. "0. - " is the zero factor, the separator and an empty class.
TEST(CompressionRecalc, FreshWindowShowsTheTextsForZero) {
    Spring s;
    const RecalcOutput out = s.recalc();
    const std::pair<const char*, const char*> rows[] = {
        {"WgtThs", "0.000"},      {"SolLen", "0.000"}, {"SfeStr", ""},      {"SolStr", ""},
        {"SprRte", "0.000"},      {"SprInd", "0.00"},  {"NatFrq", ""},      {"SolLod", "0.000"},
        {"TngFct", "0. - "},      {"LodLd1", "0.000"}, {"LodSt1", ""},      {"FltLd1", "0.000"},
        {"BstLt1", "0.000"},      {"BstLp1", "0.00"},  {"LodLd2", "0.000"}, {"LodSt2", ""},
        {"FltLd2", "0.000"},      {"BstLt2", "0.000"}, {"BstLp2", "0.00"},  {"BssFln", "0.000"},
        {"ModRig", "11.5 x 10M"},
    };
    for (const auto& [box, text] : rows) EXPECT_EQ(Text(out, box), text) << box;
    EXPECT_EQ(*out.caption("ErrLab"), "");
    EXPECT_FALSE(out.beep);
    // The index is evaluated even here, and 0 counts as not given rather than as an index below 5.
    EXPECT_EQ(out.mark("SprInd"), Mark::Normal);
    ExpectOnlyIndexEvaluated(out);
}

// With n = 9, closing the ends adds 1.5 solid coils and leaving them unground adds 1: 9 open and
// ground, 10 open, 10.5 closed and ground, 11.5 closed. The solid length is that count times
// 0.062. Grinding does not change the weight; closing does, and 7.026 to 6.022 is as 10.5 to 9.
TEST(CompressionRecalc, EndFormsSetSolidCoilsAndWireCoils) {
    struct Row {
        bool closed, ground;
        double solCls;
        const char* solLen;
        const char* weight;
    };
    const Row rows[] = {
        {true, true, 10.5, "0.651", "7.026"},
        {true, false, 11.5, "0.713", "7.026"},
        {false, true, 9, "0.558", "6.022"},
        {false, false, 10, "0.620", "6.022"},
    };
    for (const Row& r : rows) {
        Spring s = ImperialExample();
        s.options.closed = r.closed;
        s.options.ground = r.ground;
        const RecalcOutput out = s.recalc();
        SCOPED_TRACE(std::string(r.closed ? "closed " : "open ") +
                     (r.ground ? "ground" : "unground"));
        EXPECT_DOUBLE_EQ(s.state.SolCls, r.solCls);
        EXPECT_EQ(Text(out, "SolLen"), r.solLen);
        EXPECT_EQ(Text(out, "WgtThs"), r.weight);
    }
}

// Two separate limits are at work. The label and the beep need a non-zero C below 1; the red
// colour needs a non-zero C outside 5 to 20, both ends allowed. So 1 and 4.99 are red without
// "ERROR", and 0 means that the diameters are not given.
TEST(CompressionRecalc, SpringIndexLimitsErrorLabelAndColour) {
    // d = 1 so that C is exactly D.
    struct Row {
        double D;
        bool error; // "ERROR" and a beep
        Mark index;
    };
    const Row rows[] = {
        {0, false, Mark::Normal},  {0.5, true, Mark::Error},    {-2, true, Mark::Error},
        {1, false, Mark::Error},   {4.99, false, Mark::Error},  {5, false, Mark::Normal},
        {20, false, Mark::Normal}, {20.01, false, Mark::Error},
    };
    for (const Row& r : rows) {
        Spring s;
        s.state.WirDia = 1;
        s.state.MenDia = r.D;
        const RecalcOutput out = s.recalc();
        SCOPED_TRACE(r.D);
        EXPECT_EQ(*out.caption("ErrLab"), r.error ? "ERROR" : "");
        EXPECT_EQ(out.beep, r.error);
        EXPECT_EQ(out.mark("SprInd"), r.index);
    }
}

// C = 1 makes the stress factor (C + 0.2) / (C - 1) divide by zero, and the factor is then taken
// as 0. Every stress becomes 0 with it, so the boxes are empty and nothing exceeds the safe
// stress. The index is still red, since 1 is below 5, but "ERROR" needs C below 1.
TEST(CompressionRecalc, MeanEqualToWireGivesNoStress) {
    Spring s = ImperialExample();
    s.state.MenDia = s.state.WirDia;
    const RecalcOutput out = s.recalc();
    EXPECT_EQ(s.state.StrFct, 0);
    EXPECT_EQ(*out.caption("ErrLab"), "");
    EXPECT_FALSE(out.beep);
    EXPECT_EQ(out.mark("SprInd"), Mark::Error);
    for (const char* box : {"SolStr", "LodSt1", "LodSt2"}) {
        EXPECT_EQ(Text(out, box), "") << box;
        EXPECT_EQ(out.mark(box), Mark::Normal) << box;
    }
}

// C = 0.05 / 0.062 = 0.806, so the stress factor is 1.006 / -0.194, about -5.2. The loads stay
// positive, and the factor alone turns the sign of the stresses.
TEST(CompressionRecalc, WireThickerThanMeanBeepsEveryTimeWithNegativeStresses) {
    Spring s = ImperialExample();
    s.state.MenDia = 0.05;
    // The second pass runs on unchanged inputs: the beep belongs to each recalculation, not just
    // to the moment the error appears.
    for (int i = 0; i < 2; ++i) {
        const RecalcOutput out = s.recalc();
        EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
        EXPECT_TRUE(out.beep);
        EXPECT_EQ(out.mark("SprInd"), Mark::Error);
    }
    EXPECT_LT(s.state.StrFct, 0);
    EXPECT_LT(s.state.SolStr, 0);
    EXPECT_LT(s.state.LodSt1, 0);
    EXPECT_LT(s.state.LodSt2, 0);
}

TEST(CompressionRecalc, MaterialsWithoutSafeStressNeverColourAStress) {
    // Positions 4 to 11 have a safe stress of 0, which must read as no limit. Compared as a plain
    // number, it would turn each positive stress red.
    for (int position = 4; position < 12; ++position) {
        Spring s = ImperialExample();
        // 0.7 is still above the solid length of 0.651, so the loads are large but the lengths
        // stay valid.
        s.state.LodLn1 = s.state.LodLn2 = 0.7; // large loads
        s.options.material = position;
        const RecalcOutput out = s.recalc();
        SCOPED_TRACE(position);
        EXPECT_EQ(s.state.SfeStr, 0);
        EXPECT_EQ(Text(out, "SfeStr"), "");
        for (const char* box : {"SolStr", "LodSt1", "LodSt2"})
            EXPECT_EQ(out.mark(box), Mark::Normal) << box;
    }
}

// A modulus of 0 gives a rate of 0, which takes the loads, the stresses and the load tolerances
// with it. FltLd1, FltLd2 and BssFln do not use the rate: 10 % of the 10 mm travel is still 1.000.
TEST(CompressionRecalc, AluminiumHasNoRateButKeepsTheLengthTolerances) {
    Spring s = MetricExample();
    s.options.material = 10;
    const RecalcOutput out = s.recalc();
    const std::pair<const char*, const char*> rows[] = {
        {"ModRig", "0 x 10K"}, {"SprRte", "0.000"}, {"SolLod", "0.000"}, {"SolStr", ""},
        {"LodLd1", "0.000"},   {"LodSt1", ""},      {"LodLd2", "0.000"}, {"LodSt2", ""},
        {"BstLt1", "0.000"},   {"BstLp1", "0.00"},  {"BstLt2", "0.000"}, {"BstLp2", "0.00"},
        {"FltLd1", "1.000"},   {"FltLd2", "1.600"}, {"BssFln", "1.074"}, {"SfeStr", ""},
    };
    for (const auto& [box, text] : rows) EXPECT_EQ(Text(out, box), text) << box;
}

// Without travel there is no load, so BstLp1, a percentage of the load, would divide by zero and
// is 0 instead. BstLt1 keeps the part that does not depend on travel, about the rate times BssFln:
// 4.876 x 1.074.
TEST(CompressionRecalc, LoadedLengthEqualToFreeLengthGivesNoLoad) {
    Spring s = MetricExample();
    s.state.LodLn1 = s.state.FreLng;
    const RecalcOutput out = s.recalc();
    EXPECT_EQ(s.state.LodLd1, 0);
    EXPECT_EQ(s.state.LodSt1, 0);
    EXPECT_EQ(s.state.BstLp1, 0);
    EXPECT_NE(s.state.BstLt1, 0);
    EXPECT_EQ(Text(out, "BstLt1"), "5.239");
    EXPECT_EQ(out.mark("LodLn1"), Mark::Normal);
}

// A loaded length may equal either limit; it is red only above the free length or below the solid
// length. The solid length is written as a product rather than as 0.651 because a difference in
// the last bit could put it on the wrong side of an exact comparison.
TEST(CompressionRecalc, LengthColoursAtSolidAndFreeLength) {
    const double solid = 0.062 * 10.5; // Ls of the example, to the last bit
    struct Row {
        double len;
        Mark mark;
    };
    const Row rows[] = {
        {2.26, Mark::Error}, {2.25, Mark::Normal}, {solid, Mark::Normal}, {0.65, Mark::Error}};
    for (const Row& r : rows) {
        Spring s = ImperialExample();
        s.state.LodLn1 = s.state.LodLn2 = r.len;
        const RecalcOutput out = s.recalc();
        EXPECT_EQ(out.mark("LodLn1"), r.mark) << r.len;
        EXPECT_EQ(out.mark("LodLn2"), r.mark) << r.len;
    }
    // The free length must be greater than the solid length, not merely equal.
    for (const Row& r : {Row{solid, Mark::Error}, Row{solid + 1e-9, Mark::Normal}}) {
        Spring s = ImperialExample();
        s.state.FreLng = r.len;
        EXPECT_EQ(s.recalc().mark("FreLng"), r.mark) << r.len;
    }
}

// A loaded length of 0 means not given, so its two boxes are not evaluated. Keep leaves the
// window's colours as they were, here the red of the first run, although the texts go back to
// zero. The second load is evaluated independently.
TEST(CompressionRecalc, ClearingLoadedLengthKeepsItsColours) {
    Spring s = ImperialExample();
    s.state.LodLn1 = 3; // above L0: both boxes evaluated, length in error
    ASSERT_EQ(s.recalc().mark("LodLn1"), Mark::Error);
    s.state.LodLn1 = 0;
    const RecalcOutput out = s.recalc();
    EXPECT_EQ(out.mark("LodLn1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodLn2"), Mark::Normal);
    for (const char* box : {"LodLd1", "FltLd1", "BstLt1"}) EXPECT_EQ(Text(out, box), "0.000");
    EXPECT_EQ(Text(out, "LodSt1"), "");
    EXPECT_EQ(Text(out, "BstLp1"), "0.00");
}

// The first run fills the results, so the zeros after the second show that old values are cleared.
// What needs only the wire, the coil diameter and the coils survives; what needs a travel from the
// free length does not.
TEST(CompressionRecalc, ClearingFreeLengthKeepsRateFrequencyWeightAndSolidLength) {
    Spring s = ImperialExample();
    s.recalc();
    s.state.FreLng = 0;
    const RecalcOutput out = s.recalc();
    const std::pair<const char*, const char*> rows[] = {
        {"SprRte", "14.185"}, {"NatFrq", "320"},   {"WgtThs", "7.026"}, {"SolLen", "0.651"},
        {"SolLod", "0.000"},  {"SolStr", ""},      {"LodLd1", "0.000"}, {"LodSt1", ""},
        {"FltLd1", "0.000"},  {"LodLd2", "0.000"}, {"LodSt2", ""},      {"FltLd2", "0.000"},
        {"TngFct", "0. -  "}, {"SprInd", "8.87"},
    };
    for (const auto& [box, text] : rows) EXPECT_EQ(Text(out, box), text) << box;
    // The class is a single space here but empty when the spring is not computable, hence the two
    // spaces after the dash in the text above.
    EXPECT_EQ(s.state.TngCls, " ");
    ExpectOnlyIndexEvaluated(out);
}

TEST(CompressionRecalc, NotComputableZeroesResultsAndKeepsSolidCoils) {
    Spring s = ImperialExample();
    s.recalc();
    ASSERT_DOUBLE_EQ(s.state.SolCls, 10.5);
    s.state.ActCls = 0;
    const RecalcOutput out = s.recalc();
    // Closed and ground ends with no active coils would give 1.5 if this were worked out again;
    // 10.5 is the value left by the first run.
    EXPECT_DOUBLE_EQ(s.state.SolCls, 10.5);
    EXPECT_EQ(s.state.TngCls, "");
    EXPECT_EQ(Text(out, "TngFct"), "0. - ");
    EXPECT_EQ(Text(out, "SprRte"), "0.000");
    EXPECT_EQ(Text(out, "SolLen"), "0.000");
    EXPECT_EQ(Text(out, "SprInd"), "8.87"); // index and safe stress need no coils
    EXPECT_EQ(Text(out, "SfeStr"), "117,000");
    ExpectOnlyIndexEvaluated(out);
}

// With n = 9 the free lengths are 0.6875 and 0.75. Sixteenths are exact in binary, so the gap is
// exactly 0 and the trapped case is reached; a decimal diameter could leave a rounding residue
// instead.
TEST(CompressionRecalc, TangleWithZeroPitchGapIsNone) {
    // L' = Nt x d makes g = 0: L0 = (n + 2) d ground, (n + 3) d unground, with d = 1/16.
    struct Row {
        bool ground;
        double freeLength;
    };
    for (const Row r : {Row{true, 11 * 0.0625}, Row{false, 12 * 0.0625}}) {
        Spring s = ImperialExample();
        s.state.WirDia = 0.0625;
        s.options.ground = r.ground;
        s.state.FreLng = r.freeLength;
        const RecalcOutput out = s.recalc();
        EXPECT_EQ(Text(out, "TngFct"), "0. - None") << r.ground;
        // The rate grows with the fourth power of d: 14.1855 x (0.0625 / 0.062)^4 = 14.649.
        EXPECT_EQ(Text(out, "SprRte"), "14.649") << r.ground; // the rest is still computed
    }
}

// Only the wire diameter is set, as the safe stress needs no coil. The metric limits are numbers
// of their own: 2.539 is already in the upper band, although 0.1 x 25.4 is 2.54.
TEST(CompressionRecalc, WireOnBandLimitTakesTheUpperBand) {
    struct Row {
        Units units;
        double d;
        int band;
        const char* safe;
    };
    const Row rows[] = {
        {Units::Imperial, 0.1, 5, "102,000"},
        {Units::Imperial, 0.0999, 4, "113,000"},
        {Units::Metric, 2.539, 5, "703"},  // 102 x 6.896
        {Units::Metric, 2.5389, 4, "779"}, // 113 x 6.896
    };
    for (const Row& r : rows) {
        Spring s;
        s.options.units = r.units;
        s.state.WirDia = r.d;
        const RecalcOutput out = s.recalc();
        EXPECT_EQ(s.state.DiaBand, r.band) << r.d;
        EXPECT_EQ(Text(out, "SfeStr"), r.safe) << r.d;
    }
}

// -1 is no position in a table, so it must not be used as an index. The safe stress of 0 then
// shows as an empty box.
TEST(CompressionRecalc, NoMaterialSelectedUsesNoSafeStress) {
    Spring s = ImperialExample();
    s.options.material = -1;
    const RecalcOutput out = s.recalc();
    EXPECT_EQ(s.state.SfeStr, 0);
    EXPECT_EQ(s.state.ModVal, 999);
    EXPECT_EQ(s.state.MtlIdx, -1);
    EXPECT_EQ(Text(out, "SfeStr"), "");
}

// The inputs are not converted: 0.062 simply becomes millimetres. The rate changes by the ratio of
// the moduli, 0.006896, and the weight by the ratio of its two constants, while the index and the
// frequency stay exactly equal.
TEST(CompressionRecalc, SwitchingToMetricOnlyChangesTheConstants) {
    Spring imperial = ImperialExample();
    imperial.recalc();
    Spring metric = ImperialExample();
    metric.options.units = Units::Metric;
    const RecalcOutput out = metric.recalc();
    EXPECT_EQ(metric.state.WirDia, imperial.state.WirDia);
    EXPECT_EQ(metric.state.FreLng, imperial.state.FreLng);
    EXPECT_NEAR(metric.state.SprRte / imperial.state.SprRte, 6.896 * 100 / 100000, 1e-15);
    EXPECT_NEAR(metric.state.WgtThs / imperial.state.WgtThs, 0.000193 / 3.165, 1e-15);
    EXPECT_EQ(metric.state.NatFrq, imperial.state.NatFrq);
    EXPECT_EQ(metric.state.SprInd, imperial.state.SprInd);
    EXPECT_EQ(metric.state.DiaBand, 0); // 0.062 mm
    EXPECT_DOUBLE_EQ(metric.state.SfeStr, 156 * 6.896);
    EXPECT_EQ(Text(out, "ModRig"), "79.304 x 10K");
    EXPECT_NE(metric.state.BssFln, 0); // the BS tolerances appear
    EXPECT_NE(metric.state.BstLt1, 0);
}

TEST(CompressionInputFields, TabOrderAndStateValues) {
    const char* const boxes[] = {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                                 "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"};
    const auto& fields = InputFields();
    // The sizes must agree before the loops index boxes by field position.
    ASSERT_EQ(fields.size(), std::size(boxes));
    CompState state;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].box, boxes[i]);
        // Each field writes a different number, so a pointer to the wrong member, or two pointers
        // to the same one, shows up as a wrong value in the named members below.
        state.*fields[i].value = static_cast<double>(i + 1);
    }
    const double values[] = {state.WirDia, state.OutDia, state.MenDia, state.InsDia, state.ActCls,
                             state.FreLng, state.LodLn1, state.LodTl1, state.LodLn2, state.LodTl2};
    for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i], i + 1.0) << boxes[i];
}

} // namespace
} // namespace springcheck::compression
