// The messages of a check pass, on standard error as FILE:LINE:COLUMN: what is wrong.
#pragma once

#include "designs/csv_reader.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace springcheck::designs {

class Diagnostics {
public:
    // Past `limit` messages the rest are only counted: a file of a million bad rows tells
    // its first faults, not all of them.
    Diagnostics(std::string fileName, std::FILE* out, std::size_t limit = 50)
        : file_(std::move(fileName)), out_(out), limit_(limit) {}

    void error(TextPosition at, std::string_view what);
    // A message about the file as a whole.
    void error(std::string_view what);
    // A fault of the system, such as a file that cannot be read, told as it is.
    void fault(std::string_view what);
    std::size_t count() const { return count_; }
    // After the check pass: how many were not shown, and that nothing was written.
    void summary() const;
    const std::string& fileName() const { return file_; }

private:
    std::string file_;
    std::FILE* out_;
    std::size_t limit_;
    std::size_t count_ = 0;
    bool faulted_ = false;
};

} // namespace springcheck::designs
