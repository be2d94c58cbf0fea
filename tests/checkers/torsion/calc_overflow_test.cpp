// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs far outside any real spring must leave the program running with the inputs as
// typed and every box showing a short, finite number.
#include "checkers/torsion/calc.h"

#include "examples.h"

#include "core/numeric_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace springcheck::torsion {
namespace {

constexpr double kMax = std::numeric_limits<double>::max(); // 1.7976931348623157E308

std::vector<double> Inputs(const TorsState& s) {
    std::vector<double> values;
    for (const InputField& f : InputFields()) values.push_back(s.*f.value);
    return values;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What must hold after any recalculation, however wild its inputs.
void ExpectShowable(const TorsState& before, const TorsState& after, const RecalcOutput& out) {
    EXPECT_EQ(Inputs(after), Inputs(before)) << "the inputs are kept as typed";
    for (const BoxText& t : out.texts) {
        EXPECT_LE(t.text.size(), 20u) << t.box << ": " << t.text;
        const std::string lower = Lower(t.text);
        EXPECT_EQ(lower.find("inf"), std::string::npos) << t.box << ": " << t.text;
        EXPECT_EQ(lower.find("nan"), std::string::npos) << t.box << ": " << t.text;
    }
    for (double v :
         {after.SfeStr, after.WgtThs, after.SprInd, after.StrFct, after.SprRte, after.SolLen,
          after.LodLd1, after.LodSt1, after.FltLd1, after.LodLd2, after.LodSt2, after.FltLd2})
        EXPECT_TRUE(InRange({v})) << v;
}

struct ExtremeCase {
    const char* name;
    std::function<void(TorsState&)> change;
};

TEST(TorsionOverflowTest, ExtremeInputsShowShortFiniteTexts) {
    std::vector<ExtremeCase> cases = {
        {"d = 1E+100: the fourth power overflows", [](TorsState& s) { s.WirDia = 1e100; }},
        {"D = 1E+200", [](TorsState& s) { s.MenDia = 1e200; }},
        {"d = 1E-120: the cube underflows", [](TorsState& s) { s.WirDia = 1e-120; }},
        {"largest double everywhere",
         [](TorsState& s) {
             for (const InputField& f : InputFields()) s.*f.value = kMax;
         }},
        {"most negative double everywhere",
         [](TorsState& s) {
             for (const InputField& f : InputFields()) s.*f.value = -kMax;
         }},
        {"free angle and loaded angles far apart",
         [](TorsState& s) {
             s.FreAng = kMax;
             s.LodAng1 = -kMax;
             s.LodTl1 = kMax;
         }},
    };
    for (const InputField& f : InputFields()) {
        cases.push_back({f.box.data(), [&f](TorsState& s) { s.*f.value = kMax; }});
    }
    for (Units units : {Units::Imperial, Units::Metric}) {
        for (const ExtremeCase& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(units == Units::Imperial ? "Imperial" : "Metric");
            TorsState s = examples::Imperial().state;
            c.change(s);
            const TorsState before = s;
            const RecalcOutput out = RecalcSpring(s, {units, 0});
            ExpectShowable(before, s, out);
        }
    }
}

// An index out of range leaves the spring not computable: the rate block reads 0 and the
// stress boxes keep the colours they had, here the red of the worked example's second stress.
class TorsionOverflowAfterExampleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RecalcSpring(s, {}).mark("LodSt2"), Mark::Error); }
    void ExpectRateBlockZero(const RecalcOutput& out) {
        for (std::string_view box : {"SolLen", "SprRte", "LodLd1", "FltLd1", "LodLd2", "FltLd2"})
            EXPECT_EQ(*out.text(box), "0.000") << box;
        EXPECT_EQ(*out.text("LodSt1"), "");
        EXPECT_EQ(*out.text("LodSt2"), "");
        EXPECT_EQ(out.mark("LodSt1"), Mark::Keep);
        EXPECT_EQ(out.mark("LodSt2"), Mark::Keep);
    }
    TorsState s = examples::Imperial().state;
};

TEST_F(TorsionOverflowAfterExampleTest, IndexOutOfRangeIsDroppedWithoutError) {
    // C = 7.2E+119 with a stress of 0 / 0; C = 7.2E+15 with every other result tiny.
    for (double d : {1e-120, 1e-16}) {
        SCOPED_TRACE(d);
        s.WirDia = d;
        const RecalcOutput out = RecalcSpring(s, {});
        ExpectRateBlockZero(out);
        EXPECT_EQ(s.SprInd, 0);
        EXPECT_EQ(s.StrFct, 0);
        EXPECT_EQ(*out.text("SprInd"), "0.00");
        EXPECT_EQ(out.mark("SprInd"), Mark::Normal);
        EXPECT_EQ(*out.caption("ErrLab"), "");
        EXPECT_FALSE(out.beep);
    }
}

