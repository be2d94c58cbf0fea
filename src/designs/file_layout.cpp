// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/file_layout.h"

#include "designs/delimiter_hint.h"

#include "core/one_line_text.h"
#include "core/utf8.h"

#include <algorithm>

namespace springcheck::designs {

namespace {

std::string Quoted(std::string_view text) {
    return files::QuotedText(text);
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
                       files::Diagnostics& errors, Spelling spelling)
    : columns_(columns), spelling_(std::move(spelling)) {
    const std::vector<std::string_view> written = this->written();
    const auto& extra = columns.checker().extraColumns;
    for (const Field& name : header) {
        names_.push_back(name.text);
        const Column* column = columns.find(name.text);
        const bool kept = IsCarriedColumn(name.text) ||
                          std::any_of(spelling_.keep.begin(), spelling_.keep.end(),
                                      [&](const std::string& k) { return SameName(k, name.text); });
        std::optional<std::size_t> at;
        if (column == nullptr)
            for (std::size_t w = 0; w < written.size() && !at; ++w)
                if (SameName(written[w], name.text)) at = w;
        const bool extraName =
            extra && std::any_of(extra->names.begin(), extra->names.end(),
                                 [&](std::string_view n) { return SameName(n, name.text); });
        writtenAt_.push_back(std::nullopt);
        if (at) {
            // A results file fed back in: the column is written anew where it stands.
            for (std::size_t k = 0; k + 1 < writtenAt_.size(); ++k)
                if (writtenAt_[k] == at) {
                    errors.error(name.at, "column " + std::string(written[*at]) +
                                              " given twice (first as field " +
                                              std::to_string(k + 1) + ")");
                    at.reset();
                    break;
                }
            writtenAt_.back() = at;
            namesWritten_ = namesWritten_ || at.has_value();
        } else if (column == nullptr && extraName) {
            errors.error(name.at, "column " + Quoted(name.text) + " is written by " +
                                      std::string(extra->option) + " " +
                                      std::string(extra->valueName) +
                                      ": give the option, or leave the column out");
        } else if (column == nullptr && kept) {
            // A column of the user's own: carried through as it is.
        } else if (column == nullptr && header.size() == 1 &&
                   OtherDelimiter(name.text, spelling_.delimiter) != 0) {
            errors.error(name.at,
                         spelling_.window
                             ? "the header holds no comma, semicolon or tab between its names: "
                               "the window reads fields separated by one of them"
                             : HeaderDelimiterHint(OtherDelimiter(name.text, spelling_.delimiter),
                                                   spelling_.delimiter));
        } else if (const std::string_view like = column == nullptr ? columns.resembled(name.text)
                                                                    : std::string_view();
                   !like.empty()) {
            errors.error(name.at, MisspeltColumn(name.text, like));
        } else if (column == nullptr) {
            std::string known;
            for (const Column& c : columns.inputs())
                if (c.kind != ColumnKind::Checker) // the design files' own column
                    known += (known.empty() ? "" : ", ") + std::string(c.name);
            errors.error(name.at, "unknown column " + Quoted(name.text) + ": the " +
                                      std::string(columns.checker().id) +
                                      " checker's columns are " + known +
                                      "; --keep NAME carries a column of your own through");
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

void FileLayout::check(std::span<const Field> row, std::size_t fieldCount, files::TextPosition end,
                       files::Diagnostics& errors) const {
    std::string scratch;
    CheckFields(
        *this, row.size(), [&](std::size_t k) -> std::string_view { return row[k].text; },
        [&](std::size_t k) { return CheckerColumns::choose(*columnOf_[k], row[k].text); },
        [&](std::size_t k) { return boxText(row[k].text, scratch); },
        [&](const FieldFault& fault) {
            const Column* column = columnOf_[fault.field];
            const Field& field = row[fault.field];
            switch (fault.kind) {
            case FieldFault::Choice:
                if (column->kind == ColumnKind::Checker) {
                    const std::string id(columns_.checker().id);
                    errors.error(field.at, std::string(kCheckerColumn) + " " + Quoted(field.text) +
                                               " is not " + id + ": the " + id +
                                               " checker takes only rows whose " +
                                               std::string(kCheckerColumn) + " is " + id +
                                               " or empty");
                } else {
                    errors.error(field.at,
                                 "unknown " + std::string(column->name) + " " + Quoted(field.text) +
                                     ": " + std::string(column->name) +
                                     (column->choices.size() > 2 ? " is one of " : " is ") +
                                     Alternatives(*column));
                }
                break;
            case FieldFault::Number: {
                const std::string_view text = fault.text;
                // Messages quote the file's own text; a decimal comma becomes a point only in
                // `text`, one character for one, so a length in one is a length in the other.
                const std::string_view own = BoxText(field.text);
                if (spelling_.decimalComma && own.find('.') != std::string_view::npos) {
                    std::string what = std::string(column->name) + " " + Quoted(own) +
                                       " holds \".\", a group mark where \",\" is the decimal "
                                       "point: a group mark cannot be read safely";
                    std::string without(own);
                    std::erase(without, '.');
                    std::string point = without;
                    std::replace(point.begin(), point.end(), ',', '.');
                    if (IsNumberText(point)) what += ", so write " + Quoted(without);
                    errors.error(field.at, what);
                    break;
                }
                std::string what =
                    std::string(column->name) + " " + Quoted(own) + " is not a number";
                if (const std::string_view number = NumberPrefix(text); !number.empty())
                    what += ": only " + Quoted(own.substr(0, number.size())) +
                            " reads as one, and " + Quoted(own.substr(number.size())) +
                            " would be ignored";
                std::string point(text);
                std::replace(point.begin(), point.end(), ',', '.');
                if (!spelling_.decimalComma && point != text && IsNumberText(point) &&
                    spelling_.window)
                    what += "; the window reads decimal commas in a file whose fields are "
                            "separated by semicolons or tabs and whose every decimal mark is a "
                            "comma";
                else if (!spelling_.decimalComma && point != text && IsNumberText(point))
                    what +=
                        "; --decimal-comma reads it as " + point +
                        (spelling_.delimiter == ',' ? ", with a delimiter other than the comma (-d)"
                                                    : "");
                errors.error(field.at, what);
                break;
            }
            case FieldFault::TooLong:
                errors.error(field.at, std::string(column->name) + " is " +
                                           std::to_string(utf8::Count(fault.text)) +
                                           " characters long, more than a box holds (" +
                                           std::to_string(form::kBoxMaxLength) +
                                           "): the window would cut it and compute with "
                                           "what is left; write the number shorter");
                break;
            case FieldFault::TwoDiameters:
                errors.error(field.at, "two coil diameters, " +
                                           std::string(columnOf_[fault.firstDiameter]->name) +
                                           " and " + std::string(column->name) +
                                           ": a design gives one of " +
                                           CoilDiameterNames(columns_) +
                                           ", and the window derives the other two from it");
                break;
            }
            return true;
        });
    // Last, since it stands at the end of the row.
    if (fieldCount > size()) {
        errors.error(row.size() > size() ? row[size()].at : end,
                     "too many fields: " + std::to_string(fieldCount) + ", but the header names " +
                         std::to_string(size()) + (size() == 1 ? " column" : " columns"));
    } else if (fieldCount < size()) {
        std::string missing;
        for (std::size_t k = fieldCount; k < size(); ++k)
            missing +=
                (missing.empty() ? "" : ", ") +
                (columnOf_[k] != nullptr ? std::string(columnOf_[k]->name) : Quoted(names_[k]));
        errors.error(end, "too few fields: " + std::to_string(fieldCount) +
                              ", but the header names " + std::to_string(size()) +
                              (size() == 1 ? " column" : " columns") + " (missing: " + missing +
                              ")");
    }
}

std::vector<std::string_view> FileLayout::written() const {
    std::vector<std::string_view> names = columns_.results();
    names.push_back(kFlagsColumn);
    if (const auto& extra = columns_.checker().extraColumns; extra && spelling_.extraColumns)
        names.insert(names.end(), extra->names.begin(), extra->names.end());
    return names;
}

std::string_view FileLayout::boxText(std::string_view field, std::string& scratch) const {
    const std::string_view text = BoxText(field);
    if (!spelling_.decimalComma) return text;
    // With a decimal comma "." is a group mark, which is not read: a text that holds one
    // gives a lone point, which no check passes, in place of a number read wrongly.
    if (text.find('.') != std::string_view::npos) return ".";
    if (text.find(',') == std::string_view::npos) return text;
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), ',', '.');
    return scratch;
}

bool FileLayout::passes(std::span<const std::string_view> row) const {
    std::string scratch;
    return CheckFields(
        *this, row.size(), [&](std::size_t k) { return row[k]; },
        [&](std::size_t k) { return CheckerColumns::choose(*columnOf_[k], row[k]); },
        [&](std::size_t k) { return boxText(row[k], scratch); },
        [](const FieldFault&) { return false; });
}

std::vector<form::DesignEntry> FileLayout::entries(std::span<const std::string_view> row,
                                                   std::vector<std::string>& scratch) const {
    std::vector<form::DesignEntry> out;
    out.reserve(row.size());
    if (scratch.size() < row.size()) scratch.resize(row.size());
    for (std::size_t k = 0; k < row.size() && k < size(); ++k) {
        const Column* column = columnOf_[k];
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box) {
            const std::string_view text = boxText(row[k], scratch[k]);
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

} // namespace springcheck::designs
