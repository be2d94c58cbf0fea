// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spring_drawing.h"

#include <algorithm>

namespace springcheck::core {

namespace {

constexpr int kCoils = 5;
constexpr Rgb kBack{150, 168, 190};
constexpr Rgb kFront{40, 62, 96};

} // namespace

// A compression spring seen from the side: ground end plates and coils whose back halves
// are lighter than their front halves, so the helix reads at any size.
std::vector<Stroke> SpringDrawing(double size) {
    const double margin = size * 0.14;
    const double left = margin;
    const double width = size - 2 * margin;
    const double right = left + width;
    const double top = size * 0.12;
    const double bottom = size * 0.88;
    const double pitch = (bottom - top) / kCoils;
    const double wire = std::max(1.0, size / 14.0);
    const double tilt = pitch * 0.45; // how far the front half sinks below the back half

    std::vector<Stroke> strokes;
    // The back halves first, so the front halves cross over them.
    for (int k = 0; k < kCoils; ++k) {
        const double y = top + pitch * (k + 0.5);
        strokes.push_back({kBack,
                           wire,
                           LineCap::Round,
                           {left, y},
                           Point{left, y - tilt},
                           Point{right, y - tilt},
                           {right, y}});
    }
    for (int k = 0; k < kCoils; ++k) {
        const double y = top + pitch * (k + 0.5);
        strokes.push_back({kFront,
                           wire,
                           LineCap::Round,
                           {right, y},
                           Point{right, y + tilt + pitch * 0.5},
                           Point{left, y + tilt},
                           {left, y + pitch}});
    }
    // Ground ends.
    const double plate = wire * 1.3;
    const double topPlate = top + pitch * 0.5 - tilt * 0.5;
    const double bottomPlate = bottom + wire * 0.2;
    for (double y : {topPlate, bottomPlate}) {
        strokes.push_back({kFront,
                           plate,
                           LineCap::Flat,
                           {left - wire * 0.5, y},
                           std::nullopt,
                           std::nullopt,
                           {right + wire * 0.5, y}});
    }
    return strokes;
}

} // namespace springcheck::core
