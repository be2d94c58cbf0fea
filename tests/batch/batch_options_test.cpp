// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker on the files spring makers have: columns of their own, the delimiters
// and decimal commas of other locales, UTF-16, blank rows, values to compute with, a status
// for flags; and its faults: a file changed between the passes, an output that fails, memory
// that runs out, texts a terminal would act on, a hopeless file.
#include "batch_support.h"
#include "../support/wide_text.h"
#include "checkers/compression/columns.h"
#include "checkers/compression/model.h"
#include "core/numeric_text.h"
#include "files/diagnostics.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "form/headless_window.h"

#include <gtest/gtest.h>

#include <new>

namespace springcheck::batch::testing {
namespace {

const CheckerDescription& Compression() {
    return compression::Description();
}

constexpr std::string_view kHeader =
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n";
constexpr std::string_view kImperial =
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n";
constexpr std::string_view kMetric = "Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n";

std::string Semicolons(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ',') c = ';';
    return out;
}

// A file as a German spreadsheet saves it: semicolons, and "," as the decimal point.
std::string German(std::string_view text) {
    std::string out = Semicolons(text);
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

// --keep carries a column of the user's own through, in its place and unchanged; without
// it the column is an error that names the option.
TEST(BatchOptions, KeepCarriesAColumnThrough) {
    const std::string input = "PartNo,WirDia,MenDia,ActCls,Notes,FreLng\n"
                              "\"A-17, rev 2\",0.062,0.55,9, quiet ,2.25\n";
    const BatchRun refused = RunOn(Compression(), input);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("designs.csv:1:1: unknown column \"PartNo\""), std::string::npos);
    EXPECT_NE(refused.err.find("--keep NAME"), std::string::npos) << refused.err;
    // A typo is still caught where the other column is kept.
    const BatchRun typo = RunOn(Compression(), input, {.spelling = {.keep = {"PartNo"}}});
    EXPECT_EQ(typo.status, 1);
    EXPECT_NE(typo.err.find("designs.csv:1:29: unknown column \"Notes\""), std::string::npos);

    const BatchRun kept = RunOn(Compression(), input, {.spelling = {.keep = {"partno", "NOTES"}}});
    ASSERT_EQ(kept.status, 0) << kept.err;
    const auto rows = ReadCsv(kept.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 6),
              (std::vector<std::string>{"PartNo", "WirDia", "MenDia", "ActCls", "Notes", "FreLng"}));
    EXPECT_EQ(rows[1][0], "A-17, rev 2");
    EXPECT_EQ(rows[1][4], " quiet ");
    // The results are those of the design without the kept columns.
    const BatchRun plain = RunOn(Compression(), "WirDia,MenDia,ActCls,FreLng\n0.062,0.55,9,2.25\n");
    const auto expected = ReadCsv(plain.out);
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 6, rows[1].end()),
              std::vector<std::string>(expected[1].begin() + 4, expected[1].end()));
}


