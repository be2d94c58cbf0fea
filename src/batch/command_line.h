// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of springcheck-batch: CHECKER [OPTIONS] [FILE], with GNU conventions:
// messages start with the program's name, a usage error points at --help, --help starts with
// the usage line and --version tells the version, copyright and licence.
#pragma once

#include "designs/checker_description.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace springcheck::batch {

struct Streams {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// Runs the program and gives its exit status: 0 when every row was written (or for --help
// and --version), 1 for a faulty file or one that cannot be read or written, 2 for a wrong
// command line, 3 with --fail-on-flags when a design has a flag.
int BatchMain(std::span<const designs::CheckerDescription* const> checkers, std::string_view version, int argc,
              const char* const* argv, Streams streams = {});

} // namespace springcheck::batch