TEST_F(TorsionOverflowAfterExampleTest, HugeMeanDiameterDropsIndexAndWeight) {
    s.MenDia = 1e200;
    const RecalcOutput out = RecalcSpring(s, {});
    ExpectRateBlockZero(out);
    EXPECT_EQ(s.SprInd, 0);
    EXPECT_EQ(s.StrFct, 0);
    EXPECT_EQ(*out.text("WgtThs"), "0.000");
    EXPECT_EQ(*out.caption("ErrLab"), "");
    EXPECT_EQ(*out.text("SfeStr"), "127,000"); // depends on d and the material only
}

TEST_F(TorsionOverflowAfterExampleTest, HugeWireKeepsItsGenuineIndexError) {
    s.WirDia = 1e100; // C = 7.2E-101: the wire really is thicker than the coil
    const RecalcOutput out = RecalcSpring(s, {});
    // d^4 overflows, and so does each result made from it: each takes its trapped value.
    for (std::string_view box : {"SolLen", "SprRte", "LodLd1", "LodLd2"})
        EXPECT_EQ(*out.text(box), "0.000") << box;
    EXPECT_EQ(*out.text("LodSt1"), "");
    EXPECT_EQ(*out.text("WgtThs"), "0.000");
    EXPECT_EQ(*out.text("FltLd1"), "6.000"); // the angles alone: 10 % of 60 degrees
    EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
    EXPECT_TRUE(out.beep);
    EXPECT_EQ(out.mark("SprInd"), Mark::Error);
}

TEST_F(TorsionOverflowAfterExampleTest, FactorNearItsPoleDropsTheStressesButKeepsTheRest) {
    s.WirDia = 1;
    s.MenDia = std::nextafter(0.75, 1.0); // K about 6.8E+15
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(*out.text("LodSt1"), "");
    EXPECT_EQ(*out.text("LodSt2"), "");
    // Far over the safe stress, though too large to show.
    EXPECT_EQ(out.mark("LodSt1"), Mark::Error);
    EXPECT_EQ(*out.text("SprRte"), FormatValue(s.SprRte, "##,##0.000"));
    EXPECT_GT(s.SprRte, 1e5);
    EXPECT_GT(s.LodLd1, 0);
    EXPECT_EQ(*out.text("SprInd"), "0.75");
    EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
    EXPECT_EQ(out.mark("SprInd"), Mark::Error);
}

TEST(TorsionOverflowTest, StressesTooLargeToShowLeaveRateAndTorques) {
    // Imperial, Music Wire: d 0.012 over D 0.009 puts C a rounding step below 0.75, so
    // the stress factor is near -1E16 and the stresses near -6E21.
    TorsState s = examples::Imperial().state;
    s.TtlLeg = 3.92;
    s.WirDia = 0.012;
    s.MenDia = 0.009;
    s.OutDia = s.MenDia + s.WirDia;
    s.InsDia = s.MenDia - s.WirDia;
    s.ActCls = 7;
    s.FreAng = 180;
    s.LodAng1 = 118.0;
    s.LodTl1 = 5;
    s.LodAng2 = 124.7;
    s.LodTl2 = 10;
    const RecalcOutput out = RecalcSpring(s, {Units::Imperial, 1});
    EXPECT_EQ(*out.text("SprRte"), "0.914");
    EXPECT_EQ(*out.text("LodLd1"), "0.157");
    EXPECT_EQ(*out.text("LodLd2"), "0.140");
    EXPECT_EQ(*out.text("LodSt1"), "");
    EXPECT_EQ(*out.text("LodSt2"), "");
    EXPECT_EQ(s.LodSt1, 0);
    EXPECT_EQ(*out.caption("ErrLab"), "ERROR");
}

TEST_F(TorsionOverflowAfterExampleTest, HugeLegsDropOnlyTheWeight) {
    s.TtlLeg = 1e300;
    const RecalcOutput out = RecalcSpring(s, {});
    EXPECT_EQ(*out.text("WgtThs"), "0.000");
    EXPECT_EQ(*out.text("SprRte"), "26.337");
    EXPECT_EQ(out.mark("LodSt2"), Mark::Error);
}

} // namespace
} // namespace springcheck::torsion
