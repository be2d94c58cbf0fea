// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's help window, Tors_Help: its place, its controls and its text.
#pragma once

#include "ui/checker_definition.h"

namespace springcheck::torsion {

// Not named after the struct it returns: a function of that name would hide the type in
// this namespace.
ui::HelpDefinition HelpWindowDefinition();

} // namespace springcheck::torsion
