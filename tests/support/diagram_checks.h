// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a load diagram's content that every checker's table of designs shares.
#pragma once

#include "form/diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace springcheck::diagram::checks {

struct ExpectedPoint {
    std::string name;
    double x;
    double y;
    Ink ink;
};

// The designs' expected picture: its points (and no others), the tick steps of both axes
// at 8 steps at most, and the hint.
struct ExpectedPicture {
    std::vector<ExpectedPoint> points;
    double xStep = 0;
    double yStep = 0;
    std::string hint;
};

// Values as the boxes show them: to the last of three decimals.
inline constexpr double kShown = 5e-4;

inline void ExpectPicture(const Content& c, const ExpectedPicture& e) {
    EXPECT_EQ(c.hint, e.hint);
    ASSERT_EQ(c.points.size(), e.points.size());
    for (const ExpectedPoint& want : e.points) {
        const Point* got = c.point(want.name);
        ASSERT_NE(got, nullptr) << want.name;
        EXPECT_NEAR(got->x, want.x, kShown) << want.name;
        EXPECT_NEAR(got->y, want.y, kShown) << want.name;
        EXPECT_EQ(got->ink, want.ink) << want.name;
    }
    if (!c.complete()) {
        EXPECT_TRUE(c.lines.empty() && c.bars.empty()) << "an incomplete design draws nothing";
        return;
    }
    EXPECT_NEAR(MakeScale(c.x, 8).step, e.xStep, e.xStep * 1e-9);
    EXPECT_NEAR(MakeScale(c.y, 8).step, e.yStep, e.yStep * 1e-9);
    // Everything drawn lies within the axes' ranges.
    for (const Point& p : c.points) {
        EXPECT_GE(p.x, c.x.low - 1e-12) << p.name;
        EXPECT_LE(p.x, c.x.high + 1e-12) << p.name;
        EXPECT_GE(p.y, c.y.low - 1e-12) << p.name;
        EXPECT_LE(p.y, c.y.high + 1e-12) << p.name;
    }
    for (const Bar& b : c.bars) {
        EXPECT_GE(b.low, c.y.low - 1e-12) << b.name;
        EXPECT_LE(b.high, c.y.high + 1e-12) << b.name;
    }
}

} // namespace springcheck::diagram::checks
