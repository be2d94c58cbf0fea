// SPDX-License-Identifier: GPL-3.0-or-later
// ParseNumber on any text: always a finite number without a minus zero, and the value that
// the C library reads from the same number once the blanks are gone (the C library being
// correctly rounded for any length; its infinities stand for the largest double here).
#include "core/numeric_text.h"

#include "fuzz_support.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of text as its grammar reads it, blanks, TABs and line feeds
// removed first; empty when there is none.
std::string NumberPrefix(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
    }
    if (!digits) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    s.resize(i);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace springcheck;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double got = ParseNumber(text);
    fuzz::Require(std::isfinite(got), "ParseNumber gave a value that is not finite", text);
    fuzz::Require(got != 0 || !std::signbit(got), "ParseNumber gave a minus zero", text);

    const std::string number = NumberPrefix(text);
    double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    if (std::isinf(expected)) expected = std::copysign(DBL_MAX, expected);
    if (got != expected) {
        char values[80];
        std::snprintf(values, sizeof values, " gave %.17g, the C library %.17g", got, expected);
        fuzz::Fail("ParseNumber differs from the correctly rounded value",
                   fuzz::Printable(text) + values);
    }
    return 0;
}
