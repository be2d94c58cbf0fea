// SPDX-License-Identifier: GPL-3.0-or-later
// springcheck-batch solve KIND [OPTIONS] [FILE]: finds springs for a file of requirement
// sets, one a row, as the checker's "Find a Spring..." form does. The file is checked
// whole first, with the batch checker's placed messages, and nothing is written while it
// has a fault; then each row is searched on its own core and its best designs are written
// in input order, through the batch checker's safe writer, as design rows that
// `springcheck-batch KIND` checks unchanged. Toolkit-free; it names no checker.
#pragma once

#include "batch/command_line.h"
#include "batch/run.h"
#include "designs/checker_description.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace springcheck::batch {

struct SolveOptions {
    std::size_t best = 5;
    std::string objective = "weight";
    std::optional<std::string> wires; // a stock table's file; none: the shipped tables
    unsigned jobs = 1;
    std::string prefix; // starts every message
};

// Checks the requirements, then writes every row's designs; the batch checker's statuses.
int RunSolve(const designs::CheckerDescription& checker, Input& input, Output& output,
             std::FILE* messages, const SolveOptions& options);

// The command line after the word "solve": KIND [OPTIONS] [FILE].
int SolveMain(std::span<const designs::CheckerDescription* const> checkers, int argc,
              const char* const* argv, const Streams& streams);

// The help of solve, with the requirement columns of the checkers that find springs.
std::string SolveHelp(std::span<const designs::CheckerDescription* const> checkers);

} // namespace springcheck::batch
