// The command line of springcheck-batch: CHECKER [OPTIONS] FILE, parsed with CLI11.
#pragma once

#include "designs/batch_checker.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace springcheck::batch {

struct Streams {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// Runs the program: 0 when every row was written (or for --help and --version), 1 for a
// faulty file or one that cannot be read or written, 2 for a wrong command line.
int BatchMain(std::span<const designs::BatchChecker* const> checkers, std::string_view version, int argc,
              const char* const* argv, Streams streams = {});

} // namespace springcheck::batch
