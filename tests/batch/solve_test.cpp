// SPDX-License-Identifier: GPL-3.0-or-later
// springcheck-batch solve: a requirements file with a row that fits nothing gives each row's
// best designs, ranked, with the count of all, and one row with an empty design and the
// nearest miss for the other; the batch checker checks the output unchanged, with no flag;
// the output is the same on one core and on many; faults are told where they are, and then
// nothing is written.
#include "batch/solve.h"
#include "batch_support.h"
#include "checkers/all_checkers.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"

#include <gtest/gtest.h>

#include <fstream>

namespace springcheck::batch::testing {
namespace {

// Runs RunSolve wholly in memory. The input is named needs.csv, which is why expected messages
// begin with that name, and the status, the output and the error text come back together in one
// BatchRun.
BatchRun Solve(const CheckerDescription& checker, std::string input, SolveOptions options = {}) {
    MemoryInput in("needs.csv", std::move(input));
    StringOutput out;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* err = open_memstream(&buffer, &size);
    BatchRun run;
    run.status = RunSolve(checker, in, out, err, options);
    // The stream must be closed before buffer and size are read: open_memstream brings both up to
    // date only on a flush or a close. The buffer is malloc's and belongs to the caller, hence the
    // free once its text is copied.
    std::fclose(err);
    run.err.assign(buffer, size);
    std::free(buffer);
    run.out = std::move(out.text);
    return run;
}

// The Metric worked example's loads and lengths twice: as they are, and with a bore and a
// gap to solid that no design meets.
const std::string kCompressionNeeds =
    "Units,Material,Ends,Grinding,LodLn1,LodLd1,LodTl1,LodLn2,LodLd2,LodTl2,MaxOutDia,SolGap\n"
    "Metric,Music Wire,Closed,Ground,45,48.763,10,35,97.527,8,,\n"
    "Metric,Music Wire,Closed,Ground,45,48.763,10,35,97.527,8,13,14\n";

TEST(SolveFile, RowsOfDesignsAndANearestMissThatTheBatchCheckerChecks) {
    // Three designs at most are kept for each requirement, so the first row gives three ranked
    // lines and the second gives a single line with its miss.
    const BatchRun run = Solve(compression::Description(), kCompressionNeeds, {.best = 3});
    ASSERT_EQ(run.status, kDone) << run.err;
    EXPECT_EQ(run.err, "");
    const auto rows = ReadCsv(run.out);
    // One header, three ranked designs and one miss make 5 lines. The assertion stops the test
    // here on any other count, so the fixed indices below stay in range.
    ASSERT_EQ(rows.size(), 5u) << run.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Requirement", "Rank", "Solutions", "Checker", "Units",
                                                 "Material", "Ends", "Grinding", "WirDia", "MenDia",
                                                 "ActCls", "FreLng", "LodLn1", "LodTl1", "LodLn2",
                                                 "LodTl2", "Miss"}));
    // ResultRows leaves the header out and keys each field by its column, so out[0] is the design
    // of rank 1.
    const auto out = ResultRows(run.out);
    for (std::size_t k = 0; k < 3; ++k) {
        // Requirement is the line in the requirements file, counted from 1 with the header
        // included: the first data row is 2 and the one that fits nothing is 3.
        EXPECT_EQ(out[k].at("Requirement"), "2");
        EXPECT_EQ(out[k].at("Rank"), std::to_string(k + 1));
        // Solutions counts the designs that fit, not those written, so it may exceed the 3 rows
        // that best lets through.
        EXPECT_GT(std::stoull(out[k].at("Solutions")), 3u);
        EXPECT_EQ(out[k].at("Checker"), "compression");
        EXPECT_EQ(out[k].at("LodLn1"), "45");
        EXPECT_NE(out[k].at("WirDia"), "");
        EXPECT_EQ(out[k].at("Miss"), "");
    }
    // The row that fits nothing: its line, no rank, no solution, no design, the nearest miss.
    EXPECT_EQ(out[3].at("Requirement"), "3");
    EXPECT_EQ(out[3].at("Rank"), "");
    EXPECT_EQ(out[3].at("Solutions"), "0");
    // The design's columns stay empty, even Units and LodLn1, which the requirement itself gave,
    // so the line cannot be taken for a design.
    for (std::string_view box : {"Units", "WirDia", "MenDia", "ActCls", "FreLng", "LodLn1"})
        EXPECT_EQ(out[3].at(std::string(box)), "") << box;
    EXPECT_EQ(out[3].at("Miss"), "1.800 mm: solid length 24.300 > Load 2 length 35.000 less the gap 14");

    // Checked by the batch checker as it stands: every column known, no design flagged.
    const BatchRun checked = RunOn(compression::Description(), run.out);
    // The solver's text goes in as it was written, so this also shows that the checker accepts the
    // extra columns Requirement, Rank, Solutions and Miss, and the row whose design is empty.
    ASSERT_EQ(checked.status, kDone) << checked.err;
    EXPECT_EQ(checked.err, "");
    const auto results = ResultRows(checked.out);
    ASSERT_EQ(results.size(), 4u);
    for (const auto& row : results) EXPECT_EQ(row.at("Flags"), "") << row.at("Rank");
    // Its loads are those the row asked for, within their tolerances.
    for (std::size_t k = 0; k < 3; ++k) {
        // The allowance is the row's own LodTl1 of 10 percent: 48.763 give or take 4.876, so about
        // 43.887 to 53.639. Load 2 has 8 percent, about 89.725 to 105.329. Only the first three
        // rows are tested, as the fourth has no design to give a load.
        EXPECT_NEAR(std::stod(results[k].at("LodLd1")), 48.763, 48.763 * 0.10);
        EXPECT_NEAR(std::stod(results[k].at("LodLd2")), 97.527, 97.527 * 0.08);
    }
}

