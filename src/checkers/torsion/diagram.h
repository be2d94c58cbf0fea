// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion spring's load diagram: torque against the angle turned from the free angle,
// with the working points and their load tolerances and the torque at the safe stress. From
// the state of the last recalculation.
#pragma once

#include "form/checker_definition.h"
#include "form/diagram.h"
#include "checkers/torsion/calc.h"

#include <string>

namespace springcheck::torsion {

diagram::Content BuildDiagram(const TorsState& state, const TorsOptions& options);

// The design in one line for a picture's title block.
std::string DiagramDesign(const TorsState& state, const TorsOptions& options);

// The diagram window's help: what each mark means.
const form::HelpDefinition& DiagramHelp();

} // namespace springcheck::torsion
