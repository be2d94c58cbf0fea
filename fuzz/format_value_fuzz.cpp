// SPDX-License-Identifier: GPL-3.0-or-later
// FormatValue under every mask and in the general format, for any double (from its bits, or
// from a text through ParseNumber as the program gets its values). Its text holds no "inf"
// or "nan", is never longer than the largest double's, and reads back as the value rounded
// as the mask says: to 15 significant digits, then to the mask's decimals, halves away
// from zero. The reference rounds the exact decimal expansion that the C library prints.
#include "core/numeric_text.h"

#include "fuzz_support.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using springcheck::FormatValue;
using springcheck::ParseNumber;
namespace fuzz = springcheck::fuzz;

constexpr std::string_view kMasks[] = {"##0.000", "##0.0##", "#,##0.000", "##,##0.000", "###,###",
                                       "##,###",  "#0.00",   "##0.00",    "#0.###"};
constexpr std::size_t kMaskCount = sizeof kMasks / sizeof kMasks[0];

std::string Exact(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// Adds one unit at the last of digits; all nines become 1 followed by zeros, and exp
// (the weight of the first digit) grows by one.
void RoundUp(std::string& digits, int& exp) {
    int k = static_cast<int>(digits.size()) - 1;
    for (; k >= 0 && digits[static_cast<std::size_t>(k)] == '9'; --k)
        digits[static_cast<std::size_t>(k)] = '0';
    if (k >= 0) {
        ++digits[static_cast<std::size_t>(k)];
    } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exp;
    }
}

// |x| rounded to 15 significant digits and then to decimals places (all of them when
// decimals < 0), halves away from zero; +0 when it rounds to zero. Beyond the double
// range: the largest double, as ParseNumber reads it.
double Rounded(double x, int decimals) {
    if (x == 0) return 0;
    char exact[840];
    std::snprintf(exact, sizeof exact, "%.800e", std::fabs(x)); // every digit of any double
    std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 14);
    int exp = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[16] >= '5') RoundUp(digits, exp);
    if (decimals >= 0) {
        const int keep = exp + decimals + 1; // digits that weigh at least 10^-decimals
        if (keep < 0) return 0;
        if (keep < 15) {
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (keep == 0) {
                if (!up) return 0;
                digits = "1";
                ++exp;
            } else if (up) {
                RoundUp(digits, exp);
            }
        }
    }
    const std::string text =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exp);
    const double v = std::strtod(text.c_str(), nullptr);
    return std::isinf(v) ? DBL_MAX : v;
}

// The integer digits of an unsigned text are grouped by "," in threes from the right.
bool GroupedInThrees(std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    int run = 0;
    bool first = true;
    for (char c : whole) {
        if (c == ',') {
            if ((first && (run < 1 || run > 3)) || (!first && run != 3)) return false;
            first = false;
            run = 0;
        } else {
            ++run;
        }
    }
    return first ? run <= 3 : run == 3;
}

void CheckMask(double x, std::string_view mask) {
    const std::string text = FormatValue(x, mask);
    const std::string where =
        Exact(x) + " under \"" + std::string(mask) + "\" gave \"" + text + "\"";
    fuzz::CheckNumberText(mask, text, mask);

    const std::string zeroText = FormatValue(0.0, mask);
    if (!std::isfinite(x)) {
        fuzz::Require(text == zeroText, "a value that is not finite is not written as 0", where);
        return;
    }
    const std::size_t point = mask.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
    const double expected = Rounded(x, decimals);
    if (expected == 0) {
        fuzz::Require(text == zeroText, "a value that rounds to 0 is not written as 0", where);
        return;
    }

    std::string unsignedText = text;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) unsignedText.erase(0, 1);
    fuzz::Require(negative == (x < 0), "the sign is lost or gained", where);
    std::string digits;
    for (char c : unsignedText)
        if (c != ',') digits += c;
    const bool grouped = mask.find(',') != std::string_view::npos;
    if (grouped) {
        fuzz::Require(GroupedInThrees(unsignedText), "the digits are not grouped in threes", where);
    } else {
        fuzz::Require(digits == unsignedText, "a \",\" under a mask without grouping", where);
        // What is written reads back as the value that writes the same text.
        fuzz::Require(FormatValue(ParseNumber(text), mask) == text, "the text does not read back",
                      where);
    }
    const double back = ParseNumber(digits);
    if (back != expected) {
        fuzz::Fail("the text reads back as another value than the rounded one",
                   where + ", read back " + Exact(back) + ", rounded " + Exact(expected));
    }
}

void CheckGeneral(double x) {
    const std::string text = FormatValue(x);
    const std::string where = Exact(x) + " in the general format gave \"" + text + "\"";
    fuzz::CheckNumberText("general format", text, {});
    fuzz::Require(text.find(',') == std::string::npos, "a \",\" in the general format", where);
    if (!std::isfinite(x)) {
        fuzz::Require(text == "0", "a value that is not finite is not written as 0", where);
        return;
    }
    const double expected = std::copysign(Rounded(x, -1), x);
    const double back = ParseNumber(text);
    if (back != expected) {
        fuzz::Fail("the text reads back as another value than the 15 digits",
                   where + ", read back " + Exact(back) + ", rounded " + Exact(expected));
    }
}

} // namespace

// Byte 0 picks the mask ("0" to "8" in the order of kMasks, "9" the general format; any
// other byte by its value), byte 1 where the value comes from: "b" (or any other even byte)
// its next 8 bytes as the bits of a double, "t" (or any odd byte) the rest as a typed text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t choice =
        fuzz::Choice(std::string_view(reinterpret_cast<const char*>(data), 1), 0, "0123456789");
    double x = 0;
    if (data[1] == 't' || (data[1] & 1)) {
        x = ParseNumber(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    } else {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data + 2, size - 2 < 8 ? size - 2 : 8);
        std::memcpy(&x, &bits, sizeof x);
    }
    if (choice == kMaskCount) {
        CheckGeneral(x);
    } else {
        CheckMask(x, kMasks[choice]);
    }
    return 0;
}
