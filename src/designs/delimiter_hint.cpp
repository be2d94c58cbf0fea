// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/delimiter_hint.h"

namespace springcheck::designs {

namespace {

// Detects which delimiter a file's header uses and words the advice when it is not the one in
// force. The two scanners work on raw text; the two hint functions look up the delimiter found and
// the one in use in a shared table of names and options, and end with the same remedy.
struct Delimiter {
    char c;
    std::string_view one, many, option;
};

constexpr Delimiter kNamed[] = {
    {',', "comma", "commas", ""},
    {';', "semicolon", "semicolons", "-d ';'"},
    {'\t', "tab", "tabs", "-d tab"},
    {'|', "bar", "bars", "-d '|'"},
};

const Delimiter* Named(char c) {
    for (const Delimiter& d : kNamed)
        if (d.c == c) return &d;
    return nullptr;
}

// What reads the file's fields: the option, or for commas the default.
std::string Remedy(const Delimiter& found) {
    if (found.c == ',')
        return "the file looks comma-separated, and without -d the comma separates the fields";
    return std::string(found.option) + " reads fields separated by " + std::string(found.many);
}

} // namespace

char OtherDelimiter(std::string_view text, char delimiter) {
    for (char c : text)
        if (c != delimiter && kDelimiters.find(c) != std::string_view::npos) return c;
    return 0;
}

char HeaderDelimiter(std::string_view text) {
    bool quoted = false;
    bool semicolon = false;
    bool tab = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted; // a doubled quote toggles twice
        // Skipped before the line-break test, so a break inside a quoted name does not end the
        // header.
        if (quoted) continue;
        // A comma outside quotes settles it even after other delimiters: a;b,c gives the comma.
        if (c == ',') return ',';
        if (c == '\r' || c == '\n') break;
        semicolon = semicolon || c == ';';
        tab = tab || c == '\t';
    }
    return semicolon ? ';' : tab ? '\t' : ',';
}

std::string HeaderDelimiterHint(char found, char delimiter) {
    const Delimiter* f = Named(found);
    const Delimiter* d = Named(delimiter);
    // Both pointers lead into kNamed, so equal ones mean the same delimiter. The 0 that
    // OtherDelimiter returns has no entry and gives no hint.
    if (f == nullptr || d == nullptr || f == d) return {};
    return "the header holds " + std::string(f->many) + " but no " + std::string(d->one) + ": " +
           Remedy(*f);
}

std::string QuotedHeaderDelimiterHint(char found, char delimiter) {
    const Delimiter* f = Named(found);
    const Delimiter* d = Named(delimiter);
    if (f == nullptr || d == nullptr || f == d) return {};
    return "the header's quoted names are separated by " + std::string(f->many) + ", not " +
           std::string(d->many) + ": " + Remedy(*f);
}

} // namespace springcheck::designs
