// SPDX-License-Identifier: GPL-3.0-or-later
// Tension recalculation at its limits: initial-tension table positions, the unguarded
// divisors, values that are kept between recalculations, and inputs beyond the double range.
#include "checkers/tension/calc.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace springcheck::tension {
namespace {

// The Imperial worked example: Music Wire, No Coils, Full loops, 20 coils.
struct Spring : examples::Example {
    // Starts from filled tables and typed inputs, because Example's constructor runs FillTables. A
    // test then changes just the values it is about.
    Spring() : Example(examples::Imperial()) {}
    // Works on the members in place, so a second call on the same Spring sees what the first one
    // stored. The tests of kept values rely on that; the others build a fresh Spring wherever
    // leftovers could matter.
    RecalcOutput Recalc() { return RecalcSpring(state, options); }
};

// A box absent from the output yields a marker naming it, so it cannot pass for a box that is
// present but blank. Tests that expect "" depend on this difference.
std::string TextOf(const RecalcOutput& out, std::string_view box) {
    const std::string* text = out.text(box);
    return text ? *text : "<missing " + std::string(box) + ">";
}

TEST(TensionInitialTension, TablePositionRoundsHalfToEven) {
    struct Case {
        std::string_view what;
        double d, D;
        int lowest, highest; // table entries of the expected position, hundreds of lbs/sq.in.
    };
    // The rows fit p = C - 3 rounded to the nearest whole number, with ties going to the even one:
    // C 4.5 gives 1.5 and C 5.5 gives 2.5, and both read position 2. C 15.8 rounds to 13 and C
    // 2.495 to -1, where no entry is expected.
    const Case kCases[] = {
        {"C 2.5, p 0", 0.2, 0.5, 200, 300},      {"C 3.5, p 0", 0.25, 0.875, 200, 300},
        {"C 4.5, p 2", 0.2, 0.9, 160, 240},      {"C 5.5, p 2", 0.25, 1.375, 160, 240},
        {"C 8.06, p 5", 0.062, 0.5, 110, 180},   {"C 15.5, p 12", 0.25, 3.875, 50, 90},
        {"C 15.8, p 13", 0.05, 0.79, 0, 0},      {"C 2.495, p -1", 0.2, 0.499, 0, 0},
        {"C 2.49, outside", 0.25, 0.6225, 0, 0}, {"C 2.4, outside", 0.25, 0.6, 0, 0},
        {"C 16, outside", 0.25, 4.0, 0, 0},      {"C 1, outside", 0.25, 0.25, 0, 0},
    };
    for (const Case& c : kCases) {
        for (Units units : {Units::Imperial, Units::Metric}) {
            Spring s;
            s.options.units = units;
            s.state.WirDia = c.d;
            s.state.MenDia = c.D;
            const RecalcOutput out = s.Recalc();
            // Turns a table entry into a load: stress times d^3 / (2.55 D), the 100 undoing the
            // table's hundreds. For d 0.062, D 0.5 the Imperial scale is 0.018692, so entries 110
            // and 180 give 2.056 and 3.365 lbs.
            const double scale =
                (units == Units::Metric ? 0.006944 : 1.0) * 100 * c.d * c.d * c.d / (2.55 * c.D);
            EXPECT_NEAR(s.state.IniTmi, c.lowest * scale, 1e-12) << c.what;
            EXPECT_NEAR(s.state.IniTmx, c.highest * scale, 1e-12) << c.what;
            // Outside the table the boxes must still show a zero, not go blank.
            if (c.lowest == 0) {
                EXPECT_EQ(TextOf(out, "IniTmi"), "0.000") << c.what;
                EXPECT_EQ(TextOf(out, "IniTmx"), "0.000") << c.what;
            }
        }
    }
}

TEST(TensionInitialTension, UnfilledTablesGiveNoLimits) {
    Spring s;
    // Undoes the FillTables call made when the example was built. The expected rate equals the
    // filled example's 8.496, as the rate does not draw on these tables.
    s.state.IniTmiTable = {};
    s.state.IniTmxTable = {};
    s.state.SafeStressTable = {};
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "IniTmi"), "0.000");
    EXPECT_EQ(TextOf(out, "SfeStr"), "");
    EXPECT_EQ(TextOf(out, "SprRte"), "8.496");
}

