// SPDX-License-Identifier: GPL-3.0-or-later
// The safe writer against what a user's disk really holds: new and old files, their modes and
// groups, links, FIFOs, devices, a full disk, a file the user may not write, and a program
// ended by a signal while it writes.
#include "files/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace springcheck::files {
namespace {

namespace fs = std::filesystem;

// Bytes are read in binary, so CR LF comes back unchanged. A file that is missing or cannot be
// opened gives an empty string, so a comparison with non-empty text also proves that the file
// exists. Links are followed, and opening a FIFO here waits for a writer.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An existing file is truncated and rewritten in place, so it keeps its mode, owner and group; a
// missing one is created under the current umask. The unnamed stream closes at the end of the
// statement, so the bytes can be read back by the next one.
void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Hidden names are listed too, so a leftover temporary beginning with a dot makes a comparison
// fail. Subfolders are named but not entered.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process and gives its exit status, or 128 + the signal that ended it.
template <class Body> int InChild(Body body) {
    // The child works on a copy of this process's memory, so a body may capture by reference, but
    // what it changes there is not seen here. Only the exit status and the files it wrote come
    // back.
    const pid_t pid = fork();
    // _exit skips exit handlers and the flushing of inherited stdio buffers, so the child does not
    // repeat the test program's output or its teardown. Objects local to the body are still
    // destroyed when it returns.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // SIGTERM, 15, gives 143. Bodies return small codes, well under 128, so the two ranges do not
    // meet.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A fresh folder for each test lets it compare the folder's whole listing, not merely look for one
// name.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/safe-file-test.XXXXXX";
        // mkdtemp replaces the X's within the array, which is why it is a writable copy and not a
        // pointer to a literal. The folder is made with mode 0700.
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

// Tests that loop over this hold both ways of making the temporary to the same visible result.
const SafeFile::Temporary kBothKinds[] = {SafeFile::Temporary::UnnamedWherePossible,
                                          SafeFile::Temporary::Named};

TEST_F(SafeFileTest, NewFileTakesTheUmaskAndLeavesNothingElse) {
    for (const auto kind : kBothKinds) {
        // Each kind gets a name of its own, so both passes create a file and neither replaces one.
        const fs::path path = folder_ / (kind == SafeFile::Temporary::Named ? "named" : "unnamed");
        // The umask belongs to the whole process, so it is put back right after the write. The
        // write is checked with EXPECT, not ASSERT, so that a failure still reaches that line.
        const mode_t old = umask(027);
        SafeFile file(kind);
        std::string error;
        EXPECT_TRUE(WriteWhole(file, path, "a,b\r\n", error)) << error;
        umask(old);
        EXPECT_EQ(Read(path), "a,b\r\n");
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // 0666 less the umask 027 leaves 0640. The mask 07777 drops the file type but keeps the
        // set-id and sticky bits in the comparison.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"named", "unnamed"}));
}

TEST_F(SafeFileTest, ReplacingKeepsModeAndGroup) {
    const fs::path path = folder_ / "designs.csv";
    Put(path, "old");
    chmod(path.c_str(), 0600);
    const bool root = geteuid() == 0;
    // Only root may give a file to any group it likes, so other users check the mode alone.
    if (root) {
        ASSERT_EQ(chown(path.c_str(), 0, 1), 0); // group "daemon"
    }
    for (const auto kind : kBothKinds) {
        SafeFile file(kind);
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        ASSERT_TRUE(file.write("new ", error));
        ASSERT_TRUE(file.write(std::string(200000, 'x'), error)); // past the buffer
        EXPECT_EQ(Read(path), "old") << "nothing shows before commit";
        ASSERT_TRUE(file.commit(error)) << error;
        EXPECT_EQ(Read(path), "new " + std::string(200000, 'x'));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        if (root) {
            EXPECT_EQ(info.st_gid, 1u);
        }
        // Rewriting in place restores the old text for the next kind while leaving the mode and
        // group as the save left them.
        Put(path, "old");
    }
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"designs.csv"});
}

TEST_F(SafeFileTest, SymbolicLinksAreFollowedToTheirTarget) {
    fs::create_directory(folder_ / "real");
    Put(folder_ / "real" / "target.csv", "old");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("real/target.csv", folder_ / "link.csv");
    fs::create_symlink(folder_ / "link.csv", folder_ / "link-to-link.csv");
    fs::create_symlink("real/missing.csv", folder_ / "dangling.csv");
    SafeFile file;
    std::string error;
    // Two links are followed here, link-to-link.csv to link.csv to real/target.csv; both must
    // remain links while the last file gets the text.
    ASSERT_TRUE(WriteWhole(file, folder_ / "link-to-link.csv", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.csv"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.csv"));
    EXPECT_EQ(Read(folder_ / "real" / "target.csv"), "new");
    ASSERT_TRUE(WriteWhole(file, folder_ / "dangling.csv", "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.csv"));
    EXPECT_EQ(Read(folder_ / "real" / "missing.csv"), "made");
    // The listing is of the target's folder, so a temporary left beside the real file would show.
    EXPECT_EQ(Names(folder_ / "real"), (std::vector<std::string>{"missing.csv", "target.csv"}));

    // The link names itself, so following it can never end; the system's ELOOP text is expected
    // after the path as the caller gave it.
    fs::create_symlink("loop.csv", folder_ / "loop.csv");
    EXPECT_FALSE(WriteWhole(file, folder_ / "loop.csv", "x", error));
    EXPECT_EQ(error, (folder_ / "loop.csv").string() + ": Too many levels of symbolic links");
}

TEST_F(SafeFileTest, AFifoIsWrittenDirectly) {
    const fs::path path = folder_ / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string got;
    // Opening a FIFO waits until its other end is opened, so reader and writer need separate
    // threads. The join must come before `got` is looked at.
    std::thread reader([&] { got = Read(path); });
    SafeFile file;
    std::string error;
    EXPECT_TRUE(WriteWhole(file, path, "through the pipe", error)) << error;
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"pipe"});
}

