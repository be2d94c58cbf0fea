// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker's part of the search for springs: its requirements (two working
// points, the bore and the rod, the gap to solid, the seating, the index range), the boxes
// a candidate sets, its limits by what the checker shows, and the closed forms that prune
// the grid. Toolkit-free.
#pragma once

#include "designs/spring_finder.h"

namespace springcheck::compression {

const designs::SpringFinder& Finder();

} // namespace springcheck::compression