// A semicolon, tab or bar file gives the comma file's results, written with its own
// delimiter; "1,8" with --decimal-comma reads as 1.8.
TEST(BatchOptions, DelimitersAndDecimalCommas) {
    const std::string comma = std::string(kHeader) + std::string(kImperial) + std::string(kMetric);
    const BatchRun expected = RunOn(Compression(), comma);
    ASSERT_EQ(expected.status, 0);
    for (const char d : {';', '\t', '|'}) {
        std::string input = comma;
        for (char& c : input)
            if (c == ',') c = d;
        const BatchRun run = RunOn(Compression(), input, {.spelling = {.delimiter = d}});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadCsv(run.out, d), ReadCsv(expected.out)) << d;
        // A text holds the thousands' commas, unquoted where the comma delimits nothing.
        EXPECT_NE(run.out.find(std::string(1, d) + "153,621" + d), std::string::npos);
    }
    // The decimal comma.
    const std::string header = "Units;WirDia;MenDia;ActCls;FreLng;LodLn1;LodTl1\n";
    const BatchRun plain =
        RunOn(Compression(), header + "Metric;1.8;14.5;7;55;45;10\n", {.spelling = {.delimiter = ';'}});
    const std::string german = header + "Metric;1,8;14,5;7;55;45;10\n";
    const BatchRun withComma =
        RunOn(Compression(), german, {.spelling = {.delimiter = ';', .decimalComma = true}});
    ASSERT_EQ(withComma.status, 0) << withComma.err;
    const auto a = ReadCsv(plain.out, ';'), b = ReadCsv(withComma.out, ';');
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1][1], "1,8"); // the field as the file gave it
    // The results are the window's texts in the file's spelling: "," and "." swapped.
    std::vector<std::string> swapped(a[1].begin() + 7, a[1].end());
    for (std::string& text : swapped)
        for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
    EXPECT_EQ(swapped, std::vector<std::string>(b[1].begin() + 7, b[1].end()));
    // Without the option the message suggests it.
    const BatchRun without = RunOn(Compression(), german, {.spelling = {.delimiter = ';'}});
    EXPECT_EQ(without.status, 1);
    EXPECT_NE(without.err.find("designs.csv:2:8: WirDia \"1,8\" is not a number: only \"1\" reads "
                               "as one, and \",8\" would be ignored; --decimal-comma reads it as "
                               "1.8\n"),
              std::string::npos)
        << without.err;
    // A header with semicolons or tabs but no comma gets a hint of -d.
    for (const auto& [file, hint] :
         {std::pair<std::string, std::string>{"Units;WirDia\nMetric;1\n", "-d ';'"},
          {"Units\tWirDia\nMetric\t1\n", "-d tab"}}) {
        const BatchRun run = RunOn(Compression(), file);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("designs.csv:1:1: the header holds", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(hint), std::string::npos) << run.err;
    }
}

