#include "designs/design.h"

#include "designs/csv_writer.h"
#include "core/details.h"
#include "core/numeric_text.h"

#include <cstdio>

namespace springcheck::designs {

namespace {

// A text as a message quotes it: control bytes escaped, a long one cut.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t k = 0; k < text.size() && k < kShown; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

// "A, B or C".
template <class Names> std::string OneOf(const Names& names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) out += k + 1 == names.size() ? " or " : ", ";
        out += names[k];
    }
    return out;
}

std::string Alternatives(const Column& column) {
    std::vector<std::string_view> names;
    for (const Choice& choice : column.choices) names.push_back(choice.spelling);
    return OneOf(names);
}

std::string CoilDiameterNames(const CheckerColumns& columns) {
    std::vector<std::string_view> names;
    for (const Column& column : columns.inputs())
        if (column.coilDiameter) names.push_back(column.name);
    return OneOf(names);
}

// The start of a text that reads as a number, for the message about the rest; empty when
// none does, or when the text is too long for a message to show it.
std::string_view NumberPrefix(std::string_view text) {
    if (text.size() > 64) return {};
    return text.substr(0, NumberLength(text));
}

} // namespace

std::string_view BoxText(std::string_view field) {
    return FirstLine(field);
}

FileLayout::FileLayout(const CheckerColumns& columns, std::span<const Field> header,
                       Diagnostics& errors)
    : columns_(columns) {
    for (const Field& name : header) {
        names_.push_back(name.text);
        const Column* column = columns.find(name.text);
        if (column == nullptr) {
            std::string known;
            for (const Column& c : columns.inputs())
                if (c.kind != ColumnKind::Checker) // the design files' own column
                    known += (known.empty() ? "" : ", ") + std::string(c.name);
            errors.error(name.at, "unknown column " + Quoted(name.text) + ": the " +
                                      std::string(columns.checker().id) +
                                      " checker's columns are " + known);
        } else {
            for (std::size_t k = 0; k < columnOf_.size(); ++k)
                if (columnOf_[k] == column) {
                    errors.error(name.at, "column " + std::string(column->name) +
                                              " given twice (first as field " +
                                              std::to_string(k + 1) + ")");
                    column = nullptr;
                    break;
                }
        }
        columnOf_.push_back(column);
    }
}

void FileLayout::check(std::span<const Field> row, std::size_t fieldCount, TextPosition end,
                       Diagnostics& errors) const {
    const Field* diameter = nullptr;
    for (std::size_t k = 0; k < row.size() && k < size(); ++k) {
        const Column* column = columnOf_[k];
        if (column == nullptr) continue;
        const Field& field = row[k];
        if (column->kind != ColumnKind::Box) {
            if (Trimmed(field.text).empty() || CheckerColumns::choose(*column, field.text))
                continue;
            if (column->kind == ColumnKind::Checker) {
                const std::string id(columns_.checker().id);
                errors.error(field.at, std::string(kCheckerColumn) + " " + Quoted(field.text) +
                                           " names another checker: the " + id +
                                           " checker takes only rows whose " +
                                           std::string(kCheckerColumn) + " is " + id +
                                           " or empty");
                continue;
            }
            errors.error(field.at, "unknown " + std::string(column->name) + " " +
                                       Quoted(field.text) + ": " + std::string(column->name) +
                                       (column->choices.size() > 2 ? " is one of " : " is ") +
                                       Alternatives(*column));
            continue;
        }
        const std::string_view text = BoxText(field.text);
        if (text.empty()) continue;
        if (!IsNumberText(text)) {
            std::string what = std::string(column->name) + " " + Quoted(text) + " is not a number";
            if (const std::string_view number = NumberPrefix(text); !number.empty())
                what += ": only " + Quoted(number) + " reads as one, and " +
                        Quoted(text.substr(number.size())) + " would be ignored";
            errors.error(field.at, what);
        }
        if (column->coilDiameter) {
            if (diameter != nullptr) {
                const Column* first = columnOf_[static_cast<std::size_t>(diameter - row.data())];
                errors.error(field.at, "two coil diameters, " + std::string(first->name) + " and " +
                                           std::string(column->name) + ": a design gives one of " +
                                           CoilDiameterNames(columns_) +
                                           ", and the window derives the other two from it");
            } else {
                diameter = &field;
            }
        }
    }
    // Last, since it stands at the end of the row.
    if (fieldCount > size()) {
        errors.error(row.size() > size() ? row[size()].at : end,
                     "too many fields: " + std::to_string(fieldCount) + ", but the header names " +
                         std::to_string(size()) + " columns");
    } else if (fieldCount < size()) {
        std::string missing;
        for (std::size_t k = fieldCount; k < size(); ++k)
            missing +=
                (missing.empty() ? "" : ", ") +
                (columnOf_[k] != nullptr ? std::string(columnOf_[k]->name) : Quoted(names_[k]));
        errors.error(end, "too few fields: " + std::to_string(fieldCount) +
                              ", but the header names " + std::to_string(size()) +
                              " columns (missing: " + missing + ")");
    }
}

std::vector<ui::HeadlessWindow::Entry>
FileLayout::entries(std::span<const std::string_view> row) const {
    std::vector<ui::HeadlessWindow::Entry> out;
    out.reserve(row.size());
    for (std::size_t k = 0; k < row.size() && k < size(); ++k) {
        const Column* column = columnOf_[k];
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box) {
            const std::string_view text = BoxText(row[k]);
            if (!text.empty()) out.push_back({.control = column->name, .text = text});
            continue;
        }
        const Choice* choice = CheckerColumns::choose(*column, row[k]);
        // An empty field, like a missing column, leaves the window's start-up choice.
        if (choice == nullptr || choice == &column->choices[column->startup]) continue;
        out.push_back({.control = choice->control, .position = choice->position});
    }
    return out;
}

ui::HeadlessWindow DesignRunner::newWindow() const {
    return ui::HeadlessWindow(layout_.columns().definition(),
                              layout_.columns().checker().makeModel());
}

void DesignRunner::appendResults(std::span<const std::string_view> row, std::string& out,
                                 const std::string* extra) const {
    ui::HeadlessWindow window = newWindow();
    window.fill(layout_.entries(row));
    const CheckerColumns& columns = layout_.columns();
    for (std::string_view box : columns.results()) {
        AppendField(out, window.text(box));
        out += ',';
    }
    AppendField(out, Flags(columns, window));
    if (extra != nullptr && columns.checker().extraColumns)
        columns.checker().extraColumns->append(*extra, window.model(), out);
}

void DesignRunner::appendReport(std::span<const std::string_view> row, std::string& out) const {
    ui::HeadlessWindow window = newWindow();
    window.fill(layout_.entries(row));
    // Copy to Clipboard with the caption prompt answered by its preset.
    const CaptionPrompt preset = [](std::string_view, std::string_view, std::string_view answer) {
        return std::string(answer);
    };
    window.model().buildDetails(preset, window.snapshot());
    out += window.model().detailsText();
}

std::string Flags(const CheckerColumns& columns, const ui::HeadlessWindow& window) {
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
