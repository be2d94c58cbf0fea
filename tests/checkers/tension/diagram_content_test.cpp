// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/diagram.h"

#include "../../support/diagram_checks.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace springcheck::tension {
namespace {

using diagram::Ink;
using diagram::checks::ExpectedPicture;

struct Design {
    const char* what;
    examples::Example (*example)();
    std::function<void(examples::Example&)> change;
    ExpectedPicture picture;
};

// Names the design in the test's name, in place of its bytes.
void PrintTo(const Design& d, std::ostream* os) {
    *os << d.what;
}

struct Drawn {
    examples::Example e;
    RecalcOutput out;
    diagram::Content content;
};

Drawn Draw(const Design& d) {
    Drawn r{d.example(), {}, {}};
    if (d.change) d.change(r.e);
    r.out = RecalcSpring(r.e.state, r.e.options);
    r.content = BuildDiagram(r.e.state, r.e.options);
    return r;
}

// Loads as the worked examples' boxes show them (LodLd1, LodLd2, MxsLod at MxsLen); the
// Imperial rate is 8.496 lbs/in.
const std::vector<Design>& Designs() {
    static const std::vector<Design> designs = {
        {"imperial",
         examples::Imperial,
         nullptr,
         {{{"Free length", 1.75, 0, Ink::Point},
           {"Safe stress", 4.179, 20.640, Ink::Limit},
           {"Load 1", 2.25, 4.248, Ink::Point},
           {"Load 2", 2.75, 8.496, Ink::Point}},
          0.5,
          5,
          ""}},
        {"metric",
         examples::Metric,
         nullptr,
         {{{"Free length", 60, 0, Ink::Point},
           {"Safe stress", 118.279, 91.294, Ink::Limit},
           {"Load 1", 75, 23.497, Ink::Point},
           {"Load 2", 90, 46.995, Ink::Point}},
          10,
          20,
          ""}},
        {"over_stressed",
         examples::Imperial,
         [](examples::Example& e) { e.state.LodLn2 = 4.5; },
         {{{"Free length", 1.75, 0, Ink::Point},
           {"Safe stress", 4.179, 20.640, Ink::Limit},
           {"Load 1", 2.25, 4.248, Ink::Point},
           {"Load 2", 4.5, 23.365, Ink::Error}},
          0.5,
          5,
          ""}},
        // A loaded length shorter than the free length: the box shows white on red.
        {"shorter_than_free",
         examples::Imperial,
         [](examples::Example& e) { e.state.LodLn1 = 1.5; },
         {{{"Free length", 1.75, 0, Ink::Point},
           {"Safe stress", 4.179, 20.640, Ink::Limit},
           {"Load 1", 1.5, -2.124, Ink::Error},
           {"Load 2", 2.75, 8.496, Ink::Point}},
          0.5,
          5,
          ""}},
        {"no_free_length",
         examples::Imperial,
         [](examples::Example& e) { e.state.FreLng = 0; },
         {{}, 0, 0, "Type the free length to draw the diagram."}},
        {"no_body_length",
         examples::Metric,
         [](examples::Example& e) {
             e.options.actClsText.clear();
             e.state.MenDia = 0;
         },
         {{}, 0, 0, "Type the coil diameter and body length to draw the diagram."}},
    };
    return designs;
}

class DiagramContent : public testing::TestWithParam<Design> {};

TEST_P(DiagramContent, PointsTicksAndHint) {
    diagram::checks::ExpectPicture(Draw(GetParam()).content, GetParam().picture);
}

TEST_P(DiagramContent, RedWhereTheCheckerShowsWhiteOnRed) {
    const Drawn d = Draw(GetParam());
    for (const auto& [name, length, stress] :
         {std::tuple{"Load 1", "LodLn1", "LodSt1"}, std::tuple{"Load 2", "LodLn2", "LodSt2"}}) {
        const diagram::Point* p = d.content.point(name);
        if (p == nullptr) continue;
        const bool red = d.out.mark(length) == Mark::Error || d.out.mark(stress) == Mark::Error;
        EXPECT_EQ(p->ink == Ink::Error, red) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, DiagramContent, testing::ValuesIn(Designs()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(DiagramContent, InitialTensionBandAtTheFreeLength) {
    const Drawn d = Draw(Designs()[0]);
    const diagram::Bar* band = d.content.bar("Initial tension");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->x, 1.75);
    EXPECT_EQ(band->low, d.e.state.IniTmi);
    EXPECT_EQ(band->high, d.e.state.IniTmx);
    EXPECT_LT(band->low, band->high);
    const diagram::Line* rate = d.content.line("Rate");
    ASSERT_NE(rate, nullptr);
    // The rate line runs from the free length through both working points.
    for (const char* name : {"Load 1", "Load 2", "Safe stress"}) {
        const diagram::Point* p = d.content.point(name);
        const double along =
            rate->y1 + (p->x - rate->x1) * (rate->y2 - rate->y1) / (rate->x2 - rate->x1);
        EXPECT_NEAR(p->y, along, 1e-9) << name;
    }
    EXPECT_FALSE(d.content.x.reversed);
}

// The picture explains its line and band: the line is the checker's loads from no load at the
// free length, with no allowance for initial tension; the band is the initial tension, named
// beside it, with its limits in the words. Every point gives its length and its load, and
// the scale along the top is the extension from the free length.
TEST(DiagramContent, TheLineAndTheBandExplained) {
    const Drawn d = Draw(Designs()[0]);
    const diagram::Line* rate = d.content.line("Rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_NEAR(rate->y1 + (1.75 - rate->x1) * (rate->y2 - rate->y1) / (rate->x2 - rate->x1), 0,
                1e-9);
    EXPECT_EQ(d.content.bar("Initial tension")->label, "Initial tension");
    ASSERT_EQ(d.content.notes.size(), 1u);
    const std::string& note = d.content.notes[0];
    EXPECT_NE(note.find("no allowance for initial tension"), std::string::npos) << note;
    EXPECT_NE(note.find("the band at the free length is the initial tension"), std::string::npos)
        << note;
    EXPECT_NE(note.find("(2.056 to 3.365 lbs)"), std::string::npos) << note;
    EXPECT_EQ(d.content.point("Load 1")->label, "Load 1: 2.250 in, 4.248 lbs");
    EXPECT_EQ(d.content.point("Free length")->label, "Free length: 1.750 in, 0.000 lbs");
    EXPECT_EQ(d.content.point("Safe stress")->label, "Safe stress: 4.179 in, 20.640 lbs");
    EXPECT_EQ(d.content.travel.title, "Extension from the free length (in)");
    EXPECT_EQ(d.content.travel.origin, 1.75);
    EXPECT_EQ(d.content.travel.sign, 1);
}

} // namespace
} // namespace springcheck::tension