// Under --decimal-comma "." is a group mark, as "1.000" is a thousand in a German file:
// refused with a placed message, never read as a point. A message quotes the file's own
// text, not the text with its comma turned into a point.
TEST(BatchOptions, TheDecimalCommaRefusesGroupMarks) {
    const RunOptions german{.spelling = {.delimiter = ';', .decimalComma = true}};
    struct Case {
        std::string field;
        std::string told; // empty: it reads
    };
    const Case cases[] = {
        {"1.000", "FreLng \"1.000\" holds \".\", a group mark where \",\" is the decimal point: a "
                  "group mark cannot be read safely, so write \"1000\""},
        {"1.234,5", "FreLng \"1.234,5\" holds \".\", a group mark where \",\" is the decimal point: "
                    "a group mark cannot be read safely, so write \"1234,5\""},
        {"2.5", "FreLng \"2.5\" holds \".\", a group mark where \",\" is the decimal point: a group "
                "mark cannot be read safely, so write \"25\""},
        {"1.2.x", "FreLng \"1.2.x\" holds \".\", a group mark where \",\" is the decimal point: a "
                  "group mark cannot be read safely"},
        {"1,2x", "FreLng \"1,2x\" is not a number: only \"1,2\" reads as one, and \"x\" would be "
                 "ignored"},
        {"1,2,3", "FreLng \"1,2,3\" is not a number: only \"1,2\" reads as one, and \",3\" would "
                  "be ignored"},
        {"1 000,5", ""},
        {"1,5E3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string input = "Units;FreLng\nMetric;" + c.field + "\n";
        const BatchRun run = RunOn(Compression(), input, german);
        if (c.told.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "designs.csv:2:8: " + c.told + "\ndesigns.csv: 1 error; nothing written\n");
        // The row is refused as it is calculated: where the file reads without the fault
        // the second time, for the places, it changed in between.
        MemoryInput changed("designs.csv", input, "Units;FreLng\nMetric;1000\n");
        StringOutput out;
        EXPECT_EQ(RunBatch(Compression(), changed, out, nullptr, german), 1);
        EXPECT_EQ(out.text, "");
    }
    // "1000" and "1 000" give FreLng 1000, unlike 1: "1.000" is no longer read as 1.
    const auto results = [&](std::string_view freeLength) {
        auto rows = ReadCsv(RunOn(Compression(),
                                   "Units;WirDia;MenDia;ActCls;FreLng;LodLn1\nMetric;1;10;5;" +
                                       std::string(freeLength) + ";900\n",
                                   german)
                                 .out,
                             ';');
        EXPECT_EQ(rows.size(), 2u) << freeLength;
        if (rows.size() == 2) rows[1].erase(rows[1].begin() + 4);
        return rows;
    };
    EXPECT_EQ(results("1000"), results("1 000"));
    EXPECT_NE(results("1000"), results("1"));
}

// UTF-16 with a byte-order mark, as Excel's "Unicode text" saves it: one message that
// names the encoding, no bytes of it.
TEST(BatchOptions, Utf16IsOneMessage) {
    std::string input = "\xFF\xFE";
    for (char c : std::string("Units\tWirDia\r\nMetric\t1.8\r\n")) input += std::string{c, '\0'};
    const BatchRun run = RunOn(Compression(), input, {.spelling = {.delimiter = '\t'}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "designs.csv:1:1: the file is UTF-16 (little-endian, with a byte-order mark): save "
              "it as CSV in UTF-8, or convert it with iconv -f UTF-16 -t UTF-8\n"
              "designs.csv: 1 error; nothing written\n");
}

// The files users feed it by mistake get one message each that says what to do: a quoted
// header of another locale's delimiter, a comma file read with -d ';', other encodings, a
// row longer than a one-column header.
TEST(BatchOptions, EachMistakeOfAFileIsOneMessage) {
    const auto utf = springcheck::testing::WideText;
    struct Case {
        std::string input;
        char delimiter;
        std::string told; // the one message, before the summary
    };
    const Case cases[] = {
        {"\"Units\";\"WirDia\"\r\n\"Metric\";\"1,8\"\r\n", ',',
         "designs.csv:1:8: the header's quoted names are separated by semicolons, not commas: "
         "-d ';' reads fields separated by semicolons"},
        {"\"Units\"\t\"WirDia\"\n\"Metric\"\t\"1\"\n", ',',
         "designs.csv:1:8: the header's quoted names are separated by tabs, not commas: -d tab "
         "reads fields separated by tabs"},
        {"Units,WirDia\nMetric,1\n", ';',
         "designs.csv:1:1: the header holds commas but no semicolon: the file looks "
         "comma-separated, and without -d the comma separates the fields"},
        {"\"Units\",\"WirDia\"\n\"Metric\",\"1\"\n", ';',
         "designs.csv:1:8: the header's quoted names are separated by commas, not semicolons: "
         "the file looks comma-separated, and without -d the comma separates the fields"},
        {"Units;WirDia\nMetric;1\n", '\t',
         "designs.csv:1:1: the header holds semicolons but no tab: -d ';' reads fields "
         "separated by semicolons"},
        {"WirDia\n1,2\n", ',',
         "designs.csv:2:3: too many fields: 2, but the header names 1 column"},
        {"WirDia,MenDia\n1\n", ',',
         "designs.csv:2:2: too few fields: 1, but the header names 2 columns (missing: MenDia)"},
        {utf("Units,WirDia\r\nMetric,1.8\r\n", 2, true), ',',
         "designs.csv:1:1: the file is UTF-16 (little-endian, without a byte-order mark): save "
         "it as CSV in UTF-8, or convert it with iconv -f UTF-16LE -t UTF-8"},
        {"\xFF\xFE" + std::string(2, '\0') + utf("Units,WirDia\r\n", 4, true), ',',
         "designs.csv:1:1: the file is UTF-32 (little-endian, with a byte-order mark): save it "
         "as CSV in UTF-8, or convert it with iconv -f UTF-32 -t UTF-8"},
    };
    for (const Case& c : cases) {
        const BatchRun run = RunOn(Compression(), c.input, {.spelling = {.delimiter = c.delimiter}});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.told + "\ndesigns.csv: 1 error; nothing written\n");
    }
}

// Rows of empty fields, as spreadsheets leave them: no designs, skipped, and counted.
TEST(BatchOptions, BlankRowsAreSkippedAndCounted) {
    const std::string input = std::string(kHeader) + std::string(kImperial) + ",,,,,,,,,,,\n" +
                              std::string(kMetric) + ", ,,\t,,,,,,,,\n,,\n";
    const BatchRun run = RunOn(Compression(), input, {.jobs = 2, .chunkRows = 1});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "designs.csv: 3 blank rows skipped\n");
    const BatchRun dense =
        RunOn(Compression(), std::string(kHeader) + std::string(kImperial) + std::string(kMetric));
    EXPECT_EQ(run.out, dense.out);
}

