// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker over a file of designs: one pass checks and calculates every row, on all
// cores, and writes the results in input order once every row has passed (see one_pass.h);
// a file with a fault is read again by the check pass, which tells every fault with its
// place. Both stream, so memory stays flat whatever the file's length.
#pragma once

#include "designs/checker_description.h"
#include "designs/design.h"
#include "files/safe_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::batch {

// The input, read from its start once per pass.
class Input {
public:
    virtual ~Input() = default;
    // As messages name it: the path, or "<stdin>".
    virtual const std::string& name() const = 0;
    // Starts at the beginning; false with a message in `error` when it cannot.
    virtual bool open(std::string& error) = 0;
    // The next bytes; empty at the end, and on a fault, told in `error`.
    virtual std::string_view next(std::string& error) = 0;
};

// A file, read in pieces. A regular file is opened once and read from its start for each
// pass; anything else (standard input, a FIFO, <(command)) cannot be read twice, so it is
// first copied to an unnamed temporary file, which is read instead: memory stays flat.
class FileInput final : public Input {
public:
    explicit FileInput(std::string path) : name_(std::move(path)), path_(name_) {}
    // An open descriptor, such as standard input; not closed.
    FileInput(std::string name, int fd) : name_(std::move(name)), given_(fd) {}
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    const std::string& name() const override { return name_; }
    bool open(std::string& error) override;
    std::string_view next(std::string& error) override;

private:
    bool spool(int from, std::string& error);

    std::string name_;
    std::string path_; // empty for a descriptor
    int given_ = -1;
    int fd_ = -1;      // what each pass reads: the file, or the copy
    bool owned_ = false;
    std::string failed_; // the copy could not be made: why
    std::unique_ptr<char[]> buffer_;
};

// Bytes held in memory: the tests' files. A second text, when given, is what every later
// reading reads: a file that changed between the passes.
class MemoryInput final : public Input {
public:
    MemoryInput(std::string name, std::string bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}
    MemoryInput(std::string name, std::string first, std::string second)
        : name_(std::move(name)), bytes_(std::move(first)), second_(std::move(second)),
          changes_(true) {}
    const std::string& name() const override { return name_; }
    bool open(std::string&) override;
    std::string_view next(std::string&) override;

private:
    std::string name_;
    std::string bytes_;
    std::string second_;
    bool changes_ = false;
    int opened_ = 0;
    bool given_ = false;
};

// Where the results go. Nothing reaches a reader before every row has passed.
class Output {
public:
    virtual ~Output() = default;
    // As messages name it.
    virtual const std::string& name() const = 0;
    // Writing begins; abandon() takes back what was written.
    virtual bool begin(std::string& error) = 0;
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Every row is written.
    virtual bool commit(std::string& error) = 0;
    // Writing stopped part way: what was written goes, where it can.
    virtual void abandon() = 0;
    // After abandon(): rows written before stay where a reader may see them (a stream, a
    // device).
    virtual bool leavesRows() const = 0;
    // After begin(): what is written reaches a reader before commit() (a stream, a device),
    // so the rows wait in a spool until every one is checked.
    virtual bool showsBeforeCommit() const { return false; }
    // Writes what the descriptor holds from where it stands to its end, as write() would.
    virtual bool copyFrom(int fd, std::string& error);
};

// An open stream, such as standard output. A stream with a descriptor is written through
// it, unbuffered, so that a fault tells whether any byte reached the reader.
class StreamOutput final : public Output {
public:
    StreamOutput(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool begin(std::string& error) override;
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override { std::fflush(stream_); }
    bool leavesRows() const override { return written_ > 0; }
    bool showsBeforeCommit() const override { return true; }
    // Through the kernel where it can, without a copy in between.
    bool copyFrom(int fd, std::string& error) override;

private:
    std::FILE* stream_;
    std::string name_;
    int fd_ = -1;
    std::uint64_t written_ = 0; // bytes that reached the stream
};

// A file that appears, whole, only when every row is written (see SafeFile): so the input
// may be the output too. A device or a FIFO is written directly.
class FileOutput final : public Output {
public:
    explicit FileOutput(std::string path,
                        files::SafeFile::Temporary temporary =
                            files::SafeFile::Temporary::UnnamedWherePossible)
        : path_(std::move(path)), file_(temporary) {}
    const std::string& name() const override { return path_; }
    bool begin(std::string& error) override;
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override { file_.abandon(); }
    bool leavesRows() const override { return file_.direct() && file_.written() > 0; }
    bool showsBeforeCommit() const override { return file_.direct(); }

private:
    std::string path_;
    files::SafeFile file_;
};

class StringOutput final : public Output {
public:
    const std::string& name() const override { return name_; }
    bool begin(std::string&) override { return true; }
    bool write(std::string_view bytes, std::string&) override {
        text += bytes;
        return true;
    }
    bool commit(std::string&) override { return true; }
    void abandon() override { text.clear(); }
    bool leavesRows() const override { return false; }
    std::string text;

private:
    std::string name_ = "the output";
};

struct RunOptions {
    bool report = false;        // each design's details report instead of the result rows
    unsigned jobs = 1;          // threads that calculate; 1 calculates on the reading thread
    std::size_t chunkRows = 64; // designs handed to a thread at a time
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

// Between two reports of --report: a form feed, as a printer starts each on a new page.
inline constexpr std::string_view kReportSeparator = "\f";

// The exit statuses.
inline constexpr int kDone = 0;     // every row written
inline constexpr int kFailed = 1;   // faults in the input, or it cannot be read or written
inline constexpr int kUsage = 2;    // a wrong command line
inline constexpr int kFlagged = 3;  // every row written, and --fail-on-flags saw a flag

// Checks the input, then writes every design's results. kDone when every row was written;
// kFailed when the input has faults (told on `messages` as FILE:LINE:COLUMN: what, and
// nothing written), cannot be read, changed between the passes, or the output cannot be
// written, or memory ran out; kFlagged as kDone with options.failOnFlags and a flag.
int RunBatch(const designs::CheckerDescription& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options);

// The number of cores this process may run on.
unsigned AvailableCores();

} // namespace springcheck::batch
