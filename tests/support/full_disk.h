// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up, for the tests of saving a design: the writer fails part way, and
// nothing is in place. Toolkit-free.
#pragma once

#include "files/safe_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace springcheck::testing {

class FullDisk final : public files::FileWriter {
public:
    bool open(const std::string& path, std::string&) override {
        path_ = path;
        return true;
    }
    bool write(std::string_view, std::string& error) override {
        error = path_ + ": " + std::strerror(ENOSPC);
        return false;
    }
    bool commit(std::string& error) override {
        error = path_ + ": " + std::strerror(ENOSPC);
        return false;
    }
    void abandon() override {}

private:
    std::string path_;
};

} // namespace springcheck::testing
