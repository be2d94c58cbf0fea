// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/safe_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace springcheck::files {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// Named new files, so a signal that ends the program can remove them. A handful of slots:
// a program writes one or two files at a time.
constexpr int kSlots = 8;
enum Slot : int { Free, Taking, Held };
char slotNames[kSlots][PATH_MAX];
std::atomic<int> slots[kSlots];
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveNamedAndRaise(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].load() == Held) unlink(slotNames[i]);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// Only where the program has no handler of its own: a program that handles these signals
// decides itself what ending means.
void InstallCleanup() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    for (const int signal : kCleanedSignals) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveNamedAndRaise;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// The handler reads a name only once it is whole.
void Register(const std::string& name) {
    if (name.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (!slots[i].compare_exchange_strong(expected, Taking)) continue;
        std::memcpy(slotNames[i], name.c_str(), name.size() + 1);
        slots[i].store(Held);
        return;
    }
}

void Unregister(const std::string& name) {
    for (int i = 0; i < kSlots; ++i)
        if (slots[i].load() == Held && name == slotNames[i]) slots[i].store(Free);
}

// Blocks the cleaned signals while a name is made and taken away again.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kCleanedSignals) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// The path with its symbolic links followed, as open() would follow them; `direct` is set
// when the chain passes through the process's own descriptors (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1), which name an open file that must be written, not replaced.
bool FollowLinks(const std::string& path, std::string& target, bool& direct, int& code) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        if (StartsWith(target, "/proc/") || StartsWith(target, "/dev/fd/") ||
            StartsWith(target, "/dev/std")) {
            direct = true;
            return true;
        }
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return true; // a new file
            code = errno;
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t size = readlink(target.c_str(), link, sizeof link - 1);
        if (size < 0) {
            code = errno;
            return false;
        }
        link[size] = '\0';
        target = link[0] == '/' ? std::string(link) : Folder(target) + "/" + link;
    }
    code = ELOOP;
    return false;
}


std::string RandomSuffix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    const unsigned value = device() ^ (counter++ * 2654435761u);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The machine a temporary's process ran on, as 8 hex digits of its host name: a process id
// means nothing on another machine that shares the folder.
const std::string& HostTag() {
    static const std::string tag = [] {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (const char* c = host; *c != '\0'; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        char text[16];
        std::snprintf(text, sizeof text, "%08x", hash);
        return std::string(text);
    }();
    return tag;
}

// A named temporary tells whose it is: ".NAME.springcheck-HOST-PID-RANDOM". A save killed
// before it could remove its temporary leaves it behind; the next save of the same file
// removes it, once it is proven the program's own and its process gone.
constexpr std::string_view kTemporaryMark = ".springcheck-";

std::string TemporaryPrefix(const std::string& target) {
    return Folder(target) + "/." + BaseName(target) + std::string(kTemporaryMark) + HostTag() +
           "-";
}

std::string TemporaryName(const std::string& target) {
    return TemporaryPrefix(target) + std::to_string(getpid()) + "-" + RandomSuffix();
}

// The process id of a temporary of this machine's named so, or 0 when the name is not one.
pid_t TemporaryOwner(std::string_view rest) {
    // rest: "PID-XXXXXXXX"
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 10 || rest.size() != dash + 9)
        return 0;
    long long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporaries of saves of `target` whose process is gone: a regular file of this
// user, with one link, named as this machine's temporaries are named. Anything else stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = Folder(target);
    const std::string prefix = TemporaryPrefix(target).substr(folder.size() + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const pid_t pid = TemporaryOwner(name.substr(prefix.size()));
        if (pid == 0 || pid == getpid()) continue;
        if (kill(pid, 0) == 0 || errno != ESRCH) continue; // alive, or not ours to ask
        struct stat info {};
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != geteuid()) continue;
        unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace

SafeFile::~SafeFile() {
    abandon();
}

bool SafeFile::fail(std::string& error, int code) const {
    error = path_ + ": " + std::strerror(code);
    return false;
}

bool SafeFile::open(const std::string& path, std::string& error) {
    abandon();
    path_ = path;
    direct_ = false;
    existed_ = false;
    buffer_.clear();
    written_ = 0;
    int code = 0;
    if (!FollowLinks(path, target_, direct_, code)) return fail(error, code);

    struct stat info {};
    if (!direct_ && stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            direct_ = true;
        } else {
            // As the shell refuses a redirect into a file the user may not write.
            if (access(target_.c_str(), W_OK) != 0) return fail(error, errno);
            existed_ = true;
            mode_ = info.st_mode & 07777;
            owner_ = info.st_uid;
            group_ = info.st_gid;
        }
    }
    if (direct_) {
        // As a shell redirect opens it; a FIFO waits here for its reader.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) return fail(error, errno);
        return true;
    }

    const std::string folder = Folder(target_);
    if (temporary_ == Temporary::UnnamedWherePossible) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) return true;
        // File systems without unnamed files fall back to a named one; other faults are real.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(error, errno);
    }
    InstallCleanup();
    RemoveStaleTemporaries(target_);
    const mode_t mask = umask(0);
    umask(mask);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(target_);
        SignalsHeld held;
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666 & ~mask);
        if (fd_ >= 0) {
            named_ = name;
            Register(named_);
            return true;
        }
        if (errno != EEXIST) return fail(error, errno);
    }
    return fail(error, EEXIST);
}

