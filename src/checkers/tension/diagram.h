// SPDX-License-Identifier: GPL-3.0-or-later
// The tension spring's load diagram: load against length from the free length up, with the
// band of initial tension at the free length, the rate line, the working points with their
// load tolerances and the largest load for the safe stress. From the state of the last
// recalculation.
#pragma once

#include "form/checker_definition.h"
#include "form/diagram.h"
#include "checkers/tension/calc.h"

#include <string>

namespace springcheck::tension {

diagram::Content BuildDiagram(const TensState& state, const TensOptions& options);

// The design in one line for a picture's title block.
std::string DiagramDesign(const TensState& state, const TensOptions& options);

// The diagram window's help: what each mark means.
const form::HelpDefinition& DiagramHelp();

} // namespace springcheck::tension
