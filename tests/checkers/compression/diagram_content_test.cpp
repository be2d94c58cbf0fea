// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/buckling.h"
#include "checkers/compression/diagram.h"

#include "../../support/diagram_checks.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace springcheck::compression {
namespace {

using diagram::Ink;
using diagram::checks::ExpectedPicture;

// One row for the parameterised tests. The example is held as a function so that each drawing
// starts from a fresh copy, and change, which may be null, edits only the state, not the options.
// The picture lists the points with length, load and ink, then the tick steps of the two axes and
// the hint. A design that cannot be drawn has no points, steps of 0 and a hint.
struct Design {
    const char* what;
    examples::Example (*example)();
    std::function<void(CompState&)> change;
    ExpectedPicture picture;
};

// Names the design in the test's name, in place of its bytes.
void PrintTo(const Design& d, std::ostream* os) {
    *os << d.what;
}

// The state after recalculation, the checker's output and the diagram built from that state, kept
// together so that a test can compare the picture with the boxes.
struct Drawn {
    examples::Example e;
    RecalcOutput out;
    diagram::Content content;
};

// The order is fixed: the change goes in first, then RecalcSpring puts loads and stresses into the
// state, and only then can BuildDiagram use them. The seating words stay the same whatever nu is,
// so a test that passes 0.5 still reads "both ends pivoted" in its note.
Drawn Draw(const Design& d, double nu = 1) {
    Drawn r{d.example(), {}, {}};
    if (d.change) d.change(r.e.state);
    r.out = RecalcSpring(r.e.state, r.e.options);
    r.content = BuildDiagram(r.e.state, r.e.options, "Both ends pivoted", nu);
    return r;
}

// Loads as the worked examples' boxes show them (SolLod, LodLd1, LodLd2); a rate of
// 14.1855 lbs/in (Imperial) drives the changed designs.
const std::vector<Design>& Designs() {
    // Later tests pick rows by position: 0 must stay the Imperial example and 1 the metric one.
    // The changed loads are the rate times the travel: 0.8 gives 14.1855 x 1.45 = 20.569, 0.5
    // gives 14.1855 x 1.75 = 24.825, and 2.4, longer than the free length, gives 14.1855 x -0.15 =
    // -2.128. At 0.8 the length is valid and the stress alone makes the point red; at 0.5 the
    // length is also below solid.
    static const std::vector<Design> designs = {
        {"imperial",
         examples::Imperial,
         nullptr,
         {{{"Free length", 2.25, 0, Ink::Point},
           {"Solid", 0.651, 22.683, Ink::Error}, // SolStr is over the safe stress
           {"Load 1", 1.75, 7.093, Ink::Point},
           {"Load 2", 1.25, 14.185, Ink::Point}},
          0.5,
          5,
          ""}},
        {"metric",
         examples::Metric,
         nullptr,
         {{{"Free length", 55, 0, Ink::Point},
           {"Solid", 15.3, 193.590, Ink::Error},
           {"Load 1", 45, 48.763, Ink::Point},
           {"Load 2", 35, 97.527, Ink::Point}},
          5,
          50,
          ""}},
        {"over_stressed",
         examples::Imperial,
         [](CompState& s) { s.LodLn2 = 0.8; },
         {{{"Free length", 2.25, 0, Ink::Point},
           {"Solid", 0.651, 22.683, Ink::Error},
           {"Load 1", 1.75, 7.093, Ink::Point},
           {"Load 2", 0.8, 20.569, Ink::Error}},
          0.5,
          5,
          ""}},
        {"past_solid",
         examples::Imperial,
         [](CompState& s) { s.LodLn2 = 0.5; },
         {{{"Free length", 2.25, 0, Ink::Point},
           {"Solid", 0.651, 22.683, Ink::Error},
           {"Load 1", 1.75, 7.093, Ink::Point},
           {"Load 2", 0.5, 24.825, Ink::Error}},
          0.5,
          5,
          ""}},
        {"longer_than_free",
         examples::Imperial,
         [](CompState& s) { s.LodLn1 = 2.4; },
         {{{"Free length", 2.25, 0, Ink::Point},
           {"Solid", 0.651, 22.683, Ink::Error},
           {"Load 1", 2.4, -2.128, Ink::Error},
           {"Load 2", 1.25, 14.185, Ink::Point}},
          0.5,
          5,
          ""}},
        {"no_free_length",
         examples::Imperial,
         [](CompState& s) { s.FreLng = 0; },
         {{}, 0, 0, "Type the free length to draw the diagram."}},
        {"no_wire_no_coils",
         examples::Metric,
         [](CompState& s) { s.WirDia = s.ActCls = 0; },
         {{}, 0, 0, "Type the wire diameter and active coils to draw the diagram."}},
        {"wire_thicker_than_coil",
         examples::Imperial,
         [](CompState& s) { s.WirDia = 0.6; },
         {{}, 0, 0, "ERROR: the wire is thicker than the mean diameter."}},
    };
    return designs;
}

class DiagramContent : public testing::TestWithParam<Design> {};

TEST_P(DiagramContent, PointsTicksAndHint) {
    const Drawn d = Draw(GetParam());
    diagram::checks::ExpectPicture(d.content, GetParam().picture);
}

// A point is red exactly when the checker shows one of its boxes white on red.
TEST_P(DiagramContent, RedWhereTheCheckerShowsWhiteOnRed) {
    const Drawn d = Draw(GetParam());
    const std::pair<const char*, std::vector<std::string_view>> boxes[] = {
        {"Free length", {"FreLng"}},
        {"Solid", {"SolStr"}},
        {"Load 1", {"LodLn1", "LodSt1"}},
        {"Load 2", {"LodLn2", "LodSt2"}},
    };
    for (const auto& [name, marks] : boxes) {
        const diagram::Point* p = d.content.point(name);
        // Designs that show only a hint have no points; the picture test above already checks
        // which points exist.
        if (p == nullptr) continue;
        bool red = false;
        // One box in error is enough. In "longer_than_free" it is the length LodLn1, in
        // "over_stressed" the stress LodSt2.
        for (std::string_view box : marks) red = red || d.out.mark(box) == Mark::Error;
        EXPECT_EQ(p->ink == Ink::Error, red) << name;
    }
}

// The name of each row becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Designs, DiagramContent, testing::ValuesIn(Designs()),
                         [](const auto& info) { return std::string(info.param.what); });

