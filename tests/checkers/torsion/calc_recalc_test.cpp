// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/calc.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace springcheck::torsion {
namespace {

// Positions in MaterialCatalogue(), passed as the second part of the selection. Reordering the
// catalogue changes what these tests calculate without any compile error. Positions 0 to 3 have
// safe stresses in the torsion table; from position 4 on there are none.
constexpr int kCarbonSteel = 0;
constexpr int kMusicWire = 1;
constexpr int kS301 = 2;
constexpr int kS302 = 3;
// The modulus shown for this material is 0, so the tests use it for the case where rate, torques
// and stresses all come out as 0.
constexpr int kAluminium = 10;

// The values given to about seven significant digits must agree to that precision.
void ExpectClose(double actual, double expected, const char* what) {
    // The tolerance is relative, 5e-6 of the expected value: about 0.48 on a stress of 95,398.43.
    // An expected 0 would make it 0 as well, so that case takes a small absolute tolerance
    // instead.
    const double tolerance = expected == 0 ? 1e-12 : std::fabs(expected) * 5e-6;
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// A box that was not reported gives a null pointer. Returning a marker text makes the comparison
// fail with the box's name in the message instead of dereferencing null.
std::string TextOf(const RecalcOutput& out, std::string_view box) {
    const std::string* t = out.text(box);
    return t ? *t : "<missing " + std::string(box) + ">";
}

// The Imperial worked example with another wire, coil, number of coils and legs; the
// outside and inside diameters follow as the interlock sets them.
TorsState Spring(double d, double D, double N, double Lg) {
    // Angles and tolerances stay those of the worked example, so the deflections are still 60 and
    // 90 degrees whatever wire and coil are passed in.
    TorsState s = examples::Imperial().state;
    s.WirDia = d;
    s.MenDia = D;
    s.OutDia = D + d;
    s.InsDia = D - d;
    s.ActCls = N;
    s.TtlLeg = Lg;
    return s;
}

// Returns a copy, because RecalcSpring writes its results into the state it is given and one test
// must not see the results of another.
TorsState ImperialExample() {
    return examples::Imperial().state;
}

// One example with two kinds of expectation: the texts check rounding and masks, the doubles check
// the state behind them. The stress factor is not listed because both examples have C = 9 and so
// share one value.
struct WorkedCase {
    const char* name;
    Units units;
    TorsState state;
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    Mark sprInd, lodSt1, lodSt2;
    // Unrounded values as the worked examples state them.
    double S, W, C, R, M1, stress1, M2, stress2;
};

// Recalculates both examples with carbon steel and compares box texts, colours and unrounded
// state. In both, the second stress is over the safe stress and the first is not, so the two
// colour outcomes are covered together.
TEST(TorsionRecalcTest, WorkedExamplesBoxByBox) {
    const WorkedCase cases[] = {
        {"Imperial",
         Units::Imperial,
         ImperialExample(),
         {{"ModEls", "30 x 10M"},
          {"WgtThs", "10.066"},
          {"SolLen", "0.560"},
          {"SfeStr", "127,000"},
          {"SprRte", "26.337"},
          {"SprInd", "9.00"},
          {"LodLd1", "4.390"},
          {"LodSt1", "95,398"},
          {"FltLd1", "6.000"},
          {"LodLd2", "6.584"},
          {"LodSt2", "143,098"},
          {"FltLd2", "9.000"}},
         Mark::Normal,
         Mark::Normal,
         Mark::Error,
         127000,
         10.06555,
         9,
         26.33745,
         4.389575,
         95398.43,
         6.584362,
         143097.64},
        {"Metric",
         Units::Metric,
         examples::Metric().state,
         {{"ModEls", "206.88 x 10K"},
          {"WgtThs", "9.592"},
          {"SolLen", "14.000"},
          {"SfeStr", "876"},
          {"SprRte", "2,837.860"},
          {"SprInd", "9.00"},
          {"LodLd1", "472.977"},
          {"LodSt1", "658"},
          {"FltLd1", "6.000"},
          {"LodLd2", "709.465"},
          {"LodSt2", "987"},
          {"FltLd2", "9.000"}},
         Mark::Normal,
         Mark::Normal,
         Mark::Error,
         875.792,
         9.5922,
         9,
         2837.86,
         472.977,
         657.87,
         709.465,
         986.80},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the cases are const and the recalculation changes its state.
        TorsState s = c.state;
        const RecalcOutput out = RecalcSpring(s, {c.units, kCarbonSteel});

        for (const auto& [box, text] : c.texts) EXPECT_EQ(TextOf(out, box), text) << box;
        EXPECT_EQ(out.mark("SprInd"), c.sprInd);
        EXPECT_EQ(out.mark("LodSt1"), c.lodSt1);
        EXPECT_EQ(out.mark("LodSt2"), c.lodSt2);
        // Must be an ASSERT: the next line dereferences the pointer.
        ASSERT_NE(out.caption("ErrLab"), nullptr);
        EXPECT_EQ(*out.caption("ErrLab"), "");
        EXPECT_FALSE(out.beep);

        // Both wires fall in band 4, where the carbon steel entry is 127. Imperial multiplies it
        // by 1000 to get 127,000, Metric by 6.896 to get 875.792.
        EXPECT_EQ(s.DiaBand, 4);
        ExpectClose(s.SfeStr, c.S, "S");
        ExpectClose(s.WgtThs, c.W, "W");
        ExpectClose(s.SprInd, c.C, "C");
        // The expected factors in these tests fit K = C / (C - 0.75), here 9 / 8.25 = 1.090909.
        ExpectClose(s.StrFct, 1.090909, "K");
        ExpectClose(s.SprRte, c.R, "R");
        // The rate is torque per full turn, so the torque is rate x deflection / 360. Imperial:
        // 26.33745 x 60 / 360 = 4.389575, and 90 degrees gives 6.584362 for the second point.
        ExpectClose(s.LodLd1, c.M1, "M1");
        ExpectClose(s.LodSt1, c.stress1, "stress 1");
        // The tolerance is a percentage of the deflection, not of the loaded angle: 10 % of 60
        // degrees is 6, and 10 % of 90 degrees is 9 for the second point.
        ExpectClose(s.FltLd1, 6, "FA1");
        ExpectClose(s.LodLd2, c.M2, "M2");
        ExpectClose(s.LodSt2, c.stress2, "stress 2");
        ExpectClose(s.FltLd2, 9, "FA2");
    }
}

// Compares whole lists, so a missing, repeated or moved box fails. Adding a result box means
// extending the expected list at the place where the box is written.
TEST(TorsionRecalcTest, ReportsBoxesInWriteOrder) {
    TorsState s = ImperialExample();
    const RecalcOutput out = RecalcSpring(s, {});
    std::vector<std::string_view> boxes;
    for (const BoxText& t : out.texts) boxes.push_back(t.box);
    const std::vector<std::string_view> expected = {"ModEls", "WgtThs", "SolLen", "SfeStr",
                                                    "SprRte", "SprInd", "LodLd1", "LodSt1",
                                                    "FltLd1", "LodLd2", "LodSt2", "FltLd2"};
    EXPECT_EQ(boxes, expected);
    std::vector<std::string_view> marked;
    for (const BoxMark& m : out.marks) marked.push_back(m.box);
    EXPECT_EQ(marked, (std::vector<std::string_view>{"SprInd", "LodSt1", "LodSt2"}));
    ASSERT_EQ(out.captions.size(), 1u);
    EXPECT_EQ(out.captions[0].box, "ErrLab");
}

// The load step's recalculation: nothing typed yet, every result through its mask.
TEST(TorsionRecalcTest, NothingTypedShowsZerosThroughTheMasks) {
    TorsState s; // tables not filled yet, as during the load step
    const RecalcOutput out = RecalcSpring(s, {});
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"ModEls", "30 x 10M"}, {"WgtThs", "0.000"}, {"SolLen", "0.000"}, {"SfeStr", ""},
        {"SprRte", "0.000"},    {"SprInd", "0.00"},  {"LodLd1", "0.000"}, {"LodSt1", ""},
        {"FltLd1", "0.000"},    {"LodLd2", "0.000"}, {"LodSt2", ""},      {"FltLd2", "0.000"},
    };
    for (const auto& [box, text] : texts) EXPECT_EQ(TextOf(out, box), text) << box;
    // An index of 0 is still judged and set to the normal colour, while the two stress steps are
    // skipped and report Keep.
    EXPECT_EQ(out.mark("SprInd"), Mark::Normal);
    EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodSt2"), Mark::Keep);
    EXPECT_EQ(*out.caption("ErrLab"), "");
    EXPECT_FALSE(out.beep);
    // The stored modulus is ten times the number in the text, 300 for "30 x 10M", and it is set
    // even though no wire or coil has been entered.
    EXPECT_EQ(s.ModVal, 300);
}

