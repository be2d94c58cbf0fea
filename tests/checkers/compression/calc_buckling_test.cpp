// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/buckling.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

namespace springcheck::compression {
namespace {

using PB = PointBuckling;

// A worked example after its recalculation, in another material, with other ends or other
// loaded lengths.
struct Design {
    const char* what;
    examples::Example (*example)();
    int material;   // catalogue position
    double wireDia; // 0: the example's own
    double nu;
    BucklingVerdict verdict;
    double deflection; // s_K, when it can buckle
    double length;     // L0 - s_K
    std::array<PB, 2> points;
    const char* words;
    double lengths[2] = {0, 0}; // loaded lengths 1 and 2 in place of the example's, when set
};

// Names the design in the test's name, in place of its bytes.
void PrintTo(const Design& d, std::ostream* os) {
    *os << d.what;
}

examples::Example Recalculated(const Design& d) {
    examples::Example e = d.example();
    e.options.material = d.material;
    if (d.wireDia != 0) e.state.WirDia = d.wireDia;
    if (d.lengths[0] != 0 || d.lengths[1] != 0) {
        e.state.LodLn1 = d.lengths[0];
        e.state.LodLn2 = d.lengths[1];
    }
    RecalcSpring(e.state, e.options);
    return e;
}

class BucklingTest : public testing::TestWithParam<Design> {};

TEST_P(BucklingTest, DeflectionLengthLoadAndWords) {
    const Design& d = GetParam();
    const examples::Example e = Recalculated(d);
    const Buckling b = CalcBuckling(e.state, e.options.units, d.nu);
    EXPECT_EQ(b.verdict, d.verdict);
    EXPECT_EQ(b.words, d.words);
    EXPECT_EQ(b.points, d.points);
    if (d.verdict != BucklingVerdict::CannotBuckle && d.verdict != BucklingVerdict::NotComputable) {
        EXPECT_NEAR(b.deflection, d.deflection, 5e-5);
        EXPECT_NEAR(b.length, d.length, 5e-5);
    }
    // F_K is the rate times s_K, wherever it buckles.
    if (d.verdict == BucklingVerdict::Buckles)
        EXPECT_DOUBLE_EQ(b.load, e.state.SprRte * b.deflection);
    else
        EXPECT_EQ(b.load, 0);
    // The batch column: Load 2's own point, or Load 1's without a Load 2.
    const std::size_t decides = d.points[1] != PB::NotGiven ? 1 : 0;
    EXPECT_EQ(b.beforeLoad2(), d.points[decides] == PB::At || d.points[decides] == PB::Beyond);
}

// Values worked by hand from the formula; Carbon Steel and Music Wire have G/E 11.5 / 30,
// Nichrome the lowest of the catalogue (9.5 / 27.5), Phosphor Bronze the highest (6.3 / 15).
// The Imperial example's rate is 14.18548 lbs/in, the Metric one's 4.87633 N/mm.
INSTANTIATE_TEST_SUITE_P(
    Designs, BucklingTest,
    testing::Values(
        Design{"imperial_one_free",
               examples::Imperial,
               0,
               0,
               2,
               BucklingVerdict::Buckles,
               0.09643,
               2.15357,
               {PB::Beyond, PB::Beyond},
               "buckles at 2.154 in under F_K = 1.368 lbs, before Load 1"},
        Design{"imperial_pivoted",
               examples::Imperial,
               0,
               0,
               1,
               BucklingVerdict::Buckles,
               0.42506,
               1.82494,
               {PB::Beyond, PB::Beyond},
               "buckles at 1.825 in under F_K = 6.030 lbs, before Load 1"},
        Design{"imperial_clamped_pivoted",
               examples::Imperial,
               0,
               0,
               0.7,
               BucklingVerdict::Buckles,
               1.09508,
               1.15492,
               {PB::Safe, PB::Safe},
               "buckles at 1.155 in under F_K = 15.534 lbs, only beyond Load 2 (safe to Load 2)"},
        Design{"imperial_guided",
               examples::Imperial,
               0,
               0,
               0.5,
               BucklingVerdict::CannotBuckle,
               0,
               0,
               {},
               "cannot buckle"},
        Design{"nichrome_lowest_g_over_e",
               examples::Imperial,
               9,
               0,
               0.7,
               BucklingVerdict::Buckles,
               1.26983,
               0.98017,
               {PB::Safe, PB::Safe},
               "buckles at 0.980 in under F_K = 14.880 lbs, only beyond Load 2 (safe to Load 2)"},
        // The highest G/E moves the same spring's buckling length above loaded length 2.
        Design{"phosphor_bronze_highest_g_over_e",
               examples::Imperial,
               6,
               0,
               0.7,
               BucklingVerdict::Buckles,
               0.98697,
               1.26303,
               {PB::Safe, PB::Beyond},
               "buckles at 1.263 in under F_K = 7.670 lbs, before Load 2 (safe to Load 1)"},
        Design{"metric_one_free",
               examples::Metric,
               1,
               0,
               2,
               BucklingVerdict::Buckles,
               2.75456,
               52.24544,
               {PB::Beyond, PB::Beyond},
               "buckles at 52.245 mm under F_K = 13.432 N, before Load 1"},
        Design{"metric_pivoted",
               examples::Metric,
               1,
               0,
               1,
               BucklingVerdict::Buckles,
               12.40269,
               42.59731,
               {PB::Safe, PB::Beyond},
               "buckles at 42.597 mm under F_K = 60.480 N, before Load 2 (safe to Load 1)"},
        // The loaded lengths the other way round: pressed from 2.25 it passes L2 = 1.75 and
        // buckles at 1.515, before L1 = 1.25.
        Design{"reversed_between",
               examples::Imperial,
               0,
               0,
               0.8,
               BucklingVerdict::Buckles,
               0.73474,
               1.51526,
               {PB::Beyond, PB::Safe},
               "buckles at 1.515 in under F_K = 10.423 lbs, before Load 1 (safe to Load 2)",
               {1.25, 1.75}},
        Design{"reversed_before_both",
               examples::Imperial,
               0,
               0,
               2,
               BucklingVerdict::Buckles,
               0.09643,
               2.15357,
               {PB::Beyond, PB::Beyond},
               "buckles at 2.154 in under F_K = 1.368 lbs, before Load 2",
               {1.25, 1.75}},
        Design{"reversed_safe_to_both",
               examples::Imperial,
               0,
               0,
               0.7,
               BucklingVerdict::Buckles,
               1.09508,
               1.15492,
               {PB::Safe, PB::Safe},
               "buckles at 1.155 in under F_K = 15.534 lbs, only beyond Load 1 (safe to Load 1)",
               {1.25, 1.75}},
        // Loaded length 1 alone, and 2 alone.
        Design{"load_1_alone",
               examples::Imperial,
               0,
               0,
               0.8,
               BucklingVerdict::Buckles,
               0.73474,
               1.51526,
               {PB::Safe, PB::NotGiven},
               "buckles at 1.515 in under F_K = 10.423 lbs, only beyond Load 1 (safe to Load 1)",
               {1.75, 0}},
        Design{"load_2_alone",
               examples::Imperial,
               0,
               0,
               0.8,
               BucklingVerdict::Buckles,
               0.73474,
               1.51526,
               {PB::NotGiven, PB::Beyond},
               "buckles at 1.515 in under F_K = 10.423 lbs, before Load 2",
               {0, 1.25}},
        // A loaded length that rounds to the buckling length's 1.515 is where it buckles:
        // the spring is not yet past it, nor short of it, as the numbers are shown.
        Design{"at_load_2_as_shown",
               examples::Imperial,
               0,
               0,
               0.8,
               BucklingVerdict::Buckles,
               0.73474,
               1.51526,
               {PB::Safe, PB::At},
               "buckles at 1.515 in under F_K = 10.423 lbs, at Load 2 (safe to Load 1)",
               {1.75, 1.5148}},
        Design{"at_load_1_reversed",
               examples::Imperial,
               0,
               0,
               0.8,
               BucklingVerdict::Buckles,
               0.73474,
               1.51526,
               {PB::At, PB::Safe},
               "buckles at 1.515 in under F_K = 10.423 lbs, at Load 1 (safe to Load 2)",
               {1.5152, 1.75}},
        // Solid at 1.260 in: the spring cannot be pressed to its buckling length of 1.155.
        Design{"past_solid",
               examples::Imperial,
               0,
               0.12,
               0.7,
               BucklingVerdict::BeyondSolid,
               1.09508,
               1.15492,
               {},
               "cannot buckle before solid (it would at 1.155 in)"},
        Design{"aluminium_no_moduli",
               examples::Imperial,
               10,
               0,
               1,
               BucklingVerdict::NotComputable,
               0,
               0,
               {},
               "no moduli known for Aluminium"},
        Design{"no_material",
               examples::Imperial,
               -1,
               0,
               1,
               BucklingVerdict::NotComputable,
               0,
               0,
               {},
               "no material chosen"}),
    [](const testing::TestParamInfo<Design>& info) { return std::string(info.param.what); });

TEST(Buckling, IncompleteDesignsAreNotComputable) {
    struct Case {
        double CompState::*value;
        const char* words;
    };
    for (const Case& c : {Case{&CompState::MenDia, "no mean diameter"},
                          Case{&CompState::FreLng, "no free length"}}) {
        examples::Example e = examples::Imperial();
        e.state.*c.value = 0;
        RecalcSpring(e.state, e.options);
        const Buckling b = CalcBuckling(e.state, e.options.units, 1);
        EXPECT_EQ(b.verdict, BucklingVerdict::NotComputable) << c.words;
        EXPECT_EQ(b.words, c.words);
        EXPECT_FALSE(b.beforeLoad2());
    }
}

TEST(Buckling, NoLoadedLengthsJustSaysWhere) {
    examples::Example e = examples::Imperial();
    e.state.LodLn1 = e.state.LodLn2 = 0;
    RecalcSpring(e.state, e.options);
    const Buckling b = CalcBuckling(e.state, e.options.units, 1);
    EXPECT_EQ(b.verdict, BucklingVerdict::Buckles);
    EXPECT_EQ(b.words, "buckles at 1.825 in under F_K = 6.030 lbs");
    EXPECT_FALSE(b.beforeLoad2());
}

// Without a rate (no coils) the buckling length is still known, its load not.
TEST(Buckling, NoRateNoLoad) {
    examples::Example e = examples::Imperial();
    e.state.ActCls = 0;
    RecalcSpring(e.state, e.options);
    ASSERT_EQ(e.state.SprRte, 0);
    const Buckling b = CalcBuckling(e.state, e.options.units, 1);
    EXPECT_EQ(b.verdict, BucklingVerdict::Buckles);
    EXPECT_EQ(b.load, 0);
    EXPECT_EQ(b.words, "buckles at 1.825 in, before Load 1");
}

TEST(Buckling, RootAtZeroIsTheLastLengthThatBuckles) {
    // (pi D / (nu L0))^2 = (0.5 + g) / (1 - g) puts the root's argument at 0: s_K is then
    // L0 * 0.5 / (1 - g); a free length a little longer still buckles, a little shorter
    // cannot.
    const double g = 115.0 / 300.0;
    const double D = 0.55;
    const double nu = 0.5;
    const double edge = std::numbers::pi * D / (nu * std::sqrt((0.5 + g) / (1 - g)));
    const std::optional<double> at = BucklingDeflection(edge * (1 + 1e-12), D, g, nu);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at, edge * 0.5 / (1 - g), 1e-5);
    EXPECT_FALSE(BucklingDeflection(edge * (1 - 1e-9), D, g, nu).has_value());
}

TEST(Seating, CasesAndTheDefault) {
    const auto& cases = SeatingCases();
    const double nus[] = {2, 1, 0.7, 0.5, 1};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].nu, nus[i]) << cases[i].name;
        EXPECT_FALSE(cases[i].tooltip.empty());
    }
    EXPECT_EQ(cases[kDefaultSeating].name, "Both ends clamped and guided parallel");
}

TEST(Seating, NamedByNuOrName) {
    struct Case {
        const char* text;
        std::optional<double> nu;
    };
    for (const Case& c :
         {Case{"0.7", 0.7}, Case{" 2 ", 2.0}, Case{"both ends pivoted", 1.0},
          Case{"One end clamped, one free", 2.0}, Case{"0", std::nullopt}, Case{"-1", std::nullopt},
          Case{"0.7x", std::nullopt}, Case{"", std::nullopt}, Case{"pivoted", std::nullopt}}) {
        EXPECT_EQ(SeatingNu(c.text), c.nu) << c.text;
    }
}

} // namespace
} // namespace springcheck::compression
