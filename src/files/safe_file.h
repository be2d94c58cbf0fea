// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that nothing is lost: the new content takes the old one's place whole, or
// the old file stays as it was. Shared by every front end that writes a user's file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace springcheck::files {

// Where bytes go that must not be lost: an interface, so tests can fake a full disk.
// Every error reads "<path as given>: <the system's reason>".
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Starts writing `path`. False when the path cannot be written; nothing has changed then.
    virtual bool open(const std::string& path, std::string& error) = 0;
    virtual bool write(std::string_view bytes, std::string& error) = 0;
    // Every byte is written: flushed to disk and put in place in one step.
    virtual bool commit(std::string& error) = 0;
    // Writing stopped part way: the old file stays as it was, and nothing is left behind.
    virtual void abandon() = 0;
};

// A regular file, or a path where nothing is yet: the bytes go to a new file in the same
// folder, flushed to disk, given the old file's mode and group, and renamed over the old file
// at commit(). A symbolic link is followed and its target replaced. Anything else (a device,
// a FIFO, /dev/stdout) is written directly, as a shell redirect writes it. A file the user may
// not write is refused, as the shell refuses it. A file with other hard links is replaced too:
// those names keep the old content. The destructor abandons what was not committed.
class SafeFile final : public FileWriter {
public:
    // How the new file lives until commit(): unnamed where the file system can (nothing to
    // clean up whatever happens), or named, and removed on SIGINT, SIGTERM and SIGHUP. A named
    // one is ".NAME.springcheck-HOST-PID-RANDOM" beside the file; what a SIGKILL left behind
    // goes at the next save of that file, once its process is gone.
    enum class Temporary { UnnamedWherePossible, Named };

    explicit SafeFile(Temporary temporary = Temporary::UnnamedWherePossible)
        : temporary_(temporary) {}
    ~SafeFile() override;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open(const std::string& path, std::string& error) override;
    bool write(std::string_view bytes, std::string& error) override;
    bool commit(std::string& error) override;
    void abandon() override;

    // True while the bytes go straight to the target (a device, a FIFO).
    bool direct() const { return direct_; }
    // The bytes that reached the target or the new file since open().
    std::uint64_t written() const { return written_; }

private:
    bool fail(std::string& error, int code) const;
    bool flush(std::string& error);
    bool putInPlace(std::string& error);

    Temporary temporary_;
    std::string path_;   // as given, for messages
    std::string target_; // the file replaced: the path with its links followed
    std::string named_;  // the new file's name, while it has one
    int fd_ = -1;
    bool direct_ = false;
    bool existed_ = false;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    std::string buffer_;
    std::uint64_t written_ = 0;
};

// Writes every byte to the descriptor, again after an interrupted or partial write; adds to
// `written` what reached it. False on a fault, told in errno.
bool WriteAll(int fd, std::string_view bytes, std::uint64_t& written);

// A temporary file in TMPDIR (or /tmp) that no one else can see, open to read and write:
// unnamed where the file system can make one, else removed as soon as it is made. -1 with
// errno on a fault.
int UnnamedTemporary();

// open + write + commit; on a failure everything is abandoned and `error` tells why.
bool WriteWhole(FileWriter& writer, const std::string& path, std::string_view bytes,
                std::string& error);

} // namespace springcheck::files