TEST(SolveFile, TheSameOnOneCoreAndOnMany) {
    std::string needs =
        "Units,Material,Loops,LodLn1,LodLd1,LodTl1,LodLn2,LodLd2,LodTl2,MaxOutDia\n";
    // Odd k gives an Imperial row and even k a Metric one, while each third row, from k = 0,
    // leaves MaxOutDia empty. The pattern repeats after six rows: k = 1 is Imperial with 0.6, k =
    // 2 Metric with 14, k = 3 Imperial with no limit.
    for (int k = 0; k < 12; ++k)
        needs += std::string(k % 2 ? "Imperial,Music Wire,Full," : "Metric,Carbon Steel,Half,") +
                 (k % 2 ? "2.25,4.248,10,2.75,8.496,5," : "75,23.497,10,90,46.995,8,") +
                 (k % 3 == 0 ? "" : (k % 2 ? "0.6" : "14")) + "\n";
    const BatchRun one = Solve(tension::Description(), needs, {.best = 2, .jobs = 1});
    const BatchRun many = Solve(tension::Description(), needs, {.best = 2, .jobs = 6});
    ASSERT_EQ(one.status, kDone) << one.err;
    // The whole text is compared, so the order of rows counts as well as their content: jobs that
    // finish out of turn must not change what is written.
    EXPECT_EQ(one.out, many.out);
    const auto rows = ResultRows(one.out);
    std::string lines;
    for (const auto& row : rows) lines += row.at("Requirement") + " ";
    EXPECT_EQ(lines, "2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11 12 12 13 13 ");
    EXPECT_EQ(RunOn(tension::Description(), one.out).status, kDone);
}

