// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker in the batch program: what its columns mean, and its worked examples
// as a file of designs. It has no option groups of its own.
#pragma once

#include "designs/checker_description.h"

namespace springcheck::torsion {

const designs::CheckerDescription& Description();

} // namespace springcheck::torsion
