// SPDX-License-Identifier: GPL-3.0-or-later
// How a run of the batch checker goes and how it ends: its options, the separator between
// reports and the exit statuses.
#pragma once

#include "designs/file_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace springcheck::batch {

struct RunOptions {
    bool report = false;        // each design's details report instead of the result rows
    unsigned jobs = 1;          // threads that calculate; 1 calculates on the reading thread
    std::size_t chunkRows = 256; // designs handed to a thread at a time
    designs::Spelling spelling{}; // --keep, -d, --decimal-comma
    bool values = false;          // numbers in place of the window's texts
    bool failOnFlags = false;     // status 3 when a design has a flag
    bool checkOnly = false;       // the check alone: faults told, nothing calculated or written
    std::string prefix{};         // starts every message: "springcheck-batch: "
    std::size_t shownErrors = 50; // errors told; the rest are counted
    std::size_t stopAfter = 1000; // errors after which the check pass reads no further
    // The one recalculation per design where it gives the replay's texts; false replays
    // every design key by key.
    bool oneRecalculation = true;
    // The value of the checker's own option that adds columns after Flags; none: not given.
    std::optional<std::string> extraColumns = std::nullopt;
};

// How the file is spelt, with whether the checker's own columns are asked for.
inline designs::Spelling SpellingOf(const RunOptions& options) {
    designs::Spelling spelling = options.spelling;
    spelling.extraColumns = options.extraColumns.has_value();
    return spelling;
}

// Between two reports of --report: a form feed, as a printer starts each on a new page.
inline constexpr std::string_view kReportSeparator = "\f";

// The exit statuses.
inline constexpr int kDone = 0;     // every row written
inline constexpr int kFailed = 1;   // faults in the input, or it cannot be read or written
inline constexpr int kUsage = 2;    // a wrong command line
inline constexpr int kFlagged = 3;  // every row written, and --fail-on-flags saw a flag

// The words of a fault that both the run and its one pass tell.
inline constexpr std::string_view kOutOfMemory = "out of memory";

} // namespace springcheck::batch
