// SPDX-License-Identifier: GPL-3.0-or-later
// A file of designs as the windows open and save it: every record with the bytes it came from,
// so that one row can be written back in place while every other byte stays as it was. The
// rows are read and checked by the batch checker's reader and check pass, with its messages;
// columns that no checker knows (a part number, notes) are the file's own and are kept.
#pragma once

#include "designs/checker_columns.h"
#include "designs/file_layout.h"
#include "designs/records.h"
#include "designs/save_rules.h"
#include "form/design_typing.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

// Reads a whole file for opening; false with "PATH: why" (the system's words).
bool ReadDesignFile(const std::string& path, std::string& bytes, std::string& error);

// Whether the file at `path` holds exactly `bytes` now; read piece by piece, so that a large
// file costs no copy. False when it cannot be read.
bool FileHolds(const std::string& path, std::string_view bytes);

// One design row of a catalogue.
struct CatalogueRow {
    std::size_t record = 0; // in records(), the header being record 0
    const CheckerDescription* checker = nullptr;
    std::uint64_t line = 0; // where the row starts
};

// A file of designs for the windows: the header, each row's checker (its Checker field, else
// the checker the file was opened from), each row checked against that checker's columns.
class DesignCatalogue {
public:
    // Checks `bytes`, named `name` in messages. On a fault: nullopt, and `message` holds the
    // first faults as the batch checker tells them (NAME:LINE:COLUMN: what), one a line.
    static std::optional<DesignCatalogue> Parse(std::string name, std::string bytes,
                                                std::span<const CheckerDescription* const> checkers,
                                                const CheckerDescription& opener, std::string& message);
    // Reads the file at `path` and parses it.
    static std::optional<DesignCatalogue> Open(const std::string& path,
                                               std::span<const CheckerDescription* const> checkers,
                                               const CheckerDescription& opener, std::string& message);

    // A copy shares the file's bytes and rows, which no catalogue changes once read: two
    // windows on one catalogue hold it once.
    DesignCatalogue(const DesignCatalogue&);
    DesignCatalogue& operator=(const DesignCatalogue&);
    DesignCatalogue(DesignCatalogue&&) noexcept;
    DesignCatalogue& operator=(DesignCatalogue&&) noexcept;
    ~DesignCatalogue();

    const std::string& name() const { return name_; }
    const std::string& bytes() const { return csv_->bytes(); }
    const std::vector<std::string>& header() const { return header_; }
    const std::vector<CatalogueRow>& rows() const { return *rows_; }
    // The checker that a row without a Checker field belongs to, as the file was opened.
    const CheckerDescription& opener() const { return *opener_; }
    // The file's spelling: its delimiter, and whether its numbers have decimal commas. Save
    // writes a changed field in it.
    char delimiter() const { return csv_->delimiter(); }
    bool decimalComma() const { return decimalComma_; }
    // The row that starts on that line; nullptr when none does.
    const CatalogueRow* rowAt(std::uint64_t line) const;
    // The row whose record spans that line, a quoted field's line breaks included; nullptr
    // when none does.
    const CatalogueRow* rowHolding(std::uint64_t line) const;
    // The last line of the row's record.
    std::uint64_t lastLine(const CatalogueRow& row) const;
    // The row's record as the file writes it, without its line break.
    std::string_view recordBytes(const CatalogueRow& row) const;
    // The row of `checker` whose record is written as `bytes`, the one nearest `line` where
    // several are (rows above it may have come or gone); nullptr when none is.
    const CatalogueRow* findRecord(std::uint64_t line, std::string_view bytes,
                                   const CheckerDescription& checker) const;
    // The field of a row under header column `column`; empty where the row has none.
    std::string_view field(const CatalogueRow& row, std::size_t column) const;

    // Header columns that the file's checkers do not know: its own, such as a part number.
    const std::vector<std::size_t>& ownColumns() const { return own_; }
    // The columns a list of the designs shows after the file's own: the Checker column,
    // the option and list columns, and the first box columns, in the header's order.
    std::vector<std::size_t> mainColumns(std::size_t boxes = 4) const;

    // The row's fields by input column of its checker, in CheckerColumns::inputs() order;
    // empty where the file has no such column.
    std::vector<std::string> values(const CatalogueRow& row) const;
    // Per input column of the row's checker, whether the file has it.
    std::vector<bool> present(const CatalogueRow& row) const;
    // What a window types in for the row, as the batch checker types it.
    FileLayout::OwnedEntries entries(const CatalogueRow& row) const;
    // The columns of the row's checker.
    const CheckerColumns& columns(const CatalogueRow& row) const;
    // For each header column, the checker's input column it names (nullptr: none).
    std::vector<const Column*> layout(const CatalogueRow& row) const;

    // The file with the row holding `values` (one per input column of the row's checker, in
    // CheckerColumns::inputs() order; see DesignToSave). Every other byte stays as it was.
    // Where `untouched` (by input column, as `values`) is true the field keeps its bytes too,
    // unless that would give the row another set of coil diameters than `values` give.
    std::string withRow(const CatalogueRow& row, std::span<const std::string> values,
                        const std::vector<bool>& untouched = {}) const;

private:
    struct Checked;
    DesignCatalogue();

    std::string name_;
    std::shared_ptr<const CsvRecordsWithBytes> csv_;
    std::vector<std::string> header_;
    std::shared_ptr<std::vector<CatalogueRow>> rows_; // filled by Parse alone
    std::vector<std::size_t> own_;
    std::map<const CheckerDescription*, std::shared_ptr<Checked>> checked_; // filled by Parse alone
    const CheckerDescription* opener_ = nullptr;
    bool decimalComma_ = false; // the file's numbers are written with decimal commas
};

} // namespace springcheck::designs