// The axis is reversed, so that the load rises from left to right as the spring is compressed. Its
// low end is the solid length and its high end the free length.
TEST(DiagramContent, LengthFallsToTheRightFromFreeToSolid) {
    const Drawn d = Draw(Designs()[0]);
    EXPECT_TRUE(d.content.x.reversed);
    EXPECT_EQ(d.content.x.title, "Length (in)");
    EXPECT_EQ(d.content.y.title, "Load (lbs)");
    EXPECT_NEAR(d.content.x.low, 0.651, 1e-9);
    EXPECT_NEAR(d.content.x.high, 2.25, 1e-9);
    const Drawn m = Draw(Designs()[1]);
    EXPECT_EQ(m.content.x.title, "Length (mm)");
    EXPECT_EQ(m.content.y.title, "Load (N)");
}

// Load 1 is 14.1855 x 0.5 = 7.0927, so 10 % gives a bar from 6.383 to 7.802; load 2 with 5 % runs
// from 13.476 to 14.895.
TEST(DiagramContent, ToleranceBarsFromTheGivenPercentages) {
    const Drawn d = Draw(Designs()[0]); // t1 10 %, t2 5 %
    const diagram::Bar* one = d.content.bar("Tolerance 1");
    const diagram::Bar* two = d.content.bar("Tolerance 2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(one->low, 7.0927 * 0.9, 1e-3);
    EXPECT_NEAR(one->high, 7.0927 * 1.1, 1e-3);
    EXPECT_NEAR(two->low, 14.1855 * 0.95, 1e-3);
    EXPECT_NEAR(two->high, 14.1855 * 1.05, 1e-3);
    // The shared designs are const, so a copy takes the change. A tolerance of 0 draws no bar at
    // all rather than one without height.
    Design none = Designs()[0];
    none.change = [](CompState& s) { s.LodTl1 = 0; };
    EXPECT_EQ(Draw(none).content.bar("Tolerance 1"), nullptr);
}

TEST(DiagramContent, SafeStressLineAcrossTheLengths) {
    const Drawn d = Draw(Designs()[0]);
    // The line lies at the load whose stress equals the safe stress. At 17.275 lbs it passes above
    // Load 2, 14.185, and below the solid load, 22.683, which is why only the solid point is red
    // in this design.
    const diagram::Line* safe = d.content.line("Safe stress");
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->dashed);
    EXPECT_EQ(safe->ink, Ink::Limit);
    // 156,000 x 0.062^3 / (2.5465 x 0.55 x K), K = (8.871 + 0.2) / (8.871 - 1).
    EXPECT_NEAR(safe->y1, 17.275, diagram::checks::kShown);
    EXPECT_EQ(safe->y1, safe->y2);
    EXPECT_EQ(safe->label, "Safe stress: 17.275 lbs");
    // A material with no safe stress draws none.
    Design brass = Designs()[0];
    // Draw cannot be used here because a design's change reaches only the state, while the
    // material is an option. The same order is kept by hand: recalculate, then build.
    Drawn b{brass.example(), {}, {}};
    b.e.options.material = 4;
    RecalcSpring(b.e.state, b.e.options);
    EXPECT_EQ(BuildDiagram(b.e.state, b.e.options, "x", 1).line("Safe stress"), nullptr);
}

