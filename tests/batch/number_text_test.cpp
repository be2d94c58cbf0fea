// Which fields read as numbers: those that ParseNumber reads to their last character.
#include "batch/number_text.h"
#include "core/numeric_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace springcheck::batch {
namespace {

TEST(NumberText, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"0.062", true},
        {"9", true},
        {"-0.5", true},
        {"+.5", true},
        {"5.", true},
        {".5", true},
        {"1.5E3", true},
        {"1e-3", true},
        {"1 250", true},
        {" 1.5\t", true},
        {"1 e 5", true},
        {"000", true},
        {"1e400", true},
        {"-1e-999", true},
        {"", false},
        {" ", false},
        {".", false},
        {"-", false},
        {"+-1", false},
        {"--5", false},
        {"abc", false},
        {"1,250", false},
        {"1,5", false},
        {"12.5 mm", false},
        {"1.2.3", false},
        {".5.", false},
        {"1e", false},
        {"1e+", false},
        {"1e5x", false},
        {"0x10", false},
        {"1\r", false},
        {"\xC2\xA0"
         "1",
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << '"' << c.text << '"';
}

// ParseNumber gives the same from the part that the scan says it reads as from the whole
// text, and 0 when the scan finds no digit: on random texts of number characters.
TEST(NumberText, ScanStopsWhereParseNumberStops) {
    std::mt19937 random(11);
    const std::string alphabet = "0123456789..eE+-  \tx,";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 9);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = length(random); k > 0; --k) text += alphabet[pick(random)];
        const NumberScan scan = ScanNumber(text);
        const double whole = ParseNumber(text);
        if (!scan.digits) {
            EXPECT_EQ(whole, 0.0) << '"' << text << '"';
            continue;
        }
        ASSERT_LE(scan.end, text.size());
        EXPECT_EQ(ParseNumber(text.substr(0, scan.end)), whole) << '"' << text << '"';
        if (IsNumberText(text)) {
            EXPECT_EQ(text.find_first_not_of(" \t\n", scan.end), std::string::npos);
        }
    }
}

} // namespace
} // namespace springcheck::batch
