// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a CSV text between records without parsing it: the pieces, each parsed on its
// own, give the records the whole text gives, whatever bytes the text arrives in and however
// many records a piece takes.
#include "files/csv_reader.h"
#include "files/record_cut.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace springcheck::files {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records Parse(std::string_view text, bool& ok, bool fileStart = true) {
    struct Collect final : CsvRecords {
        Records records;
        std::vector<std::string> current;
        void field(std::string_view t, TextPosition) override { current.emplace_back(t); }
        void endRecord(TextPosition) override {
            records.push_back(std::move(current));
            current.clear();
        }
    } collect;
    CsvReader reader(collect, false, ',', fileStart);
    ok = reader.read(text) && reader.finish();
    return collect.records;
}

// A text of records whose fields hold delimiters, quotes and line breaks of every kind, and
// whose records end in LF, CR LF or a lone CR.
std::string RandomText(std::mt19937& random, int records) {
    const char* const fields[] = {"plain", "", "\"a,b\"", "\"two\nlines\"", "\"say \"\"hi\"\"\"",
                                  "\"\"\"\n\"\"\"", "\"\r\n\"", "1.5", "\"\"", "\"\r\""};
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::string text = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    for (int r = 0; r < records; ++r) {
        const int count = 1 + int(random() % 5);
        for (int f = 0; f < count; ++f) {
            if (f > 0) text += ',';
            text += fields[random() % std::size(fields)];
        }
        if (r + 1 < records || random() % 2 == 0) text += ends[random() % std::size(ends)];
    }
    return text;
}

TEST(RecordCut, PiecesParseAsTheWhole) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 500; ++trial) {
        const std::string text = RandomText(random, 1 + int(random() % 40));
        bool ok = false;
        const Records whole = Parse(text, ok);
        ASSERT_TRUE(ok) << text;
        // Bytes in blocks of any size; pieces of any number of records.
        const std::size_t block = 1 + random() % 64;
        const std::size_t perPiece = 1 + random() % 5;
        RecordCut cut;
        Records pieces;
        std::string piece;
        std::size_t wanted = perPiece;
        std::size_t count = 0;
        const auto hand = [&] {
            const Records parsed = Parse(piece, ok, count == 0);
            ASSERT_TRUE(ok) << "piece " << count << " \"" << piece << "\" of\n" << text;
            // Each piece but the last holds the records it was cut for.
            if (wanted == 0) {
                EXPECT_LE(parsed.size(), perPiece);
            }
            pieces.insert(pieces.end(), parsed.begin(), parsed.end());
            piece.clear();
            ++count;
            wanted = perPiece;
        };
        for (std::size_t at = 0; at < text.size(); at += block) {
            std::string_view bytes = std::string_view(text).substr(at, block);
            while (!bytes.empty()) {
                const std::size_t n = cut.take(bytes, wanted);
                piece += bytes.substr(0, n);
                bytes.remove_prefix(n);
                if (wanted == 0) hand();
            }
        }
        if (!piece.empty()) hand();
        EXPECT_FALSE(cut.quoted());
        EXPECT_EQ(pieces, whole) << text;
    }
}

TEST(RecordCut, TheRecordsTaken) {
    struct Case {
        std::string text;
        std::size_t wanted;
        std::size_t taken, left;
    };
    const Case cases[] = {
        {"a,b\nc\n", 1, 4, 0},
        {"a,b\nc\n", 2, 6, 0},
        {"a,b\nc\n", 3, 6, 1},
        {"\"a\nb\",c\r\nd\n", 1, 9, 0},
        {"\"say \"\"x\"\"\nmore\"\nnext\n", 1, 17, 0},
        {"a\rb\rc", 2, 4, 0},
        {"no end", 1, 6, 1},
        {"\"open\nstill", 1, 11, 1},
    };
    for (const Case& c : cases) {
        RecordCut cut;
        std::size_t wanted = c.wanted;
        EXPECT_EQ(cut.take(c.text, wanted), c.taken) << c.text;
        EXPECT_EQ(wanted, c.left) << c.text;
    }
    // A CR at the end of the bytes: the next bytes tell whether an LF belongs to it.
    RecordCut cut;
    std::size_t wanted = 1;
    EXPECT_EQ(cut.take("a\r", wanted), 2u);
    EXPECT_EQ(wanted, 1u);
    EXPECT_EQ(cut.take("\nb\n", wanted), 1u);
    EXPECT_EQ(wanted, 0u);
    wanted = 1;
    EXPECT_EQ(cut.take("c\r", wanted), 2u);
    EXPECT_EQ(cut.take("d\n", wanted), 0u);
    EXPECT_EQ(wanted, 0u);
}

// A piece cut after the file's start reads its first bytes as data, even where they would
// tell an encoding at the start of a file.
TEST(RecordCut, APieceAfterTheStartHasNoByteOrderMark) {
    for (const std::string& piece :
         {std::string("\xEF\xBB\xBFx,y\n"), std::string("a\0b\0\n", 5)}) {
        bool ok = false;
        const Records records = Parse(piece, ok, false);
        EXPECT_TRUE(ok);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0][0], piece.substr(0, piece.find_first_of(",\n")));
    }
}

} // namespace
} // namespace springcheck::files
