// SPDX-License-Identifier: GPL-3.0-or-later
// Where the batch checker's results go: a stream, a file that appears whole only once every
// row is written, or a string (the tests'). Nothing reaches a reader before every row has
// passed.
#pragma once

#include "files/safe_file.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace springcheck::batch {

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

} // namespace springcheck::batch