TEST(TensionDivisors, IndexOfExactlyOneShowsNoMaximumLoad) {
    Spring s;
    s.state.MenDia = s.state.WirDia; // C = 1, so K = 0
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(s.state.StrFct, 0);
    EXPECT_EQ(TextOf(out, "MxsLod"), "0.000");
    EXPECT_EQ(TextOf(out, "MxsLen"), "1.750");
    EXPECT_EQ(TextOf(out, "LodSt1"), ""); // no stress factor, no stress
    EXPECT_EQ(TextOf(out, "SprInd"), "1.00");
    // The index is marked at exactly 1 while the "ERROR" caption and the beep stay off, so the
    // mark and the caption have different thresholds.
    EXPECT_EQ(out.mark("SprInd"), Mark::Error);
    EXPECT_EQ(*out.caption("ErrLab"), ""); // C = 1 is not below 1
    EXPECT_FALSE(out.beep);
}

TEST(TensionDivisors, ZeroRateLeavesMaximumLengthAtFreeLength) {
    // Aluminium: modulus 0 gives R = 0 and no safe stress, so the quotient would be 0 / 0.
    Spring aluminium;
    aluminium.options.material = 10;
    RecalcOutput out = aluminium.Recalc();
    EXPECT_EQ(TextOf(out, "SprRte"), "0.000");
    EXPECT_EQ(TextOf(out, "MxsLod"), "0.000");
    EXPECT_EQ(TextOf(out, "MxsLen"), "1.750");
    EXPECT_EQ(TextOf(out, "LodLd1"), "0.000");
    EXPECT_EQ(TextOf(out, "LodSt1"), "");
    // Weight does not depend on the modulus, so it must survive a zero rate.
    EXPECT_NE(TextOf(out, "WgtThs"), "0.000");
    EXPECT_EQ(TextOf(out, "ModRig"), "0 x 10M");

    // A wire so thin that d^4 underflows: R = 0 while the largest load is not.
    Spring thin;
    // d^4 would be 1E-360, below the smallest double, and becomes 0. d^3 is 1E-270 and still
    // representable, so the largest load stays above zero and dividing it by the rate would give
    // infinity.
    thin.state.WirDia = 1e-90;
    thin.state.MenDia = 1e-89;
    out = thin.Recalc();
    EXPECT_EQ(thin.state.SprRte, 0);
    EXPECT_GT(thin.state.MxsLod, 0);
    EXPECT_EQ(TextOf(out, "MxsLen"), "1.750");
    EXPECT_EQ(TextOf(out, "SprInd"), "10.00");
}

TEST(TensionKeptValues, BandKeptWhenNoSafeStressIsLookedUp) {
    Spring s;
    s.Recalc();
    // Fatal on failure, because the checks below compare against the band stored by this first
    // recalculation.
    ASSERT_EQ(s.state.DiaBand, 3);
    s.state.WirDia = 0.5; // band 7, but Brass has no safe stress
    s.options.material = 4;
    s.Recalc();
    EXPECT_EQ(s.state.DiaBand, 3);
    s.options.material = 1;
    // A zero wire diameter is the second way to skip the lookup, this time with a material that
    // has safe stresses. The band moves to 7 once both the material and the diameter allow a
    // lookup.
    s.state.WirDia = 0;
    s.Recalc();
    EXPECT_EQ(s.state.DiaBand, 3);
    s.state.WirDia = 0.5;
    s.Recalc();
    EXPECT_EQ(s.state.DiaBand, 7);
}

TEST(TensionKeptValues, NoMaterialSelectedHasNoSafeStress) {
    Spring s;
    // With no selection the modulus box still shows 99.9, so a rate is computed, while safe stress
    // is blank and the weight is zero.
    s.options.material = -1;
    const RecalcOutput out = s.Recalc();
    EXPECT_EQ(s.state.MtlIdx, -1);
    EXPECT_EQ(TextOf(out, "SfeStr"), "");
    EXPECT_EQ(TextOf(out, "ModRig"), "99.9 x 10M");
    EXPECT_EQ(TextOf(out, "WgtThs"), "0.000"); // relative density 0
    EXPECT_NE(TextOf(out, "SprRte"), "0.000");
}

