// SPDX-License-Identifier: GPL-3.0-or-later
// The compression spring's load diagram: load against length from the free length down to
// solid, with the working points, their load tolerances, the solid point, the load at the
// safe stress and the buckling length. Computed from the state of the last recalculation.
#pragma once

#include "checkers/compression/calc.h"
#include "form/checker_definition.h"
#include "form/diagram.h"

#include <string>

#include <string_view>

namespace springcheck::compression {

// seating: the chosen case's name, nu its coefficient.
diagram::Content BuildDiagram(const CompState& state, const CompOptions& options,
                              std::string_view seating, double nu);

// The design in one line for a picture's title block, with the seating case.
std::string DiagramDesign(const CompState& state, const CompOptions& options,
                          std::string_view seating, double nu);

// The diagram window's help: its marks, the seating cases with their nu, and buckling.
const form::HelpDefinition& DiagramHelp();

} // namespace springcheck::compression
