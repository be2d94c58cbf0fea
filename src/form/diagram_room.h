// SPDX-License-Identifier: GPL-3.0-or-later
// Where the load diagram's labels may go, toolkit-free: the rectangles already taken and the
// lines no label may cross, in the picture's pixels. The layout asks it for a free place
// for each label in turn. Rectangles and segments follow the toolkit's own rules (edges
// included, an empty rectangle holding nothing), so the layout places every label where
// the toolkit's geometry would.
#pragma once

#include <vector>

namespace springcheck::diagram {

struct XY {
    double x = 0;
    double y = 0;
};

// Top left and size; the size may be negative or zero.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    // From one corner to the other, as given.
    static Box Between(XY a, XY b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // The same rectangle with a size that is not negative.
    Box normalized() const;
    Box adjusted(double dx1, double dy1, double dx2, double dy2) const {
        return {x + dx1, y + dy1, w + dx2 - dx1, h + dy2 - dy1};
    }
    // The point inside or on the edges; an empty rectangle holds none.
    bool contains(XY p) const;
    // The rectangle wholly inside; nothing is inside an empty one.
    bool contains(const Box& r) const;
    // Some area in common.
    bool intersects(const Box& r) const;
};

struct Segment {
    XY a;
    XY b;
    // The two segments meet, ends included; parallel ones never do.
    bool meets(const Segment& other) const;
};

// The rectangle inside the outer one, edges included.
bool Holds(const Box& outer, const Box& r);
// The two rectangles overlap by some area.
bool Meets(const Box& a, const Box& b);
// The segment touches the rectangle: an end inside it or a crossing of an edge.
bool Crosses(const Segment& line, const Box& r);

class Room {
public:
    explicit Room(Box bounds) : bounds_(bounds) {}
    void take(const Box& r) { taken_.push_back(r); }
    // A line no text may cross, of that width.
    void pass(const Segment& line, double width);
    // Inside the bounds and `within`, over nothing taken and clear of every line passed
    // by half its width and a pixel of smoothing.
    bool free(const Box& r, const Box& within) const;
    // The segment meets none of the rectangles taken.
    bool clear(const Segment& line) const;

private:
    struct Pass {
        Segment line;
        double reach; // half the pen and a pixel of smoothing
        Box box;      // the line's box, grown by more than the reach
    };
    Box bounds_;
    std::vector<Box> taken_;
    std::vector<Pass> lines_;
};

} // namespace springcheck::diagram
