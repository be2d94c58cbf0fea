/*
 * Drives the compression spring calculation with inputs whose powers or quotients leave the usable
 * range, and checks that no garbage reaches the boxes. Each test alters the worked imperial
 * example and calls RecalcSpring, which stores results in the same CompState and returns texts,
 * marks and captions. Since the state outlives a call, the tests also see what a failed
 * calculation clears, what it keeps and whether the next one recovers.
 */
#include "compression/calc.h"

#include "examples.h"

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

// Checks both the texts and the stored numbers. The length limit catches a huge value in fixed
// notation: 1E100 would take 101 digits.
void ExpectShowable(const RecalcOutput& out, const CompState& s) {
    for (const BoxText& t : out.texts) {
        EXPECT_LE(t.text.size(), 20u) << t.box << ": " << t.text;
        EXPECT_EQ(Lower(t.text).find("inf"), std::string::npos) << t.box << ": " << t.text;
        EXPECT_EQ(Lower(t.text).find("nan"), std::string::npos) << t.box << ": " << t.text;
    }
    const double results[] = {s.SfeStr, s.SprInd, s.SprRte, s.NatFrq, s.SolLen, s.SolLod, s.SolStr,
                              s.WgtThs, s.TngFct, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1, s.BstLp1,
                              s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2, s.BssFln};
    for (double r : results) EXPECT_TRUE(std::isfinite(r) && std::fabs(r) < 1e15) << r;
}

TEST(CompressionOverflow, OutOfRangeInputsReadAsNotComputable) {
    struct Row {
        const char* what;
        std::function<void(CompState&)> set;
        double index; // C, 0 when the index itself is out of range
        bool error;   // "ERROR": an index in range below 1
    };
    // The first row gives C = 0.55 / 1E100 = 5.5E-101, finite but below 1, hence ERROR. D = 1E200
    // gives C of about 1.6E201, past the 1E15 limit, so it reads 0. Equal largest doubles give
    // exactly 1, which is no error.
    const Row rows[] = {
        {"d = 1E+100, fourth power overflows",
         [](CompState& s) {
             s.WirDia = 1e100;
             s.OutDia = s.MenDia + s.WirDia;
         },
         0.55 / 1e100, true},
        {"D = 1E+200", [](CompState& s) { s.MenDia = 1e200; }, 0, false},
        {"d = 1E-120, cube underflows", [](CompState& s) { s.WirDia = 1e-120; }, 0, false},
        {"largest double everywhere",
         [](CompState& s) {
             for (const InputField& f : InputFields()) s.*f.value = kMax;
         },
         1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (Units units : {Units::Imperial, Units::Metric}) {
            CompState s = ImperialExample();
            CompOptions options;
            options.units = units;
            RecalcSpring(s, options); // colours from a sound spring first
            r.set(s);
            // Copied after the row's change but before the second calculation, so any input that
            // RecalcSpring rewrites shows up as a difference.
            const CompState inputs = s;
            const RecalcOutput out = RecalcSpring(s, options);
            ExpectShowable(out, s);
            for (const InputField& f : InputFields())
                EXPECT_EQ(s.*f.value, inputs.*f.value) << f.box; // the inputs are kept
            EXPECT_EQ(s.SprRte, 0);
            EXPECT_EQ(s.TngCls, "");
            EXPECT_DOUBLE_EQ(s.SolCls, 10.5); // as the not-computable step keeps it
            EXPECT_EQ(*out.caption("ErrLab"), r.error ? "ERROR" : "");
            // A box without a mark also reads as Keep, so this rules out a new colour, not a
            // missing entry.
            for (const char* box : {"FreLng", "SolStr", "LodLn1", "LodSt1", "LodLn2", "LodSt2"})
                EXPECT_EQ(out.mark(box), Mark::Keep) << box;
            EXPECT_EQ(s.SprInd, r.index);
            if (r.index == 0) {
                EXPECT_EQ(s.StrFct, 0);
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
    // The rate is 11.5E6 x 0.062^4 / (8 x 0.55^3 x 9), so nothing of the failed calculation
    // remains.
    EXPECT_EQ(*out.text("SprRte"), "14.185");
    EXPECT_EQ(*out.text("TngFct"), "1.919 - High");
    EXPECT_DOUBLE_EQ(s.SolCls, 10.5);
}

TEST(CompressionOverflow, ResultAtTheLimitIsNotShown) {
    // A spring rate just above 1E15 would show digits a double does not hold.
    CompState s = ImperialExample();
    s.WirDia = 1000;
    s.MenDia = 10000; // C = 10; R = 11.5E6 x 1E12 / (72 x 1E12), about 1.6E5
    s.OutDia = s.MenDia + s.WirDia;
    s.FreLng = 1e13; // solid load about 1.6E18
    const RecalcOutput out = RecalcSpring(s, CompOptions{});
    ExpectShowable(out, s);
    // The rate of 1.6E5 would pass the limit by itself, yet it reads zero along with the solid
    // load that does not.
    EXPECT_EQ(*out.text("SprRte"), "0.000");
    EXPECT_EQ(*out.text("SprInd"), "10.00"); // the index itself is in range
}

} // namespace
} // namespace springcheck::compression