// The deflection is taken without its sign: 240 and 270 lie 60 and 90 degrees beyond the free
// angle of 180, just as 120 and 90 lie 60 and 90 below it. The results must therefore match
// exactly, not just closely.
TEST(TorsionRecalcTest, LoadedAnglesBeyondTheFreeAngleGiveTheSameResults) {
    TorsState below = ImperialExample();
    TorsState beyond = ImperialExample();
    beyond.LodAng1 = 240;
    beyond.LodAng2 = 270;
    const RecalcOutput a = RecalcSpring(below, {});
    const RecalcOutput b = RecalcSpring(beyond, {});
    EXPECT_EQ(beyond.LodLd1, below.LodLd1);
    EXPECT_EQ(beyond.LodSt1, below.LodSt1);
    EXPECT_EQ(beyond.FltLd1, below.FltLd1);
    EXPECT_EQ(beyond.LodLd2, below.LodLd2);
    EXPECT_EQ(beyond.LodSt2, below.LodSt2);
    EXPECT_EQ(beyond.FltLd2, below.FltLd2);
    for (const BoxText& t : a.texts) EXPECT_EQ(TextOf(b, t.box), t.text) << t.box;
    EXPECT_EQ(b.mark("LodSt2"), Mark::Error);
}

// A deflection of 0 is a calculated point, unlike a loaded angle of 0, which counts as not given.
// The difference shows in the colour: Normal here, Keep for a skipped point.
TEST(TorsionRecalcTest, LoadedAngleAtTheFreeAngleGivesZeroTorqueAndANormalStressBox) {
    TorsState s = ImperialExample();
    s.LodAng1 = 180;
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(s.LodLd1, 0);
    EXPECT_EQ(s.LodSt1, 0);
    EXPECT_EQ(TextOf(out, "LodLd1"), "0.000");
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "FltLd1"), "0.000");
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal); // evaluated: 0 is not over the safe stress
}

