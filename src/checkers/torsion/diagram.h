// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion spring's load diagram: torque against the angle turned from the free angle,
// with the working points and their load tolerances and the torque at the safe stress. From
// the state of the last recalculation.
#pragma once

#include "form/diagram.h"
#include "checkers/torsion/calc.h"

namespace springcheck::torsion {

diagram::Content BuildDiagram(const TorsState& state, const TorsOptions& options);

} // namespace springcheck::torsion
