// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's part of the search for springs: its requirements (two working
// angles with their torques, the bore, the rod, the body length), the boxes a candidate
// sets, its limits by what the checker shows, and the closed forms that prune the grid.
// Toolkit-free.
#pragma once

#include "designs/spring_finder.h"

namespace springcheck::torsion {

const designs::SpringFinder& Finder();

} // namespace springcheck::torsion