// The index condition compares the unrounded C; limits themselves are not errors.
TEST(TorsionRecalcTest, IndexColourAndErrorLabelAtTheirLimits) {
    struct Case {
        const char* name;
        double d, D;
        std::string_view shown;
        bool error;
        Mark mark;
    };
    // With C = D / d, the box turns red below 5 or above 20, and the label and beep come below 1;
    // an index of 0 triggers neither. Dividing by 0.25 is exact in binary, so a one-step change in
    // D survives into C. That is how a box can read 5.00 and still be red.
    const Case cases[] = {
        {"C = 1", 0.25, 0.25, "1.00", false, Mark::Error},
        {"C = 0.8", 0.25, 0.2, "0.80", true, Mark::Error},
        {"C just below 5", 0.25, std::nextafter(1.25, 0.0), "5.00", false, Mark::Error},
        {"C = 5", 0.25, 1.25, "5.00", false, Mark::Normal},
        {"C = 20", 0.25, 5, "20.00", false, Mark::Normal},
        {"C just above 20", 0.25, std::nextafter(5.0, 10.0), "20.00", false, Mark::Error},
        {"negative D", 0.08, -0.72, "-9.00", true, Mark::Error},
        {"no D", 0.08, 0, "0.00", false, Mark::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TorsState s = Spring(c.d, c.D, 6, 2);
        const RecalcOutput out = RecalcSpring(s, {});
        EXPECT_EQ(TextOf(out, "SprInd"), c.shown);
        EXPECT_EQ(*out.caption("ErrLab"), c.error ? "ERROR" : "");
        EXPECT_EQ(out.beep, c.error);
        EXPECT_EQ(out.mark("SprInd"), c.mark);
        for (const BoxText& t : out.texts) EXPECT_EQ(t.text.find("nan"), std::string::npos);
    }
}

// An index below 1 raises the error but does not stop the calculation. C = 0.08 / 0.1 = 0.8 gives
// K = 0.8 / 0.05 = 16, and torques and stresses follow from it.
TEST(TorsionRecalcTest, WireThickerThanMeanDiameterStillComputesWithItsFactor) {
    TorsState s = Spring(0.1, 0.08, 6, 2);
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
    EXPECT_TRUE(out.beep);
    EXPECT_EQ(out.mark("SprInd"), Mark::Error);
    EXPECT_EQ(TextOf(out, "SprInd"), "0.80");
    // Needs a tolerance because 0.8 is not exact in binary and the small difference from 0.75
    // magnifies the rounding.
    EXPECT_NEAR(s.StrFct, 16, 1e-9);
    const double d3 = 0.1 * 0.1 * 0.1;
    // Restates the stress formula, 10.2 x torque x K / d^3, from the torque the recalculation left
    // in the state.
    EXPECT_NEAR(s.LodSt1, 10.2 * s.LodLd1 * 16 / d3, 1e-6);
    EXPECT_NEAR(s.LodSt2, 10.2 * s.LodLd2 * 16 / d3, 1e-6);
    EXPECT_GT(s.LodLd1, 0);
    // Band 5 carbon steel: 113,000, which both stresses exceed.
    EXPECT_EQ(TextOf(out, "SfeStr"), "113,000");
    EXPECT_EQ(out.mark("LodSt1"), Mark::Error);
    EXPECT_EQ(out.mark("LodSt2"), Mark::Error);
}

TEST(TorsionRecalcTest, IndexOfExactlyThreeQuartersGivesNoStress) {
    // These diameters are exact in binary, so C is exactly 0.75, where the divisor of K is 0.
    // Decimal values such as 0.009 / 0.012 would miss it by a rounding step and give a huge factor
    // instead.
    TorsState s = Spring(0.5, 0.375, 6, 2);
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(s.SprInd, 0.75);
    EXPECT_EQ(s.StrFct, 0);
    EXPECT_GT(s.LodLd1, 0); // the torques do not depend on K
    EXPECT_GT(s.LodLd2, 0);
    EXPECT_EQ(s.LodSt1, 0);
    EXPECT_EQ(s.LodSt2, 0);
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "LodSt2"), "");
    // The stress was evaluated as 0, which is not over the safe stress, so the colour is reset
    // instead of kept.
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
    EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
}

