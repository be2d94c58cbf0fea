// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's scalable icon: the window icon's drawing as SVG paths.
// Usage: spring_icon_svg OUTPUT.svg
#include "core/spring_drawing.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

namespace core = springcheck::core;

// The canvas size the paths are written at; the viewBox scales them to any size.
constexpr double kSize = 128;

// Locale-independent, to a thousandth of a pixel, without trailing zeros.
std::string Number(double value) {
    // Three decimals are printed first and stripped afterwards: 12.5 becomes "12.500", then
    // "12.5".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    // The fixed format leaves a point in the text, which stops the loop above: "128.000" shrinks
    // to "128." and then to "128", never to "1".
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.0004 rounds to "-0.000" and is stripped to "-0".
    return text == "-0" ? "0" : text;
}

std::string PointText(core::Point p) {
    return Number(p.x) + " " + Number(p.y);
}

std::string Colour(core::Rgb c) {
    // Exactly "#", six hex digits and the terminating zero; a channel above 255 would need a third
    // digit and the text would be cut.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
    return buffer;
}

std::string PathElement(const core::Stroke& s) {
    std::string d = "M " + PointText(s.start);
    // A curve needs both control points; with either one unset the stroke is a straight line from
    // start to end.
    if (s.control1 && s.control2) {
        d += " C " + PointText(*s.control1) + " " + PointText(*s.control2) + " " + PointText(s.end);
    } else {
        d += " L " + PointText(s.end);
    }
    return "  <path d=\"" + d + "\" fill=\"none\" stroke=\"" + Colour(s.colour) +
           "\" stroke-width=\"" + Number(s.width) + "\" stroke-linecap=\"" +
           (s.cap == core::LineCap::Round ? "round" : "butt") + "\"/>\n";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
        return 2;
    }
    const std::string size = Number(kSize);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size +
                      "\">\n";
    // SVG paints later elements over earlier ones, so the strokes keep the order of the drawing.
    for (const core::Stroke& stroke : core::SpringDrawing(kSize)) svg += PathElement(stroke);
    svg += "</svg>\n";

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << svg;
    // Closing flushes the buffer, so the test below also catches a write that fails only then, as
    // well as a file that never opened.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
