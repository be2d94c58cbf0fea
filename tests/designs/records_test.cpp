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
        ASSERT_FALSE(csv.records().empty());
        for (const Record& record : csv.records()) {
            ASSERT_LE(record.bytes.begin, record.bytes.end);
            for (const RecordField& field : record.fields) {
                const std::string_view raw = std::string_view(csv.bytes()).substr(
                    field.bytes.begin, field.bytes.end - field.bytes.begin);
                EXPECT_EQ(Unquoted(raw), field.text);
                EXPECT_GE(field.bytes.begin, record.bytes.begin);
                EXPECT_LE(field.bytes.end, record.bytes.end);
            }
        }
    }
}

// Any text the reader takes, its records told apart by bytes as the reader tells them by
// fields; a field replaced reads back as the new text with every other field as it was.
TEST(CsvRecordsWithBytes, AgreesWithTheReaderOnRandomTexts) {
    std::mt19937 random(20270102);
    const std::string_view alphabet[] = {"a", "1", ",", "\"", "\r", "\n", " ", "\xC3\xA9", "\"\""};
    int taken = 0;
    for (int run = 0; run < 20000; ++run) {
        std::string input;
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int k = 0; k < length; ++k)
            input += alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(alphabet) - 1)(random)];
        CsvRecordsWithBytes csv;
        files::CsvError error;
        if (!csv.read(input, error)) {
            // Only the reader's own refusals: never one of telling the records apart.
            ASSERT_EQ(error.message.find("told apart"), std::string::npos) << input;
            continue;
        }
        ++taken;
        for (std::size_t r = 0; r < csv.records().size(); ++r) {
            const Record& record = csv.records()[r];
            for (std::size_t f = 0; f < record.fields.size(); ++f) {
                const RecordField& field = record.fields[f];
                ASSERT_EQ(Unquoted(std::string_view(input).substr(
                              field.bytes.begin, field.bytes.end - field.bytes.begin)),
                          field.text)
                    << input;
            }
            // One field replaced by a text that needs quotes.
            const std::size_t f = std::uniform_int_distribution<std::size_t>(
                0, record.fields.size() - 1)(random);
            std::vector<std::optional<std::string>> fields(record.fields.size());
            fields[f] = "x,\"y\"";
            CsvRecordsWithBytes again;
            ASSERT_TRUE(again.read(csv.replaced(r, fields), error)) << input << ": " << error.message;
            ASSERT_EQ(again.records().size(), csv.records().size()) << input;
            for (std::size_t k = 0; k < csv.records().size(); ++k) {
                ASSERT_EQ(again.records()[k].fields.size(), csv.records()[k].fields.size()) << input;
                for (std::size_t g = 0; g < csv.records()[k].fields.size(); ++g)
                    ASSERT_EQ(again.records()[k].fields[g].text,
                              k == r && g == f ? *fields[f] : csv.records()[k].fields[g].text)
                        << input;
            }
        }
    }
    EXPECT_GT(taken, 1000); // the alphabet makes enough well-formed texts to mean something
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