// Steps that are skipped leave their stress box's colours alone; the window relies on
// Keep to leave a red box red.
class TorsionSkippedPointTest : public ::testing::Test {
protected:
    // The first recalculation also fills the state with nonzero results, so zeros seen later were
    // written by the second one. If the second stress were not red to begin with, the tests would
    // prove little about Keep, so the ASSERT stops them.
    void SetUp() override {
        const RecalcOutput first = RecalcSpring(s, {});
        ASSERT_EQ(first.mark("LodSt2"), Mark::Error);
    }
    TorsState s = ImperialExample();
};

TEST_F(TorsionSkippedPointTest, NoFreeAngleZeroesBothPointsAndKeepsTheirColours) {
    // A free angle of 0 counts as not given; it is not used as a real angle with deflections of
    // 120 and 90 degrees.
    s.FreAng = 0;
    const RecalcOutput out = RecalcSpring(s, {});
    for (std::string_view box : {"LodLd1", "FltLd1", "LodLd2", "FltLd2"})
        EXPECT_EQ(TextOf(out, box), "0.000") << box;
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "LodSt2"), "");
    EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
    EXPECT_EQ(out.mark("LodSt2"), Mark::Keep);
    EXPECT_EQ(TextOf(out, "SprRte"), "26.337"); // the rate is still computed
    EXPECT_EQ(s.FltLd1, 0);
    EXPECT_EQ(s.FltLd2, 0);
}

