// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/buckling.h"

#include "examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace springcheck::compression {
namespace {

// A worked example after its recalculation, in another material and with other ends.
struct Design {
    const char* what;
    examples::Example (*example)();
    int material;   // catalogue position
    double wireDia; // 0: the example's own
    double nu;
    BucklingVerdict verdict;
    double deflection; // s_K, when it can buckle
    double length;     // L0 - s_K
    const char* words;
};

// Names the design in the test's name, in place of its bytes.
void PrintTo(const Design& d, std::ostream* os) {
    *os << d.what;
}

examples::Example Recalculated(const Design& d) {
    examples::Example e = d.example();
    e.options.material = d.material;
    if (d.wireDia != 0) e.state.WirDia = d.wireDia;
    RecalcSpring(e.state, e.options);
    return e;
}

class BucklingTest : public testing::TestWithParam<Design> {};

TEST_P(BucklingTest, DeflectionLengthAndWords) {
    const Design& d = GetParam();
    const examples::Example e = Recalculated(d);
    const Buckling b = CalcBuckling(e.state, e.options.units, d.nu);
    EXPECT_EQ(b.verdict, d.verdict);
    EXPECT_EQ(b.words, d.words);
    if (d.verdict != BucklingVerdict::CannotBuckle && d.verdict != BucklingVerdict::NotComputable) {
        EXPECT_NEAR(b.deflection, d.deflection, 5e-5);
        EXPECT_NEAR(b.length, d.length, 5e-5);
    }
}

// Values worked by hand from the formula; Carbon Steel and Music Wire have G/E 11.5 / 30,
// Nichrome the lowest of the catalogue (9.5 / 27.5), Phosphor Bronze the highest (6.3 / 15).
INSTANTIATE_TEST_SUITE_P(
    Designs, BucklingTest,
    testing::Values(
        Design{"imperial_one_free", examples::Imperial, 0, 0, 2, BucklingVerdict::BeforeLoad1,
               0.09643, 2.15357, "buckles at 2.154 in, before Load 1"},
        Design{"imperial_pivoted", examples::Imperial, 0, 0, 1, BucklingVerdict::BeforeLoad1,
               0.42506, 1.82494, "buckles at 1.825 in, before Load 1"},
        Design{"imperial_clamped_pivoted", examples::Imperial, 0, 0, 0.7,
               BucklingVerdict::BeyondLoad2, 1.09508, 1.15492,
               "buckles at 1.155 in, only beyond Load 2 (safe to Load 2)"},
        Design{"imperial_guided", examples::Imperial, 0, 0, 0.5, BucklingVerdict::CannotBuckle, 0,
               0, "cannot buckle"},
        Design{"nichrome_lowest_g_over_e", examples::Imperial, 9, 0, 0.7,
               BucklingVerdict::BeyondLoad2, 1.26983, 0.98017,
               "buckles at 0.980 in, only beyond Load 2 (safe to Load 2)"},
        // The highest G/E moves the same spring's buckling length above loaded length 2.
        Design{"phosphor_bronze_highest_g_over_e", examples::Imperial, 6, 0, 0.7,
               BucklingVerdict::BeforeLoad2, 0.98697, 1.26303,
               "buckles at 1.263 in, before Load 2"},
        Design{"metric_one_free", examples::Metric, 1, 0, 2, BucklingVerdict::BeforeLoad1, 2.75456,
               52.24544, "buckles at 52.245 mm, before Load 1"},
        Design{"metric_pivoted", examples::Metric, 1, 0, 1, BucklingVerdict::BeforeLoad2, 12.40269,
               42.59731, "buckles at 42.597 mm, before Load 2"},
        // Solid at 1.260 in: the spring cannot be pressed to its buckling length of 1.155.
        Design{"past_solid", examples::Imperial, 0, 0.12, 0.7, BucklingVerdict::BeyondSolid,
               1.09508, 1.15492, "cannot buckle before solid (it would at 1.155 in)"},
        Design{"aluminium_no_moduli", examples::Imperial, 10, 0, 1, BucklingVerdict::NotComputable,
               0, 0, "no moduli known for Aluminium"},
        Design{"no_material", examples::Imperial, -1, 0, 1, BucklingVerdict::NotComputable, 0, 0,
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
    EXPECT_EQ(b.words, "buckles at 1.825 in");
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

TEST(Buckling, BeforeLoad2ForTheBatchColumn) {
    for (auto [verdict, before] : {std::pair{BucklingVerdict::BeforeLoad1, true},
                                   std::pair{BucklingVerdict::BeforeLoad2, true},
                                   std::pair{BucklingVerdict::BeyondLoad2, false},
                                   std::pair{BucklingVerdict::BeyondSolid, false},
                                   std::pair{BucklingVerdict::CannotBuckle, false}}) {
        Buckling b;
        b.verdict = verdict;
        EXPECT_EQ(b.beforeLoad2(), before) << int(verdict);
    }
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