TEST(TensionInputs, TabOrderAndStoredValues) {
    static constexpr std::string_view kOrder[] = {"DevLen", "WirDia", "OutDia", "MenDia",
                                                  "InsDia", "ActCls", "FreLng", "LodLn1",
                                                  "LodTl1", "LodLn2", "LodTl2"};
    const auto& fields = InputFields();
    // Must stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(fields.size(), std::size(kOrder));
    TensState state;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].box, kOrder[i]);
        // The coil box is kept as text in the options, so its entry has a null member pointer and
        // must be skipped before dereferencing.
        EXPECT_EQ(fields[i].value == nullptr, fields[i].box == "ActCls") << fields[i].box;
        // Stores each field's tab position through its member pointer, so a pointer aimed at the
        // wrong member shows up as a wrong number below. ActCls, sixth in the order, is left at 0.
        if (fields[i].value) state.*fields[i].value = static_cast<double>(i + 1);
    }
    EXPECT_EQ(state.DevLen, 1);
    EXPECT_EQ(state.WirDia, 2);
    EXPECT_EQ(state.MenDia, 4);
    EXPECT_EQ(state.FreLng, 7);
    EXPECT_EQ(state.LodTl2, 11);
    EXPECT_EQ(state.ActCls, 0);
}

// Every text must stay a short, finite number: no "inf", no "nan", no run of digits.
void ExpectShowable(const RecalcOutput& out, std::string_view what) {
    const auto check = [&](const BoxText& t) {
        // Lowercased so that "INF" or "NaN" is caught in whatever case the formatter writes it.
        // Captions pass through the same check, so a caption containing those letters or longer
        // than 24 characters would fail too.
        std::string lower = t.text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // Below 1E15 through the widest mask: "-999,999,999,999,999.999".
        EXPECT_LE(t.text.size(), 24u) << what << ": " << t.box << " = " << t.text;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << what << ": " << t.box;
        EXPECT_EQ(lower.find("nan"), std::string::npos) << what << ": " << t.box;
    };
    for (const BoxText& t : out.texts) check(t);
    for (const BoxText& t : out.captions) check(t);
}

void ExpectFiniteResults(const TensState& s, std::string_view what) {
    // The list is written by hand: a new result in TensState is not checked until it is added
    // here. Inputs such as WirDia are left out, as the tests compare those with what was typed.
    for (double v : {s.SfeStr, s.SprInd, s.StrFct, s.IniTmi, s.IniTmx, s.SprRte, s.WgtThs, s.MxsLod,
                     s.MxsLen, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1, s.BstLp1, s.LodLd2, s.LodSt2,
                     s.FltLd2, s.BstLt2, s.BstLp2, s.ActCls, s.BdyLen, s.LopAlw})
        EXPECT_TRUE(std::isfinite(v)) << what;
}

