// SPDX-License-Identifier: GPL-3.0-or-later
// compression --buckling SEATING: three columns after Flags, from the seating's nu or name;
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
    std::string deflection, length, before;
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

TEST(BatchBuckling, ThreeColumnsAfterFlags) {
    const Case cases[] = {
        {"2", {{"0.096", "2.154", "Yes"}, {"2.755", "52.245", "Yes"}, {"", "", ""}, {"", "", ""}}},
        {"1", {{"0.425", "1.825", "Yes"}, {"12.403", "42.597", "Yes"}, {"", "", ""}, {"", "", ""}}},
        {"both ends pivoted",
         {{"0.425", "1.825", "Yes"}, {"12.403", "42.597", "Yes"}, {"", "", ""}, {"", "", ""}}},
        {"0.7", {{"1.095", "1.155", "No"}, {"37.880", "17.120", "No"}, {"", "", ""}, {"", "", ""}}},
        // Cannot buckle: no lengths, and it does not buckle before Load 2.
        {"Both ends clamped and guided parallel",
         {{"", "", "No"}, {"", "", "No"}, {"", "", ""}, {"", "", ""}}},
    };
    for (const Case& c : cases) {
        const BatchRun run =
            RunOn(compression::Description(), std::string(kDesigns), WithSeating(c.seating));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = ReadCsv(run.out);
        ASSERT_EQ(rows.size(), 5u);
        const std::vector<std::string>& header = rows[0];
        ASSERT_GE(header.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(header.end() - 4, header.end()),
                  (std::vector<std::string>{"Flags", "BckDfl", "BckLen", "BckLd2"}));
        for (std::size_t r = 0; r < 4; ++r) {
            const auto& row = rows[r + 1];
            ASSERT_EQ(row.size(), header.size()) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 3], c.rows[r].deflection) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 2], c.rows[r].length) << c.seating << " row " << r;
            EXPECT_EQ(row[row.size() - 1], c.rows[r].before) << c.seating << " row " << r;
        }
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
        EXPECT_EQ(a[r], std::vector<std::string>(b[r].begin(), b[r].end() - 3)) << r;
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
            EXPECT_NE(outText.find(",Flags,BckDfl,BckLen,BckLd2\r\n"), std::string::npos);
        }
    }
}

} // namespace
} // namespace springcheck::batch::testing
