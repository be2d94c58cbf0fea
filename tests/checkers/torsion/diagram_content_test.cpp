// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/diagram.h"

#include "../../support/diagram_checks.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace springcheck::torsion {
namespace {

using diagram::Ink;
using diagram::checks::ExpectedPicture;

// One row of the table: Draw calls example, applies change to the state it returns, and the tests
// compare the diagram with picture. An empty change, given as nullptr, leaves the worked example
// as it is.
struct Design {
    const char* what;
    examples::Example (*example)();
    std::function<void(TorsState&)> change;
    ExpectedPicture picture;
};

// Names the design in the test's name, in place of its bytes.
void PrintTo(const Design& d, std::ostream* os) {
    *os << d.what;
}

// Keeps the inputs, the recalculation and the diagram of one design together, so a test can hold
// the diagram against the marks of the same calculation.
struct Drawn {
    examples::Example e;
    RecalcOutput out;
    diagram::Content content;
};

// Each call starts from a new example, so no change made for one design carries over to the next.
// The change must come before RecalcSpring, which puts its results into the state that
// BuildDiagram then reads.
Drawn Draw(const Design& d) {
    Drawn r{d.example(), {}, {}};
    if (d.change) d.change(r.e.state);
    r.out = RecalcSpring(r.e.state, r.e.options);
    r.content = BuildDiagram(r.e.state, r.e.options);
    return r;
}

// Torques as the worked examples' boxes show them (LodLd1, LodLd2), at the angles turned
// from the free angle of 180 degrees.
const std::vector<Design>& Designs() {
    // Expected angles are distances from the free angle: 120 gives 180 - 120 = 60, and 240 gives
    // 60 as well. The torque follows the rate, 26.337 per turn, so 60 degrees give 26.337 * 60 /
    // 360 = 4.390. Keep imperial first and metric second, since TorqueAtTheSafeStress picks them
    // by index.
    static const std::vector<Design> designs = {
        {"imperial",
         examples::Imperial,
         nullptr,
         {{{"Free angle", 0, 0, Ink::Point},
           {"Load 1", 60, 4.390, Ink::Point},
           {"Load 2", 90, 6.584, Ink::Error}}, // LodSt2 is over the safe stress
          20,
          1,
          ""}},
        {"metric",
         examples::Metric,
         nullptr,
         {{{"Free angle", 0, 0, Ink::Point},
           {"Load 1", 60, 472.977, Ink::Point},
           {"Load 2", 90, 709.465, Ink::Error}},
          20,
          100,
          ""}},
        // Turned the other way from the free angle: the same torque, on the same side.
        {"wound_the_other_way",
         examples::Imperial,
         [](TorsState& s) { s.LodAng1 = 240; },
         {{{"Free angle", 0, 0, Ink::Point},
           {"Load 1", 60, 4.390, Ink::Point},
           {"Load 2", 90, 6.584, Ink::Error}},
          20,
          1,
          ""}},
        {"within_safe_stress",
         examples::Imperial,
         [](TorsState& s) { s.LodAng2 = 150; },
         {{{"Free angle", 0, 0, Ink::Point},
           {"Load 1", 60, 4.390, Ink::Point},
           {"Load 2", 30, 2.195, Ink::Point}},
          10,
          1,
          ""}},
        {"no_free_angle",
         examples::Imperial,
         [](TorsState& s) { s.FreAng = 0; },
         {{}, 0, 0, "Type the free angle to draw the diagram."}},
        {"nothing_typed",
         examples::Metric,
         [](TorsState& s) { s = TorsState{}; },
         {{},
          0,
          0,
          "Type the wire diameter, coil diameter, active coils and free angle to draw the "
          "diagram."}},
    };
    return designs;
}

class DiagramContent : public testing::TestWithParam<Design> {};

TEST_P(DiagramContent, PointsTicksAndHint) {
    diagram::checks::ExpectPicture(Draw(GetParam()).content, GetParam().picture);
}

// Compares two yes-or-no values, so a red point without an error mark fails just as an error mark
// without a red point does.
TEST_P(DiagramContent, RedWhereTheCheckerShowsWhiteOnRed) {
    const Drawn d = Draw(GetParam());
    for (const auto& [name, stress] :
         {std::pair{"Load 1", "LodSt1"}, std::pair{"Load 2", "LodSt2"}}) {
        const diagram::Point* p = d.content.point(name);
        // Designs that draw only a hint have no load points, so there is nothing to compare.
        if (p == nullptr) continue;
        EXPECT_EQ(p->ink == Ink::Error, d.out.mark(stress) == Mark::Error) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, DiagramContent, testing::ValuesIn(Designs()),
                         [](const auto& info) { return std::string(info.param.what); });

// Stress grows in proportion to torque, so the safe stress of 127,000 against 143,098 at Load 2
// puts the line near 6.584 * 127,000 / 143,098 = 5.84.
TEST(DiagramContent, TorqueAtTheSafeStress) {
    const Drawn d = Draw(Designs()[0]);
    const diagram::Line* safe = d.content.line("Safe stress");
    ASSERT_NE(safe, nullptr);
    // Between the torques of the two working points, since only Load 2 is over it.
    EXPECT_GT(safe->y1, 4.390);
    EXPECT_LT(safe->y1, 6.584);
    // Equal heights at both ends make the line level.
    EXPECT_EQ(safe->y1, safe->y2);
    EXPECT_TRUE(safe->dashed);
    EXPECT_EQ(d.content.x.title, "Angle turned from the free angle (degrees)");
    EXPECT_EQ(d.content.y.title, "Torque (lbs.ins)");
    EXPECT_EQ(Draw(Designs()[1]).content.y.title, "Torque (N.mm)");
}

} // namespace
} // namespace springcheck::torsion
