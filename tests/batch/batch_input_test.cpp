// SPDX-License-Identifier: GPL-3.0-or-later
// How the batch checker reads a file of designs: every fault told with its place and nothing
// written; the same designs in any CSV spelling give the same output; option columns left
// out or empty keep the window's start-up choice; any number of threads keeps input order.
#include "batch_support.h"
#include "checkers/compression/columns.h"
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "form/headless_window.h"

#include <gtest/gtest.h>

namespace springcheck::batch::testing {
namespace {

const CheckerDescription& Compression() {
    return compression::Description();
}

constexpr std::string_view kHeader =
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n";
constexpr std::string_view kImperial =
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n";

constexpr const char* kColumns =
    "Units, Material, Ends, Grinding, WirDia, OutDia, MenDia, InsDia, ActCls, FreLng, LodLn1, "
    "LodTl1, LodLn2, LodTl2";

struct BadInput {
    const char* name;
    std::string input;
    std::string messages; // without the summary line
};

TEST(BatchInput, EachFaultWithItsPlaceAndNothingWritten) {
    const BadInput cases[] = {
        {"unknown column", "Units,Colour\nImperial,1\n",
         std::string("designs.csv:1:7: unknown column \"Colour\": the compression checker's "
                     "columns are ") +
             kColumns + "; --keep NAME carries a column of your own through\n"},
        {"misspelt column", "Units,WireDia,materail\nImperial,1,Brass\n",
         "designs.csv:1:7: unknown column \"WireDia\", close to WirDia: is it misspelt? Name it "
         "WirDia in the header, or give a column of your own a name unlike the checker's "
         "columns\n"
         "designs.csv:1:15: unknown column \"materail\", close to Material: is it misspelt? Name "
         "it Material in the header, or give a column of your own a name unlike the checker's "
         "columns\n"},
        {"a workbook", std::string("PK\x03\x04\x14\0\x06\0\"\"", 10),
         "designs.csv:1:1: a spreadsheet workbook, not CSV text: save it as CSV\n"},
        {"Windows-1252", "WirDia,MenDia\n0.062,0.55\n0.07,\xB0\n",
         "designs.csv:3:6: byte 0xB0 is not UTF-8 (\"\xC2\xB0\" in Windows-1252): the file seems "
         "to be Windows-1252, as a spreadsheet's plain CSV export writes it; save it as \"CSV "
         "UTF-8\", or convert it with iconv -f WINDOWS-1252 -t UTF-8\n"},
        // A box cuts a longer text, so the window would compute with its start.
        {"a field longer than a box", "WirDia,MenDia\n0.062,0.55\n" + std::string(100000, '0') + "0.062,0.5\n",
         "designs.csv:3:1: WirDia is 100005 characters long, more than a box holds (32767): the "
         "window would cut it and compute with what is left; write the number shorter\n"},
        {"column twice", "WirDia,MenDia,wirdia\n1,2,3\n",
         "designs.csv:1:15: column WirDia given twice (first as field 1)\n"},
        {"unknown option value", "Units,Ends\nImperial,Shut\nmetric , closed\n",
         "designs.csv:2:10: unknown Ends \"Shut\": Ends is Closed or Open\n"},
        {"unknown material", "Material\nSteel\n",
         "designs.csv:2:1: unknown Material \"Steel\": Material is one of Carbon Steel, Music "
         "Wire, S301 Stainless, S302/305 Stainless, Brass, Beryllium Copper, Phosphor Bronze, "
         "Inconel, Nimonic, Nichrome, Aluminium or Nickel Silver\n"},
        {"too many fields", "WirDia,MenDia\n1,2,3,4\n",
         "designs.csv:2:5: too many fields: 4, but the header names 2 columns\n"},
        {"too few fields", "WirDia,MenDia,ActCls\r\n1\r\n",
         "designs.csv:2:2: too few fields: 1, but the header names 3 columns (missing: MenDia, "
         "ActCls)\n"},
        {"two coil diameters", "WirDia,OutDia,MenDia,InsDia\n0.062,,0.55,0.5\n",
         "designs.csv:2:13: two coil diameters, MenDia and InsDia: a design gives one of OutDia, "
         "MenDia or InsDia, and the window derives the other two from it\n"},
        {"not a number", "WirDia,ActCls,FreLng,LodTl1\nabc,9 coils,\"1,5\",1e\n",
         "designs.csv:2:1: WirDia \"abc\" is not a number\n"
         "designs.csv:2:5: ActCls \"9 coils\" is not a number: only \"9 \" reads as one, and "
         "\"coils\" would be ignored\n"
         "designs.csv:2:13: FreLng \"1,5\" is not a number: only \"1\" reads as one, and \",5\" "
         "would be ignored; --decimal-comma reads it as 1.5, with a delimiter other than the "
         "comma (-d)\n"
         "designs.csv:2:19: LodTl1 \"1e\" is not a number: only \"1\" reads as one, and \"e\" "
         "would be ignored\n"},
        // The place of a field on a later line of a record that holds a line break.
        {"after a quoted line break", "Ends,WirDia\n\"Closed\",\"0.1\nmore\"\n\"Open\",x\n",
         "designs.csv:4:8: WirDia \"x\" is not a number\n"},
        {"a quote in a field", "WirDia\n0.06\"\n",
         "designs.csv:2:5: a quote inside a field that does not begin with one: a field that "
         "holds a quote is quoted as a whole and each of its quotes doubled (\"12\"\" long\" "
         "reads as 12\" long)\n"},
        {"a quote left open", "WirDia\n\"0.06\n",
         "designs.csv:2:1: a quoted field without its closing quote\n"},
        {"no header", "\n\r\n",
         "designs.csv:1:1: no header: the first row names the columns "
         "(see --help)\n"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchRun run = RunOn(Compression(), c.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(run.err.rfind(c.messages, 0), 0u) << run.err;
        EXPECT_EQ(run.err.substr(c.messages.size()).rfind("designs.csv: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("nothing written\n"), std::string::npos);
    }
}

// Faults in many rows: the first fifty are told, the rest counted.
TEST(BatchInput, ManyFaultsAreCounted) {
    std::string input(kHeader);
    for (int k = 0; k < 80; ++k) input += "Imperial,Carbon Steel,Closed,Ground,x,0.55\n";
    const BatchRun run = RunOn(Compression(), input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 52);
    EXPECT_NE(run.err.find("designs.csv: 110 more errors not shown\n"
                           "designs.csv: 160 errors; nothing written\n"),
              std::string::npos)
        << run.err;
}

// One bad row at the end of many good ones: no row at all is written.
TEST(BatchInput, AllOrNothing) {
    std::string input(kHeader);
    for (int k = 0; k < 300; ++k) input += kImperial;
    EXPECT_EQ(RunOn(Compression(), input, {.jobs = 4}).status, 0);
    input += "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25\n";
    const BatchRun run = RunOn(Compression(), input, {.jobs = 4});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("designs.csv:302:67: too few fields", 0), 0u) << run.err;
}

// LF or CR LF, a byte-order mark or none, fields quoted or not: the same output.
TEST(BatchInput, AnyCsvSpellingGivesTheSameOutput) {
    const std::string plain = std::string(kHeader) + std::string(kImperial) +
                              "Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n";
    const BatchRun expected = RunOn(Compression(), plain);
    ASSERT_EQ(expected.status, 0) << expected.err;
    std::string crlf;
    for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string quoted;
    for (char c : plain) quoted += c == ',' ? "\",\"" : c == '\n' ? "\"\n\"" : std::string(1, c);
    quoted = "\"" + quoted.substr(0, quoted.size() - 1); // each field in quotes
    for (const std::string& input : {crlf, "\xEF\xBB\xBF" + plain, "\xEF\xBB\xBF" + crlf, quoted,
                                     plain.substr(0, plain.size() - 1)}) {
        const BatchRun run = RunOn(Compression(), input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out) << input;
    }
    // The output is CSV with CR LF line ends and its fields quoted where needed.
    EXPECT_EQ(expected.out.find("\r\n") + 2, expected.out.find("Imperial"));
    EXPECT_NE(expected.out.find(",\"153,621\","), std::string::npos);
}

// A box takes a field's first line, as it keeps a pasted text; the output repeats the field
// as the file gave it.
TEST(BatchInput, AFieldsFirstLineIsTheBoxText) {
    const BatchRun plain = RunOn(Compression(), std::string(kHeader) + std::string(kImperial));
    const BatchRun broken = RunOn(
        Compression(), std::string(kHeader) + "Imperial,Carbon Steel,Closed,Ground,\"0.062\r\n"
                                              "and \"\"more\"\"\",0.55,9,2.25,1.75,10,1.25,5\n");
    ASSERT_EQ(broken.status, 0) << broken.err;
    const auto a = ResultRows(plain.out);
    const auto b = ResultRows(broken.out);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].at("WirDia"), "0.062\r\nand \"more\"");
    auto withoutInput = b[0];
    withoutInput["WirDia"] = "0.062";
    EXPECT_EQ(withoutInput, a[0]);
    // Not a number in its first line: an error, whatever follows.
    const BatchRun bad = RunOn(Compression(), "WirDia\n\"x\n0.062\"\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.rfind("designs.csv:2:1: WirDia \"x\" is not a number\n", 0), 0u);
}

// A column left out, an empty field and the start-up value all keep the start-up choice;
// names and values match whatever their case, blanks around them ignored.
TEST(BatchInput, StartupChoicesAndSpellings) {
    const std::string boxes = "0.062,0.55,9,2.25,1.75,10,1.25,5\n";
    const std::string boxNames = "WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n";
    const CheckerColumns columns(Compression());
    const auto results = [&columns](const BatchRun& run) {
        const auto row = ResultRows(run.out).at(0);
        std::map<std::string, std::string> out;
        for (std::string_view box : columns.results())
            out[std::string(box)] = row.at(std::string(box));
        out["Flags"] = row.at("Flags");
        return out;
    };
    const auto startup = results(RunOn(Compression(), boxNames + boxes));
    for (const std::string& input : {
             "Units,Material,Ends,Grinding," + boxNames + ",,,," + boxes,
             "Units,Material,Ends,Grinding," + boxNames + "Imperial,Carbon Steel,Closed,Ground," +
                 boxes,
             " Ends ,units,MATERIAL,wirdia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
             "  closed\t,IMPERIAL,carbon steel ," +
                 boxes,
         }) {
        const BatchRun run = RunOn(Compression(), input);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(results(run), startup) << input;
    }
    // The options change the results.
    const auto open = results(RunOn(Compression(), "Ends," + boxNames + "Open," + boxes));
    EXPECT_NE(open.at("SolLen"), startup.at("SolLen"));
}

// Any number of threads and any chunk size: the output of one thread, in input order.
TEST(BatchInput, ThreadsKeepInputOrder) {
    std::string input(kHeader);
    for (int k = 0; k < 200; ++k)
        input += "Imperial,Carbon Steel,Closed,Ground,0.0" + std::to_string(40 + k % 37) +
                 ",0.55," + std::to_string(3 + k % 11) + ",2.25,1.75,10,1.25,5\n";
    const BatchRun one = RunOn(Compression(), input, {.jobs = 1, .chunkRows = 64});
    ASSERT_EQ(one.status, 0);
    const auto rows = ReadCsv(one.out);
    ASSERT_EQ(rows.size(), 201u);
    const auto in = ReadCsv(input);
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_TRUE(std::equal(in[r].begin(), in[r].end(), rows[r].begin())) << r;
    for (unsigned jobs : {2u, 5u})
        for (std::size_t chunk : {1u, 7u, 64u}) {
            const BatchRun many = RunOn(Compression(), input, {.jobs = jobs, .chunkRows = chunk});
            EXPECT_EQ(many.out, one.out) << jobs << " threads, chunks of " << chunk;
        }
    // The same with reports.
    const BatchRun reports = RunOn(Compression(), input, {.report = true, .jobs = 1});
    const BatchRun parallel =
        RunOn(Compression(), input, {.report = true, .jobs = 3, .chunkRows = 5});
    // The report holds the time to the second; compare the count and the lines but that one.
    const auto pages = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\f', start);
            std::string page = text.substr(start, end - start);
            const std::size_t dateLine = page.find("\r\n") + 2;
            page.erase(dateLine, page.find("\r\n", dateLine) - dateLine);
            out.push_back(page);
            if (end == std::string::npos) return out;
            start = end + 1;
        }
    };
    EXPECT_EQ(pages(parallel.out), pages(reports.out));
    EXPECT_EQ(pages(reports.out).size(), 200u);
}

