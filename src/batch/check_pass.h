// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker's check pass: reads the header and every row and tells every fault, with
// its place, before anything is calculated or written.
#pragma once

#include "batch/run_options.h"
#include "designs/checker_columns.h"
#include "designs/file_layout.h"
#include "files/csv_reader.h"
#include "files/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::batch {

class CheckPass final : public files::CsvRecords {
public:
    // Placed, each fault is told where it is. Unplaced, the pass only asks whether the file
    // has a fault: the first ends it, told nowhere, and a file with one is read again, placed.
    CheckPass(const designs::CheckerColumns& columns, const RunOptions& options,
              files::Diagnostics& errors, bool placed)
        : columns_(columns), options_(options), errors_(errors), placed_(placed) {}

    void field(std::string_view text, files::TextPosition at) override;
    void endRecord(files::TextPosition at) override;

    bool stopped() const { return stopped_; }
    const std::optional<designs::FileLayout>& layout() const { return layout_; }
    // The reader's message, with a hint of -d where a quoted header stopped at another
    // delimiter, as spreadsheets of other locales quote their names.
    std::string explained(const files::CsvError& error) const;
    std::uint64_t rows() const { return rows_; }
    std::uint64_t blankRows() const { return blankRows_; }

private:
    const designs::CheckerColumns& columns_;
    const RunOptions& options_;
    files::Diagnostics& errors_;
    std::vector<designs::Field> header_;
    std::optional<designs::FileLayout> layout_;
    const bool placed_;
    std::vector<designs::Field> row_;
    // Unplaced: the row's fields one after another, where each ends, and views of them.
    std::string fields_;
    std::vector<std::size_t> ends_;
    std::vector<std::string_view> views_;
    std::size_t count_ = 0;
    bool blank_ = true;
    std::uint64_t line_ = 1;
    std::uint64_t rows_ = 0;
    std::uint64_t blankRows_ = 0;
    bool stopped_ = false;
};

} // namespace springcheck::batch
