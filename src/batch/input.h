// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker's input, read from its start once per pass: a file, a descriptor that
// cannot be read twice (kept in a copy), or bytes in memory; and the reading of a whole pass
// through a CSV handler.
#pragma once

#include "files/csv_reader.h"
#include "files/diagnostics.h"

#include <memory>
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

// Reads the whole input through the handler; false with a message on a fault. Without
// positions it is the second reading of an input that passed the first: a fault of the CSV
// means that the file changed in between.
template <class Pass>
bool ReadAll(Input& input, Pass& records, bool track, char delimiter, files::Diagnostics& errors,
             bool& changed) {
    std::string fault;
    if (!input.open(fault)) {
        errors.fault(fault);
        return false;
    }
    files::CsvReader reader(records, track, delimiter);
    for (;;) {
        const std::string_view bytes = input.next(fault);
        if (!fault.empty()) {
            errors.fault(fault);
            return false;
        }
        if (bytes.empty()) break;
        if (!reader.read(bytes) || records.stopped()) break;
    }
    if (records.stopped()) return true;
    if (!reader.error()) reader.finish();
    if (reader.error()) {
        if constexpr (requires { records.explained(*reader.error()); }) {
            if (track) {
                errors.error(reader.error()->at, records.explained(*reader.error()));
                return false;
            }
        }
        changed = true;
        return false;
    }
    return true;
}

} // namespace springcheck::batch