TEST_F(TorsionSkippedPointTest, NoLoadedAngleZeroesOnlyThatPoint) {
    // The two load points are skipped independently: without its own loaded angle the second reads
    // 0 while the first keeps its full results.
    s.LodAng2 = 0;
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(TextOf(out, "LodLd2"), "0.000");
    EXPECT_EQ(TextOf(out, "LodSt2"), "");
    EXPECT_EQ(TextOf(out, "FltLd2"), "0.000");
    EXPECT_EQ(out.mark("LodSt2"), Mark::Keep);
    EXPECT_EQ(TextOf(out, "LodLd1"), "4.390");
    EXPECT_EQ(TextOf(out, "LodSt1"), "95,398");
    EXPECT_EQ(TextOf(out, "FltLd1"), "6.000");
    EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
}

TEST_F(TorsionSkippedPointTest, NoMeanDiameterOrCoilsZeroesTheRateBlockButNotTheWeight) {
    struct Case {
        const char* name;
        double D, N;
        std::string_view index;
    };
    for (const Case& c : {Case{"D = 0", 0, 6, "0.00"}, Case{"N = 0", 0.72, 0, "9.00"}}) {
        SCOPED_TRACE(c.name);
        // Both values are set on each pass, so the second case gets its mean diameter back after
        // the first has set it to 0.
        s.MenDia = c.D;
        s.ActCls = c.N;
        const RecalcOutput out = RecalcSpring(s, {});
        // 101 x d^2 x (3.1416 x N x D + Lg): the coil term is 0, the legs remain.
        EXPECT_NEAR(s.WgtThs, 101 * 0.08 * 0.08 * 2, 1e-12);
        EXPECT_EQ(TextOf(out, "WgtThs"), "1.293");
        // The solid length belongs to this block too: it reads 0 for D = 0 even though the wire
        // and the six coils are given.
        for (std::string_view box : {"SolLen", "SprRte", "LodLd1", "FltLd1", "LodLd2", "FltLd2"})
            EXPECT_EQ(TextOf(out, box), "0.000") << box;
        // The index needs only the two diameters, so without coils it is still 0.72 / 0.08 = 9.
        EXPECT_EQ(TextOf(out, "SprInd"), c.index);
        EXPECT_EQ(TextOf(out, "SfeStr"), "127,000");
        EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
        EXPECT_EQ(out.mark("LodSt2"), Mark::Keep);
    }
}

TEST(TorsionRecalcTest, NoToleranceGivesNoFreeAngleToleranceButStillATorque) {
    TorsState s = ImperialExample();
    // The torque comes from the angles and the rate, so a tolerance of 0 clears this one box and
    // leaves the rest of the point alone.
    s.LodTl1 = 0;
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(s.FltLd1, 0);
    EXPECT_EQ(TextOf(out, "FltLd1"), "0.000");
    EXPECT_EQ(TextOf(out, "LodLd1"), "4.390");
    EXPECT_EQ(TextOf(out, "FltLd2"), "9.000");
}

