// SPDX-License-Identifier: GPL-3.0-or-later
// What one recalculation tells its window: texts to write, colour marks to set, label
// captions and the beep. Toolkit-free, so every checker's calculation is tested without
// a window and the window only writes these back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck {

// Colour pair of a box whose error condition may be evaluated.
enum class Mark : std::uint8_t {
    Keep,   // the step was skipped: the box keeps the colours it had
    Normal, // black on white
    Error,  // white on red
};

struct BoxText {
    std::string_view box; // control name, e.g. "SprRte"
    std::string text;
};

struct BoxMark {
    std::string_view box;
    Mark mark;
};

struct RecalcOutput {
    std::vector<BoxText> texts;    // box texts, in the order the boxes are written
    std::vector<BoxMark> marks;    // every box that can be coloured, Keep when skipped
    std::vector<BoxText> captions; // label captions (ErrLab, and BdyCls in tension)
    bool beep = false;

    // Lookups for tests and reports; nullptr / Keep when the name is absent.
    const std::string* text(std::string_view box) const;
    const std::string* caption(std::string_view label) const;
    Mark mark(std::string_view box) const;
};

// Results whose magnitude reaches this are out of range: a double cannot show them to
// the last digit, so no checker displays one (an overflowed input reads as not computable).
inline constexpr double kResultLimit = 1e15;

// True when every value is finite and below kResultLimit in magnitude.
bool InRange(std::initializer_list<double> values);

// A result that cannot be shown takes its trapped value, 0, on its own: the results that
// can be shown stay, as each is computed from the others' full values.
void TrapUnshowable(std::initializer_list<double*> results);

} // namespace springcheck
