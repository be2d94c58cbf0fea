// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader: what libcsv makes of RFC 4180 input, where each field starts, and where
// and why malformed input stops it, whatever pieces the input comes in.
#include "files/csv_reader.h"

#include "../support/wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace springcheck::files {
namespace {

struct ReadField {
    std::string text;
    TextPosition at;
    friend bool operator==(const ReadField&, const ReadField&) = default;
};
using Record = std::vector<ReadField>;

void PrintTo(const ReadField& f, std::ostream* os) {
    *os << '"' << f.text << "\"@" << f.at.line << ':' << f.at.column;
}

struct Collected final : CsvRecords {
    std::vector<Record> records;
    std::vector<TextPosition> ends;
    Record current;
    void field(std::string_view text, TextPosition at) override {
        current.push_back({std::string(text), at});
    }
    void endRecord(TextPosition at) override {
        records.push_back(std::move(current));
        current.clear();
        ends.push_back(at);
    }
};

struct Outcome {
    std::vector<Record> records;
    std::vector<TextPosition> ends;
    std::optional<CsvError> error;
};

// Reads the input in pieces of `piece` bytes (all at once for 0).
Outcome Read(std::string_view input, std::size_t piece = 0, bool track = true) {
    Collected collected;
    CsvReader reader(collected, track);
    bool ok = true;
    if (piece == 0) {
        ok = reader.read(input);
    } else {
        for (std::size_t at = 0; at < input.size() && ok; at += piece)
            ok = reader.read(input.substr(at, piece));
    }
    if (ok) reader.finish();
    return {collected.records, collected.ends, reader.error()};
}

TEST(CsvReader, FieldsAndWhereEachStarts) {
    const Outcome out = Read("Units,WirDia\r\n"
                             "Metric,\"1.5\"\r\n"
                             ",\"a,b\"\"c\"\"\r\nd\",  x \n"
                             "\xC3\xA9t\xC3\xA9,z");
    ASSERT_FALSE(out.error);
    const std::vector<Record> expected = {
        {{"Units", {1, 1}}, {"WirDia", {1, 7}}},
        {{"Metric", {2, 1}}, {"1.5", {2, 8}}},
        // An empty field starts at its comma; blanks are data; a quoted line break is text.
        {{"", {3, 1}}, {"a,b\"c\"\r\nd", {3, 2}}, {"  x ", {4, 4}}},
        // Columns count characters, not bytes; the last line needs no line break.
        {{"\xC3\xA9t\xC3\xA9", {5, 1}}, {"z", {5, 5}}},
    };
    EXPECT_EQ(out.records, expected);
    const std::vector<TextPosition> ends = {{1, 13}, {2, 13}, {4, 8}, {5, 6}};
    EXPECT_EQ(out.ends, ends);
}

// The same file in LF, CR LF or lone CR line ends, with or without a byte-order mark, gives
// the same fields on the same lines; blank lines are skipped but counted.
TEST(CsvReader, LineEndsAndByteOrderMarkReadAlike) {
    const std::vector<Record> expected = {
        {{"a", {1, 1}}, {"b", {1, 3}}},
        {{"1", {3, 1}}, {"2", {3, 3}}},
    };
    for (const char* input : {"a,b\n\n1,2\n", "a,b\r\n\r\n1,2\r\n", "a,b\r\r1,2\r",
                              "\xEF\xBB\xBF"
                              "a,b\n\n1,2",
                              "\xEF\xBB\xBF"
                              "a,b\r\n\r\n1,2\r\n"}) {
        const Outcome out = Read(input);
        EXPECT_FALSE(out.error) << input;
        EXPECT_EQ(out.records, expected) << input;
    }
    // A mark anywhere but at the start is data.
    const Outcome inner = Read("a\n\xEF\xBB\xBF"
                               "b\n");
    ASSERT_EQ(inner.records.size(), 2u);
    EXPECT_EQ(inner.records[1][0].text, "\xEF\xBB\xBF"
                                        "b");
    // An input shorter than the mark, and one that only starts like it: no UTF-8, told at
    // its first byte, not handed on.
    for (const char* input : {"\xEF\xBB", "\xEF" "x\n"}) {
        const Outcome out = Read(input);
        ASSERT_TRUE(out.error) << input;
        EXPECT_EQ(out.error->at, (TextPosition{1, 1}));
        EXPECT_TRUE(out.error->message.starts_with("byte 0xEF is not UTF-8")) << out.error->message;
        EXPECT_TRUE(out.records.empty());
    }
}

TEST(CsvReader, MalformedInputStopsWithItsPlace) {
    struct Case {
        const char* input;
        TextPosition at;
        const char* start; // how the message begins
    };
    const Case cases[] = {
        {"a,b\n1,2\"3\n", {2, 4}, "a quote inside a field that does not begin with one"},
        {"a,b\n1,\"2\"3\n", {2, 6}, "\"3\" after a closing quote"},
        {"a,b\n1,\"2\" \n", {2, 6}, "\" \" after a closing quote"},
        {"a\n \"x\"\n", {2, 2}, "a quote inside a field"},
        {"a,b\n1,\"2\n3\n", {2, 3}, "a quoted field without its closing quote"},
        {"a,\"\xC3\xA9\"\x01\n", {1, 6}, "byte 0x01 after a closing quote"},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {0, 1, 3}) {
            const Outcome out = Read(c.input, piece);
            ASSERT_TRUE(out.error) << c.input;
            EXPECT_EQ(out.error->at, c.at) << c.input << " in pieces of " << piece;
            EXPECT_EQ(out.error->message.rfind(c.start, 0), 0u) << out.error->message;
        }
    }
}