// The file is cut between records for the threads by its quotes and line breaks alone: any
// spelling of its records, notes over several lines, blank lines and rows, a last row without
// a line break, in pieces of any size on any number of threads, give the rows of one thread,
// and a fault anywhere gives the same placed messages.
TEST(BatchInput, PiecesOfAnySpellingGiveTheSameRows) {
    std::string input = "\xEF\xBB\xBF\r\n\nPartNo,WirDia,MenDia,ActCls,Notes,FreLng\r\n";
    const char* const ends[] = {"\n", "\r\n", "\r"};
    const char* const notes[] = {"plain", "\"two\r\nlines, \"\"quoted\"\"\"", "\"\n\"", "",
                                 "\"a\rb\nc\r\n\""};
    for (int k = 0; k < 60; ++k) {
        input += "P-" + std::to_string(k) + ",0.0" + std::to_string(40 + k % 37) + ",0.55," +
                 std::to_string(3 + k % 11) + "," + notes[k % 5] + ",2.25";
        input += ends[k % 3];
        if (k % 17 == 0) input += std::string(",,,,,") + ends[(k + 1) % 3]; // a blank row
    }
    input += "P-last,0.062,0.55,9,\"the end\",2.25"; // no line break
    const RunOptions base{.jobs = 1, .spelling = {.keep = {"PartNo", "Notes"}}};
    const BatchRun one = RunOn(Compression(), input, base);
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "designs.csv: 4 blank rows skipped\n");
    EXPECT_EQ(ReadCsv(one.out).size(), 62u);
    RunOptions replayed = base;
    replayed.oneRecalculation = false;
    EXPECT_EQ(RunOn(Compression(), input, replayed).out, one.out);
    std::string faulty = input;
    faulty.replace(faulty.rfind("0.55"), 4, "0,55");
    const BatchRun fault = RunOn(Compression(), faulty, base);
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err.rfind("designs.csv:", 0), 0u) << fault.err;
    for (unsigned jobs : {1u, 2u, 5u})
        for (std::size_t chunk : {1u, 2u, 3u, 64u}) {
            RunOptions options = base;
            options.jobs = jobs;
            options.chunkRows = chunk;
            const BatchRun many = RunOn(Compression(), input, options);
            EXPECT_EQ(many.out, one.out) << jobs << " threads, pieces of " << chunk;
            EXPECT_EQ(many.err, one.err);
            const BatchRun faults = RunOn(Compression(), faulty, options);
            EXPECT_EQ(faults.status, 1);
            EXPECT_EQ(faults.out, "");
            EXPECT_EQ(faults.err, fault.err) << jobs << " threads, pieces of " << chunk;
        }
}

