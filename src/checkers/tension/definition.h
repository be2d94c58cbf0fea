// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker window as data, toolkit-free: its controls, behaviour tables, menu bar
// and help window. The window on screen and the window without a display are built from it.
#pragma once

#include "form/checker_definition.h"

#include <string_view>

namespace springcheck::tension {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "tension";

// Layout, behaviour tables, menu bar and help window of Tens_Form1.
const form::CheckerDefinition& WindowDefinition();
// Place, controls and text of the help window, Tens_Help. Not named after the struct it
// returns: a function of that name would hide the type in this namespace.
form::HelpDefinition HelpWindowDefinition();

} // namespace springcheck::tension