TEST(TorsionRecalcTest, AluminiumHasNoRateButKeepsWeightAndAngleTolerances) {
    TorsState s = ImperialExample();
    const RecalcOutput out = RecalcSpring(s, {Units::Imperial, kAluminium});
    EXPECT_EQ(TextOf(out, "ModEls"), "0 x 10M");
    EXPECT_EQ(s.SprRte, 0);
    for (std::string_view box : {"SprRte", "LodLd1", "LodLd2"})
        EXPECT_EQ(TextOf(out, box), "0.000") << box;
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    EXPECT_EQ(TextOf(out, "LodSt2"), "");
    EXPECT_EQ(TextOf(out, "SfeStr"), "");
    // The weight is the carbon steel weight times the relative density: 10.06555 x 0.33 = 3.32163,
    // shown as 3.322.
    EXPECT_NEAR(s.WgtThs, 10.0655546368 * 0.33, 1e-9);
    EXPECT_EQ(TextOf(out, "WgtThs"), "3.322");
    // The angle tolerances do not depend on the rate.
    EXPECT_EQ(TextOf(out, "FltLd1"), "6.000");
    EXPECT_EQ(TextOf(out, "FltLd2"), "9.000");
}

TEST(TorsionRecalcTest, MaterialsFromPositionFourHaveNoSafeStressAndNeverRedStresses) {
    for (int material = 4; material < kMaterialCount; ++material) {
        SCOPED_TRACE(MaterialCatalogue()[static_cast<std::size_t>(material)].name);
        TorsState s = Spring(0.1, 0.08, 6, 2); // K = 16: stresses in the millions
        const RecalcOutput out = RecalcSpring(s, {Units::Imperial, material});
        EXPECT_EQ(s.SfeStr, 0);
        EXPECT_EQ(TextOf(out, "SfeStr"), "");
        // Aluminium is left out because its rate of 0 makes its stresses 0 too.
        if (material != kAluminium) {
            EXPECT_GT(s.LodSt2, 1e6);
        }
        // A safe stress of 0 means there is no limit, not a limit of 0; otherwise these stresses
        // would all be red.
        EXPECT_EQ(out.mark("LodSt1"), Mark::Normal);
        EXPECT_EQ(out.mark("LodSt2"), Mark::Normal);
    }
}

TEST(TorsionRecalcTest, SafeStressComesFromTheTorsionTable) {
    struct Case {
        Units units;
        int material;
        double d;
        std::string_view shown;
    };
    // The wire diameter picks the band and the material the column. The entry is then multiplied
    // by 1000 for Imperial or 6.896 for Metric, and the mask rounds to whole numbers.
    const Case cases[] = {
        {Units::Imperial, kMusicWire, 0.005, "202,000"}, // band 0 is below band 1
        {Units::Imperial, kMusicWire, 0.01, "211,000"},
        {Units::Imperial, kCarbonSteel, 0.3, "90,000"},
        {Units::Imperial, kS301, 0.02, "163,000"},
        {Units::Imperial, kS302, 0.5, "76,000"},
        {Units::Metric, kS301, 0.1, "1,310"},       // 190 x 6.896 = 1,310.24
        {Units::Metric, kCarbonSteel, 8, "621"},    // band 7: 90 x 6.896 = 620.64
        {Units::Metric, kMusicWire, 2.539, "1,007"} // band 5: 146 x 6.896 = 1,006.816
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Starts from an empty state with just the tables and the wire diameter, which shows that
        // the safe stress does not wait for the coil inputs.
        TorsState s;
        FillTables(s);
        s.WirDia = c.d;
        const RecalcOutput out = RecalcSpring(s, {c.units, c.material});
        EXPECT_EQ(TextOf(out, "SfeStr"), c.shown);
    }
}

TEST(TorsionRecalcTest, NoMaterialSelectedUsesTheNoSelectionValues) {
    TorsState s = ImperialExample();
    // Position -1 means no selection and must not be used to index the catalogue. It is stored as
    // it is, and the rate is still calculated, from the 99.9 modulus.
    const RecalcOutput out = RecalcSpring(s, {Units::Imperial, -1});
    EXPECT_EQ(s.MtlIdx, -1);
    EXPECT_EQ(TextOf(out, "ModEls"), "99.9 x 10M");
    EXPECT_EQ(s.SfeStr, 0);
    EXPECT_EQ(s.WgtThs, 0); // relative density 0
    EXPECT_GT(s.SprRte, 0);
}

