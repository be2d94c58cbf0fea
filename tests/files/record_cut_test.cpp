// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a CSV text between records without parsing it: the pieces, each parsed on its
// own, give the records the whole text gives, whatever bytes the text arrives in.
#include "files/csv_reader.h"
#include "files/record_cut.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace springcheck::files {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records Parse(std::string_view text, bool& ok) {
    struct Collect final : CsvRecords {
        Records records;
        std::vector<std::string> current;
        void field(std::string_view t, TextPosition) override { current.emplace_back(t); }
        void endRecord(TextPosition) override { records.push_back(std::move(current)); current.clear(); }
    } collect;
    CsvReader reader(collect, false);
    ok = reader.read(text) && reader.finish();
    return collect.records;
}

// A text of records whose fields hold delimiters, quotes and line breaks of both kinds.
std::string RandomText(std::mt19937& random, int records) {
    const char* const fields[] = {"plain", "", "\"a,b\"", "\"two\nlines\"", "\"say \"\"hi\"\"\"",
                                  "\"\"\"\n\"\"\"", "\"\r\n\"", "1.5", "\"\""};
    std::string text;
    for (int r = 0; r < records; ++r) {
        const int count = 1 + int(random() % 5);
        for (int f = 0; f < count; ++f) {
            if (f > 0) text += ',';
            text += fields[random() % std::size(fields)];
        }
        text += random() % 3 == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST(RecordCut, PiecesParseAsTheWhole) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const std::string text = RandomText(random, 1 + int(random() % 40));
        bool ok = false;
        const Records whole = Parse(text, ok);
        ASSERT_TRUE(ok) << text;
        // Blocks of any size, each cut after its last record end; the rest goes on with the
        // next block.
        const std::size_t block = 1 + random() % 64;
        RecordCut cut;
        Records pieces;
        std::size_t start = 0; // of the piece not yet handed on
        for (std::size_t at = 0; at < text.size(); at += block) {
            const std::string_view bytes = std::string_view(text).substr(at, block);
            const std::size_t end = cut.lastEnd(bytes);
            if (end == 0) continue;
            const Records piece = Parse(std::string_view(text).substr(start, at + end - start), ok);
            ASSERT_TRUE(ok) << "cut at " << at + end << " of\n" << text;
            pieces.insert(pieces.end(), piece.begin(), piece.end());
            start = at + end;
        }
        EXPECT_FALSE(cut.quoted());
        const Records rest = Parse(std::string_view(text).substr(start), ok);
        ASSERT_TRUE(ok);
        pieces.insert(pieces.end(), rest.begin(), rest.end());
        EXPECT_EQ(pieces, whole) << text;
    }
}

TEST(RecordCut, TheFirstRecordsEnd) {
    struct Case {
        std::string text;
        std::size_t end;
    };
    const Case cases[] = {
        {"a,b\nc\n", 4},
        {"\"a\nb\",c\r\nd\n", 9},
        {"\"say \"\"x\"\"\nmore\"\nnext\n", 17},
        {"no end", 0},
        {"\"open\nstill", 0},
    };
    for (const Case& c : cases) {
        RecordCut cut;
        EXPECT_EQ(cut.firstEnd(c.text), c.end) << c.text;
        // The state goes on from there: the next record end is found as in the whole.
        if (c.end > 0) {
            RecordCut whole;
            EXPECT_EQ(cut.lastEnd(std::string_view(c.text).substr(c.end)) + c.end,
                      whole.lastEnd(c.text))
                << c.text;
        }
    }
    RecordCut open;
    open.firstEnd("\"open\nstill");
    EXPECT_TRUE(open.quoted());
}

// A piece cut after the file's start reads its first bytes as data, even where they would
// tell an encoding at the start of a file.
TEST(RecordCut, APieceAfterTheStartHasNoByteOrderMark) {
    struct Count final : CsvRecords {
        std::vector<std::string> fields;
        void field(std::string_view t, TextPosition) override { fields.emplace_back(t); }
        void endRecord(TextPosition) override {}
    };
    for (const std::string& piece : {std::string("\xEF\xBB\xBFx,y\n"), std::string("a\0b\0\n", 5)}) {
        Count count;
        CsvReader reader(count, false, ',', false);
        EXPECT_TRUE(reader.read(piece) && reader.finish());
        ASSERT_FALSE(count.fields.empty());
        EXPECT_EQ(count.fields[0], piece.substr(0, piece.find_first_of(",\n")));
    }
}

} // namespace
} // namespace springcheck::files
