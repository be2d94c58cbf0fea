// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, a coil spring, as toolkit-free shapes: the window icon paints them
// and the desktop's scalable icon is written from them, so the two cannot drift apart.
#pragma once

#include <optional>
#include <vector>

namespace springcheck::core {

struct Rgb {
    int red;
    int green;
    int blue;
};

struct Point {
    double x;
    double y;
};

enum class LineCap { Round, Flat };

// One stroked segment: a straight line from start to end, or a cubic Bézier curve when it
// has control points.
struct Stroke {
    Rgb colour;
    double width;
    LineCap cap;
    Point start;
    std::optional<Point> control1;
    std::optional<Point> control2;
    Point end;
};

// The strokes in painting order, on a transparent square canvas of size × size pixels
// with the origin at the top left.
std::vector<Stroke> SpringDrawing(double size);

} // namespace springcheck::core
