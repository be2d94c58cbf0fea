// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text conventions shared by every checker. Locale-independent on purpose:
// "." is always the decimal point and "," the group separator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace springcheck {

// The number at the start of the text after blanks, TABs and line feeds are removed;
// 0 when there is none. Never fails. Beyond the double range it gives +/- the largest
// finite double, so no infinite value ever enters a calculation; below the smallest
// denormal it gives 0 (denormals themselves are kept). "1e" and "1e+" read as 1.
double ParseNumber(std::string_view text);

// The longest start of the text that is a number as ParseNumber reads it: up to its last
// digit or point (of the exponent, when one counts) and the blanks, TABs and line feeds
// after it; 0 when it reads no digit.
std::size_t NumberLength(std::string_view text);

// True when ParseNumber reads the whole text as a number: digits, with nothing after them
// but what it removes. "1e" is none ("e" is left over), nor is the empty text.
bool IsNumberText(std::string_view text);

// The value under one of the display masks ("##0.000", "##0.0##", "#,##0.000",
// "##,##0.000", "###,###", "##,###", "#0.00", "##0.00", "#0.###"). Rounds the
// 15-significant-digit decimal form, halves away from zero. A negative value that rounds
// to zero is written without its sign. A non-finite value is written as 0 would be.
std::string FormatValue(double value, std::string_view mask);

// The value in the general format: 15 significant digits, trailing zeros dropped,
// scientific notation for decimal exponents below -4 or from 15 on. Non-finite gives "0".
std::string FormatValue(double value);

} // namespace springcheck