// The same numbers read in the other system: only the constants change.
TEST(TorsionRecalcTest, SwitchingToMetricScalesByTheConstantsOnly) {
    TorsState imperial = ImperialExample();
    TorsState metric = ImperialExample();
    const RecalcOutput a = RecalcSpring(imperial, {Units::Imperial, kCarbonSteel});
    const RecalcOutput b = RecalcSpring(metric, {Units::Metric, kCarbonSteel});
    EXPECT_EQ(TextOf(a, "ModEls"), "30 x 10M");
    EXPECT_EQ(TextOf(b, "ModEls"), "206.88 x 10K");
    EXPECT_DOUBLE_EQ(metric.ModVal / imperial.ModVal, 6.896);
    // Two constants change in the rate: the modulus grows by 6.896, and its multiplier is 100
    // instead of 100000. Torque and stress are proportional to the rate, so they share the ratio
    // 0.006896.
    const double rate = 6.896 * 100 / 100000;
    EXPECT_DOUBLE_EQ(metric.SprRte / imperial.SprRte, rate);
    EXPECT_DOUBLE_EQ(metric.LodLd1 / imperial.LodLd1, rate);
    EXPECT_DOUBLE_EQ(metric.LodSt2 / imperial.LodSt2, rate);
    EXPECT_DOUBLE_EQ(metric.WgtThs / imperial.WgtThs, 0.00616 / 101);
    EXPECT_EQ(metric.SprInd, imperial.SprInd);
    EXPECT_EQ(metric.SolLen, imperial.SolLen);
    EXPECT_EQ(metric.FltLd2, imperial.FltLd2);
    // 0.08 mm is band 0 (carbon steel 170), 0.08 in band 4 (127).
    EXPECT_EQ(metric.SfeStr, 170 * 6.896);
    EXPECT_EQ(imperial.SfeStr, 127000);
}

// 10.2, not 32/pi; a stress equal to the safe stress is not over it, and no safe stress
// means nothing is over it.
TEST(TorsionRecalcTest, CalcStressUsesItsOwnConstantAndAStrictLimit) {
    TorsState s;
    s.WirDia = 0.5;
    s.StrFct = 1.25;
    // About 306; with 32/pi it would be about 305.6. The comparison below is exact, so changing
    // the order of the factors here or in CalcStress can make it fail by a rounding step.
    const double stress = 10.2 * 3 * 1.25 / 0.125;
    struct Case {
        double safe;
        bool over;
    };
    // The neighbouring doubles on both sides of the stress pin the comparison down: equal is not
    // over, and a limit one step lower is.
    const Case cases[] = {{stress, false},
                          {std::nextafter(stress, 0.0), true},
                          {std::nextafter(stress, 1e9), false},
                          {0, false}};
    for (const Case& c : cases) {
        s.SfeStr = c.safe;
        const StressResult r = CalcStress(s, 3);
        EXPECT_EQ(r.stress, stress);
        EXPECT_EQ(r.overSafe, c.over) << c.safe;
    }
}

// Checks names and member pointers together, so a box wired to the wrong member fails even when
// the order is right.
TEST(TorsionRecalcTest, InputFieldsFollowTheTabOrder) {
    const std::pair<std::string_view, double TorsState::*> expected[] = {
        {"TtlLeg", &TorsState::TtlLeg}, {"WirDia", &TorsState::WirDia},
        {"OutDia", &TorsState::OutDia}, {"MenDia", &TorsState::MenDia},
        {"InsDia", &TorsState::InsDia}, {"ActCls", &TorsState::ActCls},
        {"FreAng", &TorsState::FreAng}, {"LodAng1", &TorsState::LodAng1},
        {"LodTl1", &TorsState::LodTl1}, {"LodAng2", &TorsState::LodAng2},
        {"LodTl2", &TorsState::LodTl2},
    };
    const auto& fields = InputFields();
    // Must be an ASSERT: the loop runs over the actual fields and would read past the expected
    // array if there were more of them.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].box, expected[i].first);
        EXPECT_EQ(fields[i].value, expected[i].second) << fields[i].box;
    }
}

} // namespace
} // namespace springcheck::torsion
