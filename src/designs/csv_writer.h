// Writing CSV as RFC 4180 has it: a field is quoted when it holds a comma, a quote or a line
// break, its quotes doubled; records end in CR LF.
#pragma once

#include <string>
#include <string_view>

namespace springcheck::designs {

inline constexpr std::string_view kRecordEnd = "\r\n";

void AppendField(std::string& out, std::string_view field);

} // namespace springcheck::designs
