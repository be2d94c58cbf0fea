// One file of designs: its header read against the checker's columns, each row checked, and
// each design run through a window without a display as a user would type it.
#pragma once

#include "designs/batch_checker.h"
#include "designs/csv_reader.h"
#include "designs/diagnostics.h"
#include "ui/headless_window.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

struct Field {
    std::string text;
    TextPosition at;
};

// The columns of a file, as its header names them.
class FileLayout {
public:
    // Unknown and repeated names are told to the diagnostics; their fields are read past.
    FileLayout(const CheckerColumns& columns, std::span<const Field> header, Diagnostics& errors);

    const CheckerColumns& columns() const { return columns_; }
    std::size_t size() const { return columnOf_.size(); }
    // The column of each field; nullptr where the header named none.
    const Column* column(std::size_t field) const { return columnOf_[field]; }
    // The header's names as the file gave them.
    const std::vector<std::string>& names() const { return names_; }

    // Checks one row: its field count, option values, numbers and coil diameters.
    void check(std::span<const Field> row, std::size_t fieldCount, TextPosition end,
               Diagnostics& errors) const;

    // What a design sets, in the window's terms; the views point into the row.
    std::vector<ui::HeadlessWindow::Entry> entries(std::span<const std::string_view> row) const;

private:
    const CheckerColumns& columns_;
    std::vector<const Column*> columnOf_;
    std::vector<std::string> names_;
};

// The text a box is given for a field: a box is a single line and keeps the text before the
// first line break, as it keeps a pasted one.
std::string_view BoxText(std::string_view field);

// Runs designs on fresh windows without a display. One per thread.
class DesignRunner {
public:
    explicit DesignRunner(const FileLayout& layout) : layout_(layout) {}

    // Appends the design's result fields as CSV, each result box then Flags, no line end;
    // with extra (the value of the checker's ExtraColumns option), its columns after Flags.
    void appendResults(std::span<const std::string_view> row, std::string& out,
                       const std::string* extra = nullptr) const;
    // Appends the design's details report under the preset caption.
    void appendReport(std::span<const std::string_view> row, std::string& out) const;

private:
    ui::HeadlessWindow newWindow() const;

    const FileLayout& layout_;
};

// The Flags of a window: the boxes that show white on red in tab order, then the error
// label's caption ("ERROR") when it shows one; separated by blanks.
std::string Flags(const CheckerColumns& columns, const ui::HeadlessWindow& window);

} // namespace springcheck::designs
