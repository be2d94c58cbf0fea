// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker's calculating pass, over an input that passed the check pass: each row
// is checked again as it is calculated, on all cores, and the results are written in input
// order; a file that changed since the check pass is told, and its output abandoned.
#pragma once

#include "batch/input.h"
#include "batch/ordered_pipeline.h"
#include "batch/output.h"
#include "batch/run_options.h"
#include "designs/design_runner.h"
#include "designs/file_layout.h"
#include "files/csv_reader.h"
#include "files/diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::batch {

// Calculates the rows of a chunk with the thread's runner, made on first use.
void CalculateChunk(const designs::FileLayout& layout, const RunOptions& options,
                    std::optional<designs::DesignRunner>& kept, Chunk& chunk);

class CalculatingPass final : public files::CsvRecords {
public:
    CalculatingPass(const designs::FileLayout& layout, const RunOptions& options, Output& output);

    void field(std::string_view text, files::TextPosition) override;
    void endRecord(files::TextPosition) override;

    // After the last record: the rest, and whether every row was written.
    bool finish();

    bool stopped() const { return changed_ || headerFailed_ || pipeline_.stop.any(); }
    std::uint64_t rows() const { return rows_; }
    std::uint64_t blankRows() const { return blankRows_; }
    bool changed() const { return changed_ || pipeline_.stop.changed; }
    bool flagged() const { return pipeline_.flagged(); }
    const Stop& stop() const { return pipeline_.stop; }
    bool writeFailed() const { return headerFailed_ || pipeline_.stop.writeFailed; }
    const std::string& writeFault() const {
        return headerFailed_ ? headerFault_ : pipeline_.stop.fault;
    }

private:
    void writeHeader();
    void submit();

    const designs::FileLayout& layout_;
    const RunOptions& options_;
    Output& output_;
    OrderedPipeline pipeline_;
    std::unique_ptr<Chunk> chunk_;
    bool header_ = true;
    std::vector<std::string> header_fields_;
    std::size_t count_ = 0;
    bool blank_ = true;
    std::uint64_t rows_ = 0;
    std::uint64_t blankRows_ = 0;
    bool changed_ = false;
    bool headerFailed_ = false;
    std::string headerFault_;
};

// Runs the calculating pass over the input, which the check pass found to hold `rows` rows
// and `blankRows` blank ones, and commits the output: the exit status. Every fault is told.
int RunCalculatingPass(const designs::FileLayout& layout, std::uint64_t rows,
                       std::uint64_t blankRows, Input& input, Output& output,
                       files::Diagnostics& errors, const RunOptions& options);

} // namespace springcheck::batch