// F_K is the load at the buckling length: 14.1855 x (2.25 - 1.82494) = 6.030. The spring reaches
// 1.825 before it is pressed down to 1.75, hence "before Load 1". With nu = 0.5 there is no
// buckling length, so the line is absent but the note is still written, and it must come last.
TEST(DiagramContent, BucklingLineAndWords) {
    struct Case {
        double nu;
        bool line;
        double length;
        const char* note;
    };
    for (const Case& c :
         {Case{1, true, 1.82494,
               "Buckling with both ends pivoted (\xCE\xBD = 1): buckles at 1.825 in under F_K = "
               "6.030 lbs, before Load 1."},
          Case{0.5, false, 0,
               "Buckling with both ends pivoted (\xCE\xBD = 0.5): cannot buckle."}}) {
        const Drawn d = Draw(Designs()[0], c.nu);
        const diagram::Line* line = d.content.line("Buckling");
        EXPECT_EQ(line != nullptr, c.line) << c.nu;
        if (line != nullptr) {
            EXPECT_NEAR(line->x1, c.length, 1e-4);
            EXPECT_EQ(line->x1, line->x2) << "vertical";
            EXPECT_EQ(line->ink, Ink::Buckling);
        }
        ASSERT_FALSE(d.content.notes.empty());
        EXPECT_EQ(d.content.notes.back(), c.note);
    }
}

// Each working point is ringed where the words say it buckles, whatever the order of the
// loaded lengths; each label gives the point's length and load, and the buckling line's its
// length and F_K. The scale along the top is the deflection from the free length.
TEST(DiagramContent, BuckledPointsLabelsAndTravel) {
    struct Case {
        const char* what;
        double nu;
        double lengths[2]; // 0: the example's
        bool buckled[2];
        const char* label1;
    };
    const Case cases[] = {
        {"pivoted", 1, {0, 0}, {true, true}, "Load 1: 1.750 in, 7.093 lbs (buckles)"},
        {"guided", 0.5, {0, 0}, {false, false}, "Load 1: 1.750 in, 7.093 lbs"},
        {"clamped and pivoted", 0.7, {0, 0}, {false, false}, "Load 1: 1.750 in, 7.093 lbs"},
        // 0.8 buckles at 1.515: past L1 = 1.25, short of L2 = 1.75.
        {"reversed", 0.8, {1.25, 1.75}, {true, false}, "Load 1: 1.250 in, 14.185 lbs (buckles)"},
        {"usual order", 0.8, {1.75, 1.25}, {false, true}, "Load 1: 1.750 in, 7.093 lbs"},
    };
    for (const Case& c : cases) {
        Design design = Designs()[0];
        // Only the first length is tested, so a case gives both lengths or neither. Capturing the
        // case by reference works because the design is used up within the same pass of the loop.
        if (c.lengths[0] != 0)
            design.change = [&c](CompState& s) {
                s.LodLn1 = c.lengths[0];
                s.LodLn2 = c.lengths[1];
            };
        const Drawn d = Draw(design, c.nu);
        EXPECT_EQ(d.content.point("Load 1")->buckled, c.buckled[0]) << c.what;
        EXPECT_EQ(d.content.point("Load 2")->buckled, c.buckled[1]) << c.what;
        EXPECT_EQ(d.content.point("Load 1")->label, c.label1) << c.what;
        // Only the two working points can be ringed. The solid length, 0.651, is far below the
        // buckling length of 1.825 for nu = 1, and its point still stays plain.
        EXPECT_FALSE(d.content.point("Free length")->buckled);
        EXPECT_FALSE(d.content.point("Solid")->buckled);
        // The same verdict as the words.
        const Buckling b = CalcBuckling(d.e.state, d.e.options.units, c.nu);
        EXPECT_EQ(b.buckled(0), c.buckled[0]) << c.what;
        EXPECT_EQ(b.buckled(1), c.buckled[1]) << c.what;
    }
    const Drawn d = Draw(Designs()[0], 1);
    EXPECT_EQ(d.content.point("Free length")->label, "Free length: 2.250 in, 0.000 lbs");
    EXPECT_EQ(d.content.point("Solid")->label, "Solid: 0.651 in, 22.683 lbs");
    EXPECT_EQ(d.content.line("Buckling")->label, "Buckling: 1.825 in, F_K = 6.030 lbs");
    EXPECT_EQ(d.content.travel.title, "Deflection from the free length (in)");
    // The top scale is read from the length axis as (length - origin) x sign: at 1.75 that is
    // (1.75 - 2.25) x -1 = 0.5.
    EXPECT_EQ(d.content.travel.origin, 2.25);
    EXPECT_EQ(d.content.travel.sign, -1);
    const Drawn m = Draw(Designs()[1], 1);
    EXPECT_EQ(m.content.point("Load 2")->label, "Load 2: 35.000 mm, 97.527 N (buckles)");
    EXPECT_EQ(m.content.travel.title, "Deflection from the free length (mm)");
}

// The title block's line: material, units, the boxes' values as they show them, the ends
// and the seating.
TEST(DiagramContent, DesignLineForTheTitleBlock) {
    // The seating words are passed with a capital but appear in lower case inside the line, and
    // the two escaped bytes are the Greek letter nu in UTF-8.
    const Drawn d = Draw(Designs()[1], 1);
    EXPECT_EQ(DiagramDesign(d.e.state, d.e.options, "Both ends pivoted", 1),
              "Music Wire, Metric; d 1.800 mm, D 14.500 mm, n 7.0, L0 55.000 mm; closed, ground "
              "ends; seated both ends pivoted (\xCE\xBD = 1)");
}

} // namespace
} // namespace springcheck::compression
