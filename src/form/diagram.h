// SPDX-License-Identifier: GPL-3.0-or-later
// The content of a spring's load diagram, toolkit-free: axes with round ticks, lines,
// tolerance bars, points and words, in the units of the values themselves. Each checker
// computes it from its state; one shared window lays it out and draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::diagram {

// What a mark is drawn in. Error is the checker's white-on-red red.
enum class Ink : std::uint8_t {
    Curve,     // the spring's rate line
    Point,     // a working point within its limits
    Error,     // past solid or over the safe stress, as the checker shows white on red
    Tolerance, // a load tolerance bar, the band of initial tension
    Limit,     // the load at the safe stress
    Buckling,  // the buckling length
};
inline constexpr std::size_t kInkCount = 6;

struct Point {
    std::string name; // "Load 1": what a test or the SVG finds it by
    double x = 0;
    double y = 0;
    Ink ink = Ink::Point;
    std::string label;    // beside the point: "Load 1: 1.750 in, 7.093 lbs"
    bool buckled = false; // at or past the buckling length: ringed in the buckling ink

    bool operator==(const Point&) const = default;
};

struct Line {
    std::string name;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    Ink ink = Ink::Curve;
    bool dashed = false;
    std::string label; // at the line's end, or empty

    bool operator==(const Line&) const = default;
};

// A vertical bar from low to high at x: a load tolerance or a band.
struct Bar {
    std::string name;
    double x = 0;
    double low = 0;
    double high = 0;
    Ink ink = Ink::Tolerance;
    std::string label; // beside the bar, or empty

    bool operator==(const Bar&) const = default;
};

struct Tick {
    double value = 0;
    std::string label;

    bool operator==(const Tick&) const = default;
};

// One axis: the values it must show and how its numbers are written.
struct Axis {
    std::string title;          // "Length (in)"
    double low = 0;             // the smallest value to show
    double high = 0;            // the largest
    bool reversed = false;      // values fall from left to right (or bottom to top)
    std::string_view mask = {}; // FormatValue mask of the tick labels; empty: general format

    bool operator==(const Axis&) const = default;
};

// A second scale along the top of the picture: the travel from the free length, the value t
// standing at x = origin + sign * t of the main axis.
struct TravelAxis {
    std::string title; // "Deflection from the free length (in)"; empty: none
    double origin = 0;
    double sign = 1;
    std::string_view mask = {};

    bool operator==(const TravelAxis&) const = default;
};

// The ticks an axis shows: a round step and the range widened to whole steps.
struct Scale {
    double low = 0;
    double high = 0;
    double step = 0;
    std::vector<Tick> ticks;
};

struct Content {
    std::string title; // "Load against length"
    Axis x;
    Axis y;
    TravelAxis travel;
    std::vector<Line> lines;
    std::vector<Bar> bars;
    std::vector<Point> points;
    std::vector<std::string> notes; // under the picture, each wrapped to its width
    // Set when the design is too incomplete to draw: what is missing, in one line. The
    // picture is then an empty frame with this hint.
    std::string hint;

    bool operator==(const Content&) const = default;
    bool complete() const { return hint.empty(); }
    const Point* point(std::string_view name) const;
    const Line* line(std::string_view name) const;
    const Bar* bar(std::string_view name) const;
};

// The round step (1, 2 or 5 times a power of ten) that cuts span into at most maxSteps
// steps, as few as that allows; 0 for a span that is not positive and finite.
// A working point at x with its load, drawn red where the checker marks it, and its
// tolerance bar of load ± tolerance % unless the tolerance is 0. Gives the loads the point
// and its bar reach, for the axis to hold.
struct Reach {
    double low = 0;
    double high = 0;
};
Reach AddWorkingPoint(Content& content, std::string name, std::string bar, double x,
                      double load, double tolerancePercent, bool error, std::string label);

// "Load 1: 1.750 in, 7.093 lbs": a point's length and load, as the boxes write both
// (##0.000), each with its unit.
std::string LengthAndLoad(std::string_view what, double length, std::string_view lengthUnit,
                          double load, std::string_view loadUnit);

double TickStep(double span, int maxSteps);

// The axis's range widened to whole steps of TickStep, with a tick at every step, labelled
// under the axis's mask. A range of one value is widened around it first.
Scale MakeScale(const Axis& axis, int maxSteps);

// What the picture shows, in sentences, for a reader that cannot see it: the title, each
// point and line with its label and the notes.
std::string Describe(const Content& content);

// One value of a design as a title block names it: "d 0.062 in".
struct DesignValue {
    std::string_view symbol; // "d"
    double value = 0;
    std::string_view mask; // the box's display mask
    std::string_view unit; // "in", or empty
};
// "Carbon Steel, Imperial; d 0.062 in, D 0.550 in, n 9, L0 2.250 in; closed, ground ends":
// the material (by catalogue position; "no material" outside it), the units, the values and
// what else the checker names, in one line.
std::string DesignLine(int material, bool metric, const std::vector<DesignValue>& values,
                       std::string_view more);

// The lines that every diagram's help ends with: the window's keys.
const std::vector<std::string_view>& DiagramHelpKeys();

// "a, b and c" from the parts given.
std::string JoinWords(const std::vector<std::string_view>& parts);

} // namespace springcheck::diagram
