// SPDX-License-Identifier: GPL-3.0-or-later
// compression --buckling SEATING: four columns after Flags, from the seating's nu or name;
// without the option the output is as it was.
#include "batch/command_line.h"
#include "batch_support.h"
#include "checkers/compression/columns.h"

#include <gtest/gtest.h>

namespace springcheck::batch::testing {
namespace {

constexpr std::string_view kDesigns =
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n"
    "Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n"
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,,1.75,10,1.25,5\n"
    "Imperial,Aluminium,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n";

struct Columns {
    std::string deflection, length, load, before;
};

struct Case {
    const char* seating;
    Columns rows[4]; // the designs above, in order
};

RunOptions WithSeating(const char* seating) {
    RunOptions options;
    options.extraColumns = seating;
    return options;
}

// The buckling load is the rate times the deflection: 14.18548 lbs/in and 4.87633 N/mm.
TEST(BatchBuckling, FourColumnsAfterFlags) {
    const Case cases[] = {
        {"2",
         {{"0.096", "2.154", "1.368", "Yes"},
          {"2.755", "52.245", "13.432", "Yes"},
          {"", "", "", ""},
          {"", "", "", ""}}},
        {"1",
         {{"0.425", "1.825", "6.030", "Yes"},
          {"12.403", "42.597", "60.480", "Yes"},
          {"", "", "", ""},
          {"", "", "", ""}}},
        {"both ends pivoted",
         {{"0.425", "1.825", "6.030", "Yes"},
          {"12.403", "42.597", "60.480", "Yes"},
          {"", "", "", ""},
          {"", "", "", ""}}},
        {"0.7",
         {{"1.095", "1.155", "15.534", "No"},
          {"37.880", "17.120", "184.715", "No"},
          {"", "", "", ""},
          {"", "", "", ""}}},
        // Cannot buckle: no lengths nor load, and it does not buckle before Load 2.
        {"Both ends clamped and guided parallel",
         {{"", "", "", "No"}, {"", "", "", "No"}, {"", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Case& c : cases) {
        const BatchRun run =
            RunOn(compression::Description(), std::string(kDesigns), WithSeating(c.seating));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = ReadCsv(run.out);
        ASSERT_EQ(rows.size(), 5u);
        const std::vector<std::string>& header = rows[0];
        ASSERT_GE(header.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(header.end() - 5, header.end()),
                  (std::vector<std::string>{"Flags", "BckDfl", "BckLen", "BckLod", "BckLd2"}));
        for (std::size_t r = 0; r < 4; ++r) {
            const auto& row = rows[r + 1];
            ASSERT_EQ(row.size(), header.size()) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 4], c.rows[r].deflection) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 3], c.rows[r].length) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 2], c.rows[r].load) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 1], c.rows[r].before) << c.seating << " row " << r;
        }
    }
}

// Each working point is decided on its own length, whatever the order of the two, and on
// the lengths as the columns show them: the verdict never contradicts BckLen and LodLn2.
TEST(BatchBuckling, TheVerdictAgreesWithTheLengthsShown) {
    struct Row {
        const char* what;
        const char* design; // Units to LodTl2
        const char* seating;
        const char* length; // BckLen
        const char* loaded; // LodLn2 as the row shows it (as given)
        const char* before; // BckLd2
    };
    const Row rows[] = {
        // Pressed from 2.25 it passes L2 = 1.75, then buckles at 1.515, before L1 = 1.25.
        {"reversed order", "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.25,10,1.75,5",
         "0.8", "1.515", "1.75", "No"},
        // The same lengths in the usual order: it buckles before L2 = 1.25.
        {"usual order", "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5",
         "0.8", "1.515", "1.25", "Yes"},
        // Reversed, and buckling before both.
        {"reversed, before both",
         "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.25,10,1.75,5", "2", "2.154",
         "1.75", "Yes"},
        // Reversed, safe past both.
        {"reversed, safe to both",
         "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.25,10,1.75,5", "0.7", "1.155",
         "1.75", "No"},
        // The buckling length 19.87687 shows as 19.877, as L2 does: it buckles at Load 2.
        {"rounding edge", "Imperial,Brass,Open,Unground,0.213,2.196,16,20.049,19.971,0,19.877,0",
         "2", "19.877", "19.877", "Yes"},
    };
    for (const Row& r : rows) {
        const std::string csv =
            "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,"
            "LodTl2\n" +
            std::string(r.design) + "\n";
        const BatchRun run = RunOn(compression::Description(), csv, WithSeating(r.seating));
        ASSERT_EQ(run.status, 0) << r.what << ": " << run.err;
        const auto out = ResultRows(run.out);
        ASSERT_EQ(out.size(), 1u) << r.what;
        EXPECT_EQ(out[0].at("BckLen"), r.length) << r.what;
        EXPECT_EQ(out[0].at("LodLn2"), r.loaded) << r.what;
        EXPECT_EQ(out[0].at("BckLd2"), r.before) << r.what;
    }
}

