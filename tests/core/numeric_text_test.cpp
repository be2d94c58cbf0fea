// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeric_text.h"

#include "../support/global_locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <string_view>

namespace springcheck {
namespace {

using testing::GlobalLocale;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

constexpr std::string_view kAllMasks[] = {"##0.000",    "##0.0##", "#,##0.000",
                                          "##,##0.000", "###,###", "##,###",
                                          "#0.00",      "##0.00",  "#0.###"};
// The masks without a comma, whose texts ParseNumber reads to the end. Each has a decimal point,
// which the read-back test needs to count the decimals.
constexpr std::string_view kUngroupedMasks[] = {"##0.000", "##0.0##", "#0.00", "##0.00", "#0.###"};

// glibc's reading of a text, the reference for ours. The tests run in the "C" locale.
double Reference(const std::string& text) {
    // Overflow comes back as an infinity and a text without a number as 0.
    return std::strtod(text.c_str(), nullptr);
}

std::string Printable(std::string_view text) {
    std::string out;
    // The unsigned type keeps 0xff at 255, so it prints as \xff; a negative char would be widened
    // to ffffffff. The cut to 80 characters below keeps failure messages short for cases that are
    // 200,000 characters long.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out.size() > 80 ? out.substr(0, 80) + "..." : out;
}

// ---------------------------------------------------------------------------------------
// ParseNumber

struct ParseCase {
    std::string_view text;
    double expected;
};

TEST(ParseNumber, ReadsTheNumberAtTheStart) {
    // Once the blanks are gone, the longest start that forms a number is read and the rest
    // ignored. Without a digit before the exponent the result is 0, so the value alone does not
    // tell "abc" from "0"; IsNumberText does.
    const ParseCase cases[] = {
        // no number at all
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"e5", 0},
        {".e5", 0},
        {"--5", 0},
        {"+-5", 0},
        {" \t\n", 0},
        // blanks, TABs and line feeds go first, wherever they stand
        {" 0.25", 0.25},
        {"0 .2 5", 0.25},
        {"1 250", 1250},
        {"\t12\n.5", 12.5},
        {"- 5", -5},
        {"1 e 3", 1000},
        {"1e - 3", 0.001},
        {"1\r5", 1}, // a carriage return is not among them
        // sign, point, exponent
        {"-.5", -0.5},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"000123", 123},
        {"2e-3", 0.002},
        {"1.5E3", 1500},
        {"1.5e+3", 1500},
        {"1.e2", 100},
        {"0.1", 0.1},
        {"123456.789", 123456.789},
        // stops at the first character that cannot continue
        {"12.5 mm", 12.5},
        {"1,5", 1},
        {"1,250", 1},
        {"1.2.3", 1.2},
        {"1e5e3", 1e5},
        {"3-4", 3},
        // an E without exponent digits is not part of the number
        {"1e", 1},
        {"1e+", 1},
        {"1E-", 1},
        {"1ex", 1},
        {"2.5e.3", 2.5},
        // invalid UTF-8 and other bytes stop the number like any letter
        {"\xff\xfe"
         "12",
         0},
        {"12\xff", 12},
        {"\xc3\xa9", 0},
        {"7\xc2\xa0"
         "5",
         7}, // a no-break blank is not removed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << Printable(c.text) << '"';
    }
}

TEST(ParseNumber, ZeroHasNoSign) {
    // A minus zero would show as "-0" in the general format of a derived value.
    for (std::string_view text : {"-0", "-0.000", "-.0e5", "-0e999999"}) {
        const double v = ParseNumber(text);
        // This comparison also holds for minus zero, so only the sign bit tells the two apart.
        EXPECT_EQ(v, 0.0) << text;
        EXPECT_FALSE(std::signbit(v)) << text;
    }
}

