// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker window as data, toolkit-free: its controls, behaviour tables, menu bar
// and help window. The window on screen and the window without a display are built from it.
#pragma once

#include "form/checker_definition.h"

#include <string_view>

namespace springcheck::compression {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "compression";

// Layout, behaviour tables, menu bar and help window of Comp_Form1.
const form::CheckerDefinition& WindowDefinition();
// Place, controls and text of the help window, Comp_Help. Not named after the struct it
// returns: a function of that name would hide the type in this namespace.
form::HelpDefinition HelpWindowDefinition();

} // namespace springcheck::compression
