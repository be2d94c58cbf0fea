// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a CSV text with their bytes: every field's bytes read as its text, as the
// reader reads it, and one field replaced with every other byte unchanged.
#include "designs/records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace springcheck::designs {
namespace {

// Undoes a field's quoting, as a reader would.
std::string Unquoted(std::string_view raw) {
    if (!raw.starts_with('"')) return std::string(raw);
    std::string out;
    for (std::size_t k = 1; k + 1 < raw.size(); ++k) {
        out += raw[k];
        if (raw[k] == '"') ++k;
    }
    return out;
}

TEST(CsvRecordsWithBytes, EveryFieldsBytesReadAsItsText) {
    const char* const inputs[] = {
        "a,b\r\n1,2\r\n",
        "a,b\n1,2",                                   // no break after the last record
        "\xEF\xBB\xBF" "a,b\n\n\n1,\"x,y\"\n",        // a byte-order mark, empty lines
        "a,\"b\"\"c\"\r\"multi\r\nline\",\n",         // a lone CR; a break inside quotes
        "a,b,c\r\n,,\r\n\"\",\"\"\"\",\" \"\r\n",     // empty fields, quoted and not
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        CsvRecordsWithBytes csv;
        files::CsvError error;
        ASSERT_TRUE(csv.read(input, error)) << error.message;
        ASSERT_GT(csv.size(), 0u);
        for (std::size_t r = 0; r < csv.size(); ++r) {
            const ByteRange record = csv.recordBytes(r);
            ASSERT_LE(record.begin, record.end);
            for (std::size_t k = 0; k < csv.fieldCount(r); ++k) {
                const ByteRange field = csv.fieldBytes(r, k);
                const std::string_view raw = std::string_view(csv.bytes()).substr(
                    field.begin, field.end - field.begin);
                EXPECT_EQ(Unquoted(raw), csv.text(r, k));
                EXPECT_GE(field.begin, record.begin);
                EXPECT_LE(field.end, record.end);
            }
        }
    }
}

// What the reader itself hands on, with its places.
struct ReadRecords final : files::CsvRecords {
    struct Read {
        std::vector<std::pair<std::string, files::TextPosition>> fields;
        files::TextPosition end;
    };
    std::vector<Read> records;
    Read current;
    void field(std::string_view text, files::TextPosition at) override {
        current.fields.emplace_back(std::string(text), at);
    }
    void endRecord(files::TextPosition at) override {
        current.end = at;
        records.push_back(std::move(current));
        current = {};
    }
};

// Any text the reader takes, its records told apart by bytes as the reader tells them by
// fields, each field's text and place and each record's end as the reader gives them; a field
// replaced reads back as the new text with every other field as it was; with a comma and with
// a semicolon between the fields.
TEST(CsvRecordsWithBytes, AgreesWithTheReaderOnRandomTexts) {
    std::mt19937 random(20270102);
    const std::string_view alphabet[] = {"a", "1", ",", ";", "\"", "\r", "\n", " ", "\xC3\xA9", "\"\""};
    for (const char delimiter : {',', ';'}) {
    SCOPED_TRACE(delimiter);
    int taken = 0;
    for (int run = 0; run < 20000; ++run) {
        std::string input = run % 7 == 0 ? std::string(files::kByteOrderMark) : std::string();
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int k = 0; k < length; ++k)
            input += alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(alphabet) - 1)(random)];
        CsvRecordsWithBytes csv;
        files::CsvError error;
        ReadRecords read;
        files::CsvReader reader(read, true, delimiter);
        const bool readable = reader.read(input) && reader.finish();
        if (!csv.read(input, error, delimiter)) {
            // Only the reader's own refusals, at the reader's place: never one of telling the
            // records apart.
            ASSERT_EQ(error.message.find("told apart"), std::string::npos) << input;
            ASSERT_FALSE(readable) << input;
            ASSERT_EQ(error.at, reader.error()->at) << input;
            ASSERT_EQ(error.message, reader.error()->message) << input;
            continue;
        }
        ASSERT_TRUE(readable) << input;
        ++taken;
        ASSERT_EQ(csv.size(), read.records.size()) << input;
        for (std::size_t r = 0; r < csv.size(); ++r) {
            const std::size_t count = csv.fieldCount(r);
            ASSERT_EQ(count, read.records[r].fields.size()) << input;
            const std::vector<files::TextPosition> places = csv.places(r);
            ASSERT_EQ(places.size(), count + 1) << input;
            ASSERT_EQ(places.back(), read.records[r].end) << input << " record " << r;
            ASSERT_EQ(csv.line(r), read.records[r].fields.front().second.line) << input;
            for (std::size_t f = 0; f < count; ++f) {
                const ByteRange field = csv.fieldBytes(r, f);
                ASSERT_EQ(Unquoted(std::string_view(input).substr(field.begin, field.end - field.begin)),
                          csv.text(r, f))
                    << input;
                ASSERT_EQ(csv.text(r, f), read.records[r].fields[f].first) << input;
                ASSERT_EQ(places[f], read.records[r].fields[f].second) << input << " field " << f;
            }
            // One field replaced by a text that needs quotes.
            const std::size_t f = std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
            std::vector<std::optional<std::string>> fields(count);
            fields[f] = "x,\"y\"";
            CsvRecordsWithBytes again;
            ASSERT_TRUE(again.read(csv.replaced(r, fields), error, delimiter))
                << input << ": " << error.message;
            ASSERT_EQ(again.size(), csv.size()) << input;
            for (std::size_t k = 0; k < csv.size(); ++k) {
                ASSERT_EQ(again.fieldCount(k), csv.fieldCount(k)) << input;
                for (std::size_t g = 0; g < csv.fieldCount(k); ++g)
                    ASSERT_EQ(again.text(k, g), k == r && g == f ? *fields[f] : csv.text(k, g))
                        << input;
            }
        }
    }
    EXPECT_GT(taken, 1000); // the alphabet makes enough well-formed texts to mean something
    }
}

TEST(CsvRecordsWithBytes, ReplacingOneFieldChangesOnlyItsBytes) {
    const std::string input = "Part,Units,WirDia\r\n\"P-1\",Imperial,0.062\n\"P,2\",Metric,1.8\r\n";
    CsvRecordsWithBytes csv;
    files::CsvError error;
    ASSERT_TRUE(csv.read(input, error));
    struct Case {
        std::size_t record;
        std::size_t field;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {1, 2, "0.07", "Part,Units,WirDia\r\n\"P-1\",Imperial,0.07\n\"P,2\",Metric,1.8\r\n"},
        {2, 0, "P,3", "Part,Units,WirDia\r\n\"P-1\",Imperial,0.062\n\"P,3\",Metric,1.8\r\n"},
        {2, 2, "say \"2\"", "Part,Units,WirDia\r\n\"P-1\",Imperial,0.062\n\"P,2\",Metric,\"say \"\"2\"\"\"\r\n"},
        // The same text keeps the field's own quoting.
        {1, 0, "P-1", input},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<std::string>> fields(3);
        fields[c.field] = c.text;
        EXPECT_EQ(csv.replaced(c.record, fields), c.expected) << c.text;
    }
}

} // namespace
} // namespace springcheck::designs