TEST(ParseNumber, BeyondTheDoubleRangeStaysFinite) {
    const std::string nines(10000, '9');
    const std::string tinyFraction = "0." + std::string(10000, '0') + "1";
    // Too large a number becomes the largest double with its sign and too small a one becomes 0,
    // so a typed text yields no infinity. Denormals are kept: 1e-310 is not flushed to 0. The
    // cases hold views, so the long texts are named strings that outlive them.
    const ParseCase cases[] = {
        {"1E400", DBL_MAX},
        {"-1E400", -DBL_MAX},
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623159e308", DBL_MAX}, // rounds past the largest double
        {"1e99999999999999999999999999", DBL_MAX},
        {"-1e+99999999999999999999999999", -DBL_MAX},
        {nines, DBL_MAX},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1e-99999999999999999999999999", 0},
        {tinyFraction, 0},
        {"4.9406564584124654e-324", kDenormMin},
        {"2.2250738585072014e-308", DBL_MIN},
        {"1e-310", 1e-310},
        {"0e999999", 0},
    };
    for (const auto& c : cases) {
        const double v = ParseNumber(c.text);
        EXPECT_TRUE(std::isfinite(v)) << Printable(c.text);
        EXPECT_EQ(v, c.expected) << Printable(c.text);
    }
}

TEST(ParseNumber, DigitsNeverCancelACappedExponent) {
    // The mantissa's digits move the power of ten as far as the exponent's: a million
    // down with 10^99999 or 10^199999 up is still far below the smallest double, and the
    // mirrored texts far above the largest.
    const auto ones = [](std::size_t zeros, std::string_view exp) {
        // The value is 10^zeros times the exponent part: 200000 zeros with e-200001 give 0.1.
        return "1" + std::string(zeros, '0') + std::string(exp);
    };
    const auto fraction = [](std::size_t zeros, std::string_view exp) {
        // The 1 stands one place after the zeros, so the value is 10^-(zeros + 1), and 199999
        // zeros need e200000 to give 1.
        return "0." + std::string(zeros, '0') + "1" + std::string(exp);
    };
    // An exponent capped without regard to the digits would fail here. Held at -99999, for
    // example, e-1000000 after 200000 zeros would leave 10^100001 and read as the largest double
    // instead of 0.
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {ones(99999, "e-1000000"), 0},
        {ones(200000, "e-1000000"), 0},
        {"-" + ones(200000, "e-1000000"), 0},
        {ones(99999, "e-99999999999999999999"), 0},
        {fraction(99999, "e1000000"), DBL_MAX},
        {fraction(200000, "e1000000"), DBL_MAX},
        {"-" + fraction(200000, "e1000000"), -DBL_MAX},
        {fraction(99999, "e99999999999999999999"), DBL_MAX},
        // the digits and the exponent within reach of each other still read exactly
        {ones(200000, "e-200000"), 1},
        {ones(200000, "e-200001"), 0.1},
        {fraction(199999, "e200000"), 1},
        {fraction(199999, "e200308"), 1e308},
        {ones(200000, "e-200308"), 1e-308},
        {ones(200000, "e-200320"), 1e-320},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.expected)
            << Printable(c.text.substr(0, 3)) << "... (" << c.text.size() << " characters) ..."
            << Printable(c.text.substr(c.text.size() - 24));
    }
}

TEST(ParseNumber, RoundsToTheNearestDouble) {
    // 2^53 + 1 is halfway between two doubles: the digits far beyond the 800th decide.
    const std::string halfway = "9007199254740993";
    // An exact half goes to the even neighbour, so 9007199254740993 reads as 9007199254740992. The
    // third text has a 1 in its 901st decimal, and that alone tips it to 9007199254740994: digits
    // too late to be stored must still count as more than a half.
    const std::string cases[] = {
        halfway,
        halfway + "." + std::string(900, '0'),
        halfway + "." + std::string(900, '0') + "1",
        halfway + std::string(900, '0') + "1e-900",
        "0." + std::string(300, '0') + "123456789",
        std::string(300, '1') + "." + std::string(300, '2'),
        "123456789012345678901234567890",
        "0.30000000000000004",
        "2.2250738585072011e-308", // the value that once hung some readers
        // either side of the short-number shortcut: 15 digits and powers up to 10^22
        "123456789012345e22",
        "123456789012345e23",
        "999999999999999e-22",
        "999999999999999e-23",
        "1234567890123456",
        "0.1234567890123456",
        "8.589973e9",
        "0.000000000000000000000000000000001",
    };
    for (const auto& text : cases) {
        EXPECT_EQ(ParseNumber(text), Reference(text)) << Printable(text);
    }
    // These two are taken by index, so the first three texts must keep their places.
    EXPECT_EQ(ParseNumber(cases[2]), 9007199254740994.0);
    EXPECT_EQ(ParseNumber(cases[1]), 9007199254740992.0);
}

