// SPDX-License-Identifier: GPL-3.0-or-later
// A file of designs as the batch checker and the windows read it: its header read against a
// checker's columns, and the rules of each row's fields, told with their places or only
// found.
#pragma once

#include "core/numeric_text.h"
#include "designs/checker_columns.h"
#include "files/csv_reader.h"
#include "files/diagnostics.h"
#include "form/design_typing.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

struct Field {
    std::string text;
    files::TextPosition at;
};

// How a file is spelt beyond RFC 4180, from the command line.
struct Spelling {
    // Columns of the user's own (a part number, notes): carried through, unchanged.
    std::vector<std::string> keep{};
    // The fields' delimiter, for the hints of the messages.
    char delimiter = ',';
    // A box column reads "1,8" as 1.8.
    bool decimalComma = false;
    // The checker's own columns after Flags are asked for (--buckling): a file that names
    // them has them written anew too.
    bool extraColumns = false;
    // The file is opened in a window, which takes no options: the messages say what the
    // window reads instead of naming one.
    bool window = false;
};

// The columns of a file, as its header names them.
class FileLayout {
public:
    // Unknown and repeated names are told to the diagnostics; their fields are read past.
    FileLayout(const CheckerColumns& columns, std::span<const Field> header, files::Diagnostics& errors,
               Spelling spelling = {});

    const CheckerColumns& columns() const { return columns_; }
    std::size_t size() const { return columnOf_.size(); }
    // The column of each field; nullptr where the header named none.
    const Column* column(std::size_t field) const { return columnOf_[field]; }
    // The header's names as the file gave them.
    const std::vector<std::string>& names() const { return names_; }
    // The columns that every run writes (the results, Flags, the checker's own after them),
    // in the order it writes them.
    std::vector<std::string_view> written() const;
    // Where the field is one of them, as a results file fed back in has them: its place in
    // written(), so its field is written anew in place; else none.
    std::optional<std::size_t> writtenAt(std::size_t field) const { return writtenAt_[field]; }
    // Whether the file names any of them.
    bool namesWritten() const { return namesWritten_; }

    // Checks one row: its field count, option values, numbers and coil diameters.
    void check(std::span<const Field> row, std::size_t fieldCount, files::TextPosition end,
               files::Diagnostics& errors) const;

    // The same check, without messages, of a row already read whole: false where check()
    // would tell a fault of its fields (the count is the caller's).
    bool passes(std::span<const std::string_view> row) const;

    // What a design sets, in the window's terms; the views point into the row, or into
    // `scratch` where the spelling changes a box text.
    std::vector<form::DesignEntry> entries(std::span<const std::string_view> row,
                                           std::vector<std::string>& scratch) const;
    // The same, keeping the texts that the file's spelling changed with the entries that
    // point into them: a view into a local scratch would dangle once this returns.
    struct OwnedEntries {
        std::unique_ptr<std::vector<std::string>> texts; // on the heap: a move keeps them put
        std::vector<form::DesignEntry> list;
        operator const std::vector<form::DesignEntry>&() const { return list; }
        auto begin() const { return list.begin(); }
        auto end() const { return list.end(); }
    };
    OwnedEntries entries(std::span<const std::string_view> row) const {
        OwnedEntries out{std::make_unique<std::vector<std::string>>(), {}};
        out.list = entries(row, *out.texts);
        return out;
    }
    const Spelling& spelling() const { return spelling_; }

    // The box text of a field in this file's spelling: with a decimal comma, "," becomes the
    // point, and a text that holds "." (a group mark there) gives ".", which no check passes.
    std::string_view boxText(std::string_view field, std::string& scratch) const;

private:
    const CheckerColumns& columns_;
    Spelling spelling_;
    std::vector<const Column*> columnOf_;
    std::vector<std::string> names_;
    std::vector<std::optional<std::size_t>> writtenAt_;
    bool namesWritten_ = false;
};

// A fault of a row's fields, in field order.
struct FieldFault {
    enum Kind : unsigned char {
        Choice,       // an option or list field that names none of its choices
        Number,       // a box field that is not a number
        TwoDiameters, // a second coil diameter
        TooLong,      // a box field longer than a box holds, which the box would cut
    };
    Kind kind;
    std::size_t field;
    std::string_view text{};       // Number: the box text, in the file's spelling
    std::size_t firstDiameter = 0; // TwoDiameters: the field of the first
};

// The rules of a row's fields, once for FileLayout::check and every passes(): each field
// below `count` that the layout places, `raw(k)` giving its text, `choose(k)` the choice an
// option or list field names (nullptr: none) and `box(k)` a box field's text in the file's
// spelling. `fault` hears each fault and returns false to stop there. True when none.
template <class Raw, class Choose, class Box, class Fault>
bool CheckFields(const FileLayout& layout, std::size_t count, Raw raw, Choose choose, Box box,
                 Fault fault) {
    bool passed = true;
    std::optional<std::size_t> diameter;
    for (std::size_t k = 0; k < count && k < layout.size(); ++k) {
        const Column* column = layout.column(k);
        if (column == nullptr) continue;
        if (column->kind != ColumnKind::Box) {
            if (Trimmed(raw(k)).empty() || choose(k) != nullptr) continue;
            passed = false;
            if (!fault(FieldFault{FieldFault::Choice, k})) return false;
            continue;
        }
        const std::string_view text = box(k);
        if (text.empty()) continue;
        if (form::LongerThanABox(text)) {
            passed = false;
            if (!fault(FieldFault{FieldFault::TooLong, k, text})) return false;
            continue;
        }
        if (!IsNumberText(text)) {
            passed = false;
            if (!fault(FieldFault{FieldFault::Number, k, text})) return false;
        }
        if (column->coilDiameter) {
            if (diameter) {
                passed = false;
                if (!fault(FieldFault{FieldFault::TwoDiameters, k, {}, *diameter})) return false;
            } else {
                diameter = k;
            }
        }
    }
    return passed;
}

// A row whose fields are all empty or blank, as spreadsheets leave them at the end of a
// sheet: no design.
template <class Fields> bool IsBlankRow(const Fields& fields) {
    for (const auto& f : fields)
        if (!Trimmed(std::string_view(f)).empty()) return false;
    return true;
}

// The text a box is given for a field: a box is a single line and keeps the text before the
// first line break, as it keeps a pasted one.
std::string_view BoxText(std::string_view field);

} // namespace springcheck::designs
