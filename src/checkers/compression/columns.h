// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker in the batch program: its option columns, what its columns mean,
// and its worked examples as a file of designs.
#pragma once

#include "designs/checker_description.h"

namespace springcheck::compression {

const designs::CheckerDescription& Description();

} // namespace springcheck::compression