TEST(ParseNumber, RandomTextsMatchTheCLibrary) {
    // Over an alphabet without "inf", "nan" and "0x", strtod reads the same grammar once
    // blanks are gone, except that it gives infinity where we give the largest double.
    constexpr char kAlphabet[] = "0123456789012345678901234567890123456789..++--eE  ,\t\nm\xff";
    std::mt19937 gen(20240517);
    // Both ends are included, so the last index is sizeof minus 2, which leaves out the
    // terminating NUL. The ten digits stand four times in the alphabet to make them likelier than
    // signs and letters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::uniform_int_distribution<int> length(0, 40);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        std::string text;
        for (int n = length(gen); n > 0; --n) text += kAlphabet[pick(gen)];
        std::string cleaned;
        for (char c : text) {
            // strtod skips blanks only at the start and stops at an inner one, so they are removed
            // for the reference. ParseNumber gets the text as it was drawn.
            if (c != ' ' && c != '\t' && c != '\n') cleaned += c;
        }
        double expected = Reference(cleaned);
        if (std::isinf(expected)) expected = std::copysign(DBL_MAX, expected);
        const double got = ParseNumber(text);
        if (!std::isfinite(got) || got != expected) {
            ADD_FAILURE() << '"' << Printable(text) << "\" gave " << got << ", expected "
                          << expected;
            ++failures;
        }
    }
}

// ---------------------------------------------------------------------------------------
// FormatValue under a mask

struct MaskCase {
    double value;
    std::string_view mask;
    std::string_view expected;
};

