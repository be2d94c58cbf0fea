// What the compression window, the one the program starts with, is made of, as far as the
// start-up benchmark's minimal program copies it. The window benchmark checks these against
// the real window, so the minimal program cannot drift from it unnoticed.
#pragma once

namespace springcheck::bench::startup {

inline constexpr int kLabels = 46;
inline constexpr int kLineEdits = 32;
inline constexpr int kMenus = 5;     // entries on the menu bar
inline constexpr int kMenuItems = 4; // items in their drop-downs, all together
// The window's size in pixels at 96 dots per inch, menu bar included.
inline constexpr int kWidth = 645;
inline constexpr int kHeight = 447;

} // namespace springcheck::bench::startup
