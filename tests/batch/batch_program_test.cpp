// The built springcheck-batch: its command line, standard input and -o, its exit statuses,
// and that it needs no Qt library, so it runs on a server without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    long peakKb = 0; // the program's peak resident memory
};

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class BatchProgram : public ::testing::Test {
protected:
    void SetUp() override {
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
        return run(SPRINGCHECK_BATCH, args, input);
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
          "    Metric,Carbon Steel,50,2,18,6,180,120,10,90,10"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;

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
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"compression", "--bogus", "a.csv"}, "unknown option \"--bogus\""},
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
    const Result toFile = batch({"torsion", "-o", out.string(), example("torsion"), "-j", "2"});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(FileText(out), fromFile.out);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::owner_read, fs::perms::owner_read);

    // The output file may be the input: it is replaced only once every row is written.
    const fs::path same = dir_ / "designs.csv";
    WriteFile(same, FileText(example("torsion")));
    EXPECT_EQ(batch({"torsion", same.string(), "--output", same.string()}).status, 0);
    EXPECT_EQ(FileText(same), fromFile.out);

    // --report writes the reports, standard input too.
    const Result reports = batch({"torsion", "--report", "-"}, FileText(example("torsion")));
    EXPECT_EQ(reports.status, 0);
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
    const Result ldd = run("ldd", {SPRINGCHECK_BATCH});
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
    const std::string small = designs(1'000), large = designs(24'000);
    const Result few = batch({"compression", "-j", "2", small, "-o", (dir_ / "few.csv").string()});
    const Result many =
        batch({"compression", "-j", "2", large, "-o", (dir_ / "many.csv").string()});
    ASSERT_EQ(few.status, 0) << few.err;
    ASSERT_EQ(many.status, 0) << many.err;
    const std::string output = FileText(dir_ / "many.csv");
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 24'001);
    // Twenty-four times the designs, 1 MB more file: the peak stays within a tenth (read
    // whole, as standard input is, it grew by a fifth).
    EXPECT_LT(double(many.peakKb), 1.1 * double(few.peakKb))
        << few.peakKb << " kB for 1,000 designs, " << many.peakKb << " kB for 24,000";
#endif
}
