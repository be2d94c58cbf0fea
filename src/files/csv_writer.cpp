// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_writer.h"

namespace springcheck::files {

void AppendField(std::string& out, std::string_view field, char delimiter, bool alwaysQuoted) {
    // Without a branch per character: fields are short, and nearly all are plain.
    bool quoted = alwaysQuoted;
    for (const char c : field)
        quoted |= (c == delimiter) | (c == '"') | (c == '\r') | (c == '\n');
    if (!quoted) {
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

} // namespace springcheck::files
