// SPDX-License-Identifier: GPL-3.0-or-later
// What to say when a file's fields are separated by another delimiter than the one the
// command line gave: spreadsheets of other locales save CSV with semicolons or tabs, and a
// comma file may be given -d ';'.
#pragma once

#include <string>
#include <string_view>

namespace springcheck::designs {

// The delimiters that -d takes, the comma first.
inline constexpr std::string_view kDelimiters = ",;\t|";

// The first delimiter in the text other than `delimiter`, or 0 when it holds none.
char OtherDelimiter(std::string_view text, char delimiter);

// The delimiter of a file whose header starts `text`: the comma, unless the header holds
// none outside quotes but semicolons or tabs, as spreadsheets of other locales write them.
char HeaderDelimiter(std::string_view text);

// "the header holds semicolons but no comma: -d ';' reads fields separated by semicolons",
// and for a comma file read with -d, that it looks comma-separated.
std::string HeaderDelimiterHint(char found, char delimiter);

// The same for a quoted header that stopped at `found` after a closing quote; empty when
// `found` is no delimiter -d takes.
std::string QuotedHeaderDelimiterHint(char found, char delimiter);

} // namespace springcheck::designs
