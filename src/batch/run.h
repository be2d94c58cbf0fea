// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker over a file of designs: one pass checks and calculates every row, on all
// cores, and writes the results in input order once every row has passed (see one_pass.h);
// a file with a fault is read again by the check pass, which tells every fault with its
// place. Both stream, so memory stays flat whatever the file's length.
#pragma once

#include "batch/input.h"
#include "batch/output.h"
#include "batch/run_options.h"
#include "designs/checker_description.h"

#include <cstdio>

namespace springcheck::batch {

// Checks the input, then writes every design's results. kDone when every row was written;
// kFailed when the input has faults (told on `messages` as FILE:LINE:COLUMN: what, and
// nothing written), cannot be read, changed between its readings, or the output cannot be
// written, or memory ran out; kFlagged as kDone with options.failOnFlags and a flag.
int RunBatch(const designs::CheckerDescription& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options);

// The number of cores this process may run on.
unsigned AvailableCores();

} // namespace springcheck::batch