// --values: each result the number the window holds, shortest, plain, reading back as the
// very double; "," as the point with --decimal-comma; the flags as they are.
TEST(BatchOptions, ValuesReadBackAsTheWindowsDoubles) {
    const std::string input = std::string(kHeader) + std::string(kImperial) + std::string(kMetric);
    const BatchRun texts = RunOn(Compression(), input);
    const BatchRun values = RunOn(Compression(), input, {.values = true});
    ASSERT_EQ(values.status, 0) << values.err;
    const auto t = ResultRows(texts.out), v = ResultRows(values.out);
    ASSERT_EQ(v.size(), 2u);
    const CheckerColumns columns(Compression());
    const std::vector<std::string> rows = {std::string(kImperial), std::string(kMetric)};
    for (std::size_t r = 0; r < 2; ++r) {
        // The window that the row gives, typed key by key.
        const auto fields = ReadCsv(std::string(kHeader) + rows[r]);
        std::vector<Field> header;
        for (const std::string& name : fields[0]) header.push_back({name, {}});
        files::Diagnostics quiet("x", nullptr);
        const FileLayout layout(columns, header, quiet);
        std::vector<std::string_view> views(fields[1].begin(), fields[1].end());
        form::HeadlessWindow window(columns.definition(), Compression().makeModel());
        window.fill(layout.entries(views));
        for (std::string_view box : columns.results()) {
            const std::string name(box);
            const std::string& value = v[r].at(name);
            SCOPED_TRACE(name + " = " + value);
            EXPECT_EQ(value.find_first_of(", xe"), std::string::npos);
            const double held = *Compression().results.value(window.model(), box);
            // A box that shows nothing gives an empty field.
            if (t[r].at(name).empty()) {
                EXPECT_EQ(value, "");
                continue;
            }
            EXPECT_EQ(std::strtod(value.c_str(), nullptr), held);
            // Shortest: one digit less no longer reads back as the same double.
            if (value.find('.') != std::string::npos && value.size() > 3) {
                const std::string shorter = value.substr(0, value.size() - 1);
                EXPECT_NE(std::strtod(shorter.c_str(), nullptr), held);
            }
        }
        EXPECT_EQ(v[r].at("Flags"), t[r].at("Flags"));
    }
    EXPECT_EQ(v[0].at("SprRte"), "14.185479923198928");
    EXPECT_EQ(t[0].at("SprRte"), "14.185");
    EXPECT_EQ(v[0].at("ModRig"), "11500000"); // the number that 11.5 x 10M stands for
    EXPECT_EQ(t[0].at("ModRig"), "11.5 x 10M");
    // A box that shows nothing ("##,###" rounds 0 away) gives an empty field, so that a
    // spreadsheet's blank stays blank.
    const auto bare = ResultRows(RunOn(Compression(), "Units,WirDia\nMetric,1\n").out);
    const auto bareValues = ResultRows(RunOn(Compression(), "Units,WirDia\nMetric,1\n", {.values = true}).out);
    EXPECT_EQ(bare.at(0).at("NatFrq"), "");
    EXPECT_EQ(bareValues.at(0).at("NatFrq"), "");
    // With a decimal comma.
    const BatchRun comma = RunOn(Compression(), German(input),
                                 {.spelling = {.delimiter = ';', .decimalComma = true}, .values = true});
    ASSERT_EQ(comma.status, 0) << comma.err;
    EXPECT_NE(comma.out.find(";14,185479923198928;"), std::string::npos) << comma.out;
}

