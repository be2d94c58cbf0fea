// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a check pass, on standard error as FILE:LINE:COLUMN: what is wrong.
#pragma once

#include "files/csv_reader.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace springcheck::files {

// A text of the file as a message quotes it, so a terminal shows it as it is and does no
// more: in double quotes, a quote or backslash escaped, control characters, bytes that are
// no UTF-8 and the characters that turn or hide text (U+202E and its kin) written as
// escapes, and a long text cut after `shown` characters, never inside one.
std::string QuotedText(std::string_view text, std::size_t shown = 40);

class Diagnostics {
public:
    // Past `limit` messages the rest are only counted: a file of a million bad rows tells
    // its first faults, not all of them. `prefix` starts every line ("springcheck-batch: ").
    // Without `out` the messages are only counted.
    Diagnostics(std::string fileName, std::FILE* out, std::size_t limit = 50,
                std::string prefix = {})
        : file_(std::move(fileName)), out_(out), limit_(limit), prefix_(std::move(prefix)) {}

    void error(TextPosition at, std::string_view what);
    // A message about the file as a whole.
    void error(std::string_view what);
    // A fault of the system, such as a file that cannot be read, told as it is.
    void fault(std::string_view what);
    // A line that is no error, such as how many blank rows were skipped.
    void note(std::string_view what) const;
    std::size_t count() const { return count_; }
    // The check pass gave up at this line, past a bound of errors: the summary says so.
    void stoppedAt(std::uint64_t line) { stoppedAt_ = line; }
    // After the check pass: how many were not shown, and that nothing was written.
    void summary() const;
    const std::string& fileName() const { return file_; }
    const std::string& prefix() const { return prefix_; }

private:
    std::string file_;
    std::FILE* out_;
    std::size_t limit_;
    std::string prefix_;
    std::size_t count_ = 0;
    bool faulted_ = false;
    std::uint64_t stoppedAt_ = 0;
};

} // namespace springcheck::files
