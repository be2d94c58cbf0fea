// The batch checker's two passes over a file of designs: the check pass reads every row and
// tells every fault; only when there is none does the calculating pass run each design, on
// all cores, and write the results in input order. Both stream, so memory stays flat
// whatever the file's length.
#pragma once

#include "designs/batch_checker.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// A file, read in pieces.
class FileInput final : public Input {
public:
    explicit FileInput(std::string path) : path_(std::move(path)) {}
    ~FileInput() override;
    const std::string& name() const override { return path_; }
    bool open(std::string& error) override;
    std::string_view next(std::string& error) override;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

// Bytes held in memory: standard input, which cannot be read twice, and the tests' files.
class MemoryInput final : public Input {
public:
    MemoryInput(std::string name, std::string bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& name() const override { return name_; }
    bool open(std::string&) override;
    std::string_view next(std::string&) override;

private:
    std::string name_;
    std::string bytes_;
    bool given_ = false;
};

// Where the results go. Nothing is written before the check pass has passed.
class Output {
public:
    virtual ~Output() = default;
    // The check pass passed: writing begins.
    virtual bool begin(std::string& error) = 0;
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Every row is written.
    virtual bool commit(std::string& error) = 0;
    // Writing stopped part way: what was written goes, where it can.
    virtual void abandon() = 0;
};

// An open stream, such as standard output.
class StreamOutput final : public Output {
public:
    StreamOutput(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}
    bool begin(std::string&) override { return true; }
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override {}

private:
    std::FILE* stream_;
    std::string name_;
};

// A file that appears, whole, only when every row is written: the rows go to a new file
// beside it, renamed over it at the end. So the input may be the output too.
class FileOutput final : public Output {
public:
    explicit FileOutput(std::string path) : path_(std::move(path)) {}
    ~FileOutput() override;
    bool begin(std::string& error) override;
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override;

private:
    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

class StringOutput final : public Output {
public:
    bool begin(std::string&) override { return true; }
    bool write(std::string_view bytes, std::string&) override {
        text += bytes;
        return true;
    }
    bool commit(std::string&) override { return true; }
    void abandon() override {}
    std::string text;
};

struct RunOptions {
    bool report = false;        // each design's details report instead of the result rows
    unsigned jobs = 1;          // threads that calculate; 1 calculates on the reading thread
    std::size_t chunkRows = 64; // designs handed to a thread at a time
    // The value of the checker's own option that adds columns after Flags; none: not given.
    std::optional<std::string> extraColumns = std::nullopt;
};

// Between two reports of --report: a form feed, as a printer starts each on a new page.
inline constexpr std::string_view kReportSeparator = "\f";

// Checks the input, then writes every design's results. 0 when every row was written; 1
// when the input has faults (told on `messages` as FILE:LINE:COLUMN: what, and nothing
// written) or cannot be read, or the output cannot be written.
int RunBatch(const designs::BatchChecker& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options);

// The number of cores this process may run on.
unsigned AvailableCores();

} // namespace springcheck::batch