TEST_F(SafeFileTest, ADeviceIsWrittenDirectlyAndItsFaultTold) {
    if (geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
    // Nodes of their own in the test's folder: the machine's /dev is never the target.
    const fs::path null = folder_ / "null", full = folder_ / "full";
    // On Linux, character device 1,3 discards what is written and 1,7 fails each write with
    // ENOSPC.
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    SafeFile file;
    std::string error;
    EXPECT_TRUE(WriteWhole(file, null, "gone", error)) << error;
    EXPECT_FALSE(WriteWhole(file, full, std::string(100000, 'x'), error));
    EXPECT_EQ(error, full.string() + ": No space left on device");
    // Still being character devices shows that neither node was replaced by a regular file.
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"full", "null"}));
}

TEST_F(SafeFileTest, StandardOutputIsWrittenNotReplaced) {
    // Standard output sent to a regular file, as `> out.csv` sends it: the shell's file gets
    // the bytes; a replaced file would leave the shell writing to a name no longer there.
    const fs::path out = folder_ / "out.csv";
    // Standard output is redirected in a child so that the test program keeps its own.
    const int status = InChild([&] {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        SafeFile file;
        std::string error;
        // On Linux /dev/stdout is a link that leads to out.csv itself, so a writer that only
        // followed links would find an ordinary file and replace it.
        return WriteWhole(file, "/dev/stdout", "rows\r\n", error) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(out), "rows\r\n");
}

TEST_F(SafeFileTest, AFolderIsRefused) {
    SafeFile file;
    std::string error;
    EXPECT_FALSE(WriteWhole(file, folder_, "x", error));
    EXPECT_EQ(error, folder_.string() + ": Is a directory");
    // Here the parent folder is missing, and the message still carries the full path asked for.
    EXPECT_FALSE(WriteWhole(file, folder_ / "no" / "such.csv", "x", error));
    EXPECT_EQ(error, (folder_ / "no" / "such.csv").string() + ": No such file or directory");
}

TEST_F(SafeFileTest, WhatTheUserMayNotWriteIsRefusedAsTheShellRefusesIt) {
    const fs::path readOnly = folder_ / "read-only.csv";
    Put(readOnly, "kept");
    // Renaming over a file needs write permission on the folder, not on the file. The folder is
    // opened to all below, so the refusal has to come from the file's own mode.
    chmod(readOnly.c_str(), 0444);
    fs::create_directory(folder_ / "closed");
    const fs::path inClosed = folder_ / "closed" / "new.csv";
    chmod((folder_ / "closed").c_str(), 0555);
    // mkdtemp's 0700 would keep the other user out of the folder altogether, and neither case
    // would be reached.
    chmod(folder_.c_str(), 0777);
    // As another user than root, who may write anything.
    const int status = InChild([&] {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Each return has its own number because a failed expectation in the child would
        // not be counted in the parent.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        SafeFile file;
        std::string error;
        if (WriteWhole(file, readOnly, "lost", error)) return 1;
        if (error != readOnly.string() + ": Permission denied") return 2;
        if (WriteWhole(file, inClosed, "lost", error)) return 3;
        if (error != inClosed.string() + ": Permission denied") return 4;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(readOnly), "kept");
    EXPECT_FALSE(fs::exists(inClosed));
    // Without write permission a run by an ordinary user could not delete anything inside this
    // folder at teardown.
    chmod((folder_ / "closed").c_str(), 0755);
}

TEST_F(SafeFileTest, AFullDiskLeavesTheOldFileAndNothingElse) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    for (const auto kind : kBothKinds) {
        const int status = InChild([&] {
            // A private mount namespace: the small disk is this child's alone.
            if (unshare(CLONE_NEWNS) != 0 ||
                mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
                return 77;
            const fs::path path = folder_ / "designs.csv";
            // This lands on the small disk mounted over the folder, which the parent does not see;
            // it goes with the child, so the second kind starts on an empty one.
            Put(path, "old rows");
            SafeFile file(kind);
            std::string error;
            // 1 << 20 is 1,048,576 bytes, sixteen times the 64k disk, so the write cannot fit.
            if (WriteWhole(file, path, std::string(1 << 20, 'x'), error)) return 1;
            if (error != path.string() + ": No space left on device") return 2;
            if (Read(path) != "old rows") return 3;
            // `file` is still alive here, so the failed save itself must have cleaned up, without
            // waiting for the destructor.
            if (Names(folder_) != std::vector<std::string>{"designs.csv"}) return 4;
            return 0;
        });
        // 77 stands apart from the codes 1 to 4, so a machine that forbids the mount skips the
        // test and does not fail it.
        if (status == 77) GTEST_SKIP() << "no private mount namespace here";
        EXPECT_EQ(status, 0);
    }
}

TEST_F(SafeFileTest, ASignalLeavesNoNewFileBehind) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const auto kind : kBothKinds) {
            const fs::path path = folder_ / "designs.csv";
            Put(path, "old");
            const int status = InChild([&] {
                SafeFile file(kind);
                std::string error;
                if (!file.open(path, error) || !file.write(std::string(1 << 20, 'x'), error))
                    return 1;
                // The file is open and uncommitted at this point. Code 2 is returned only if the
                // process outlives the signal, so the child must really end by it.
                raise(signal);
                return 2;
            });
            EXPECT_EQ(status, 128 + signal);
            EXPECT_EQ(Read(path), "old");
            EXPECT_EQ(Names(folder_), std::vector<std::string>{"designs.csv"}) << signal;
        }
    }
}

