// SPDX-License-Identifier: GPL-3.0-or-later
// Where the batch checker's results go: a stream, a file that appears whole only once every
// row is written, or a string (the tests'). Nothing is written before the check pass passed.
#pragma once

#include "files/safe_file.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace springcheck::batch {

// Where the results go. Nothing is written before the check pass has passed.
class Output {
public:
    virtual ~Output() = default;
    // As messages name it.
    virtual const std::string& name() const = 0;
    // The check pass passed: writing begins.
    virtual bool begin(std::string& error) = 0;
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Every row is written.
    virtual bool commit(std::string& error) = 0;
    // Writing stopped part way: what was written goes, where it can.
    virtual void abandon() = 0;
    // After abandon(): rows written before stay where a reader may see them (a stream, a
    // device).
    virtual bool leavesRows() const = 0;
};

// An open stream, such as standard output.
class StreamOutput final : public Output {
public:
    StreamOutput(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool begin(std::string&) override { return true; }
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override { std::fflush(stream_); }
    bool leavesRows() const override { return written_; }

private:
    std::FILE* stream_;
    std::string name_;
    bool written_ = false;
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
    bool leavesRows() const override { return file_.direct() && written_; }

private:
    std::string path_;
    files::SafeFile file_;
    bool written_ = false;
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
