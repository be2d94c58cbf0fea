// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/input.h"

#include "batch/system_fault.h"
#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace springcheck::batch {

namespace {

// Gives an input's bytes from the start again after each open, so that a caller can make several
// passes. An open must succeed before next is called: for a file it makes the buffer, settles the
// descriptor and rewinds it, and next only reads on. What is not a regular file goes through spool
// once, and later passes rewind that copy.
constexpr std::size_t kReadBytes = 256 * 1024;

} // namespace

FileInput::~FileInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool FileInput::spool(int from, std::string& error) {
    const int to = files::UnnamedTemporary();
    if (to < 0) {
        error = SystemError("cannot keep a copy to read twice", name_);
        return false;
    }
    for (;;) {
        const ssize_t n = ::read(from, buffer_.get(), kReadBytes);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemError("", name_);
            ::close(to);
            return false;
        }
        // A write may take less than it was given: if it takes 100000 of 262144 bytes, the next
        // starts there with 162144 left.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer_.get() + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            // Zero counts as a failure too, or the loop could turn forever.
            if (w <= 0) {
                error = SystemError("cannot keep a copy to read twice", name_);
                ::close(to);
                return false;
            }
            done += w;
        }
    }
    // Set only once the whole copy is made; its position is then at the end, so open rewinds it.
    fd_ = to;
    owned_ = true;
    return true;
}

bool FileInput::open(std::string& error) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBytes);
    // What could not be read once cannot be read again: a second try would read the rest.
    if (!failed_.empty()) {
        error = failed_;
        return false;
    }
    if (fd_ < 0) {
        int source = given_;
        if (source < 0) {
            source = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (source < 0) {
                error = SystemError("", name_);
                return false;
            }
        }
        struct stat info {};
        if (fstat(source, &info) != 0) {
            error = SystemError("", name_);
            if (source != given_) ::close(source);
            return false;
        }
        if (S_ISREG(info.st_mode)) {
            fd_ = source;
            owned_ = source != given_;
        } else {
            // Read once only: kept in a copy for the two passes.
            const bool kept = spool(source, error);
            if (source != given_) ::close(source);
            if (!kept) {
                // Only a failed copy is remembered; when the path could not be opened, the next
                // call tries again.
                failed_ = error;
                return false;
            }
        }
    }
    if (lseek(fd_, 0, SEEK_SET) < 0) {
        error = SystemError("", name_);
        return false;
    }
    return true;
}

// The view points into buffer_ and holds until the next call overwrites it.
std::string_view FileInput::next(std::string& error) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get(), kReadBytes);
        if (n >= 0) return {buffer_.get(), std::size_t(n)};
        if (errno == EINTR) continue;
        error = SystemError("", name_);
        return {};
    }
}

bool MemoryInput::open(std::string&) {
    given_ = false;
    ++opened_;
    return true;
}

std::string_view MemoryInput::next(std::string&) {
    if (given_) return {};
    given_ = true;
    // The choice rests on changes_, not on second_ having text, so a file can also turn empty
    // between passes.
    return changes_ && opened_ > 1 ? second_ : bytes_;
}

} // namespace springcheck::batch
