// SPDX-License-Identifier: GPL-3.0-or-later
// The built springcheck-batch: its command line, standard input and -o, its exit statuses,
// and that it needs no Qt library, so it runs on a server without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. The child is started with this environment, so
// what a test sets with setenv or unsetenv reaches it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What is left of a program that has ended. The status stays -1 if the program could not be
// started; it is the exit status after a normal end, and 128 plus the signal number if a signal
// ended it, so signal 11 gives 139.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
    // In kilobytes as Linux counts ru_maxrss; other systems may use another unit.
    long peakKb = 0; // the program's peak resident memory
};

// Reads the bytes unchanged, so CR LF row ends reach the comparisons. A file that cannot be opened
// reads as an empty text.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// a program started next opens the file.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The program under test: the build's, or another one named by the environment (so the
// same tests can be run against an earlier build, to see them fail there).
std::string Program() {
    const char* other = std::getenv("SPRINGCHECK_BATCH_UNDER_TEST");
    return other != nullptr && *other != '\0' ? other : SPRINGCHECK_BATCH;
}

// Shell words for a path or text.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file of n designs, each different.
std::string Designs(int rows) {
    std::string text = "WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1\n";
    for (int i = 0; i < rows; ++i)
        text += "0.0" + std::to_string(5 + i % 5) + ",0." + std::to_string(40 + i % 50) + "," +
                std::to_string(4 + i % 17) + ",2.25,1.75,10\n";
    return text;
}

class BatchProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories. An earlier process may have had the same id, so the directory is
        // emptied before use.
        dir_ = fs::temp_directory_path() /
               ("springcheck-batch-test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a program with the arguments, the text on its standard input.
    Result run(const std::string& program, const std::vector<std::string>& args,
               const std::string& input = {}) {
        const fs::path in = dir_ / ".stdin", out = dir_ / ".stdout", err = dir_ / ".stderr";
        WriteFile(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Result result;
        if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            rusage usage{};
            wait4(pid, &status, 0, &usage);
            result.peakKb = usage.ru_maxrss;
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = FileText(out);
        result.err = FileText(err);
        fs::remove(in);
        fs::remove(out);
        fs::remove(err);
        return result;
    }
    Result batch(const std::vector<std::string>& args, const std::string& input = {}) {
        return run(Program(), args, input);
    }
    // A shell command line, with $BATCH the program and the test's folder as the current one.
    Result shell(const std::string& command, const std::string& input = {}) {
        return run("sh", {"-c", "cd " + Quote(dir_.string()) + " || exit 99; BATCH=" +
                                    Quote(Program()) + "; " + command},
                   input);
    }
    std::string example(const char* checker) const {
        return std::string(SPRINGCHECK_SOURCE_DIR) + "/examples/batch/" + checker + ".csv";
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(BatchProgram, HelpDescribesEveryCheckersColumnsWithAnExample) {
    const Result help = batch({"--help"});
    EXPECT_EQ(help.status, 0);
    // The usage line comes first, as help2man and the conventions want it.
    EXPECT_EQ(help.out.rfind("Usage: springcheck-batch CHECKER [OPTIONS] [FILE]\n", 0), 0u);
    for (const char* status : {"  0  every design", "  1  the file has faults", "  2  a wrong",
                               "  3  with --fail-on-flags"})
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
    for (const char* line :
         {"compression (Compression Spring Checker)", "tension (Tension Spring Checker)",
          "torsion (Torsion Spring Checker)", "    Ends       Closed*, Open",
          "    Loops      Half, Full*, Dev Len", "    CoilEntry  Body Ln, No Coils*",
          "    WirDia     wire diameter", "    Flags      ",
          "    TtlLeg     2              50\n"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;

    // Every line fits a terminal of 80 columns, in the whole help, each checker's and the
    // search's.
    for (const char* checker : {"", "compression", "tension", "torsion", "solve"}) {
        const Result text = checker[0] == '\0' ? help : batch({checker, "--help"});
        std::istringstream lines(text.out);
        for (std::string line; std::getline(lines, line);) {
            std::size_t characters = 0;
            for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
            EXPECT_LE(characters, 80u) << checker << ": " << line;
        }
    }
    // The columns that --buckling adds are listed with the compression checker's alone.
    const Result compression = batch({"compression", "--help"});
    for (const char* column : {"    BckDfl     ", "    BckLen     ", "    BckLd2     "}) {
        EXPECT_NE(compression.out.find(column), std::string::npos) << column;
        EXPECT_EQ(batch({"tension", "--help"}).out.find(column), std::string::npos) << column;
    }

    const Result one = batch({"tension", "--help"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out.rfind("Usage: springcheck-batch tension [OPTIONS] [FILE]\n", 0), 0u)
        << one.out;
    EXPECT_NE(one.out.find("    Loops      Half, Full*, Dev Len"), std::string::npos);
    EXPECT_EQ(one.out.find("Ends"), std::string::npos);

    const Result version = batch({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "springcheck-batch " SPRINGCHECK_VERSION "\n"
                           "Copyright (C) 2026 The SpringCheck developers\n"
                           "License GPLv3+: GNU GPL version 3 or later "
                           "<https://gnu.org/licenses/gpl.html>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Each usage error: its own message, naming what is wrong, then the pointer to --help.
TEST_F(BatchProgram, AWrongCommandLineIsStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "no CHECKER given: CHECKER is compression, tension or torsion"},
        {{"spiral", "x.csv"}, "unknown checker \"spiral\": CHECKER is compression, tension or torsion"},
        // Worded as the window program words it.
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"compression", "--bogus", "a.csv"}, "unrecognized option '--bogus'"},
        {{"compression", "--bogus=1"}, "unrecognized option '--bogus=1'"},
        {{"compression", "-x"}, "unrecognized option '-x'"},
        {{"compression", "--bo\x1b[31m"}, "unrecognized option '--bo\\x1B[31m'"},
        {{"compression", "--buckling", "1", "--buckling", "2"},
         "option --buckling given twice (\"1\" and \"2\"): give it once"},
        {{"compression", "--report", "--buckling", "1"},
         "--buckling adds result columns, --report writes reports: give one of them"},
        {{"tension", "--buckling", "1"},
         "option --buckling is the compression checker's alone, not tension's"},
        {{"torsion", "--buckling=1"},
         "option --buckling is the compression checker's alone, not torsion's"},
        {{"compression", "--keep", "PartNo,Flags,SprRte"},
         "--keep carries columns of your own, but \"Flags\" is a result column, which every "
         "run writes anew"},
        {{"tension", "--keep", "PartNo", "--keep", " sprrte "},
         "--keep carries columns of your own, but \"sprrte\" is a result column, which every "
         "run writes anew"},
        {{"compression", "--buckling", "1", "--keep", "BckLen"},
         "--keep carries columns of your own, but \"BckLen\" is a result column, which every "
         "run writes anew"},
        {{"compression", "a.csv", "b.csv"},
         "one FILE at most, but \"a.csv\" and \"b.csv\" were given"},
        {{"compression", "--jobs", "0", "a.csv"}, "--jobs takes a number from 1 to 4096, not \"0\""},
        {{"compression", "a.csv", "-o"}, "option --output needs a value (FILE)"},
        {{"compression", "--values=yes"}, "option --values takes no value"},
        {{"compression", "-d", "x"}, "--delimiter takes , ; | or tab, not \"x\""},
        {{"compression", "--decimal-comma"},
         "--decimal-comma needs a delimiter other than the comma, such as -d ';'"},
        {{"compression", "--values", "--report"},
         "--values writes result rows, --report writes reports: give one of them"},
    };
    for (const Case& c : cases) {
        const Result r = batch(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "springcheck-batch: " + c.message +
                             "\nTry 'springcheck-batch --help' for more information.\n");
    }
}

// A file, standard input and -o give the same rows; -o writes nothing but the file.
TEST_F(BatchProgram, StandardInputAndOutputFile) {
    const Result fromFile = batch({"torsion", example("torsion")});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.err, "");
    EXPECT_NE(fromFile.out.find("\r\nImperial,Carbon Steel,2,0.08,"), std::string::npos);

    const Result fromStdin = batch({"torsion", "-"}, FileText(example("torsion")));
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, fromFile.out);

    const fs::path out = dir_ / "out.csv";
    // Options may also stand after the file, and a second thread must not change the rows or their
    // order.
    const Result toFile = batch({"torsion", "-o", out.string(), example("torsion"), "-j", "2"});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(FileText(out), fromFile.out);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::owner_read, fs::perms::owner_read);

    // The output file may be the input: it is replaced only once every row is written.
    const fs::path same = dir_ / "designs.csv";
    // Opening the output at the start would empty the designs before they were read, so the result
    // is compared with that of separate files.
    WriteFile(same, FileText(example("torsion")));
    EXPECT_EQ(batch({"torsion", same.string(), "--output", same.string()}).status, 0);
    EXPECT_EQ(FileText(same), fromFile.out);

    // --report writes the reports, standard input too.
    const Result reports = batch({"torsion", "--report", "-"}, FileText(example("torsion")));
    EXPECT_EQ(reports.status, 0);
    // The form feed stands between reports and not after each one, so the two designs of the
    // example give one.
    EXPECT_EQ(std::count(reports.out.begin(), reports.out.end(), '\f'), 1);
    EXPECT_EQ(reports.out.rfind("\t\tTorsion Spring Details Check\r\n", 0), 0u);
}

// A faulty file: status 1, the faults on standard error, an existing output file untouched
// and no file left beside it.
TEST_F(BatchProgram, AFaultyFileWritesNothing) {
    const fs::path out = dir_ / "out.csv";
    WriteFile(out, "kept\n");
    const fs::path bad = dir_ / "bad.csv";
    WriteFile(bad, "WirDia,MenDia\n0.062,0.55\n0.062,x\n");
    const Result r = batch({"compression", bad.string(), "-o", out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "springcheck-batch: " + bad.string() + ":3:7: MenDia \"x\" is not a number\n" +
                         "springcheck-batch: " + bad.string() + ": 1 error; nothing written\n");
    EXPECT_EQ(FileText(out), "kept\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"bad.csv", "out.csv"}));

    const Result stdinBad = batch({"compression", "-"}, "Ends\nShut\n");
    EXPECT_EQ(stdinBad.status, 1);
    EXPECT_EQ(stdinBad.err.rfind("springcheck-batch: <stdin>:2:1: unknown Ends \"Shut\"", 0), 0u)
        << stdinBad.err;
    EXPECT_EQ(stdinBad.out, "");

    const Result missing = batch({"compression", (dir_ / "none.csv").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "springcheck-batch: " + (dir_ / "none.csv").string() + ": No such file or directory\n");

    const Result unwritable = batch(
        {"compression", example("compression"), "-o", (dir_ / "no" / "such" / "dir.csv").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

// The dynamic loader finds every library the program needs, and none is Qt's.
TEST_F(BatchProgram, NeedsNoQt) {
    const Result ldd = run("ldd", {Program()});
    ASSERT_EQ(ldd.status, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libcsv"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("not found"), std::string::npos) << ldd.out;
    // And it runs without a display.
    const Result r = [&] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "none", 1);
        return batch({"compression", example("compression")});
    }();
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace

// A file is read twice, checked and then calculated a few rows at a time: the memory the
// program needs does not grow with the file's length.
TEST_F(BatchProgram, MemoryDoesNotGrowWithTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory aside, so the peak grows with the work";
#else
    auto designs = [this](int rows) {
        std::string text = "WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1\n";
        for (int i = 0; i < rows; ++i)
            text += "0.0" + std::to_string(5 + i % 5) + ",0." + std::to_string(40 + i % 50) + "," +
                    std::to_string(4 + i % 17) + ",2.25,1.75,10\n";
        const fs::path path = dir_ / ("designs-" + std::to_string(rows) + ".csv");
        WriteFile(path, text);
        return path.string();
    };
    const std::string small = designs(1'000), large = designs(96'000);

    const Result few = batch({"compression", "-j", "2", small, "-o", (dir_ / "few.csv").string()});
    const Result many =
        batch({"compression", "-j", "2", large, "-o", (dir_ / "many.csv").string()});
    ASSERT_EQ(few.status, 0) << few.err;
    ASSERT_EQ(many.status, 0) << many.err;
    const std::string output = FileText(dir_ / "many.csv");
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 96'001);
    // Ninety-six times the designs, 2.4 MB more file: the peak stays within a quarter, where
    // the file held whole would add all of it. The allocator's own arenas move the peak by a
    // few hundred kB from run to run.
    EXPECT_LT(double(many.peakKb), 1.25 * double(few.peakKb))
        << few.peakKb << " kB for 1,000 designs, " << many.peakKb << " kB for 96,000";
#endif
}

// -o writes as a shell redirect would, but whole or not at all: a link is followed to its
// target, the file's mode and group are kept, a FIFO is written directly.
TEST_F(BatchProgram, TheOutputIsReplacedWhereItIs) {
    const Result expected = batch({"torsion", example("torsion")});
    ASSERT_EQ(expected.status, 0);

    const fs::path target = dir_ / "target.csv", link = dir_ / "link.csv";
    WriteFile(target, "old\n");
    fs::create_symlink("target.csv", link);
    ASSERT_EQ(batch({"torsion", example("torsion"), "-o", link.string()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileText(target), expected.out);

    const fs::path secret = dir_ / "secret.csv";
    WriteFile(secret, "old\n");
    chmod(secret.c_str(), 0600);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(secret.c_str(), 0, 65534), 0);
    }
    ASSERT_EQ(batch({"torsion", example("torsion"), "-o", secret.string()}).status, 0);
    struct stat info {};
    ASSERT_EQ(stat(secret.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (geteuid() == 0) {
        EXPECT_EQ(info.st_gid, 65534u);
    }
    EXPECT_EQ(FileText(secret), expected.out);

    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    const Result fifo = shell("timeout 20 cat pipe > got & timeout 20 $BATCH torsion " + Quote(example("torsion")) +
                              " -o pipe; status=$?; wait; exit $status");
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_EQ(FileText(dir_ / "got"), expected.out);
    EXPECT_EQ(files(), (std::vector<std::string>{"got", "link.csv", "pipe", "secret.csv",
                                                 "target.csv"}));
}

// A file the user may not write is refused, as the shell refuses `> file`.
TEST_F(BatchProgram, AReadOnlyOutputIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "taking another user's identity needs root";
    // The checkout and the build may sit in a folder that nobody may enter (a clone in a
    // 0700 folder): the program and its input go into a folder of the test's own, which
    // nobody may read, beside the test's folder in the temporary one.
    const fs::path shared = dir_.string() + "-nobody";
    fs::remove_all(shared);
    fs::create_directories(shared);
    const fs::path program = shared / "springcheck-batch", input = shared / "torsion.csv";
    fs::copy_file(Program(), program);
    fs::copy_file(example("torsion"), input);
    chmod(shared.c_str(), 0755);
    chmod(program.c_str(), 0755);
    chmod(input.c_str(), 0644);
    const fs::path out = dir_ / "read-only.csv";
    WriteFile(out, "kept\n");
    ASSERT_EQ(chown(out.c_str(), 65534, 65534), 0);
    chmod(out.c_str(), 0444);
    chmod(dir_.c_str(), 0777); // the folder itself may be written
    const Result r = run("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                     program.string(), "torsion", input.string(), "-o",
                                     out.string()});
    chmod(dir_.c_str(), 0755);
    fs::remove_all(shared);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "springcheck-batch: " + out.string() + ": cannot write: Permission denied\n");
    EXPECT_EQ(FileText(out), "kept\n");
    EXPECT_EQ(files(), std::vector<std::string>{"read-only.csv"});
}

// Devices are written, never replaced, and their faults told: in a private mount namespace
// with nodes of its own, never the machine's /dev.
TEST_F(BatchProgram, DevicesAreWrittenDirectly) {
    if (geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
    const std::string ex = Quote(example("torsion"));
    const Result r = shell(
        "unshare --mount --propagation private sh -c '"
        "mount -t tmpfs tmpfs /dev || exit 77; "
        "mknod -m 666 /dev/full c 1 7; mknod -m 666 /dev/null c 1 3; "
        "$0 torsion \"$1\" -o /dev/null; echo null $?; "
        "$0 torsion \"$1\" -o /dev/full; echo full $?; "
        "$0 torsion \"$1\" > /dev/full; echo stdout $?; "
        "$0 --help > /dev/full; echo help $?; "
        "test -c /dev/null && test -c /dev/full && echo devices' \"$BATCH\" " + ex);
    if (r.status == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(r.out, "null 0\nfull 1\nstdout 1\nhelp 1\ndevices\n");
    // Nothing reached the device: no rows are said to be incomplete.
    EXPECT_EQ(r.err,
              "springcheck-batch: /dev/full: cannot write: No space left on device; nothing "
              "written\n"
              "springcheck-batch: standard output: cannot write: No space left on device; "
              "nothing written\n"
              "springcheck-batch: standard output: cannot write: No space left on device\n");
}

// SIGINT, SIGTERM or SIGHUP part way through leaves the old output and nothing beside it.
TEST_F(BatchProgram, ASignalLeavesNothingBehind) {
    const fs::path in = dir_ / "designs.csv";
    WriteFile(in, Designs(100'000));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        for (const int ms : {100, 300}) {
            WriteFile(dir_ / "out.csv", "old\n");
            std::vector<std::string> all = {Program(), "compression", "-j", "1", in.string(),
                                            "-o", (dir_ / "out.csv").string()};
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            kill(pid, signal);
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_EQ(files(), (std::vector<std::string>{"designs.csv", "out.csv"})) << signal;
            const std::string out = FileText(dir_ / "out.csv");
            // Killed before the end, the old file; done before the signal, the new one whole.
            EXPECT_TRUE(out == "old\n" || std::count(out.begin(), out.end(), '\n') == 100'001);
        }
}

// An input that cannot be read twice (a FIFO, <(command)) is read once, as standard input.
TEST_F(BatchProgram, InputsThatCannotBeReadTwice) {
    const Result expected = batch({"torsion", example("torsion")});
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    const std::string ex = Quote(example("torsion"));
    const Result fifo =
        shell("timeout 20 cat " + ex + " > pipe & timeout 20 $BATCH torsion pipe; status=$?; wait; exit $status");
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(fifo.out, expected.out);
    const Result substituted =
        run("bash", {"-c", "timeout 20 " + Quote(Program()) + " torsion <(cat " + ex + ")"});
    EXPECT_EQ(substituted.status, 0) << substituted.err;
    EXPECT_EQ(substituted.out, expected.out);
    // Where no copy can be kept, the input is not read as far as it went: a message, status 1.
    const Result nowhere =
        shell("cat " + ex + " | TMPDIR=" + Quote((dir_ / "none").string()) + " $BATCH torsion");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out, "");
    EXPECT_EQ(nowhere.err, "springcheck-batch: <stdin>: cannot keep a copy to read twice: No "
                           "such file or directory\n");
    // FILE left out: standard input.
    const Result left = batch({"torsion"}, FileText(example("torsion")));
    EXPECT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(left.out, expected.out);
}

// A header of millions of fields is bounded as a field is: a placed message, little memory.
TEST_F(BatchProgram, AHugeHeaderIsBounded) {
    std::string header;
    while (header.size() < (4 << 20)) header += "WirDia,";
    header += "\n0.062\n";
    const Result r = batch({"compression", "-"}, header);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "springcheck-batch: <stdin>:1:1: a row of more than 4096 fields\n"
                     "springcheck-batch: <stdin>: 1 error; nothing written\n");
#if !defined(__SANITIZE_ADDRESS__) // its shadow memory and quarantine take more
    EXPECT_LT(r.peakKb, 60'000) << "kB";
#endif
}

// A hopeless file: the check gives up after a bound of errors, not at the end of the file.
TEST_F(BatchProgram, AHopelessFileStopsEarly) {
    std::string garbage = "WirDia,MenDia\n";
    while (garbage.size() < (8 << 20)) garbage += "x,y\n";
    const Result r = batch({"compression", "-"}, garbage);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("<stdin>: 1000 errors; checking stopped at line 501, the rest was not "
                         "read; nothing written\n"),
              std::string::npos)
        << r.err.substr(r.err.size() > 400 ? r.err.size() - 400 : 0);
}

// The file's bytes never reach the terminal raw: controls, a right-to-left override and
// quotes are escaped, and a byte that is no UTF-8 is named, not written.
TEST_F(BatchProgram, MessagesAreSafeOnATerminal) {
    const struct {
        std::string input, starts;
    } cases[] = {
        {"WirDia\n\"\xE2\x80\xAE\x1B[31m\"\"\"\n",
         "springcheck-batch: <stdin>:2:1: WirDia \"\\u202E\\x1B[31m\\\"\" is not a number\n"},
        {"WirDia\n\"\xE2\x80\xAE\xFF\x1B[31m\"\n",
         "springcheck-batch: <stdin>:2:3: byte 0xFF is not UTF-8 (\"\xC3\xBF\" in Windows-1252)"},
    };
    for (const auto& c : cases) {
        const Result r = batch({"compression", "-"}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(c.starts, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    }
}

// Standard input through a pipe is copied to a file, not held: its peak memory is that of
// the same file named. (A spawned program's peak counts the spawning test's own, about 10 MB,
// so the file is large: 25 MB, with a fault in its last row, so only the check pass runs.)
TEST_F(BatchProgram, StandardInputIsNotHeldInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory aside, so the peak grows with the work";
#else
    {
        std::ofstream file(dir_ / "designs.csv", std::ios::binary);
        file << Designs(0);
        std::string rows = Designs(10'000);
        rows.erase(0, rows.find('\n') + 1);
        for (int k = 0; k < 100; ++k) file << rows;
        file << "x,0.55,9,2.25,1.75,10\n";
    }
    const Result named = batch({"compression", (dir_ / "designs.csv").string()});
    const Result piped = shell("cat designs.csv | $BATCH compression -");
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(piped.status, 1);
    EXPECT_NE(piped.err.find(":1000002:1: WirDia \"x\" is not a number"), std::string::npos)
        << piped.err;
    std::printf("peak memory: %ld kB named, %ld kB through a pipe\n", named.peakKb, piped.peakKb);
    // Held whole, the peak would grow by the file's 25 MB at least.
    EXPECT_LT(piped.peakKb, named.peakKb + 5'000)
        << named.peakKb << " kB named, " << piped.peakKb << " kB through a pipe";
#endif
}
