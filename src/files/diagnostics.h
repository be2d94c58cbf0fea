// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a check pass, as FILE:LINE:COLUMN: what is wrong, one a line: on standard
// error for the batch checker, in a list for a window's message.
#pragma once

#include "files/csv_reader.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::files {

// A text of the file as a message quotes it, so a terminal shows it as it is and does no
// more: in double quotes, a quote or backslash escaped, control characters, bytes that are
// no UTF-8 and the characters that turn or hide text (U+202E and its kin) written as
// escapes, and a long text cut after `shown` characters, never inside one.
std::string QuotedText(std::string_view text, std::size_t shown = 40);

// Where messages go, a line at a time.
class MessageSink {
public:
    // One message, without its line end.
    virtual void line(std::string_view text) = 0;

protected:
    ~MessageSink() = default;
};

// Each message written to a stream as it comes, ended by a line feed, in one write.
class FileSink final : public MessageSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    void line(std::string_view text) override;

private:
    std::FILE* file_;
    std::string buffer_;
};

// The messages kept in memory, in their order.
class MessageList final : public MessageSink {
public:
    void line(std::string_view text) override { lines_.emplace_back(text); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

class Diagnostics {
public:
    // Past `limit` messages the rest are only counted: a file of a million bad rows tells
    // its first faults, not all of them. `prefix` starts every line ("springcheck-batch: ").
    // Without `out` the messages are only counted.
    Diagnostics(std::string fileName, MessageSink* out, std::size_t limit = 50,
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
    // The line `prefix` + `file_` + `place` + `what`.
    void tell(std::string_view place, std::string_view what) const;

    std::string file_;
    MessageSink* out_;
    std::size_t limit_;
    std::string prefix_;
    std::size_t count_ = 0;
    bool faulted_ = false;
    std::uint64_t stoppedAt_ = 0;
};

} // namespace springcheck::files
