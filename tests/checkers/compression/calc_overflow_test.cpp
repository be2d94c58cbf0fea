// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/calc.h"
#include "checkers/compression/results.h"

#include "examples.h"

#include "core/numeric_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace springcheck::compression {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

CompState ImperialExample() {
    return examples::Imperial().state;
}

std::string Lower(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

void ExpectShowable(const RecalcOutput& out, const CompState& s) {
    for (const BoxText& t : out.texts) {
        // Below 1E15 through the widest mask: "-999,999,999,999,999.999".
        EXPECT_LE(t.text.size(), 24u) << t.box << ": " << t.text;
        EXPECT_EQ(Lower(t.text).find("inf"), std::string::npos) << t.box << ": " << t.text;
        EXPECT_EQ(Lower(t.text).find("nan"), std::string::npos) << t.box << ": " << t.text;
    }
    // Every result box's value, from the checker's table.
    for (const auto& row : kResults) {
        const double r = s.*row.member;
        EXPECT_TRUE(std::isfinite(r) && std::fabs(r) < 1e15) << row.box << ": " << r;
    }
}

// An index too large to show reads as diameters not given: the spring is not computable.
// Any other result out of range takes its trapped value, 0, alone: the rest are evaluated.
TEST(CompressionOverflow, OutOfRangeInputsKeepWhatCanBeShown) {
    struct Row {
        const char* what;
        std::function<void(CompState&)> set;
        double index;    // C, 0 when the index itself is out of range
        bool error;      // "ERROR": an index in range below 1
        bool computable; // the index is in range, so every result is evaluated
    };
    const Row rows[] = {
        {"d = 1E+100, fourth power overflows",
         [](CompState& s) {
             s.WirDia = 1e100;
             s.OutDia = s.MenDia + s.WirDia;
         },
         0.55 / 1e100, true, true},
        {"D = 1E+200", [](CompState& s) { s.MenDia = 1e200; }, 0, false, false},
        {"d = 1E-120, cube underflows", [](CompState& s) { s.WirDia = 1e-120; }, 0, false, false},
        {"largest double everywhere",
         [](CompState& s) {
             for (const InputField& f : InputFields()) s.*f.value = kMax;
         },
         1, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (Units units : {Units::Imperial, Units::Metric}) {
            CompState s = ImperialExample();
            CompOptions options;
            options.units = units;
            RecalcSpring(s, options); // colours from a sound spring first
            r.set(s);
            const CompState inputs = s;
            const RecalcOutput out = RecalcSpring(s, options);
            ExpectShowable(out, s);
            for (const InputField& f : InputFields())
                EXPECT_EQ(s.*f.value, inputs.*f.value) << f.box; // the inputs are kept
            EXPECT_EQ(s.SprRte, 0); // overflowed or underflowed: 0 either way
            EXPECT_EQ(*out.caption("ErrLab"), r.error ? "ERROR" : "");
            EXPECT_EQ(s.SprInd, r.index);
            if (r.index == 0) {
                EXPECT_EQ(s.StrFct, 0);
            }
            if (r.computable) {
                EXPECT_NE(s.TngCls, "");
                EXPECT_DOUBLE_EQ(s.SolCls, s.ActCls + 1.5);
                for (const char* box : {"FreLng", "SolStr", "LodLn1", "LodLn2"})
                    EXPECT_NE(out.mark(box), Mark::Keep) << box;
            } else {
                EXPECT_EQ(s.TngCls, "");
                EXPECT_DOUBLE_EQ(s.SolCls, 10.5); // as the not-computable step keeps it
                for (const char* box : {"FreLng", "SolStr", "LodLn1", "LodSt1", "LodLn2", "LodSt2"})
                    EXPECT_EQ(out.mark(box), Mark::Keep) << box;
            }
        }
    }
}

TEST(CompressionOverflow, SpringRecoversWhenTheInputIsCorrected) {
    CompState s = ImperialExample();
    s.WirDia = 1e100;
    RecalcSpring(s, CompOptions{});
    s.WirDia = 0.062;
    const RecalcOutput out = RecalcSpring(s, CompOptions{});
    EXPECT_EQ(*out.text("SprRte"), "14.185");
    EXPECT_EQ(*out.text("TngFct"), "1.919 - High");
    EXPECT_DOUBLE_EQ(s.SolCls, 10.5);
}

TEST(CompressionOverflow, ResultAtTheLimitIsNotShown) {
    // A solid load above 1E15 would show digits a double does not hold: it alone is 0.
    CompState s = ImperialExample();
    s.WirDia = 1000;
    s.MenDia = 10000; // C = 10; R = 115 x 1E5 x 1E12 / (72 x 1E12), about 1.6E5
    s.OutDia = s.MenDia + s.WirDia;
    s.FreLng = 1e13; // solid load about 1.6E18
    const RecalcOutput out = RecalcSpring(s, CompOptions{});
    ExpectShowable(out, s);
    EXPECT_EQ(*out.text("SolLod"), "0.000");
    EXPECT_EQ(*out.text("SprRte"), "159,722.222");
    EXPECT_EQ(*out.text("SprInd"), "10.00"); // the index itself is in range
}

TEST(CompressionOverflow, TangleFactorTooLargeToShowTakesItsTrappedValue) {
    // Metric, S302/305 Stainless: L0 + d - (n + 3) d is a rounding residue near 0, not 0,
    // so T comes out near -3E30; the rest of the spring is sound.
    CompState s = examples::Metric().state;
    s.WirDia = 0.012;
    s.MenDia = 0.048;
    s.OutDia = s.MenDia + s.WirDia;
    s.InsDia = s.MenDia - s.WirDia;
    s.ActCls = 4;
    s.FreLng = 0.072;
    s.LodLn1 = 0.061;
    s.LodLn2 = 0.047;
    s.LodTl1 = s.LodTl2 = 10;
    CompOptions options;
    options.units = Units::Metric;
    options.material = 3;
    EXPECT_EQ(CalcTangle(s, options), ArithFault::Overflow);
    EXPECT_EQ(s.TngFct, 0);
    const RecalcOutput out = RecalcSpring(s, options);
    ExpectShowable(out, s);
    EXPECT_EQ(*out.text("TngFct"), FormatValue(0, "#0.###") + " - None");
    EXPECT_EQ(*out.text("SprRte"), "0.412");
    EXPECT_EQ(*out.text("SolLen"), "0.066");
    EXPECT_EQ(*out.text("SolStr"), "245");
}

} // namespace
} // namespace springcheck::compression
