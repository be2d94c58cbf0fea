// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/diagram_room.h"

#include <algorithm>
#include <cmath>

namespace springcheck::diagram {

namespace {

// The left and right (or top and bottom) of a side that may run backwards.
struct Span {
    double low;
    double high;
};
Span Across(double at, double size) {
    return size < 0 ? Span{at + size, at} : Span{at, at + size};
}

bool Positive(const Box& r) {
    return r.w > 0 && r.h > 0;
}

} // namespace

Box Box::normalized() const {
    Box r = *this;
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

bool Box::contains(XY p) const {
    const Span sx = Across(x, w);
    if (sx.low == sx.high || p.x < sx.low || p.x > sx.high) return false;
    const Span sy = Across(y, h);
    return sy.low != sy.high && p.y >= sy.low && p.y <= sy.high;
}

bool Box::contains(const Box& r) const {
    const Span ax = Across(x, w);
    const Span bx = Across(r.x, r.w);
    if (ax.low == ax.high || bx.low == bx.high || bx.low < ax.low || bx.high > ax.high)
        return false;
    const Span ay = Across(y, h);
    const Span by = Across(r.y, r.h);
    return ay.low != ay.high && by.low != by.high && by.low >= ay.low && by.high <= ay.high;
}

bool Box::intersects(const Box& r) const {
    const Span ax = Across(x, w);
    const Span bx = Across(r.x, r.w);
    if (ax.low == ax.high || bx.low == bx.high || ax.low >= bx.high || bx.low >= ax.high)
        return false;
    const Span ay = Across(y, h);
    const Span by = Across(r.y, r.h);
    return ay.low != ay.high && by.low != by.high && ay.low < by.high && by.low < ay.high;
}

bool Segment::meets(const Segment& other) const {
    // Each segment's parameter at the crossing of the two lines, both within 0 to 1.
    const XY da{b.x - a.x, b.y - a.y};
    const XY db{other.a.x - other.b.x, other.a.y - other.b.y};
    const XY c{a.x - other.a.x, a.y - other.a.y};
    const double denominator = da.y * db.x - da.x * db.y;
    if (denominator == 0 || !std::isfinite(denominator)) return false;
    const double reciprocal = 1 / denominator;
    const double na = (db.y * c.x - db.x * c.y) * reciprocal;
    if (na < 0 || na > 1) return false;
    const double nb = (da.x * c.y - da.y * c.x) * reciprocal;
    return nb >= 0 && nb <= 1;
}

// The tests inline for rectangles of positive size (every text, dot and frame here): the
// label search makes thousands of them in a layout.
bool Holds(const Box& outer, const Box& r) {
    if (!Positive(outer) || !Positive(r)) return outer.contains(r);
    return r.x >= outer.x && r.x + r.w <= outer.x + outer.w && r.y >= outer.y &&
           r.y + r.h <= outer.y + outer.h;
}

bool Meets(const Box& a, const Box& b) {
    if (!Positive(a) || !Positive(b)) return a.intersects(b);
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Crosses(const Segment& l, const Box& r) {
    if (r.contains(l.a) || r.contains(l.b)) return true;
    const XY tl{r.x, r.y};
    const XY tr{r.x + r.w, r.y};
    const XY br{r.x + r.w, r.y + r.h};
    const XY bl{r.x, r.y + r.h};
    const Segment edges[] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&l](const Segment& e) { return l.meets(e); });
}

void Room::pass(const Segment& line, double width) {
    const double reach = width / 2 + 1;
    // Beyond its box by more than the reach (and a margin far over any rounding), a
    // rectangle cannot meet the line: the exact test is skipped there.
    const double clear = reach + 1e-3;
    lines_.push_back(
        {line, reach, Box::Between(line.a, line.b).normalized().adjusted(-clear, -clear, clear, clear)});
}

bool Room::free(const Box& r, const Box& within) const {
    if (!Holds(bounds_, r) || !Holds(within, r)) return false;
    if (std::any_of(taken_.begin(), taken_.end(), [&](const Box& t) { return Meets(t, r); }))
        return false;
    return std::none_of(lines_.begin(), lines_.end(), [&](const Pass& l) {
        if (r.right() < l.box.x || r.x > l.box.right() || r.bottom() < l.box.y ||
            r.y > l.box.bottom())
            return false;
        return Crosses(l.line, r.adjusted(-l.reach, -l.reach, l.reach, l.reach));
    });
}

bool Room::clear(const Segment& line) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&](const Box& t) { return Crosses(line, t); });
}

} // namespace springcheck::diagram