TEST(BatchBuckling, WithoutTheOptionTheOutputIsUnchanged) {
    const BatchRun plain = RunOn(compression::Description(), std::string(kDesigns));
    const BatchRun buckling =
        RunOn(compression::Description(), std::string(kDesigns), WithSeating("1"));
    ASSERT_EQ(plain.status, 0);
    const auto a = ReadCsv(plain.out);
    const auto b = ReadCsv(buckling.out);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a[0].back(), "Flags");
    for (std::size_t r = 0; r < a.size(); ++r)
        EXPECT_EQ(a[r], std::vector<std::string>(b[r].begin(), b[r].end() - 4)) << r;
}

// Without a loaded length there is no Load 2 to buckle before: BckLd2 says nothing, where
// the buckling deflection and length are still given.
TEST(BatchBuckling, WithoutALoadedLengthBckLd2IsEmpty) {
    const std::string designs =
        "Units,Material,WirDia,MenDia,ActCls,FreLng,LodLn1,LodLn2\n"
        "Imperial,Carbon Steel,0.062,0.55,9,2.25,,\n"
        "Imperial,Carbon Steel,0.062,0.55,9,2.25,1.75,\n";
    for (const char* seating : {"1", "Both ends clamped and guided parallel"}) {
        const BatchRun run = RunOn(compression::Description(), designs, WithSeating(seating));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = ResultRows(run.out);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].at("BckLd2"), "") << seating;
        EXPECT_EQ(rows[0].at("BckLen"), rows[1].at("BckLen")) << seating;
        EXPECT_NE(rows[1].at("BckLd2"), "") << seating;
    }
}

// The option on the command line: checked before anything is read, and on the compression
// checker only.
TEST(BatchBuckling, CommandLine) {
    const CheckerDescription* checkers[] = {&compression::Description()};
    struct Line {
        std::vector<const char*> args;
        int status;
        const char* err; // a part of standard error
    };
    const Line lines[] = {
        {{"springcheck-batch", "compression", "--buckling", "0", "-"},
         2,
         "SEATING \"0\" is neither a positive nu nor the name of a seating"},
        {{"springcheck-batch", "compression", "--buckling", "pivoted", "-"},
         2,
         "Both ends pivoted (nu 1)"},
        {{"springcheck-batch", "compression", "--buckling", "0.7", "-"}, 0, ""},
    };
    for (const Line& l : lines) {
        // Standard input is read through its descriptor, which a memory stream lacks.
        std::FILE* in = std::tmpfile();
        std::fwrite(kDesigns.data(), 1, kDesigns.size(), in);
        std::rewind(in);
        char* out = nullptr;
        char* err = nullptr;
        std::size_t outSize = 0;
        std::size_t errSize = 0;
        std::FILE* outStream = open_memstream(&out, &outSize);
        std::FILE* errStream = open_memstream(&err, &errSize);
        const int status =
            BatchMain(checkers, "0", int(l.args.size()), l.args.data(), {in, outStream, errStream});
        std::fclose(in);
        std::fclose(outStream);
        std::fclose(errStream);
        const std::string outText(out, outSize);
        const std::string errText(err, errSize);
        std::free(out);
        std::free(err);
        EXPECT_EQ(status, l.status) << l.args[3] << ": " << errText;
        EXPECT_NE(errText.find(l.err), std::string::npos) << errText;
        if (status == 0) {
            EXPECT_NE(outText.find(",Flags,BckDfl,BckLen,BckLod,BckLd2\r\n"), std::string::npos);
        }
    }
}

} // namespace
} // namespace springcheck::batch::testing
