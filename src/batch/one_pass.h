// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker's one pass over a file: the reading thread only reads it and cuts it
// between records into pieces of rows (RecordCut); a pool of threads parses, checks and
// calculates each piece; the results are written in input order. Nothing reaches a reader
// before every row is checked: the output is a file that appears whole on commit, or what is
// written waits in a spool, an unnamed temporary file copied out at the end. A file with a
// fault writes nothing and is told nowhere here: the caller reads it again for the places.
#pragma once

#include "batch/input.h"
#include "batch/output.h"
#include "batch/run_options.h"
#include "designs/checker_columns.h"
#include "files/diagnostics.h"

namespace springcheck::batch {

enum class PassEnd : unsigned char {
    Finished, // the status says how: every row written, or a fault of the system told
    Faulty,   // the file has a fault: nothing written, nothing told
};

// Reads the input once, and with options.checkOnly only checks it. `status` is the exit
// status where the pass finished.
PassEnd RunOnePass(const designs::CheckerColumns& columns, Input& input, Output& output,
                   files::Diagnostics& errors, const RunOptions& options, int& status);

} // namespace springcheck::batch