TEST(SolveFile, FaultsAreToldWhereTheyAreAndNothingIsWritten) {
    // Positions are file:line:column, with the column counted in characters from 1 to the start of
    // the field at fault. In "120,4x,10" the field 4x follows four characters, so it is at 5. A
    // row that ends too soon is reported just past its end: "120,4,10,90,6" has 13 characters, so
    // 14.
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"Units,LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2,Colour\nMetric,120,4,10,90,6,10,red\n",
         "needs.csv:1:51: unknown column \"Colour\": the torsion requirements' columns are Units, "
         "Material, TtlLeg"},
        {"LodAng1,LodLd1,LodTl1,LodAng2,LodLd2\n120,4,10,90,6\n",
         "needs.csv:1:1: no column LodTl2: every row needs Tol 2 +/- %"},
        {"LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2\n120,4x,10,90,6,10\n",
         "needs.csv:2:5: LodLd1 \"4x\" is not a number"},
        {"LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2\n120,,10,90,6,10\n",
         "needs.csv:2:5: LodLd1 is empty"},
        {"Material,LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2\nBrass,120,4,10,90,6,10\n",
         "needs.csv:2:1: the checker has no safe stress for Brass: give AllowedStress, or the "
         "stress cannot be judged"},
        {"Material,LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2\nOak,120,4,10,90,6,10\n",
         "needs.csv:2:1: Material \"Oak\" is none of Carbon Steel"},
        {"LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2,MaxOutDia,MinInsDia\n120,4,10,90,6,10,1,2\n",
         "needs.csv:2:20: no design can meet MinInsDia 2 and MaxOutDia 1: no coil fits between them"},
        {"LodAng1,LodLd1,LodTl1,LodAng2,LodLd2,LodTl2\n120,4,10,90,6\n",
         "needs.csv:2:14: too few fields: 5, but the header names 6 columns"},
    };
    for (const auto& c : cases) {
        const BatchRun run = Solve(torsion::Description(), c.file, {.prefix = "springcheck-batch: "});
        EXPECT_EQ(run.status, kFailed) << c.file;
        // Output must be wholly empty, without even a header, so a caller never finds a partial
        // result beside a failed status.
        EXPECT_EQ(run.out, "") << c.file;
        // The message is searched for, not compared whole, so a case may give just the beginning
        // of a long list, such as the columns or the materials.
        EXPECT_NE(run.err.find("springcheck-batch: " + c.message), std::string::npos)
            << c.file << "\n" << run.err;
    }
}

TEST(SolveFile, AnotherStockTable) {
    const std::string path = ::testing::TempDir() + "/solve-wires.csv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Solve opens it. The blank line and the descending order are deliberate input:
    // both diameters must still be read.
    std::ofstream(path) << "0.062\n\n0.06\n";
    const BatchRun run = Solve(compression::Description(),
                               "Units,Material,LodLn1,LodLd1,LodTl1,LodLn2,LodLd2,LodTl2,SafeSolid\n"
                               "Imperial,Carbon Steel,1.75,7.093,10,1.25,14.185,5,No\n",
                               {.best = 1000000, .wires = path});
    // With best at 1000000, a design is not lost merely for ranking low, which the search for one
    // particular design below depends on.
    ASSERT_EQ(run.status, kDone) << run.err;
    const auto rows = ResultRows(run.out);
    ASSERT_FALSE(rows.empty());
    bool example = false;
    for (const auto& row : rows) {
        EXPECT_TRUE(row.at("WirDia") == "0.06" || row.at("WirDia") == "0.062") << row.at("WirDia");
        // The fields are compared as text, so this also fixes how numbers are written: 0.55 and 9,
        // with no padding zeros.
        example = example || (row.at("WirDia") == "0.062" && row.at("MenDia") == "0.55" &&
                              row.at("ActCls") == "9" && row.at("FreLng") == "2.25");
    }
    EXPECT_TRUE(example) << "the worked example";
    std::ofstream(path) << "0.062\nthick\n";
    const BatchRun bad = Solve(compression::Description(), "LodLn1\n1\n", {.wires = path});
    EXPECT_EQ(bad.status, kFailed);
    EXPECT_NE(bad.err.find(path + ":2:1: \"thick\" is no wire diameter"), std::string::npos) << bad.err;
}

