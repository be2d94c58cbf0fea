// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker's part of the search for springs: its requirements (two working
// points pulled out, the bore), the boxes a candidate sets, its limits by what the checker
// shows, and the closed forms that prune the grid. The loads are the checker's own, which
// make no allowance for initial tension. Toolkit-free.
#pragma once

#include "designs/spring_finder.h"

namespace springcheck::tension {

const designs::SpringFinder& Finder();

} // namespace springcheck::tension
