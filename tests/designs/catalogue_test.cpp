// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogues as the windows open and save them: their rows, one row written back with every
// other byte unchanged, the faults that refuse a file, and the Checker column in the batch
// checker.
#include "designs/catalogue.h"

#include "batch/run.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace springcheck::designs {
namespace {

// Feeds small CSV texts to the catalogue parser and checks the rows, columns, positions and
// messages that come back. Most tests go through the Parse helper, which fixes the file name and
// this table of checkers and leaves the opening checker to the test. The save test carries one row
// through the whole round trip: parsed values, the window's form of them, the values to save, the
// new file text, and a second parse. Two tests leave that path: one opens real paths to get the
// system's errors, and the last runs the batch checker on in-memory input.
const CheckerDescription* const kCheckers[] = {&compression::Description(),
                                         &tension::Description(),
                                         &torsion::Description()};

constexpr std::string_view kCatalogue =
    "PartNo,Checker,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,"
    "LodLn2,LodTl2,Notes\r\n"
    "\"C-100\",compression,Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5,"
    "\"short, stiff\"\r\n"
    "C-101,Compression,Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8,\r\n"
    "C-102,,Imperial,Music Wire,Open,Unground,0.05,0.4,12,1.5,1.2,10,1,10,\"keep \"\"as is\"\"\"\r\n"
    "C-103,compression,Metric,Carbon Steel,Closed,Ground,2,20,6,60,50,10,40,10,last\r\n";

// The name "cat.csv" is what the expected messages begin with. The opener is the checker given to
// a row whose Checker field is empty, so a test that depends on this passes its own. On failure
// the result is empty and the reason is in message.
std::optional<DesignCatalogue> Parse(std::string_view bytes, std::string& message,
                                     const CheckerDescription& opener = compression::Description()) {
    return DesignCatalogue::Parse("cat.csv", std::string(bytes), kCheckers, opener, message);
}

TEST(DesignCatalogue, RowsTheirLinesAndTheFilesOwnColumns) {
    std::string message;
    const auto catalogue = Parse(kCatalogue, message);
    ASSERT_TRUE(catalogue) << message;
    ASSERT_EQ(catalogue->rows().size(), 4u);
    const std::uint64_t lines[] = {2, 3, 4, 5};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(catalogue->rows()[k].line, lines[k]);
        // This holds for the row spelled "Compression", whose case is ignored, and for C-102,
        // whose empty Checker falls back to the opener.
        EXPECT_EQ(catalogue->rows()[k].checker, &compression::Description());
    }
    // A file's own columns are those that belong to no checker, given as header indexes: PartNo is
    // 0 and Notes is 14.
    EXPECT_EQ(catalogue->ownColumns(), (std::vector<std::size_t>{0, 14}));
    // A field is read without its enclosing quotes, and the comma inside them does not split it.
    EXPECT_EQ(catalogue->field(catalogue->rows()[0], 14), "short, stiff");
    // Checker, Units, Material, Ends, Grinding and the first four boxes.
    EXPECT_EQ(catalogue->mainColumns(), (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(catalogue->rowAt(4), &catalogue->rows()[2]);
    EXPECT_EQ(catalogue->rowAt(1), nullptr);
}

// The delimiter is the header's: a comma wherever it stands outside quotes, else semicolons
// or tabs; such a file reads decimal commas where every decimal mark of its numbers is one.
TEST(DesignCatalogue, TheHeaderTellsTheDelimiterAndTheNumbersTheirDecimalMark) {
    // In the first case "1,8" and "14,5" settle the decimal comma, and the whole numbers 2 and 16
    // of the next row do not speak against it. With "1.8" in a semicolon file the mark stays a
    // point. The comma in "1,5 turns" stands in a column of the file's own and does not count.
    const struct {
        std::string_view bytes;
        char delimiter;
        bool decimalComma;
        std::string_view wire; // the WirDia the window is given
    } cases[] = {
        {"Units;WirDia;MenDia\r\nMetric;1,8;14,5\r\nMetric;2;16\r\n", ';', true, "1.8"},
        {"\"Units\";\"WirDia\";\"Notes, misc\"\r\n\"Metric\";1,8;\"a, b\"\r\n", ';', true, "1.8"},
        {"Units\tWirDia\tMenDia\nMetric\t1,8\t14,5\n", '\t', true, "1.8"},
        {"Units;WirDia;MenDia\r\nMetric;1.8;14.5\r\n", ';', false, "1.8"},
        {"Units;WirDia;Notes\r\nMetric;2;1,5 turns\r\n", ';', false, "2"}, // a note is no number
        {"Units,WirDia,\"a;b\"\r\nMetric,1.8,x\r\n", ',', false, "1.8"},
        {"\"Part;No\",WirDia\r\nA-1,1.8\r\n", ',', false, "1.8"}, // a quoted semicolon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string message;
        const auto catalogue = Parse(c.bytes, message);
        ASSERT_TRUE(catalogue) << message;
        EXPECT_EQ(catalogue->delimiter(), c.delimiter);
        EXPECT_EQ(catalogue->decimalComma(), c.decimalComma);
        // Stays empty if the row yields no WirDia entry, so a lost entry fails the comparison. The
        // entry's text has a decimal point whichever mark the file uses: "1,8" arrives as "1.8".
        std::string wire;
        for (const form::DesignEntry& entry : catalogue->entries(catalogue->rows().front()))
            if (entry.control == "WirDia") wire = std::string(entry.text);
        EXPECT_EQ(wire, c.wire);
    }
}

// A line inside a quoted field belongs to the design whose record holds it.
TEST(DesignCatalogue, ALineInsideAQuotedFieldIsItsDesigns) {
    std::string message;
    const auto catalogue = Parse("Units,WirDia,Notes\r\nImperial,0.05,\"a\r\nb\nc\"\r\n"
                                 "Imperial,0.06,x\r\n",
                                 message);
    ASSERT_TRUE(catalogue) << message;
    const auto& rows = catalogue->rows();
    EXPECT_EQ(catalogue->lastLine(rows[0]), 4u);
    EXPECT_EQ(catalogue->lastLine(rows[1]), 5u);
    for (const std::uint64_t line : {2, 3, 4}) EXPECT_EQ(catalogue->rowHolding(line), &rows[0]);
    EXPECT_EQ(catalogue->rowAt(3), nullptr);
    EXPECT_EQ(catalogue->rowHolding(5), &rows[1]);
    EXPECT_EQ(catalogue->rowHolding(1), nullptr);
    EXPECT_EQ(catalogue->rowHolding(6), nullptr);
}

// Follows the order a save needs: replay the row's values into the form the window shows, change
// one of them, let DesignToSave choose what the file's columns can hold, then have withRow put
// that into the text.
TEST(DesignCatalogue, SavingRowThreeChangesOnlyItsChangedFields) {
    std::string message;
    const auto catalogue = Parse(kCatalogue, message);
    ASSERT_TRUE(catalogue) << message;
    const CatalogueRow& row = catalogue->rows()[2]; // line 4
    const CheckerColumns& columns = catalogue->columns(row);
    // Replaying gives the values as the window formats them, which is how 0.05 becomes 0.050 and
    // 1.5 becomes 1.500 in the saved row.
    DesignValues shown = Replayed(columns, catalogue->values(row));
    // As the window shows it once the user typed 14 and left the box.
    const auto index = [&](std::string_view name) {
        return static_cast<std::size_t>(columns.find(name) - columns.inputs().data());
    };
    shown[index("ActCls")] = "14.0";
    // Tells DesignToSave which of the checker's columns the header has. This file has MenDia but
    // neither OutDia nor InsDia, and still nothing is reported missing, because the mean diameter
    // is enough to keep the coil size.
    const std::vector<bool> present = catalogue->present(row);
    std::string missing;
    const DesignValues saved = DesignToSave(columns, shown, present, missing);
    EXPECT_EQ(missing, "");
    const std::string after = catalogue->withRow(row, saved);
    std::string expected(kCatalogue);
    const std::string old = "C-102,,Imperial,Music Wire,Open,Unground,0.05,0.4,12,";
    expected.replace(expected.find(old), old.size(),
                     "C-102,,Imperial,Music Wire,Open,Unground,0.050,0.400,14.0,");
    // The window's rewrite of the boxes (0.050) is what the window shows, so it is saved;
    // every other row, and this row's own columns, stay byte for byte.
    const std::string afterRow = after.substr(0, after.find("\r\n", after.find("C-102")));
    // Cutting at "C-102" and "C-103" compares everything before and after the saved row byte for
    // byte, while the row itself is checked by the searches below.
    EXPECT_EQ(after.substr(0, after.find("C-102")), expected.substr(0, expected.find("C-102")));
    EXPECT_EQ(after.substr(after.find("C-103")), expected.substr(expected.find("C-103")));
    EXPECT_NE(afterRow.find(",0.050,0.400,14.0,1.500,"), std::string::npos) << afterRow;
    // The note must come back with its quotes still doubled, as it stood in the file, not as the
    // unquoted text that field() gives.
    EXPECT_NE(afterRow.find("\"keep \"\"as is\"\"\""), std::string::npos) << afterRow;
    // The Checker field stays empty although the row was opened as compression: the checker it
    // resolved to is not written into the file.
    EXPECT_NE(afterRow.find("C-102,,Imperial,Music Wire,Open,Unground,"), std::string::npos)
        << afterRow;
    // What was saved reads back as the design shown.
    const auto reread = Parse(after, message);
    ASSERT_TRUE(reread) << message;
    // Comparing replayed values on both sides puts them in the same form, so the whole design is
    // checked, the edited 14.0 included.
    EXPECT_EQ(Replayed(reread->columns(reread->rows()[2]), reread->values(reread->rows()[2])),
              shown);
}

TEST(DesignCatalogue, FilesThatDoNotReadGiveOnePlacedMessage) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message; // the whole message, or its first line
    };
    const std::string header = "Units,Material,WirDia,MenDia\r\n";
    // Positions are line and column, both counted from 1. In the "no number" case "Imperial,"
    // takes 9 characters and "Music Wire," 11, so WirDia starts at column 21; a missing field is
    // placed just past the end, at 25 after 24 characters. The strings with NUL bytes are built
    // with an explicit length, since a plain literal would be cut at the first NUL.
    const Case cases[] = {
        {"empty", "", "cat.csv: an empty file: a file of designs begins with a header row that "
                      "names its columns"},
        {"only line breaks", "\r\n\r\n", "cat.csv: an empty file: a file of designs begins with "
                                         "a header row that names its columns"},
        {"header only", header, "cat.csv: no designs: the file holds only its header row"},
        {"UTF-16 with its mark", std::string("\xFF\xFEU\0n\0", 6),
         "cat.csv: UTF-16 text: a file of designs is CSV in UTF-8 (a spreadsheet saves it as "
         "\"CSV UTF-8\")"},
        {"UTF-16 without a mark", std::string("U\0n\0", 4),
         "cat.csv: UTF-16 text: a file of designs is CSV in UTF-8 (a spreadsheet saves it as "
         "\"CSV UTF-8\")"},
        {"binary", header + "Imperial,Music Wire,0.0" + std::string("\0", 1) + "5,0.5\r\n",
         "cat.csv:2:24: a NUL byte: this is a binary file, not CSV text"},
        {"bad quote", header + "Imperial,\"Music\" Wire,0.05,0.5\r\n",
         "cat.csv:2:17: \" \" after a closing quote: a quoted field ends at its closing quote, "
         "and a quote within it is doubled"},
        {"no number", header + "Imperial,Music Wire,0.05x,0.5\r\n",
         "cat.csv:2:21: WirDia \"0.05x\" is not a number: only \"0.05\" reads as one, and \"x\" "
         "would be ignored"},
        {"unknown material", header + "Imperial,Gold,0.05,0.5\r\n",
         "cat.csv:2:10: unknown Material \"Gold\": Material is one of "},
        {"too few fields", header + "Imperial,Music Wire,0.05\r\n",
         "cat.csv:2:25: too few fields: 3, but the header names 4 columns (missing: MenDia)"},
        {"a checker that is none", "Checker," + header + "spiral,Imperial,Music Wire,0.05,0.5\r\n",
         "cat.csv:2:1: Checker \"spiral\" names no checker: Checker is compression, tension or "
         "torsion"},
        {"a row of another checker's columns in this checker's",
         "Checker,Units,Material,Loops,WirDia\r\ncompression,Imperial,Music Wire,Half,0.05\r\n",
         "cat.csv:2:33: Loops is a column of the tension checker: a compression design leaves "
         "it empty (the Checker column names each row's checker)"},
        {"a column given twice", "Units,WirDia,Material,WirDia\r\nImperial,0.05,Music Wire,0.06\r\n",
         "cat.csv:1:23: column WirDia given twice (first as field 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_FALSE(Parse(c.bytes, message));
        // Without a line break find gives npos, and substr then keeps the whole message. Matching
        // by prefix lets a case leave out a long tail, such as the list of materials.
        const std::string first = message.substr(0, message.find('\n'));
        EXPECT_TRUE(first.starts_with(c.message)) << first;
    }
}

TEST(DesignCatalogue, ManyBadRowsAreCountedPastTheFirstFew) {
    std::string bytes = "Units,Material,WirDia\r\n";
    for (int k = 0; k < 12; ++k) bytes += "Imperial,Music Wire,x\r\n";
    std::string message;
    EXPECT_FALSE(Parse(bytes, message));
    EXPECT_NE(message.find("cat.csv:2:21: WirDia \"x\" is not a number"), std::string::npos);
    EXPECT_NE(message.find("cat.csv: 7 more errors not shown"), std::string::npos) << message;
    EXPECT_EQ(message.find("cat.csv:8:"), std::string::npos) << message;
}

TEST(DesignCatalogue, EachRowOpensInTheCheckerItNames) {
    // One header serves all three checkers: each row leaves the columns of the others empty, so
    // the tension row fills Loops but not FreAng, and the torsion row the reverse.
    const std::string bytes =
        "Checker,Units,Material,WirDia,MenDia,Loops,FreAng\r\n"
        "tension,Imperial,Music Wire,0.05,0.5,Full,\r\n"
        "torsion,Metric,Music Wire,1.5,15,,90\r\n"
        ",Imperial,Music Wire,0.05,0.5,,\r\n";
    std::string message;
    const auto catalogue = Parse(bytes, message, torsion::Description());
    ASSERT_TRUE(catalogue) << message;
    ASSERT_EQ(catalogue->rows().size(), 3u);
    EXPECT_EQ(catalogue->rows()[0].checker, &tension::Description());
    EXPECT_EQ(catalogue->rows()[1].checker, &torsion::Description());
    EXPECT_EQ(catalogue->rows()[2].checker, &torsion::Description()); // the opener's
    // A column that any checker knows is not the file's own, even if the rows of another checker
    // have no use for it.
    EXPECT_TRUE(catalogue->ownColumns().empty());
}

// Without a Checker column a file opens in the checker whose columns it has: the opener's
// where they fit it, else the only one they fit; where they fit several, the message says
// how to choose.
TEST(DesignCatalogue, AFileWithoutCheckerColumnOpensInTheCheckerItsColumnsFit) {
    struct Case {
        const char* bytes;
        const CheckerDescription* opener;
        const CheckerDescription* opens; // nullptr: refused
        const char* message;
    };
    // Loops points to tension in the first case, and PartNo, known to no checker, does not stand
    // in the way. ActCls fits torsion, so that opener keeps the file. FreLng fits compression and
    // tension but not the torsion opener, which leaves two candidates and a refusal.
    const Case cases[] = {
        {"PartNo,Units,WirDia,MenDia,Loops\r\nT1,Imperial,0.05,0.5,Full\r\n",
         &compression::Description(), &tension::Description(), ""},
        {"Units,WirDia,MenDia,TtlLeg,FreAng\r\nImperial,0.05,0.5,2,180\r\n",
         &tension::Description(), &torsion::Description(), ""},
        {"Units,WirDia,MenDia,ActCls\r\nImperial,0.05,0.5,8\r\n", &torsion::Description(),
         &torsion::Description(), ""},
        {"Units,WirDia,MenDia,Ends\r\nImperial,0.05,0.5,Open\r\n", &compression::Description(),
         &compression::Description(), ""},
        {"Units,WirDia,FreLng\r\nImperial,0.05,1.5\r\n", &torsion::Description(), nullptr,
         "cat.csv:1:1: the columns fit the compression or tension checker alike, and the file "
         "has no Checker column: open it with --checker NAME, or from its checker's window"},
        // Columns of two checkers in one row: the opener's message about the other's column.
        {"Units,WirDia,Loops,FreAng\r\nImperial,0.05,Full,90\r\n", &compression::Description(),
         nullptr,
         "cat.csv:2:15: Loops is a column of the tension checker: a compression design leaves "
         "it empty (the Checker column names each row's checker)\n"
         "cat.csv:2:20: FreAng is a column of the torsion checker: a compression design leaves "
         "it empty (the Checker column names each row's checker)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string message;
        const auto catalogue = DesignCatalogue::Parse("cat.csv", c.bytes, kCheckers, *c.opener, message);
        if (c.opens == nullptr) {
            EXPECT_FALSE(catalogue);
            // The whole text is compared here: two faults are parted by a line break, with none
            // after the last.
            EXPECT_EQ(message, c.message);
            continue;
        }
        ASSERT_TRUE(catalogue) << message;
        ASSERT_EQ(catalogue->rows().size(), 1u);
        EXPECT_EQ(catalogue->rows()[0].checker, c.opens);
    }
}

TEST(DesignCatalogue, MissingUnreadableAndFolderFilesSayWhy) {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/catalogue-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string unreadable = dir + "/locked.csv";
    std::FILE* f = std::fopen(unreadable.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Units\r\nImperial\r\n", f);
    std::fclose(f);
    chmod(unreadable.c_str(), 0);
    // Mode 0 does not stop root from opening the file, so as root that case gets an empty message,
    // which the loop takes as a sign to skip it.
    const bool root = geteuid() == 0;
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir + "/gone.csv", dir + "/gone.csv: No such file or directory"},
        {dir, dir + ": Is a directory"},
        {unreadable, root ? "" : unreadable + ": Permission denied"},
    };
    for (const Case& c : cases) {
        if (c.message.empty()) continue; // root reads every file
        std::string message;
        EXPECT_FALSE(DesignCatalogue::Open(c.path, kCheckers, compression::Description(),
                                           message));
        EXPECT_EQ(message, c.message);
    }
    // The file goes first, because rmdir removes only an empty folder.
    std::remove(unreadable.c_str());
    rmdir(folder);
}

// ---------------------------------------------------------------------------------------

TEST(CheckerColumn, TheBatchCheckerTakesItsOwnRowsAndRefusesAnothersPlaced) {
    struct Case {
        const char* checker;
        std::string_view expected; // standard error, or "" for a run that passes
    };
    const Case cases[] = {
        {"compression", ""},
        {" Compression ", ""},
        {"", ""},
        {"tension",
         "cat.csv:2:1: Checker \"tension\" is not compression: the compression checker takes "
         "only rows whose Checker is compression or empty\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checker);
        batch::MemoryInput input("cat.csv", "Checker,Units,Material,WirDia,MenDia\r\n" +
                                                std::string(c.checker) +
                                                ",Imperial,Music Wire,0.05,0.5\r\n");
        batch::StringOutput output;
        char* buffer = nullptr;
        std::size_t size = 0;
        // The stream allocates the buffer itself. Pointer and size are dependable only after a
        // flush or close, so fclose has to come before the text is copied, and the copy before
        // free.
        std::FILE* messages = open_memstream(&buffer, &size);
        const int status = batch::RunBatch(compression::Description(), input, output,
                                           messages, {});
        std::fclose(messages);
        const std::string said(buffer, size);
        std::free(buffer);
        if (c.expected.empty()) {
            EXPECT_EQ(status, 0) << said;
            // A passing run copies the input's header to the output, with the Checker column still
            // in first place.
            EXPECT_TRUE(output.text.starts_with("Checker,Units,")) << output.text;
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(said.starts_with(c.expected)) << said;
        }
    }
}

} // namespace
} // namespace springcheck::designs
