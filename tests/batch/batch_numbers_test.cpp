// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the output as a spreadsheet reads them: under --decimal-comma every number
// in the file's own spelling ("," the decimal mark, "." the group mark), texts and --values
// alike, the buckling columns too; a box that shows nothing gives an empty field; the modulus
// as the number it stands for, in the row's units.
#include "batch_support.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "core/numeric_text.h"
#include "files/diagnostics.h"
#include "form/headless_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace springcheck::batch::testing {
namespace {

const CheckerDescription& Compression() {
    return compression::Description();
}


// The number at the start of a text in a spelling: its group marks dropped, its decimal
// mark read as the point.
double Read(std::string_view text, char decimal, char group) {
    std::string plain;
    for (char c : text)
        if (c != group) plain += c == decimal ? '.' : c;
    return ParseNumber(plain);
}

// A German spreadsheet's CSV of a comma file: semicolons, and "," for ".".
std::string German(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c == ',' ? ';' : c == '.' ? ',' : c;
    return out;
}

constexpr std::string_view kCatalogue =
    "PartNo,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
    "DF-1001,Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n"
    "DF-1002,Metric,Carbon Steel,Closed,Ground,2,16,8,60,50,10,40,8\n"
    "DF-1003,Metric,S302/305 Stainless,Open,Unground,1.25,10,12,48,40,10,30,10\n"
    "DF-1004,Imperial,Music Wire,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n"
    "DF-1005,Imperial,Brass,Closed,Ground,0.25,2.5,6,12,10,10,,\n"
    "DF-1006,Metric,Inconel,Closed,Ground,6,40,5,220,200,5,150,5\n";

// The German catalogue through texts and --values, the buckling columns with them: every
// number field, read back in the file's own spelling, is the window's number, as its text
// shows it or as it holds it; nothing else of a field changes.
TEST(BatchNumbers, TheGermanRoundTrip) {
    const RunOptions english{.spelling = {.keep = {"PartNo"}}, .extraColumns = "1"};
    RunOptions german = english;
    german.spelling.delimiter = ';';
    german.spelling.decimalComma = true;
    const BatchRun texts = RunOn(Compression(), std::string(kCatalogue), english);
    const BatchRun germanTexts = RunOn(Compression(), German(kCatalogue), german);
    RunOptions englishValues = english, germanValues = german;
    englishValues.values = germanValues.values = true;
    const BatchRun values = RunOn(Compression(), std::string(kCatalogue), englishValues);
    const BatchRun germanNumbers = RunOn(Compression(), German(kCatalogue), germanValues);
    for (const BatchRun* run : {&texts, &germanTexts, &values, &germanNumbers})
        ASSERT_EQ(run->status, 0) << run->err;
    const auto t = ReadCsv(texts.out), gt = ReadCsv(germanTexts.out, ';');
    const auto v = ReadCsv(values.out), gv = ReadCsv(germanNumbers.out, ';');
    ASSERT_EQ(t.size(), 7u);
    ASSERT_EQ(gt.size(), t.size());
    const CheckerColumns columns(Compression());
    const std::size_t from = 13; // the input columns
    ASSERT_EQ(t[0].size(), from + columns.results().size() + 1 +
                               Compression().extraColumns->names.size());
    for (std::size_t r = 1; r < t.size(); ++r) {
        // The window of the row, for the numbers it holds.
        std::vector<Field> header;
        for (const std::string& name : t[0]) header.push_back({name, {}});
        header.resize(from);
        files::Diagnostics quiet("x", nullptr);
        const FileLayout layout(columns, header, quiet, {.keep = {"PartNo"}});
        std::vector<std::string_view> row(t[r].begin(), t[r].begin() + from);
        form::HeadlessWindow window(columns.definition(), Compression().makeModel());
        window.fill(layout.entries(row));
        for (std::size_t k = from; k < t[r].size(); ++k) {
            const std::string& name = t[0][k];
            SCOPED_TRACE(name + " of row " + std::to_string(r) + ": " + t[r][k] + ", " + gt[r][k] +
                         ", " + v[r][k] + ", " + gv[r][k]);
            if (name == "Flags" || name == "BckLd2") {
                EXPECT_EQ(gt[r][k], t[r][k]);
                EXPECT_EQ(gv[r][k], t[r][k]);
                continue;
            }
            // The text: the window's, its marks swapped, so it reads as the window's number
            // at its mask.
            std::string swapped = t[r][k];
            for (char& c : swapped) c = c == '.' ? ',' : c == ',' ? '.' : c;
            EXPECT_EQ(gt[r][k], swapped);
            EXPECT_EQ(Read(gt[r][k], ',', '.'), Read(t[r][k], '.', ','));
            // The number: empty where the window shows nothing, else the number it holds.
            if (t[r][k].empty()) {
                EXPECT_EQ(v[r][k], "");
                EXPECT_EQ(gv[r][k], "");
                continue;
            }
            EXPECT_EQ(gv[r][k].find_first_of(". "), std::string::npos);
            EXPECT_EQ(Read(gv[r][k], ',', '.'), std::strtod(v[r][k].c_str(), nullptr));
            if (const auto held = Compression().results.value(window.model(), name);
                held && name != "ModRig")
                EXPECT_EQ(std::strtod(v[r][k].c_str(), nullptr), *held);
        }
    }
}

// --values: a box that shows nothing gives an empty field: no safe stress for a material
// without one, no natural frequency or stress where the window leaves them blank.
TEST(BatchNumbers, BlankStaysBlank) {
    const std::string input = "Units,Material,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1\n"
                              "Imperial,Brass,0.062,0.55,9,2.25,1.75,10\n"
                              "Imperial,Music Wire,0.062,0.55,9,2.25,1.75,10\n"
                              "Metric,Music Wire,1,,,,,\n";
    const auto texts = ResultRows(RunOn(Compression(), input).out);
    const auto values = ResultRows(RunOn(Compression(), input, {.values = true}).out);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(texts[0].at("SfeStr"), "");
    EXPECT_EQ(values[0].at("SfeStr"), "");
    EXPECT_NE(values[1].at("SfeStr"), "");
    EXPECT_EQ(values[2].at("NatFrq"), "");
    EXPECT_EQ(values[0].at("LodSt2"), "");
    for (std::size_t r = 0; r < 3; ++r)
        for (const auto& [name, text] : texts[r])
            if (text.empty()) EXPECT_EQ(values[r].at(name), "") << name << " of row " << r;
}

// --values writes the modulus as the number that its text stands for, in the row's units:
// "11.5 x 10M" is 11500000 (psi), "79.304 x 10K" is 79304 (N/sq.mm), in every checker.
TEST(BatchNumbers, TheModulusIsTheNumberItStandsFor) {
    struct Case {
        const CheckerDescription& checker;
        std::string input;
        std::vector<std::string> moduli;
    };
    const Case cases[] = {
        {compression::Description(), "Units,Material\nImperial,Carbon Steel\nMetric,Music Wire\n",
         {"11500000", "79304"}},
        {tension::Description(), "Units,Material\nImperial,Carbon Steel\nMetric,Carbon Steel\n",
         {"11500000", "79304"}},
        {torsion::Description(), "Units,Material\nImperial,Carbon Steel\nMetric,Carbon Steel\n",
         {"30000000", "206880"}},
    };
    for (const Case& c : cases) {
        const auto texts = ResultRows(RunOn(c.checker, c.input).out);
        const auto values = ResultRows(RunOn(c.checker, c.input, {.values = true}).out);
        ASSERT_EQ(values.size(), 2u);
        for (std::size_t r = 0; r < 2; ++r) {
            const std::string box = values[r].count("ModRig") > 0 ? "ModRig" : "ModEls";
            EXPECT_EQ(values[r].at(box), c.moduli[r]) << c.checker.id << " " << texts[r].at(box);
        }
    }
    // With a decimal comma the same number, which has no decimals.
    const auto comma = ReadCsv(RunOn(Compression(), "Units;Material\nMetric;Music Wire\n",
                                      {.spelling = {.delimiter = ';', .decimalComma = true},
                                       .values = true})
                                    .out,
                                ';');
    ASSERT_EQ(comma.size(), 2u);
    const auto at = std::find(comma[0].begin(), comma[0].end(), "ModRig") - comma[0].begin();
    EXPECT_EQ(comma[1][std::size_t(at)], "79304");
}

// A results file fed back in, as a user edits a checked catalogue and checks it again: its
// result columns, Flags and the --buckling columns are recognised and written anew where
// they stand; the ones it lacks follow, in their order.
TEST(BatchNumbers, AResultsFileFedBackInIsWrittenAnew) {
    RunOptions options{.spelling = {.keep = {"PartNo"}}, .extraColumns = "1"};
    const BatchRun first = RunOn(Compression(), std::string(kCatalogue), options);
    ASSERT_EQ(first.status, 0) << first.err;
    for (unsigned jobs : {1u, 3u}) {
        RunOptions again = options;
        again.jobs = jobs;
        again.chunkRows = 1;
        const BatchRun second = RunOn(Compression(), first.out, again);
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, first.out) << jobs;
    }
    // An edited design gets its own results, as in a fresh run.
    std::string edited = first.out;
    edited.replace(edited.find("0.062,0.55,9"), 12, "0.063,0.55,9");
    std::string fresh(kCatalogue);
    fresh.replace(fresh.find("0.062,0.55,9"), 12, "0.063,0.55,9");
    EXPECT_EQ(RunOn(Compression(), edited, options).out, RunOn(Compression(), fresh, options).out);
    // In the file's spelling too.
    RunOptions german = options;
    german.spelling.delimiter = ';';
    german.spelling.decimalComma = true;
    german.values = true;
    const BatchRun numbers = RunOn(Compression(), German(kCatalogue), german);
    ASSERT_EQ(numbers.status, 0) << numbers.err;
    EXPECT_EQ(RunOn(Compression(), numbers.out, german).out, numbers.out);
    // Some of them, between columns of the user's own: in place, the rest after them.
    const BatchRun some = RunOn(Compression(),
                                "PartNo,SprRte,WirDia,MenDia,ActCls,Flags,Notes\n"
                                "A,999,0.062,0.55,9,old,n\n",
                                {.spelling = {.keep = {"PartNo", "Notes"}}});
    ASSERT_EQ(some.status, 0) << some.err;
    const auto rows = ReadCsv(some.out);
    ASSERT_EQ(rows.size(), 2u);
    const CheckerColumns columns(Compression());
    std::vector<std::string> header = {"PartNo", "SprRte", "WirDia", "MenDia", "ActCls", "Flags", "Notes"};
    for (std::string_view box : columns.results())
        if (box != "SprRte") header.emplace_back(box);
    EXPECT_EQ(rows[0], header);
    const auto plain = ResultRows(RunOn(Compression(), "WirDia,MenDia,ActCls\n0.062,0.55,9\n").out);
    EXPECT_EQ(rows[1][1], plain.at(0).at("SprRte"));
    EXPECT_EQ(rows[1][5], plain.at(0).at("Flags"));
    EXPECT_EQ(rows[1][6], "n");
    // The --buckling columns without the option, or a result column twice: refused.
    const BatchRun noSeating = RunOn(Compression(), first.out, {.spelling = {.keep = {"PartNo"}}});
    EXPECT_EQ(noSeating.status, 1);
    EXPECT_NE(noSeating.err.find("column \"BckDfl\" is written by --buckling SEATING: give the "
                                 "option, or leave the column out"),
              std::string::npos)
        << noSeating.err;
    const BatchRun twice = RunOn(Compression(), "SprRte,WirDia,sprrte\n1,0.062,2\n");
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err.rfind("designs.csv:1:15: column SprRte given twice (first as field 1)", 0),
              0u)
        << twice.err;
}

} // namespace
} // namespace springcheck::batch::testing
