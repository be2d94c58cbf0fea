// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/result_fields.h"

#include "files/csv_writer.h"

#include <charconv>

namespace springcheck::designs {

// Writes a design's result fields and its Flags text. AppendResultField chooses between the
// window's text and the value, which AppendValue spells out, and passes the finished field to
// files::AppendField, so that a decimal comma is already in place when the delimiter is
// considered. Both Append functions add to `out` and leave what it already holds.
void AppendValue(std::string& out, double value, bool decimalComma) {
    if (value == 0) {
        out += '0';
        return;
    }
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    // Marks where this number starts, so that the decimal comma is not put into text already in
    // `out`.
    const std::size_t at = out.size();
    out.append(text, end);
    if (decimalComma)
        for (std::size_t k = at; k < out.size(); ++k)
            if (out[k] == '.') out[k] = ',';
}

void AppendResultField(std::string& out, std::string_view text, std::optional<double> value,
                       const NumberForm& form) {
    if (form.values && value && !Trimmed(text).empty()) {
        std::string field;
        AppendValue(field, *value, form.decimalComma);
        files::AppendField(out, field, form.delimiter);
    } else if (form.decimalComma && text.find_first_of(".,") != std::string_view::npos) {
        std::string field(text);
        // Both marks change in one pass, since two passes would merge them: "1,234.5" becomes
        // "1.234,5".
        for (char& c : field) c = c == '.' ? ',' : c == ',' ? '.' : c;
        files::AppendField(out, field, form.delimiter);
    } else {
        files::AppendField(out, text, form.delimiter);
    }
}

std::string Flags(const CheckerColumns& columns, const form::HeadlessWindow& window) {
    std::string out;
    for (std::string_view box : columns.markable())
        if (window.mark(box) == Mark::Error) {
            if (!out.empty()) out += ' ';
            out += box;
        }
    const std::string& error = window.caption(columns.checker().errorLabel);
    if (!Trimmed(error).empty()) {
        if (!out.empty()) out += ' ';
        out += error;
    }
    return out;
}

} // namespace springcheck::designs