// An index too large to show reads as diameters not given: the spring is not computable.
// Any other result out of range takes its trapped value, 0, alone: the rest are evaluated.
TEST(TensionOverflow, HugeOrTinyInputsKeepWhatCanBeShown) {
    struct Case {
        std::string_view what;
        double d, D;
        bool error; // a genuine index below 1 still shows "ERROR"
        std::string_view index;
        std::string_view rate; // "" where the spring is not computable
    };
    // The last row has d^4 / D^3 = 1E20 / 1E18 = 100, which keeps the rate showable, while d^2 n D
    // = 2E17 is too large. In the second and third rows the index is a finite double, about
    // 1.6E201 and 5E119, yet too large to show.
    const Case kCases[] = {
        {"d 1E+100", 1e100, 0.5, true, "0.00", "0.000"},
        {"D 1E+200", 0.062, 1e200, false, "0.00", ""},
        {"d 1E-120", 1e-120, 0.5, false, "0.00", ""},
        {"d^4 overflows, C 10", 1e100, 1e101, false, "10.00", "0.000"},
        {"only the weight out of range", 1e5, 1e6, false, "10.00", "7,187,500.000"},
    };
    for (const Case& c : kCases) {
        for (Units units : {Units::Imperial, Units::Metric}) {
            Spring s;
            // A recalculation with good inputs first, so that LopAlw holds 1.0 and the later check
            // can tell a kept value from one reset to 0.
            s.Recalc();
            ASSERT_EQ(s.state.LopAlw, 1.0);
            s.options.units = units;
            s.state.WirDia = c.d;
            s.state.MenDia = c.D;
            const RecalcOutput out = s.Recalc();
            ExpectShowable(out, c.what);
            ExpectFiniteResults(s.state, c.what);
            // Trapping applies to results; the typed diameters must come back unchanged.
            EXPECT_EQ(s.state.WirDia, c.d) << c.what;
            EXPECT_EQ(s.state.MenDia, c.D) << c.what;
            EXPECT_EQ(TextOf(out, "SprInd"), c.index) << c.what;
            EXPECT_EQ(*out.caption("ErrLab"), c.error ? "ERROR" : "") << c.what;
            EXPECT_EQ(out.beep, c.error) << c.what;
            if (c.rate.empty()) {
                for (std::string_view box : {"SprRte", "MxsLen", "LodLd1", "IniTmi"})
                    EXPECT_EQ(TextOf(out, box), "0.000") << c.what << " " << box;
                // The text "0.000" looks the same for a skipped evaluation and a trapped result.
                // The mark tells them apart: Keep here, something else in the computable branch.
                for (std::string_view box : {"LodLn1", "LodSt1", "LodLn2", "LodSt2"})
                    EXPECT_EQ(out.mark(box), Mark::Keep) << c.what << " " << box;
                EXPECT_EQ(s.state.LopAlw, 1.0) << c.what; // kept, as when not computable
            } else {
                // The table of cases gives the rate in Imperial units, so the metric pass skips
                // this comparison.
                if (units == Units::Imperial) EXPECT_EQ(TextOf(out, "SprRte"), c.rate) << c.what;
                EXPECT_EQ(TextOf(out, "WgtThs"), "0.000") << c.what; // d^2 n D overflows
                for (std::string_view box : {"LodLn1", "LodLn2"})
                    EXPECT_NE(out.mark(box), Mark::Keep) << c.what << " " << box;
            }
        }
    }
}

TEST(TensionOverflow, BodyLengthBeyondRangeIsNotShown) {
    Spring s;
    s.options.actClsText = "1E+20"; // d (n + 1) = 6.2E+18
    // The rate falls with the coil count: 8.496 x 20 / 1E20 is about 1.7E-18, which shows as
    // 0.000. The body length goes blank instead of showing a zero.
    RecalcOutput out = s.Recalc();
    EXPECT_EQ(TextOf(out, "BdyLen"), "");
    EXPECT_EQ(TextOf(out, "SprRte"), "0.000");
    ExpectShowable(out, "1E+20 coils");

    // The same text, "1E+20", is now read as a body length, so n would be 1E20 / 1E-300 = 1E320,
    // above the largest double of about 1.8E308.
    s.options.coils = CoilMode::BodLen;
    s.state.WirDia = 1e-300; // n = Lb / d overflows
    out = s.Recalc();
    EXPECT_EQ(TextOf(out, "BdyLen"), "");
    EXPECT_EQ(s.state.ActCls, 0);
    ExpectShowable(out, "body length over 1E-300");
    ExpectFiniteResults(s.state, "body length over 1E-300");
}

TEST(TensionOverflow, LargestDoubleInEveryInput) {
    constexpr double kMax = std::numeric_limits<double>::max();
    for (Units units : {Units::Imperial, Units::Metric}) {
        for (CoilMode coils : {CoilMode::NumCls, CoilMode::BodLen}) {
            for (LoopForm loops : {LoopForm::Half, LoopForm::Full, LoopForm::DevLen}) {
                Spring s;
                s.options.units = units;
                s.options.coils = coils;
                s.options.loops = loops;
                // The coil box has no member pointer, so the loop below cannot fill it; its text
                // carries the largest double in decimal form.
                s.options.actClsText = "1.7976931348623157E308";
                for (const InputField& f : InputFields())
                    if (f.value) s.state.*f.value = kMax;
                const RecalcOutput out = s.Recalc();
                ExpectShowable(out, "largest double");
                ExpectFiniteResults(s.state, "largest double");
                for (const InputField& f : InputFields()) {
                    if (!f.value) continue;
                    // Exact equality is intended: a recalculation must not write to an input, not
                    // even to bring the three diameters into agreement.
                    EXPECT_EQ(s.state.*f.value, kMax) << f.box;
                }
                EXPECT_EQ(s.options.actClsText, "1.7976931348623157E308");
            }
        }
    }
}

} // namespace
} // namespace springcheck::tension
