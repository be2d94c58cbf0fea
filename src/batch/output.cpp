// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/output.h"

#include "batch/system_fault.h"

namespace springcheck::batch {

bool StreamOutput::write(std::string_view bytes, std::string& error) {
    written_ = written_ || !bytes.empty();
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) return true;
    error = SystemError("cannot write", name_);
    return false;
}

bool StreamOutput::commit(std::string& error) {
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

namespace {

// SafeFile's "PATH: reason" as the batch checker tells a write fault.
std::string WriteFault(const std::string& path, const std::string& error) {
    const std::string head = path + ": ";
    return head + "cannot write: " +
           (error.rfind(head, 0) == 0 ? error.substr(head.size()) : error);
}

} // namespace

bool FileOutput::begin(std::string& error) {
    if (file_.open(path_, error)) return true;
    error = WriteFault(path_, error);
    return false;
}

bool FileOutput::write(std::string_view bytes, std::string& error) {
    written_ = written_ || !bytes.empty();
    if (file_.write(bytes, error)) return true;
    error = WriteFault(path_, error);
    return false;
}

bool FileOutput::commit(std::string& error) {
    if (file_.commit(error)) return true;
    error = WriteFault(path_, error);
    return false;
}

} // namespace springcheck::batch