// The example requirements files: each row gives designs, or its nearest miss, and the
// output checks under the batch checker.
TEST(SolveFile, TheExampleRequirementsFiles) {
    // The path is built from the checker's id, so a checker added to the list needs an examples
    // file of that name or this test fails.
    for (const CheckerDescription* checker : checkers::AllCheckers()) {
        const std::string path =
            std::string(SPRINGCHECK_SOURCE_DIR) + "/examples/solve/" + std::string(checker->id) + ".csv";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        // The extra parentheses round the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const BatchRun run = Solve(*checker, bytes, {.best = 2});
        ASSERT_EQ(run.status, kDone) << path << "\n" << run.err;
        const auto rows = ResultRows(run.out);
        ASSERT_FALSE(rows.empty()) << path;
        // Comparing the two truth values with != demands exactly one of them: a row has a rank or
        // a miss, never both and never neither.
        for (const auto& row : rows)
            EXPECT_TRUE(row.at("Rank").empty() != row.at("Miss").empty()) << path;
        const BatchRun checked = RunOn(*checker, run.out);
        EXPECT_EQ(checked.status, kDone) << checked.err;
        for (const auto& row : ResultRows(checked.out)) EXPECT_EQ(row.at("Flags"), "") << path;
    }
}

// The command line: solve KIND, its options, its help.
TEST(SolveCommandLine, KindOptionsAndHelp) {
    // Calls BatchMain as a shell would. The arguments are taken by value, so the program name can
    // be put in front, and both streams are closed before their buffers are read.
    const auto run = [](std::vector<const char*> args) {
        args.insert(args.begin(), "springcheck-batch");
        char* out = nullptr;
        char* err = nullptr;
        std::size_t outSize = 0, errSize = 0;
        std::FILE* o = open_memstream(&out, &outSize);
        std::FILE* e = open_memstream(&err, &errSize);
        BatchRun r;
        r.status = BatchMain(checkers::AllCheckers(), "0", int(args.size()), args.data(), {stdin, o, e});
        std::fclose(o);
        std::fclose(e);
        r.out.assign(out, outSize);
        r.err.assign(err, errSize);
        std::free(out);
        std::free(err);
        return r;
    };
    const BatchRun help = run({"solve", "--help"});
    EXPECT_EQ(help.status, kDone);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // help begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: springcheck-batch solve KIND [OPTIONS] [FILE]\n", 0), 0u);
    for (std::string_view word : {"compression requirements", "tension requirements",
                                  "torsion requirements", "LodLd1*", "MaxBdyLen", "--objective",
                                  "least weight", "--wires FILE"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_NE(run({"--help"}).out.find("or:  springcheck-batch solve KIND [OPTIONS] [FILE]"),
              std::string::npos);
    const struct {
        std::vector<const char*> args;
        std::string message;
    } wrong[] = {
        {{"solve"}, "no KIND given: KIND is compression, tension or torsion"},
        {{"solve", "spiral"}, "unknown kind \"spiral\""},
        {{"solve", "torsion", "--objective", "price"}, "--objective takes weight, solid, outside, stress or coils"},
        {{"solve", "torsion", "--best", "-1"}, "--best takes a number"},
        {{"solve", "torsion", "--fast"}, "unrecognized option '--fast'"},  // as the checkers word it
        {{"solve", "torsion", "--wires"}, "option --wires needs a value"},
    };
    for (const auto& w : wrong) {
        const BatchRun r = run(w.args);
        // Mistakes on the command line give kUsage and a pointer to the help, unlike faults within
        // a file, which give kFailed.
        EXPECT_EQ(r.status, kUsage) << w.message;
        EXPECT_NE(r.err.find("springcheck-batch: " + w.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Try 'springcheck-batch solve --help'"), std::string::npos);
    }
}

} // namespace
} // namespace springcheck::batch::testing