int UnnamedTemporary() {
    const char* folder = std::getenv("TMPDIR");
    const std::string dir = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = dir + "/springcheck.XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

bool WriteAll(int fd, std::string_view bytes, std::uint64_t& written) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::uint64_t>(n);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeFile::flush(std::string& error) {
    if (buffer_.empty()) return true;
    const bool written = WriteAll(fd_, buffer_, written_);
    buffer_.clear();
    return written || fail(error, errno);
}

bool SafeFile::write(std::string_view bytes, std::string& error) {
    if (fd_ < 0) return fail(error, EBADF);
    if (buffer_.size() + bytes.size() > kBufferBytes) {
        if (!flush(error)) return false;
        if (bytes.size() >= kBufferBytes)
            return WriteAll(fd_, bytes, written_) || fail(error, errno);
    }
    buffer_.append(bytes);
    return true;
}

bool SafeFile::putInPlace(std::string& error) {
    SignalsHeld held;
    if (named_.empty()) {
        // The unnamed file gets a name for the moment of the rename; the signals that would
        // leave it behind wait meanwhile.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100 && named_.empty(); ++attempt) {
            const std::string name = TemporaryName(target_);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                named_ = name;
                Register(named_);
            } else if (errno != EEXIST) {
                return fail(error, errno);
            }
        }
        if (named_.empty()) return fail(error, EEXIST);
    }
    if (std::rename(named_.c_str(), target_.c_str()) != 0) return fail(error, errno);
    Unregister(named_);
    named_.clear();
    return true;
}

bool SafeFile::commit(std::string& error) {
    if (fd_ < 0) return fail(error, EBADF);
    bool ok = flush(error);
    if (ok && !direct_) {
        if (existed_) {
            // The owner only root can keep; the group whoever belongs to it.
            if (fchown(fd_, geteuid() == 0 ? owner_ : static_cast<uid_t>(-1), group_) != 0 &&
                fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
                // Not in that group: the new file keeps the user's own, as a copy would.
            }
            if (fchmod(fd_, mode_) != 0) ok = fail(error, errno);
        }
        if (ok && fsync(fd_) != 0) ok = fail(error, errno);
        if (ok) ok = putInPlace(error);
        if (ok) {
            // The rename itself reaches the disk with its folder.
            const int folder = ::open(Folder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) {
                fsync(folder);
                close(folder);
            }
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && ok) ok = fail(error, errno);
    if (!ok) abandon();
    return ok;
}

void SafeFile::abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    buffer_.clear();
    if (!named_.empty()) {
        SignalsHeld held;
        unlink(named_.c_str());
        Unregister(named_);
        named_.clear();
    }
}

bool WriteWhole(FileWriter& writer, const std::string& path, std::string_view bytes,
                std::string& error) {
    if (writer.open(path, error) && writer.write(bytes, error) && writer.commit(error))
        return true;
    writer.abandon();
    return false;
}

} // namespace springcheck::files
