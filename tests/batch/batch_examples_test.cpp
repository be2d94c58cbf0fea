// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples of every checker, as the files in examples/batch give them, come out
// of the batch checker with the texts that the window tests see in the windows; --help
// shows the same files.
#include "batch/help.h"
#include "batch_support.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "core/install_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace springcheck::batch::testing {
namespace {

struct Example {
    const CheckerDescription& (*checker)();
    std::vector<const char*> boxes;              // as the window tests list them
    std::vector<std::vector<const char*>> texts; // Imperial row, Metric row
    std::vector<const char*> flags;
};

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// text and no error.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ExampleFile(const CheckerDescription& checker) {
    return FileText(std::string(SPRINGCHECK_SOURCE_DIR) + "/examples/batch/" +
                    std::string(checker.id) + ".csv");
}

const Example kExamples[] = {
    {compression::Description,
     {"SfeStr", "SprInd", "SprRte", "NatFrq", "SolLen", "SolLod", "SolStr",
      "WgtThs", "TngFct", "LodLd1", "LodSt1", "FltLd1", "BstLt1", "BstLp1",
      "LodLd2", "LodSt2", "FltLd2", "BstLt2", "BstLp2", "BssFln", "ModRig"},
     {{"117,000", "8.87",         "14.185", "320",    "0.651", "22.683", "153,621",
       "7.026",   "1.919 - High", "7.093",  "48,036", "0.050", "0.000",  "0.00",
       "14.185",  "96,073",       "0.050",  "0.000",  "0.00",  "0.000",  "11.5 x 10M"},
      {"841",    "8.06",         "4.876",  "17",    "15.300", "193.590", "1,434",
       "7.707",  "1.657 - High", "48.763", "361",   "1.000",  "6.214",   "12.74",
       "97.527", "722",          "1.600",  "7.189", "7.37",   "1.074",   "79.304 x 10K"}},
     // The solid stress over the safe stress is white on red in both.
     {"SolStr", "SolStr"}},
    {tension::Description,
     {"ModRig", "BdyLen", "WgtThs", "SfeStr", "MxsLen", "SprRte", "SprInd",
      "MxsLod", "LodLd1", "LodSt1", "FltLd1", "BstLt1", "BstLp1", "LodLd2",
      "LodSt2", "FltLd2", "BstLt2", "BstLp2", "IniTmi", "IniTmx"},
     {{"11.5 x 10M", "1.302", "13.383", "129,000", "4.179", "8.496", "8.06",
       "20.640",     "4.248", "26,551", "0.050",   "0.000", "0.00",  "8.496",
       "53,102",     "0.050", "0.000",  "0.00",    "2.056", "3.365"},
      {"79.304 x 10K", "24.000", "14.822", "807",   "118.279", "1.566", "7.50",
       "91.294",       "23.497", "208",    "1.500", "2.252",   "9.58",  "46.995",
       "415",          "2.400",  "2.722",  "5.79",  "12.083",  "17.660"}},
     {"", ""}},
    {torsion::Description,
     {"ModEls", "WgtThs", "SolLen", "SfeStr", "SprRte", "SprInd", "LodLd1", "LodSt1", "FltLd1",
      "LodLd2", "LodSt2", "FltLd2"},
     {{"30 x 10M", "10.066", "0.560", "127,000", "26.337", "9.00", "4.390", "95,398", "6.000",
       "6.584", "143,098", "9.000"},
      {"206.88 x 10K", "9.592", "14.000", "876", "2,837.860", "9.00", "472.977", "658", "6.000",
       "709.465", "987", "9.000"}},
     // Stress 2 over the safe stress.
     {"LodSt2", "LodSt2"}},
};

TEST(BatchExamples, GiveTheWindowTestsTexts) {
    for (const Example& example : kExamples) {
        const CheckerDescription& checker = example.checker();
        SCOPED_TRACE(checker.id);
        const BatchRun run = RunOn(checker, ExampleFile(checker));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto rows = ResultRows(run.out);
        ASSERT_EQ(rows.size(), 2u);
        for (std::size_t r = 0; r < 2; ++r) {
            for (std::size_t k = 0; k < example.boxes.size(); ++k)
                EXPECT_EQ(rows[r].at(example.boxes[k]), example.texts[r][k])
                    << (r == 0 ? "Imperial " : "Metric ") << example.boxes[k];
            EXPECT_EQ(rows[r].at("Flags"), example.flags[r]);
        }
    }
}

