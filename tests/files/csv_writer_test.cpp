// SPDX-License-Identifier: GPL-3.0-or-later
// A field is written as RFC 4180 has it: quoted where it holds the delimiter, a quote or a
// line break, its quotes doubled; plain otherwise. Checked on fields of every length up to
// 40 bytes, with each mark at every place.
#include "files/csv_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace springcheck::files {
namespace {

// The rule as written, a byte at a time.
std::string Expected(std::string_view field, char delimiter, bool alwaysQuoted) {
    bool quoted = alwaysQuoted;
    for (char c : field) quoted = quoted || c == delimiter || c == '"' || c == '\r' || c == '\n';
    if (!quoted) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

TEST(AppendField, QuotedWhereTheFieldNeedsIt) {
    const struct {
        std::string_view field;
        char delimiter;
        std::string_view written;
    } cases[] = {
        {"", ',', ""},
        {"1,234.500", ',', "\"1,234.500\""},
        {"1,234.500", ';', "1,234.500"},
        {"1.234,500", ';', "1.234,500"},
        {"a;b", ';', "\"a;b\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"two\nlines", '\t', "\"two\nlines\""},
        {"cr\r", '|', "\"cr\r\""},
        {"tab\there", '\t', "\"tab\there\""},
        {"79.304 x 10K", ',', "79.304 x 10K"},
        {"\xC3\xA9\xFF\x80 high bytes", ',', "\xC3\xA9\xFF\x80 high bytes"},
    };
    for (const auto& c : cases) {
        std::string out = "before,";
        AppendField(out, c.field, c.delimiter);
        EXPECT_EQ(out, "before," + std::string(c.written)) << c.field;
    }
    std::string out;
    AppendField(out, "plain", ',', true);
    EXPECT_EQ(out, "\"plain\"");
}

TEST(AppendField, EveryLengthAndPlaceOfAMark) {
    std::mt19937 gen(7);
    const char delimiters[] = {',', ';', '\t', '|'};
    const char marks[] = {',', ';', '\t', '|', '"', '\r', '\n'};
    for (std::size_t length = 0; length <= 40; ++length) {
        for (char delimiter : delimiters) {
            // Plain fields, high bytes among them.
            for (int k = 0; k < 20; ++k) {
                std::string field;
                for (std::size_t i = 0; i < length; ++i) {
                    char c = static_cast<char>(gen() % 256);
                    for (char m : marks)
                        if (c == m) c = 'x';
                    field += c;
                }
                std::string out;
                AppendField(out, field, delimiter);
                ASSERT_EQ(out, Expected(field, delimiter, false)) << length;
                // Each mark at each place.
                for (std::size_t at = 0; at < length; ++at)
                    for (char m : marks) {
                        std::string marked = field;
                        marked[at] = m;
                        std::string written;
                        AppendField(written, marked, delimiter);
                        ASSERT_EQ(written, Expected(marked, delimiter, false))
                            << length << " " << at << " " << int(m);
                    }
            }
        }
    }
}

} // namespace
} // namespace springcheck::files