// Well-formed characters of every length take a column each; the first byte that breaks
// the encoding stops the read at its column, wherever a piece of the input ends, within a
// sequence too.
TEST(CsvReader, TheFirstByteThatIsNoUtf8StopsTheReadAtItsColumn) {
    struct Case {
        std::string input;
        TextPosition at;
        unsigned char byte;
    };
    const Case cases[] = {
        {"\xE2\x80,\x80\x80\x80\n", {1, 1}, 0xE2},                     // a lead cut by a comma
        {"\xF0\x9F\x99\x82,\xC3\xA9,\x80\n", {1, 5}, 0x80},            // a stray continuation
        {"\xF0\x9F\x99\x82,x\n\xE2\x82\xAC,\xC0\xAF\n", {2, 3}, 0xC0}, // an overlong form
        {"a\nb,\xED\xA0\x80,x\n", {2, 3}, 0xED},                       // a surrogate
        {"a,\xE2\x82\xAC\xE2\x82\"x\"y\n", {1, 4}, 0xE2},              // cut by a quote
        {"a,\xF0\x9F\x99", {1, 3}, 0xF0},                               // cut by the end
    };
    for (const Case& c : cases)
        for (std::size_t piece = 0; piece <= c.input.size(); ++piece) {
            const Outcome out = Read(c.input, piece);
            ASSERT_TRUE(out.error) << c.input << " in pieces of " << piece;
            EXPECT_EQ(out.error->at, c.at) << c.input << " in pieces of " << piece;
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c.byte);
            EXPECT_TRUE(out.error->message.starts_with(std::string("byte ") + hex))
                << out.error->message;
        }
}

TEST(CsvReader, AFieldPastTheLimitIsAnError) {
    const std::size_t limit = CsvReader::kMaxFieldBytes;
    // A quote left open, and a closed field one byte too long.
    for (const std::string& input : {"a\n\"" + std::string(limit + 10000, 'x'),
                                     "a\n\"" + std::string(limit + 1, 'x') + "\"\n"}) {
        const Outcome out = Read(input, 1 << 16);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->at, (TextPosition{2, 1}));
        EXPECT_NE(out.error->message.find("longer than 1 MiB"), std::string::npos);
        EXPECT_EQ(out.records.size(), 1u);
    }
    // Up to the limit it reads.
    const std::string atLimit = "\"" + std::string(limit, 'x') + "\"\n";
    const Outcome ok = Read(atLimit, 1 << 16);
    ASSERT_FALSE(ok.error);
    EXPECT_EQ(ok.records[0][0].text.size(), limit);
}

