// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/csv_writer.h"

namespace springcheck::designs {

// Appends one field to a CSV record, as it is unless it holds the delimiter, a quote or a line
// break; then a"b,c becomes "a""b,c".
void AppendField(std::string& out, std::string_view field, char delimiter) {
    bool plain = true;
    for (const char c : field)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace springcheck::designs