// --check: the check alone, nothing calculated or written; the faults with the file's own
// lines, status 1.
TEST(BatchOptions, CheckWritesNothing) {
    const std::string good = std::string(kHeader) + std::string(kImperial) + std::string(kMetric);
    const BatchRun passed = RunOn(Compression(), good, {.checkOnly = true});
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.out, "");
    EXPECT_EQ(passed.err, "");
    std::string bad = good;
    bad.replace(bad.rfind("Metric"), 6, "Metrik");
    const BatchRun failed = RunOn(Compression(), bad, {.checkOnly = true});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err.rfind("designs.csv:3:1: unknown Units \"Metrik\"", 0), 0u) << failed.err;
    // Nothing is calculated: a checker that cannot make a window still passes.
    CheckerDescription hungry = Compression();
    hungry.makeModel = []() -> std::unique_ptr<form::CheckerModel> { throw std::bad_alloc(); };
    EXPECT_EQ(RunOn(hungry, good, {.checkOnly = true}).status, 0);
}

// --fail-on-flags: status 3 once a design has a flag, every row written all the same.
TEST(BatchOptions, FailOnFlags) {
    const std::string clean = "WirDia,MenDia,ActCls,FreLng\n0.062,0.55,9,\n";
    const std::string flagged = clean + "0.062,0.05,9,\n"; // the wire thicker than the coil
    EXPECT_EQ(RunOn(Compression(), flagged).status, 0);
    EXPECT_EQ(RunOn(Compression(), clean, {.failOnFlags = true}).status, 0);
    for (unsigned jobs : {1u, 3u}) {
        const BatchRun run = RunOn(Compression(), flagged, {.jobs = jobs, .chunkRows = 1, .failOnFlags = true});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(ReadCsv(run.out).size(), 3u);
        EXPECT_NE(run.out.find("ERROR"), std::string::npos);
        // The reports tell the same.
        EXPECT_EQ(RunOn(Compression(), flagged, {.report = true, .jobs = jobs, .failOnFlags = true}).status, 3);
    }
    EXPECT_EQ(RunOn(Compression(), clean, {.report = true, .failOnFlags = true}).status, 0);
}

// A file is read once where it has no fault, each row checked as it is calculated; one with
// a fault is read again for the places. A file that changed in between, so that the second
// reading finds no fault, ends the run with nothing written.
TEST(BatchFaults, AFileChangedBetweenThePassesEndsTheRun) {
    const std::string after = std::string(kHeader) + std::string(kImperial) + std::string(kMetric);
    std::string before = after;
    before.replace(before.find("1.8,"), 3, "xxx");
    for (unsigned jobs : {1u, 2u}) {
        MemoryInput in("designs.csv", before, after);
        StringOutput out;
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* err = open_memstream(&buffer, &size);
        const int status = RunBatch(Compression(), in, out, err, {.jobs = jobs});
        std::fclose(err);
        const std::string told(buffer, size);
        std::free(buffer);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(told, "designs.csv: the file changed while it was read; nothing written\n");
    }
}

