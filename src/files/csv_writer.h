// SPDX-License-Identifier: GPL-3.0-or-later
// Writing CSV as RFC 4180 has it: a field is quoted when it holds a comma, a quote or a line
// break, its quotes doubled; records end in CR LF.
#pragma once

#include <string>
#include <string_view>

namespace springcheck::files {

inline constexpr std::string_view kRecordEnd = "\r\n";

// `delimiter` is the one the fields are separated by: a field holding it is quoted, and every
// field is where `alwaysQuoted` (a file whose fields are all quoted keeps its look).
void AppendField(std::string& out, std::string_view field, char delimiter = ',',
                 bool alwaysQuoted = false);

} // namespace springcheck::files