TEST_F(SafeFileTest, AbandonedWritingChangesNothing) {
    const fs::path path = folder_ / "designs.csv";
    Put(path, "old");
    for (const auto kind : kBothKinds) {
        {
            SafeFile file(kind);
            std::string error;
            ASSERT_TRUE(file.open(path, error));
            ASSERT_TRUE(file.write("half", error));
        } // the destructor abandons
        // A second object opens the same path after the first was destroyed uncommitted, this time
        // to test the explicit call.
        SafeFile file(kind);
        std::string error;
        ASSERT_TRUE(file.open(path, error));
        ASSERT_TRUE(file.write("half", error));
        file.abandon();
        // Once abandoned there is nothing to commit, and commit must say so by returning false.
        EXPECT_FALSE(file.commit(error));
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"designs.csv"});
}

// SIGKILL cannot be caught: a named temporary stays. The next save of that file removes it,
// and only it: not a temporary of a process still running, nor a file that merely looks alike.
TEST_F(SafeFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const fs::path path = folder_ / "designs.csv";
    Put(path, "old");
    const int status = InChild([&] {
        SafeFile file(SafeFile::Temporary::Named);
        std::string error;
        if (!file.open(path, error) || !file.write(std::string(1 << 20, 'x'), error)) return 1;
        raise(SIGKILL);
        return 2;
    });
    // InChild has waited for the child, so its process id no longer belongs even to a zombie when
    // the next save looks at the leftover.
    ASSERT_EQ(status, 128 + SIGKILL);
    const std::vector<std::string> left = Names(folder_);
    ASSERT_EQ(left.size(), std::size_t(2));
    const std::string stale = left[0] == "designs.csv" ? left[1] : left[0];
    // rfind with position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(stale.rfind(".designs.csv.springcheck-", 0), std::size_t(0)) << stale;

    // ".designs.csv.springcheck-HOST-PID-RANDOM": the same dead process's id under other
    // names must stay, as must a temporary of a process still running.
    const std::size_t pidAt = stale.rfind('-', stale.rfind('-') - 1) + 1;
    // pidAt is found from the end, so a '-' inside HOST does no harm: the last '-' stands before
    // RANDOM, the one before it ends HOST, and one further is the first digit of PID.
    const std::string ours = stale.substr(0, pidAt); // up to "HOST-"
    const std::string dead = stale.substr(pidAt, stale.rfind('-') - pidAt);
    std::string otherHost = ours;
    // The last character of `ours` is '-', so size() - 2 is the last character of HOST. It becomes
    // '1' if it was '0' and '0' otherwise, which always gives a different host of the same length.
    otherHost[otherHost.size() - 2] = otherHost[otherHost.size() - 2] == '0' ? '1' : '0';
    // Cutting off ".designs.csv" leaves ".springcheck-HOST-", ready to follow another file's name.
    const std::string host = ours.substr(std::string(".designs.csv").size());
    const std::vector<std::string> kept = {
        ours + std::to_string(getppid()) + "-0badf00d", // its process runs
        otherHost + dead + "-0badf00d",                 // another machine's
        ".other.csv" + host + dead + "-0badf00d",       // another file's
        ".designs.csv.1a2b3c4d",                        // not named as the program names them
    };
    for (const std::string& name : kept) Put(folder_ / name, "keep");
    // The name matches in full, with this host and the dead process's id, but it is a folder, and
    // it must stay.
    const fs::path folder = folder_ / (ours + dead + "-00000000");
    fs::create_directory(folder);

    for (const auto kind : kBothKinds) {
        SafeFile file(kind);
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        ASSERT_TRUE(file.write("new", error));
        ASSERT_TRUE(file.commit(error)) << error;
    }
    EXPECT_EQ(Read(path), "new");
    EXPECT_FALSE(fs::exists(folder_ / stale));
    // Comparing the text also proves existence, since a removed file would read as empty.
    for (const std::string& name : kept) EXPECT_EQ(Read(folder_ / name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
} // namespace springcheck::files