// An output that fails part way: the message names it and the system's reason, not a
// changed file; rows written to a stream are said to be incomplete.
TEST(BatchFaults, AWriteFaultIsToldAsOne) {
    struct Failing final : Output {
        std::size_t room;
        bool leaves;
        std::string name_ = "out.csv";
        std::size_t written = 0;
        Failing(std::size_t r, bool l) : room(r), leaves(l) {}
        const std::string& name() const override { return name_; }
        bool begin(std::string&) override { return true; }
        bool write(std::string_view bytes, std::string& error) override {
            written += bytes.size();
            if (written <= room) return true;
            error = "out.csv: cannot write: No space left on device";
            return false;
        }
        bool commit(std::string&) override { return true; }
        void abandon() override {}
        bool leavesRows() const override { return leaves; }
    };
    std::string input(kHeader);
    for (int k = 0; k < 300; ++k) input += kImperial;
    for (const bool leaves : {false, true})
        for (const std::size_t room : {std::size_t(0), std::size_t(500), std::size_t(20000)}) {
            Failing out(room, leaves);
            MemoryInput in("designs.csv", input);
            char* buffer = nullptr;
            std::size_t size = 0;
            std::FILE* err = open_memstream(&buffer, &size);
            const int status = RunBatch(Compression(), in, out, err, {.jobs = 2, .chunkRows = 8});
            std::fclose(err);
            const std::string told(buffer, size);
            std::free(buffer);
            EXPECT_EQ(status, 1);
            EXPECT_EQ(told, leaves ? "out.csv: cannot write: No space left on device; the rows "
                                     "already written to out.csv are incomplete\n"
                                   : "out.csv: cannot write: No space left on device; nothing "
                                     "written\n")
                << room;
        }
}

// Memory that runs out while a design is calculated, on any thread: a message and status 1.
TEST(BatchFaults, RunningOutOfMemoryIsToldNotAborted) {
    CheckerDescription hungry = Compression();
    hungry.makeModel = []() -> std::unique_ptr<form::CheckerModel> { throw std::bad_alloc(); };
    for (unsigned jobs : {1u, 3u}) {
        const BatchRun run = RunOn(hungry, std::string(kHeader) + std::string(kImperial), {.jobs = jobs});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "out of memory; nothing written\n") << jobs;
        EXPECT_EQ(run.out, "");
    }
}

// A text of the file quoted so a terminal shows it and does no more.
TEST(BatchFaults, MessagesQuoteTextsSafely) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"bad\xFF\xC3(utf", "\"bad\\xFF\\xC3(utf\""},
        {"right\xE2\x80\xAEleft", "\"right\\u202Eleft\""},
        {"bell\x07 and \xC2\x85", "\"bell\\x07 and \\u0085\""},
        {"\xED\xA0\x80surrogate", "\"\\xED\\xA0\\x80surrogate\""},
        // Cut after 40 characters, never inside one.
        {std::string(39, 'a') + "\xC3\xA9\xC3\xA9", "\"" + std::string(39, 'a') + "\xC3\xA9...\""},
    };
    for (const Case& c : cases) EXPECT_EQ(files::QuotedText(c.text), c.quoted) << c.text;
    // Through a message.
    const BatchRun run = RunOn(Compression(), "WirDia\n\"1\xE2\x80\xAE\"\"x\"\n");
    EXPECT_EQ(run.err.rfind("designs.csv:2:1: WirDia \"1\\u202E\\\"x\" is not a number", 0), 0u)
        << run.err;
}

// A hopeless file: the check stops after a bound of errors and says where.
TEST(BatchFaults, AHopelessFileIsNotReadToItsEnd) {
    std::string input(kHeader);
    for (int k = 0; k < 5000; ++k) input += "Imperial,Carbon Steel,Closed,Ground,x,y\n";
    const BatchRun run = RunOn(Compression(), input, {.stopAfter = 1000});
    EXPECT_EQ(run.status, 1);
    // Three errors a row: the 334th row, on line 335, reaches the bound.
    EXPECT_NE(run.err.find("designs.csv: 952 more errors not shown\n"
                           "designs.csv: 1002 errors; checking stopped at line 335, the rest was "
                           "not read; nothing written\n"),
              std::string::npos)
        << run.err.substr(run.err.size() - 300);
}

} // namespace
} // namespace springcheck::batch::testing
