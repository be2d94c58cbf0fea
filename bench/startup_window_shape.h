// SPDX-License-Identifier: GPL-3.0-or-later
// What the compression window, the one the program starts with, is made of, as far as the
// start-up benchmark's minimal program copies it. The window benchmark checks these against
// the real window, so the minimal program cannot drift from it unnoticed.
#pragma once

namespace springcheck::bench::startup {

inline constexpr int kLabels = 46;
inline constexpr int kLineEdits = 32;
// The designed font sizes of those labels and line edits, in points, and how many of each:
// the second minimal program shows its captions and boxes in them.
struct FontShare {
    double points;
    int labels;
    int lineEdits;
};
inline constexpr FontShare kFonts[] = {{7.8, 20, 0}, {9.6, 24, 31}, {12, 2, 1}};
// The controls beyond captions and boxes, which the whole-window floor program adds: the
// frames, each with two option buttons, the material list and its entries, the command
// button and the separator lines.
inline constexpr int kFrames = 3;
inline constexpr int kOptionsPerFrame = 2;
inline constexpr int kListItems = 12;
inline constexpr int kButtons = 1;
inline constexpr int kLines = 5;
inline constexpr int kMenus = 6;     // entries on the menu bar
inline constexpr int kMenuItems = 10; // items in their drop-downs, all together
// The window's size in pixels at 96 dots per inch, menu bar included.
inline constexpr int kWidth = 645;
inline constexpr int kHeight = 447;

} // namespace springcheck::bench::startup