// The files run through the command line's help are the files in the repository.
TEST(BatchExamples, HelpShowsTheExampleFiles) {
    for (const Example& example : kExamples) {
        const CheckerDescription& checker = example.checker();
        const std::string file = ExampleFile(checker);
        ASSERT_FALSE(file.empty()) << checker.id;
        EXPECT_EQ(file, checker.example) << checker.id;
        // One design a column, one column of the file a line: its name, then each design's
        // field, under the path.
        const auto rows = ReadCsv(file);
        ASSERT_EQ(rows.size(), 3u);
        std::string shown = "    " + ExamplesFolder() + "/" + std::string(checker.id) + ".csv\n";
        for (std::size_t k = 0; k < rows[0].size(); ++k) {
            std::string line = "    " + rows[0][k];
            line.resize(15, ' ');
            line += rows[1][k];
            line.resize(30, ' ');
            shown += line + rows[2][k] + "\n";
        }
        EXPECT_NE(ColumnsHelp(checker).find(shown), std::string::npos) << checker.id << "\n"
                                                                      << ColumnsHelp(checker);
    }
}

// Every column and result box is described in --help, and nothing else is.
TEST(BatchExamples, HelpDescribesEveryColumn) {
    for (const Example& example : kExamples) {
        const CheckerDescription& checker = example.checker();
        SCOPED_TRACE(checker.id);
        const CheckerColumns columns(checker);
        std::vector<std::string_view> named;
        for (const Column& column : columns.inputs())
            if (column.kind == ColumnKind::Box) named.push_back(column.name);
        ASSERT_EQ(checker.meanings.size(), named.size());
        for (std::size_t k = 0; k < named.size(); ++k) {
            EXPECT_EQ(checker.meanings[k].name, named[k]);
            EXPECT_FALSE(checker.meanings[k].meaning.empty()) << named[k];
        }
        // The result boxes' meanings come from the checker's table of results, in the order
        // a recalculation writes them: each once.
        const std::vector<ColumnMeaning>& results = checker.results.meanings;
        ASSERT_EQ(results.size(), columns.results().size());
        for (std::string_view box : columns.results()) {
            const auto described = [box](const ColumnMeaning& m) { return m.name == box; };
            EXPECT_EQ(std::count_if(results.begin(), results.end(), described), 1) << box;
            const auto row = std::find_if(results.begin(), results.end(), described);
            if (row != results.end()) {
                EXPECT_FALSE(row->meaning.empty()) << box;
            }
        }
        // The columns of the checker's own option, each described once.
        if (const auto& extra = checker.extraColumns) {
            ASSERT_EQ(extra->meanings.size(), extra->names.size());
            for (std::size_t k = 0; k < extra->names.size(); ++k) {
                EXPECT_EQ(extra->meanings[k].name, extra->names[k]);
                EXPECT_FALSE(extra->meanings[k].meaning.empty()) << extra->names[k];
            }
        }
        // Each option column lists its values, the start-up one marked.
        const std::string help = ColumnsHelp(checker);
        for (const Column& column : columns.inputs()) {
            if (column.kind == ColumnKind::Box) continue;
            EXPECT_NE(help.find(column.choices[column.startup].spelling + "*"), std::string::npos)
                << column.name;
        }
    }
}

// The catalogue as a spreadsheet of another locale saves it: semicolons, decimal commas, a
// part number, a blank row at the end. Through --keep and --values, the rows of the comma
// file's designs, their numbers with a decimal comma.
TEST(BatchExamples, ASemicolonCatalogueWithPartNumbers) {
    std::ifstream in(std::string(SPRINGCHECK_SOURCE_DIR) + "/examples/batch/compression-semicolon.csv",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const RunOptions options{.spelling = {.keep = {"PartNo"}, .delimiter = ';', .decimalComma = true},
                             .values = true};
    const BatchRun run = RunOn(compression::Description(), text.str(), options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "designs.csv: 1 blank row skipped\n");
    EXPECT_NE(run.out.find("\r\nDF-1001;Metric;Music Wire;Closed;Ground;1,8;14,5;7;55;45;10;35;8;"
                           "8,055555555555555;79304;"),
              std::string::npos)
        << run.out;
    // The same design in the comma file, as texts: the numbers the texts round.
    const BatchRun comma = RunOn(compression::Description(), ExampleFile(compression::Description()));
    EXPECT_EQ(ResultRows(comma.out).at(1).at("SprInd"), "8.06");
}

} // namespace
} // namespace springcheck::batch::testing