// Whether the whole text is a number as ParseNumber reads it, what a batch file must hold.
TEST(IsNumberText, TheWholeTextReadsAsANumber) {
    struct Case {
        std::string_view text;
        bool number;
    };
    // The grammar counts, not the range: 1E-400 is a number although it reads as 0. "1e" fails
    // because its e is left over after the 1.
    const Case cases[] = {
        {"1", true},      {" -0.5 ", true}, {"+5", true},     {".5", true},      {"5.", true},
        {"1 000", true},  {"1e5", true},    {"1E-400", true}, {"1 e + 5", true}, {"12\t\n", true},
        {"", false},      {" ", false},     {"-", false},     {"-.", false},     {".", false},
        {"--5", false},   {"1,5", false},   {"0x10", false},  {"1e", false},     {"1e+", false},
        {"1.2.3", false}, {"5%", false},    {"1e5x", false},  {"\r5", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << '"' << c.text << '"';
}

// Where the number that ParseNumber reads ends, for telling what a text holds beyond it.
TEST(NumberLength, EndsAfterTheLastDigitRead) {
    struct Case {
        std::string_view text;
        std::size_t length;
    };
    // The length is counted in the text as given, with its blanks, including those after the
    // number: "12.5 mm" gives 5, which leaves "mm", and " 1 e 5 " is used up whole at 7.
    const Case cases[] = {
        {"", 0},        {"-", 0},    {"x1", 0},   {"1", 1},    {"1,250", 1},
        {"12.5 mm", 5}, {"1e", 1},   {"1e+", 1},  {"1e5x", 3}, {"1.2.3", 3},
        {" 1 e 5 ", 7}, {"-.5%", 3}, {"0x10", 1}, {"5\r", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberLength(c.text), c.length) << '"' << c.text << '"';
}

TEST(FormatValueMask, WritesTheNineMasks) {
    // A 0 in a mask writes a digit in any case and a # only a needed one, so 12 is "12.0" under
    // "##0.0##" and 0 is empty under "###,###". The point stays even with nothing after it, as in
    // "5.". Rounding starts from the 15-digit form: 2.675 is stored slightly below the half, but
    // its 15 digits are 2.67500000000000, so it gives 2.68.
    const MaskCase cases[] = {
        // "##0.000"
        {0.5, "##0.000", "0.500"},
        {1234.5678, "##0.000", "1234.568"},
        {-1.5, "##0.000", "-1.500"},
        {0, "##0.000", "0.000"},
        {0.0005, "##0.000", "0.001"},
        {-0.0015, "##0.000", "-0.002"},
        {0.0004999, "##0.000", "0.000"},
        {999.9995, "##0.000", "1000.000"},
        {123456789012.3456, "##0.000", "123456789012.346"},
        {1.2345678901234567e17, "##0.000", "123456789012346000.000"},
        {1e20, "##0.000", "100000000000000000000.000"},
        // "##0.0##"
        {12, "##0.0##", "12.0"},
        {7.25, "##0.0##", "7.25"},
        {12.3456, "##0.0##", "12.346"},
        {0, "##0.0##", "0.0"},
        {0.1, "##0.0##", "0.1"},
        {0.0004, "##0.0##", "0.0"},
        {0.0005, "##0.0##", "0.001"},
        {1.9999, "##0.0##", "2.0"},
        {1.0505, "##0.0##", "1.051"},
        {-7.2, "##0.0##", "-7.2"},
        // "#,##0.000"
        {1234.5, "#,##0.000", "1,234.500"},
        {0, "#,##0.000", "0.000"},
        {123, "#,##0.000", "123.000"},
        {999.9996, "#,##0.000", "1,000.000"},
        {100000, "#,##0.000", "100,000.000"},
        {1234567.8, "#,##0.000", "1,234,567.800"},
        {-1234.5, "#,##0.000", "-1,234.500"},
        // "##,##0.000"
        {12345.6, "##,##0.000", "12,345.600"},
        {0.5, "##,##0.000", "0.500"},
        {-987654321.0004, "##,##0.000", "-987,654,321.000"},
        // "###,###"
        {0.4, "###,###", ""},
        {0.5, "###,###", "1"},
        {1234.6, "###,###", "1,235"},
        {0, "###,###", ""},
        {-0.5, "###,###", "-1"},
        {999999.5, "###,###", "1,000,000"},
        {123456, "###,###", "123,456"},
        {100, "###,###", "100"},
        // "##,###"
        {12345, "##,###", "12,345"},
        {1499.5, "##,###", "1,500"},
        {1499.49, "##,###", "1,499"},
        {0, "##,###", ""},
        // "#0.00"
        {3.14159, "#0.00", "3.14"},
        {5, "#0.00", "5.00"},
        {2.675, "#0.00", "2.68"},
        {1.005, "#0.00", "1.01"},
        {0, "#0.00", "0.00"},
        {0.999, "#0.00", "1.00"},
        // "##0.00"
        {12.345, "##0.00", "12.35"},
        {0.125, "##0.00", "0.13"},
        {-0.125, "##0.00", "-0.13"},
        {1.115, "##0.00", "1.12"},
        // "#0.###"
        {5, "#0.###", "5."},
        {5.25, "#0.###", "5.25"},
        {5.12345, "#0.###", "5.123"},
        {0, "#0.###", "0."},
        {0.0004, "#0.###", "0."},
        {5.9996, "#0.###", "6."},
        {-0.25, "#0.###", "-0.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.mask), c.expected)
            << c.value << " under \"" << c.mask << '"';
    }
}

TEST(FormatValueMask, NegativeThatRoundsToZeroHasNoSign) {
    // The sign is decided after rounding: -0.0004 has no digit left at three decimals and loses
    // it.
    const MaskCase cases[] = {
        {-0.0004, "##0.000", "0.000"}, {-0.0004, "##0.0##", "0.0"}, {-0.004, "#0.00", "0.00"},
        {-0.0004, "#0.###", "0."},     {-0.4, "###,###", ""},       {-0.4, "##,###", ""},
        {-0.0, "##0.000", "0.000"},    {-0.0, "###,###", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.mask), c.expected)
            << c.value << " under \"" << c.mask << '"';
    }
}

TEST(FormatValueMask, ExactHalvesOfThe15DigitFormGoAwayFromZero) {
    // 200000000000000.5 is exact in binary: its 15-digit form is 200000000000001.
    EXPECT_EQ(FormatValue(200000000000000.5, "##0.000"), "200000000000001.000");
    EXPECT_EQ(FormatValue(-200000000000000.5, "##0.000"), "-200000000000001.000");
    // Rounding halves to even would give the same text here. The two checks above tell the rules
    // apart, since to even they would end in 000 and not 001.
    EXPECT_EQ(FormatValue(200000000000001.5, "###,###"), "200,000,000,000,002");
}

TEST(FormatValueMask, NonFiniteAndExtremeValuesGiveSensibleText) {
    // NaN, the infinities and values too small to show all give the mask's own text for zero,
    // which is "0.000" under some masks and empty under "###,###".
    for (std::string_view mask : kAllMasks) {
        const std::string zero = FormatValue(0.0, mask);
        EXPECT_EQ(FormatValue(kInf, mask), zero) << mask;
        EXPECT_EQ(FormatValue(-kInf, mask), zero) << mask;
        EXPECT_EQ(FormatValue(kNaN, mask), zero) << mask;
        EXPECT_EQ(FormatValue(kDenormMin, mask), zero) << mask;
        EXPECT_EQ(FormatValue(-kDenormMin, mask), zero) << mask;
    }
    // All 309 integer digits of the largest double, the 15 significant ones first.
    const std::string max = FormatValue(DBL_MAX, "##0.000");
    EXPECT_EQ(max, "179769313486232" + std::string(294, '0') + ".000");
    const std::string grouped = FormatValue(-DBL_MAX, "###,###");
    // One sign, 309 digits, and 102 commas between the 103 groups of three.
    EXPECT_EQ(grouped.size(), 1 + 309 + 102u);
    EXPECT_EQ(grouped.substr(0, 21), "-179,769,313,486,232,");
    // Its 15-digit form lies beyond the double range, so it reads back as the largest.
    EXPECT_EQ(ParseNumber(max), DBL_MAX);
    EXPECT_EQ(ParseNumber(FormatValue(DBL_MAX)), DBL_MAX);
}

// A mask the checkers do not use, with more zeros before the point than any whole number
// has digits, and more places after it than fit 64 bits, is written all the same.
TEST(FormatValueMask, MasksBeyondTheWholeNumbersAreWrittenAllTheSame) {
    const std::string zeros(100, '0');
    EXPECT_EQ(FormatValue(1.5, zeros + ".00"), std::string(99, '0') + "1.50");
    EXPECT_EQ(FormatValue(-1234.5, zeros + "." + std::string(20, '#')),
              "-" + std::string(96, '0') + "1234.5");
    EXPECT_EQ(FormatValue(0.25, "0." + std::string(25, '0')), "0.25" + std::string(23, '0'));
}

TEST(FormatValueMask, UngroupedTextReadsBackAsTheRoundedValue) {
    std::mt19937_64 gen(15);
    std::uniform_real_distribution<double> exponent(-6.0, 9.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (std::string_view mask : kUngroupedMasks) {
        // Counts the characters after the point: "##0.000" has 7 with the point at index 3, so 7 -
        // 3 - 1 = 3.
        const int decimals = static_cast<int>(mask.size() - mask.find('.') - 1);
        const double halfStep = 0.5 * std::pow(10.0, -decimals);
        int failures = 0;
        for (int i = 0; i < 100000 && failures < 10; ++i) {
            double x = mantissa(gen) * std::pow(10.0, std::floor(exponent(gen)));
            if (gen() & 1) x = -x;
            const std::string text = FormatValue(x, mask);
            const double back = ParseNumber(text);
            // The reader must agree with strtod, formatting the value read must give the same text
            // again, and the value may move by half of the last decimal at most. The small extra
            // terms allow for binary rounding and for the cut to 15 digits, whose error grows with
            // x.
            const bool ok = back == Reference(text) && FormatValue(back, mask) == text &&
                            std::fabs(back - x) <= halfStep * (1 + 1e-9) + std::fabs(x) * 1e-14;
            if (!ok) {
                ADD_FAILURE() << x << " under \"" << mask << "\" gave \"" << text
                              << "\", read back as " << back;
                ++failures;
            }
        }
    }
}

TEST(FormatValueMask, GroupedTextDoesNotReadBack) {
    EXPECT_EQ(FormatValue(1234.6, "###,###"), "1,235");
    // Reading stops at the comma, so a value shown under a grouping mask cannot be recovered from
    // its text.
    EXPECT_EQ(ParseNumber(FormatValue(1234.6, "###,###")), 1.0);
}

// ---------------------------------------------------------------------------------------
// FormatValue in the general format

struct GeneralCase {
    double value;
    std::string_view expected;
};

TEST(FormatValueGeneral, WritesFifteenSignificantDigits) {
    // Trailing zeros are dropped, so 0.1 + 0.2, stored as 0.30000000000000004, shows as 0.3 and
    // DBL_MIN shows only 14 digits. An exponent has a sign and at least two digits.
    const GeneralCase cases[] = {
        {0.55, "0.55"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {11.5, "11.5"},
        {-0.2, "-0.2"},
        {0, "0"},
        {-0.0, "0"},
        {6.896 * 100 / 10, "68.96"},
        {100, "100"},
        {1234567, "1234567"},
        {123456789.123456789, "123456789.123457"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        // scientific below 1E-04 and from 1E+15
        {0.00001, "1E-05"},
        {0.000015, "1.5E-05"},
        {1.5e15, "1.5E+15"},
        {1e15, "1E+15"},
        {-2.5e-7, "-2.5E-07"},
        {1e100, "1E+100"},
        {-1e-300, "-1E-300"},
        {999999999999999.5, "1E+15"}, // the exponent after rounding decides
        {0.000099999999999999995, "0.0001"},
        // exact halves of the 15-digit form go away from zero
        {200000000000000.5, "200000000000001"},
        {0.0000002384185791015625, "2.38418579101563E-07"}, // 2^-22
        {1000000000000005.0, "1.00000000000001E+15"},
        {10000000000000050.0, "1.00000000000001E+16"},
        // the ends of the range
        {DBL_MAX, "1.79769313486232E+308"},
        {kDenormMin, "4.94065645841247E-324"},
        {-DBL_MIN, "-2.2250738585072E-308"},
        {kInf, "0"},
        {-kInf, "0"},
        {kNaN, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value), c.expected) << c.value;
    }
}

// x to 15 significant digits, halves away from zero, from the exact decimal expansion
// that glibc prints (every double has at most 767 significant digits).
double RoundedTo15(double x) {
    // Room for one digit, the point, 800 decimals, an exponent of up to five characters and the
    // NUL, 808 bytes at most.
    char exact[840];
    std::snprintf(exact, sizeof exact, "%.800e", std::fabs(x));
    // With the sign removed by fabs the digits sit at fixed places: the first at 0, the point at
    // 1, the next 14 from 2 and the sixteenth at 16.
    std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 14);
    int exp = std::atoi(std::strchr(exact, 'e') + 1);
    // The expansion is complete, so a 5 here means at least a half and no later digit matters.
    if (exact[16] >= '5') { // the 16th significant digit
        int k = 14;
        // Carries the increment leftwards through the nines. If all 15 are nines, k ends at -1 and
        // the number becomes a 1 with zeros, one power of ten higher.
        for (; k >= 0 && digits[k] == '9'; --k) digits[k] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++exp;
        }
    }
    const std::string text =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exp);
    return std::copysign(Reference(text), x);
}

TEST(FormatValueGeneral, ReadsBackAsTheValueTo15Digits) {
    std::mt19937_64 gen(42);
    // The whole range, the checkers' magnitudes, and 1E+11 to 1E+16 where doubles have
    // few fraction bits and exact halves of the 15th digit are common.
    std::uniform_real_distribution<double> exponents[] = {
        std::uniform_real_distribution<double>(-300.0, 300.0),
        std::uniform_real_distribution<double>(-6.0, 9.0),
        std::uniform_real_distribution<double>(11.0, 16.0),
    };
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    int failures = 0;
    for (int i = 0; i < 100000 && failures < 10; ++i) {
        double x = mantissa(gen) * std::pow(10.0, std::floor(exponents[i % 3](gen)));
        // In this range a multiple of 1/16 can be an exact half of the 15th digit, as
        // 200000000000000.5 is.
        if (i % 3 == 2) x = std::round(x * 16) / 16; // more exact binary fractions
        if (gen() & 1) x = -x;
        const std::string text = FormatValue(x);
        const double expected = RoundedTo15(x);
        // Values are compared here, not texts, so the choice between plain and scientific layout
        // is left to the fixed cases.
        if (ParseNumber(text) != expected) {
            ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << " gave \"" << text
                          << "\", expected " << FormatValue(expected);
            ++failures;
        }
    }
}

TEST(FormatValueGeneral, PowersOfTenAndTheirNeighbours) {
    // Where the decimal exponent changes and where 999... rounds up to the next power.
    int failures = 0;
    for (int k = -330; k <= 307 && failures < 10; ++k) { // DBL_MAX has its own test
        const std::string power = "1e" + std::to_string(k);
        // Fifteen nines and a 5, just below the same power: for k = 0 this is 0.9999999999999995,
        // at the edge of rounding up to 1.
        const std::string nines = "9.999999999999995e" + std::to_string(k - 1);
        for (const double centre : {Reference(power), Reference(nines)}) {
            double below = centre;
            double above = centre;
            // The first step tests the centre itself, the other three its neighbours on both
            // sides, one double further each time.
            for (int step = 0; step < 4; ++step) {
                for (const double x : {below, above}) {
                    // The lowest powers read as 0, which is skipped, but above still climbs from
                    // there through the first three denormals.
                    if (x == 0 || !std::isfinite(x)) continue;
                    const double expected = RoundedTo15(x);
                    if (ParseNumber(FormatValue(x)) != expected) {
                        ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << " gave \""
                                      << FormatValue(x) << "\", expected " << FormatValue(expected);
                        ++failures;
                    }
                }
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, kInf);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Regional settings

TEST(NumericTextLocale, GermanSettingsChangeNoNumberText) {
    GlobalLocale german("de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ","); // the locale really is in force

    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("1,5"), 1.0);
    EXPECT_EQ(ParseNumber("2e-3"), 0.002);
    // With 23 digits this text is too long for the short-number shortcut, so the longer path is
    // checked under the comma locale as well.
    EXPECT_EQ(ParseNumber("1.2345678901234567890123e5"), 123456.78901234567890123);
    EXPECT_EQ(FormatValue(1234.5, "#,##0.000"), "1,234.500");
    EXPECT_EQ(FormatValue(0.5, "##0.000"), "0.500");
    EXPECT_EQ(FormatValue(5, "#0.###"), "5.");
    EXPECT_EQ(FormatValue(1234.6, "###,###"), "1,235");
    EXPECT_EQ(FormatValue(0.55), "0.55");
    EXPECT_EQ(FormatValue(1.5e15), "1.5E+15");
}

} // namespace
} // namespace springcheck
