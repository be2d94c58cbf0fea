// SPDX-License-Identifier: GPL-3.0-or-later
// Where the diagram's labels may go: rectangles taken, lines passed, the picture's bounds,
// and the geometry under them (edges included, empty rectangles holding nothing).
#include "form/diagram_room.h"

#include <gtest/gtest.h>

using namespace springcheck::diagram;

namespace {

TEST(DiagramRoom, RectanglesHoldAndMeetWithTheirEdges) {
    const Box frame{10, 10, 100, 50};
    struct Case {
        Box r;
        bool held;
        bool meets;
    };
    const Case cases[] = {
        {{10, 10, 100, 50}, true, true},  // the frame itself, edge to edge
        {{20, 20, 10, 10}, true, true},   // well inside
        {{105, 20, 10, 10}, false, true}, // across the right edge
        {{110, 20, 10, 10}, false, false}, // touching the right edge: no area in common
        {{0, 0, 10, 10}, false, false},   // touching the corner
        {{20, 20, 0, 10}, false, false},  // empty: holds nothing, meets nothing
        {{30, 30, -10, -10}, true, true}, // drawn backwards: the same as 20,20 10x10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h);
        EXPECT_EQ(Holds(frame, c.r), c.held);
        EXPECT_EQ(Meets(frame, c.r), c.meets);
        EXPECT_EQ(Meets(c.r, frame), c.meets);
    }
    EXPECT_FALSE(Holds(Box{0, 0, 0, 0}, Box{0, 0, 0, 0}));
    const Box back = Box{30, 30, -10, -10}.normalized();
    EXPECT_EQ(back.x, 20);
    EXPECT_EQ(back.w, 10);
    EXPECT_TRUE(frame.contains(XY{110, 60})); // the corner itself
    EXPECT_FALSE(frame.contains(XY{110.001, 60}));
}

TEST(DiagramRoom, SegmentsMeetEndsIncludedParallelNever) {
    struct Case {
        Segment a;
        Segment b;
        bool meets;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},   // crossing in the middle
        {{{0, 0}, {10, 10}}, {{10, 10}, {20, 0}}, true},  // end to end
        {{{0, 0}, {4, 4}}, {{0, 10}, {10, 0}}, false},    // short of the crossing
        {{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, false},    // parallel
        {{{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, false},    // along the same line: no crossing point
        {{{5, -5}, {5, 5}}, {{0, 0}, {10, 0}}, true},     // a T
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.meets(c.b), c.meets);
        EXPECT_EQ(c.b.meets(c.a), c.meets);
    }
}

TEST(DiagramRoom, CrossingARectangleByAnEndOrAnEdge) {
    const Box r{10, 10, 10, 10};
    EXPECT_TRUE(Crosses({{15, 15}, {100, 100}}, r)); // an end inside
    EXPECT_TRUE(Crosses({{0, 15}, {30, 15}}, r));    // straight through
    EXPECT_TRUE(Crosses({{0, 10}, {30, 10}}, r));    // along its top edge
    EXPECT_FALSE(Crosses({{0, 0}, {30, 5}}, r));     // above it
    EXPECT_TRUE(Crosses({{0, 40}, {40, 0}}, r));   // through its corner
    EXPECT_FALSE(Crosses({{0, 19}, {19, 0}}, r));  // short of its corner
}

TEST(DiagramRoom, AFreePlaceIsInsideClearOfTakenAndOfLinesByTheirReach) {
    Room room(Box{0, 0, 200, 100});
    const Box within{10, 10, 180, 80};
    const Box label{20, 20, 40, 12};
    EXPECT_TRUE(room.free(label, within));
    EXPECT_FALSE(room.free(Box{5, 20, 40, 12}, within));   // out of `within`
    EXPECT_FALSE(room.free(Box{190, 20, 40, 12}, within)); // out of the bounds
    room.take(label);
    EXPECT_FALSE(room.free(label, within));
    EXPECT_FALSE(room.free(Box{50, 25, 40, 12}, within)); // over the taken one
    EXPECT_TRUE(room.free(Box{60, 20, 40, 12}, within));  // beside it, edge to edge

    // A line 2 px wide down x = 120: half its width and a pixel of smoothing either side.
    room.pass(Segment{{120, 10}, {120, 90}}, 2);
    EXPECT_FALSE(room.free(Box{100, 40, 18.5, 12}, within)); // 1.5 px short of the line
    EXPECT_TRUE(room.free(Box{100, 40, 17.5, 12}, within));  // 2.5 px short
    EXPECT_TRUE(room.free(Box{122.5, 40, 20, 12}, within));
    EXPECT_FALSE(room.free(Box{110, 40, 20, 12}, within)); // across it
    // Past the line's end by more than its reach.
    room.pass(Segment{{150, 10}, {150, 40}}, 1);
    EXPECT_FALSE(room.free(Box{140, 35, 20, 5}, within));
    EXPECT_TRUE(room.free(Box{140, 42, 20, 5}, within));

    // A leader is clear where it meets no taken rectangle.
    EXPECT_TRUE(room.clear(Segment{{20, 50}, {80, 50}}));
    EXPECT_FALSE(room.clear(Segment{{30, 50}, {30, 25}}));
}

} // namespace