// A record is bounded as a field is: in bytes and in fields, with the place where it starts.
TEST(CsvReader, ARowPastItsBoundsIsAnError) {
    struct Case {
        const char* name;
        std::string input;
        const char* message;
    };
    const std::string field(100000, 'x');
    std::string wide = "ok\n";
    for (int k = 0; k < 30; ++k) wide += field + ",";
    wide += "\n";
    const Case cases[] = {
        {"too many bytes", wide, "a row longer than 2 MiB"},
        {"too many fields", "ok\n" + std::string(CsvReader::kMaxRecordFields + 5, ','),
         "a row of more than 4096 fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Read(c.input, 1 << 12);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->at, (TextPosition{2, 1}));
        EXPECT_NE(out.error->message.find(c.message), std::string::npos) << out.error->message;
    }
    // Up to the bounds it reads: as many fields, and as many bytes in fewer fields.
    const Outcome fields = Read("ok\n" + std::string(CsvReader::kMaxRecordFields - 1, ','));
    EXPECT_FALSE(fields.error);
    std::string bytes;
    for (int k = 0; k < 20; ++k) bytes += (k ? "," : "") + field;
    EXPECT_FALSE(Read(bytes, 1 << 12).error);
}

// The delimiter that spreadsheets of other locales write: fields split at it alone, and the
// places count it as one character.
TEST(CsvReader, AnotherDelimiter) {
    for (const char delimiter : {';', '\t', '|'}) {
        SCOPED_TRACE(delimiter);
        const std::string d(1, delimiter);
        Collected collected;
        CsvReader reader(collected, true, delimiter);
        ASSERT_TRUE(reader.read("a" + d + "\"1" + d + "5\"" + d + "1,8\n"));
        ASSERT_TRUE(reader.finish());
        ASSERT_EQ(collected.records.size(), 1u);
        EXPECT_EQ(collected.records[0],
                  (Record{{"a", {1, 1}}, {"1" + d + "5", {1, 3}}, {"1,8", {1, 9}}}));
    }
}

// A UTF-16 file is told once, by its encoding, whatever piece its mark arrives in.
TEST(CsvReader, Utf16IsToldOnce) {
    for (const std::string& mark : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
        std::string input = mark;
        for (char c : std::string("Units\tWirDia\r\n"))
            input += mark[0] == '\xFF' ? std::string{c, '\0'} : std::string{'\0', c};
        for (const std::size_t piece : {std::size_t(0), std::size_t(1)}) {
            const Outcome out = Read(input, piece);
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->at, (TextPosition{1, 1}));
            EXPECT_NE(out.error->message.find(mark[0] == '\xFF' ? "UTF-16 (little-endian"
                                                                 : "UTF-16 (big-endian"),
                      std::string::npos)
                << out.error->message;
            EXPECT_TRUE(out.records.empty());
        }
    }
}

// The other Unicode encodings a spreadsheet or an editor saves are told once by their names
// and the iconv line that converts them, with or without a byte-order mark; a short file in
// UTF-8 still reads.
TEST(CsvReader, OtherEncodingsAreNamed) {
    const auto encode = springcheck::testing::WideText;
    struct Case {
        std::string input;
        std::string named;
    };
    const std::string text = "Units,WirDia\r\nMetric,1.8\r\n";
    const Case cases[] = {
        {"\xFF\xFE" + std::string(2, '\0') + encode(text, 4, true),
         "the file is UTF-32 (little-endian, with a byte-order mark): save it as CSV in UTF-8, "
         "or convert it with iconv -f UTF-32 -t UTF-8"},
        {std::string(2, '\0') + "\xFE\xFF" + encode(text, 4, false),
         "the file is UTF-32 (big-endian, with a byte-order mark): save it as CSV in UTF-8, or "
         "convert it with iconv -f UTF-32 -t UTF-8"},
        {encode(text, 2, true),
         "the file is UTF-16 (little-endian, without a byte-order mark): save it as CSV in "
         "UTF-8, or convert it with iconv -f UTF-16LE -t UTF-8"},
        {encode(text, 2, false),
         "the file is UTF-16 (big-endian, without a byte-order mark): save it as CSV in UTF-8, "
         "or convert it with iconv -f UTF-16BE -t UTF-8"},
        {encode(text, 4, true),
         "the file is UTF-32 (little-endian, without a byte-order mark): save it as CSV in "
         "UTF-8, or convert it with iconv -f UTF-32LE -t UTF-8"},
        {encode(text, 4, false),
         "the file is UTF-32 (big-endian, without a byte-order mark): save it as CSV in UTF-8, "
         "or convert it with iconv -f UTF-32BE -t UTF-8"},
    };
    for (const Case& c : cases)
        for (const std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(3)})
            for (const bool track : {true, false}) {
                const Outcome out = Read(c.input, piece, track);
                ASSERT_TRUE(out.error) << c.named;
                EXPECT_EQ(out.error->message, c.named);
                EXPECT_EQ(out.error->at, track ? (TextPosition{1, 1}) : (TextPosition{0, 0}));
                EXPECT_TRUE(out.records.empty());
            }
    // Shorter than the bytes that tell an encoding: read as they are.
    for (const std::string& input : {std::string("a"), std::string("ab\n"), std::string("\xEF\xBB\xBF" "a"),
                                     std::string("a,b"), std::string("\xC3\xA9")}) {
        const Outcome out = Read(input, 1);
        EXPECT_EQ(out.records.size(), 1u) << input;
        EXPECT_FALSE(out.error) << input;
    }
    // A short file of a byte that is no UTF-8 is refused as a longer one is.
    const Outcome stray = Read("\xFF", 1);
    ASSERT_TRUE(stray.error);
    EXPECT_TRUE(stray.error->message.starts_with("byte 0xFF is not UTF-8")) << stray.error->message;
}

