// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/output.h"

#include "batch/system_fault.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <memory>

namespace springcheck::batch {

// Copies from the descriptor's present offset in blocks of 1 MiB, through the virtual write(), so
// the derived class's own error words and byte counting apply. After a failure the blocks already
// written stay written.
bool Output::copyFrom(int fd, std::string& error) {
    constexpr std::size_t kBlock = 1 << 20;
    const auto buffer = std::make_unique<char[]>(kBlock);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot read back what was kept for it", name());
            return false;
        }
        if (n == 0) return true;
        if (!write({buffer.get(), std::size_t(n)}, error)) return false;
    }
}

bool StreamOutput::begin(std::string& error) {
    // Stays -1 for a stream without a descriptor; write() and copyFrom() then go through stdio.
    fd_ = fileno(stream_);
    // What the stream holds already goes first.
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

bool StreamOutput::write(std::string_view bytes, std::string& error) {
    if (fd_ >= 0 ? files::WriteAll(fd_, bytes, written_)
                 : std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) {
        // WriteAll is handed written_ itself, so only the stdio path adds to it here.
        if (fd_ < 0) written_ += bytes.size();
        return true;
    }
    error = SystemError("cannot write", name_);
    return false;
}

bool StreamOutput::copyFrom(int fd, std::string& error) {
    if (fd_ < 0) return Output::copyFrom(fd, error);
    for (;;) {
        // With a null offset sendfile reads from fd's own position and moves it on, so each call
        // continues where the last stopped. A call may send less than the 1 GiB asked for, hence
        // the loop; 0 means the end.
        const ssize_t n = sendfile(fd_, fd, nullptr, 1 << 30);
        if (n > 0) {
            written_ += std::uint64_t(n);
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        // Not every pair of descriptors takes it; nothing was sent then.
        if ((errno == EINVAL || errno == ENOSYS) && written_ == 0) return Output::copyFrom(fd, error);
        error = SystemError("cannot write", name_);
        return false;
    }
}

bool StreamOutput::commit(std::string& error) {
    // What fwrite took may still sit in the stream's buffer, so a full disk may first show here.
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

namespace {

// SafeFile's "PATH: reason" as the batch checker tells a write fault.
std::string WriteFault(const std::string& path, const std::string& error) {
    // Takes off a leading path so that it is not told twice: for a.csv, "a.csv: disk full" becomes
    // "a.csv: cannot write: disk full". An error without that head is kept whole.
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
