// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/calc.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace springcheck::compression {
namespace {

CompState TangleState(double d, double n, double L0, double OD) {
    CompState s;
    s.WirDia = d;
    s.ActCls = n;
    s.FreLng = L0;
    s.OutDia = OD;
    s.MenDia = OD - d;
    return s;
}

TEST(CompressionTangle, ClassBoundaries) {
    // Open and unground with d = 1, n = 1, L0 = 4: g = q = 2, u = 0.5, so T = (OD - 1.5) / 4.
    struct Row {
        double OD;
        double T;
        const char* cls;
    };
    const Row rows[] = {
        {1, -0.125, "None"},
        {1.5, 0, "None"},
        {3.5, 0.5, "Low"},
        {5.5, 1, "Low"},
        {6, 1.125, "Medium"},
        {7.5, 1.5, "Medium"},
        {7.5 + 1.0 / 64, 1.50390625, "High"},
    };
    const CompOptions open{Units::Imperial, 0, false, false};
    for (const Row& r : rows) {
        CompState s = TangleState(1, 1, 4, r.OD);
        EXPECT_EQ(CalcTangle(s, open), ArithFault::None) << r.OD;
        EXPECT_EQ(s.TngFct, r.T) << r.OD;
        EXPECT_EQ(s.TngCls, r.cls) << r.OD;
    }
}

TEST(CompressionTangle, EachTrappedFaultGivesZeroAndNone) {
    const double inf = std::numeric_limits<double>::infinity();
    const CompOptions closedGround; // Nt = n + 3, L' = L0 + d
    struct Row {
        const char* what;
        CompState state;
        ArithFault fault;
    };
    const Row rows[] = {
        // L0 = (n + 2) d makes g = 0, so d / g divides by zero.
        {"g = 0", TangleState(0.0625, 9, 0.6875, 0.6125), ArithFault::DivisionByZero},
        // OD / d leaves the double range.
        {"OD / d", TangleState(0.062, 9, 2.25, 1e308), ArithFault::Overflow},
        // L0 + d overflows at the first step.
        {"L0 + d", TangleState(1.7e308, 9, 1.7e308, 1), ArithFault::Overflow},
        // With no coils (outside the callers' guard) and L' = Nt x d, g = 0 / 0.
        {"0 / 0", TangleState(0.5, 0, 1, 3), ArithFault::Overflow},
        // An infinite outside diameter (D + d of two huge diameters) times u = 0 is NaN:
        // d = n = 1, L0 = 4 gives g = 1 and u = 1 - d / g = 0.
        {"inf x 0", TangleState(1, 1, 4, inf), ArithFault::Invalid},
        // An infinite outside diameter that reaches the factor is beyond the double range.
        {"inf OD", TangleState(1, 1, 6, inf), ArithFault::Overflow},
        {"NaN input", TangleState(1, 1, std::numeric_limits<double>::quiet_NaN(), 3),
         ArithFault::Invalid},
    };
    for (const Row& r : rows) {
        CompState s = r.state;
        s.TngFct = 7;
        s.TngCls = "High";
        EXPECT_EQ(CalcTangle(s, closedGround), r.fault) << r.what;
        EXPECT_EQ(s.TngFct, 0) << r.what;
        EXPECT_EQ(s.TngCls, "None") << r.what;
    }
}

TEST(CompressionTangle, TrappedFaultLeavesTheRestOfTheSpringComputed) {
    CompState s;
    FillTables(s);
    s.WirDia = 0.062;
    s.MenDia = 0.55;
    s.OutDia = 1e308; // typed, not derived
    s.ActCls = 9;
    s.FreLng = 2.25;
    const RecalcOutput out = RecalcSpring(s, CompOptions{});
    EXPECT_EQ(*out.text("TngFct"), "0. - None");
    EXPECT_EQ(*out.text("SprRte"), "14.185");
    EXPECT_EQ(*out.text("SolStr"), "153,621");
}

TEST(CompressionStress, FormulaAndOverSafeFlag) {
    CompState s;
    s.WirDia = 0.5;
    s.MenDia = 2;
    s.StrFct = 1.25;
    // 2.5465 x 10 x 2 x 1.25 / 0.125, the constant taken as given rather than 8 / pi.
    const double expected = 2.5465 * 10 * 2 * 1.25 / 0.125;
    struct Row {
        double safe;
        bool over;
    };
    for (const Row r :
         {Row{0, false}, Row{expected, false}, Row{expected - 1, true}, Row{expected + 1, false}}) {
        s.SfeStr = r.safe;
        const StressResult st = CalcStress(s, 10);
        EXPECT_DOUBLE_EQ(st.stress, 509.3);
        EXPECT_EQ(st.overSafe, r.over) << r.safe;
    }
}

} // namespace
} // namespace springcheck::compression