// The byte that follows a closing quote is told with the error, so a caller can see that a
// quoted file is delimited by another character.
TEST(CsvReader, TheByteAfterAClosingQuoteIsKept) {
    for (const char d : {';', '\t', '|', 'x'}) {
        const Outcome out = Read(std::string("\"Units\"") + d + "\"WirDia\"\n");
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->afterQuote, d);
        EXPECT_EQ(out.error->at, (TextPosition{1, 8}));
    }
    const Outcome other = Read("a\"b\n");
    ASSERT_TRUE(other.error);
    EXPECT_EQ(other.error->afterQuote, '\0');
}

// Bytes that are not UTF-8 stop the reader at the character they break, in whatever piece
// they arrive, named as Windows-1252 reads them; nothing of them is handed on.
TEST(CsvReader, BytesThatAreNotUtf8AreToldWhereTheyStand) {
    struct Case {
        std::string input;
        TextPosition at;
        std::string byte; // as the message names it
    };
    const Case cases[] = {
        {"a,b\r\n1,Feder \xD8 2 mm\r\n", {2, 9}, "byte 0xD8 is not UTF-8 (\"\xC3\x98\""},
        {"a,b\n1,2 \x96 3\n", {2, 5}, "byte 0x96 is not UTF-8 (\"\xE2\x80\x93\""},
        {"\xE9t\xE9,b\n", {1, 1}, "byte 0xE9 is not UTF-8"},
        {"a,\xC3\xA9\xC3\n", {1, 4}, "byte 0xC3 is not UTF-8"},       // cut before the line end
        {"a,\xC0\xAF\n", {1, 3}, "byte 0xC0 is not UTF-8"},           // an overlong form
        {"a,\xED\xA0\x80\n", {1, 3}, "byte 0xED is not UTF-8"},       // a surrogate
        {"a,x\xE2\x82", {1, 4}, "byte 0xE2 is not UTF-8"},             // cut at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        for (const std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(2)}) {
            const Outcome out = Read(c.input, piece);
            ASSERT_TRUE(out.error) << piece;
            EXPECT_EQ(out.error->at, c.at) << piece;
            EXPECT_TRUE(out.error->message.starts_with(c.byte)) << out.error->message;
            EXPECT_NE(out.error->message.find("iconv -f WINDOWS-1252 -t UTF-8"), std::string::npos);
            const Outcome untracked = Read(c.input, piece, false);
            EXPECT_TRUE(untracked.error);
        }
    }
    // Every well-formed character reads, up to the longest.
    const Outcome good = Read("\xC3\xA9,\xE2\x80\x93,\xF0\x9F\x98\x80,\xF4\x8F\xBF\xBF\n", 1);
    EXPECT_FALSE(good.error);
}

// A workbook is told as one, by its first bytes, whatever piece they arrive in.
TEST(CsvReader, AWorkbookIsToldAsOne) {
    for (const std::string& input : {std::string("PK\x03\x04\x14\0\x06\0", 8),
                                     std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)}) {
        for (const std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
            const Outcome out = Read(input, piece);
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->at, (TextPosition{1, 1}));
            EXPECT_EQ(out.error->message, "a spreadsheet workbook, not CSV text: save it as CSV");
        }
    }
    // Text that only begins like one is read.
    EXPECT_FALSE(Read("PK,x\n1,2\n").error);
}

// Any cut of the input into pieces gives what the whole input gives: fields, positions,
// record ends; without positions, the same fields.
TEST(CsvReader, PiecesOfAnySizeReadAsTheWhole) {
    const std::string input = "\xEF\xBB\xBF"
                              "Units,\"Wir\"\"Dia\",x\r\n"
                              "\"Metric\",\"1,5\r\n2\",\r\n"
                              "\r\n"
                              "\xE2\x82\xAC,,\"\"\n"
                              "last,\"\",y";
    const Outcome whole = Read(input);
    ASSERT_FALSE(whole.error);
    ASSERT_EQ(whole.records.size(), 4u);
    for (std::size_t piece = 1; piece <= input.size(); ++piece) {
        const Outcome cut = Read(input, piece);
        EXPECT_FALSE(cut.error) << piece;
        EXPECT_EQ(cut.records, whole.records) << "pieces of " << piece;
        EXPECT_EQ(cut.ends, whole.ends) << "pieces of " << piece;

        const Outcome untracked = Read(input, piece, false);
        ASSERT_EQ(untracked.records.size(), whole.records.size());
        for (std::size_t r = 0; r < whole.records.size(); ++r) {
            ASSERT_EQ(untracked.records[r].size(), whole.records[r].size());
            for (std::size_t f = 0; f < whole.records[r].size(); ++f)
                EXPECT_EQ(untracked.records[r][f].text, whole.records[r][f].text);
        }
    }
}

} // namespace
} // namespace springcheck::files