// --report: each design's report as Copy to Clipboard gives it under the preset caption.
TEST(BatchInput, ReportsAreTheWindowsCopies) {
    const BatchRun run = RunOn(Compression(),
                               std::string(kHeader) + std::string(kImperial) +
                                   "Metric,Music Wire,Open,Unground,1.8,14.5,7,55,45,10,35,8\n",
                               {.report = true});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t feed = run.out.find('\f');
    ASSERT_NE(feed, std::string::npos);
    EXPECT_EQ(run.out.find('\f', feed + 1), std::string::npos);
    const std::string reports[] = {run.out.substr(0, feed), run.out.substr(feed + 1)};

    const std::vector<std::vector<form::DesignEntry>> designs = {
        {{"WirDia", "0.062"},
         {"MenDia", "0.55"},
         {"ActCls", "9"},
         {"FreLng", "2.25"},
         {"LodLn1", "1.75"},
         {"LodTl1", "10"},
         {"LodLn2", "1.25"},
         {"LodTl2", "5"}},
        {{"MetUni"},
         {"MtlTyp", {}, 1},
         {"EndOpn"},
         {"EndUng"},
         {"WirDia", "1.8"},
         {"MenDia", "14.5"},
         {"ActCls", "7"},
         {"FreLng", "55"},
         {"LodLn1", "45"},
         {"LodTl1", "10"},
         {"LodLn2", "35"},
         {"LodTl2", "8"}},
    };
    for (std::size_t k = 0; k < 2; ++k) {
        form::HeadlessWindow window(compression::WindowDefinition(),
                                  std::make_unique<compression::CompressionModel>());
        window.fill(designs[k]);
        std::string asked;
        window.model().buildDetails(
            [&asked](std::string_view, std::string_view, std::string_view preset) {
                asked = preset;
                return std::string(preset);
            },
            window.snapshot());
        EXPECT_EQ(asked, compression::WindowDefinition().defaultCaption);
        // Equal but for the time, which may have moved on by a second.
        std::string copy = window.model().detailsText();
        std::string batch = reports[k];
        for (std::string* text : {&copy, &batch}) {
            const std::size_t dateLine = text->find("\r\n") + 2;
            text->erase(dateLine, text->find("\r\n", dateLine) - dateLine);
        }
        EXPECT_EQ(batch, copy);
        EXPECT_EQ(reports[k].rfind("\t\tCompression Spring Details Check\r\n", 0), 0u);
    }
}

// Every checker reads its own option columns.
TEST(BatchInput, EachCheckersOptionColumns) {
    struct Case {
        const CheckerDescription& checker;
        std::string input;
    };
    const Case cases[] = {
        {tension::Description(), "Loops,CoilEntry,Units\nDev Len,Body Ln,Metric\n"
                                      "half,no coils,imperial\n"},
        {torsion::Description(), "Units,Material\nMetric,Inconel\n"},
    };
    for (const Case& c : cases) {
        const BatchRun run = RunOn(c.checker, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    const BatchRun wrong = RunOn(tension::Description(), "Loops,Ends\nFull,Closed\n");
    EXPECT_EQ(wrong.err.rfind("designs.csv:1:7: unknown column \"Ends\"", 0), 0u) << wrong.err;
    const BatchRun loops = RunOn(tension::Description(), "Loops\nDevLen\n");
    EXPECT_EQ(loops.err.rfind("designs.csv:2:1: unknown Loops \"DevLen\": Loops is one of Half, "
                              "Full or Dev Len\n",
                              0),
              0u)
        << loops.err;
}

} // namespace
} // namespace springcheck::batch::testing
