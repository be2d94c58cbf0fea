// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/calculating_pass.h"

#include "files/csv_writer.h"

#include <new>
#include <optional>

namespace springcheck::batch {

using namespace designs;

namespace {

constexpr std::string_view kChanged = "the file changed while it was read";

ResultForm FormOf(const RunOptions& options) {
    return {.delimiter = options.spelling.delimiter,
            .values = options.values,
            .decimalComma = options.spelling.decimalComma,
            .extraColumns = options.extraColumns};
}

} // namespace

// Turns the rows of one chunk into output text in chunk.out. The outcome goes into the chunk's
// changed, flagged and outOfMemory marks, not into a return value. The runner in kept is built for
// the first chunk and reused for later ones that come with the same kept.
void CalculateChunk(const FileLayout& layout, const RunOptions& options,
                    std::optional<DesignRunner>& kept, Chunk& chunk) {
    try {
        if (!kept) kept.emplace(layout, FormOf(options));
        const DesignRunner& runner = *kept;
        const char delimiter = options.spelling.delimiter;
        std::vector<std::string_view> row(layout.size());
        std::size_t field = 0;
        std::size_t start = 0;
        for (std::size_t r = 0; r < chunk.rows; ++r) {
            for (std::size_t k = 0; k < layout.size(); ++k, ++field) {
                // The field texts lie end to end and ends holds where each one stops: with fields
                // "abc" and ends 2, 3 the row is "ab", "c".
                row[k] = std::string_view(chunk.fields).substr(start, chunk.ends[field] - start);
                start = chunk.ends[field];
            }
            // Checked again as it is calculated: the file may have changed since.
            const bool checkedOnTheWay = !options.report && options.oneRecalculation;
            // With a single recalculation and no report, appendCheckedResults does this check
            // itself and answers through passed, so the row is not tested twice.
            if (!checkedOnTheWay && !runner.passes(row)) {
                chunk.changed = true;
                return;
            }
            if (options.report) {
                // Goes before each report but the first of the whole run, not of the chunk: a
                // chunk with firstRow 256 begins with a separator.
                if (chunk.firstRow + r > 0) chunk.out += kReportSeparator;
                // The call stands left of the ||, since the short circuit would otherwise leave
                // out every report after the first flagged one.
                chunk.flagged = runner.appendReport(row, chunk.out) || chunk.flagged;
                continue;
            }
            for (std::string_view text : row) {
                files::AppendField(chunk.out, text, delimiter);
                chunk.out += delimiter;
            }
            bool passed = true;
            const bool flagged = checkedOnTheWay
                                     ? runner.appendCheckedResults(row, chunk.out, passed)
                                     : runner.appendReplayedResults(row, chunk.out);
            // The row's inputs are already in chunk.out by now, so a changed chunk can end in an
            // unfinished record.
            if (!passed) {
                chunk.changed = true;
                return;
            }
            chunk.flagged = chunk.flagged || flagged;
            chunk.out += files::kRecordEnd;
        }
    } catch (const std::bad_alloc&) {
        // Kept as a mark in the chunk, so that running out of memory does not leave the pipeline's
        // callback as an exception.
        chunk.outOfMemory = true;
    }
}

// The callback holds layout and options by reference, so both must outlive the pass. The first
// chunk comes from pipeline_, which therefore has to be declared before chunk_ in the class.
CalculatingPass::CalculatingPass(const FileLayout& layout, const RunOptions& options,
                                 Output& output)
    : layout_(layout), options_(options), output_(output),
      pipeline_(options.jobs, output,
                [&layout, &options](std::optional<DesignRunner>& runner, Chunk& chunk) {
                    CalculateChunk(layout, options, runner, chunk);
                }),
      chunk_(pipeline_.fresh()) {}

// Collects one field of the current record. Fields past the layout's width are counted but not
// stored, which lets endRecord notice a record that is too long.
void CalculatingPass::field(std::string_view text, files::TextPosition) {
    if (stopped()) return;
    if (header_) {
        if (header_fields_.size() < layout_.size()) header_fields_.push_back(std::string(text));
        ++count_;
        return;
    }
    if (blank_ && !Trimmed(text).empty()) blank_ = false;
    if (count_ < layout_.size()) {
        chunk_->fields += text;
        chunk_->ends.push_back(chunk_->fields.size());
    }
    ++count_;
}

void CalculatingPass::endRecord(files::TextPosition) {
    if (stopped()) return;
    if (header_) {
        header_ = false;
        // The count is compared too because header_fields_ stops growing at the layout's width: a
        // header with one column too many would still match by its names.
        if (count_ != layout_.size() || header_fields_ != layout_.names())
            changed_ = true;
        else if (!options_.report)
            writeHeader();
        count_ = 0;
        return;
    }
    // Tested before the field count, so an empty line is no change even though it has too few
    // fields. With 3 columns and 2 rows kept, ends goes back to 6 entries and fields to the length
    // in ends[5].
    if (blank_) {
        // Skipped as the check pass skipped it: its fields go.
        chunk_->fields.resize(chunk_->rows == 0 ? 0
                                                : chunk_->ends[chunk_->rows * layout_.size() - 1]);
        chunk_->ends.resize(chunk_->rows * layout_.size());
        ++blankRows_;
    } else if (count_ != layout_.size()) {
        changed_ = true;
    } else {
        ++rows_;
        if (++chunk_->rows == options_.chunkRows) submit();
    }
    count_ = 0;
    blank_ = true;
}

// Sends off the last, partly filled chunk. The second stopped() test is there because that submit
// can itself meet a stop; false means the output must not be committed.
bool CalculatingPass::finish() {
    if (stopped()) return false;
    if (chunk_->rows > 0) submit();
    return !stopped() && pipeline_.finish();
}

// Names the columns in the order CalculateChunk fills them: inputs, results, flags, extras. It
// runs at the end of the header record, before any chunk is submitted, so it comes first in the
// output.
void CalculatingPass::writeHeader() {
    const char d = options_.spelling.delimiter;
    std::string out;
    for (const std::string& name : header_fields_) {
        files::AppendField(out, name, d);
        out += d;
    }
    for (std::string_view box : layout_.columns().results()) {
        files::AppendField(out, box, d);
        out += d;
    }
    out += "Flags";
    if (const auto& extra = layout_.columns().checker().extraColumns;
        extra && options_.extraColumns)
        for (std::string_view name : extra->names) {
            out += d;
            files::AppendField(out, name, d);
        }
    out += files::kRecordEnd;
    if (!output_.write(out, headerFault_)) headerFailed_ = true;
}

// The next row number is taken before the chunk is moved away: firstRow 512 with 256 rows makes
// the new chunk start at 768.
void CalculatingPass::submit() {
    const std::uint64_t next = chunk_->firstRow + chunk_->rows;
    pipeline_.submit(std::move(chunk_));
    chunk_ = pipeline_.fresh();
    chunk_->firstRow = next;
}

// Reads the input again and commits the output only if the pass finds the given numbers of rows
// and blank rows; otherwise the output is abandoned and one reason is reported.
int RunCalculatingPass(const FileLayout& layout, std::uint64_t rows, std::uint64_t blankRows,
                       Input& input, Output& output, files::Diagnostics& errors,
                       const RunOptions& options) {
    std::string fault;
    if (!output.begin(fault)) {
        errors.fault(fault);
        return kFailed;
    }
    bool changed = false;
    bool outOfMemory = false;
    bool written = false;
    bool read = false;
    std::optional<CalculatingPass> calculate;
    try {
        calculate.emplace(layout, options, output);
        read = ReadAll(input, *calculate, false, options.spelling.delimiter, errors, changed);
        written = read && calculate->finish();
        // The counts are compared only after a full read without a write fault or lack of memory,
        // since a pass stopped early has counted too few rows and would look like a changed file.
        changed = changed || calculate->changed() ||
                  (read && !calculate->writeFailed() && !calculate->stop().outOfMemory &&
                   (calculate->rows() != rows || calculate->blankRows() != blankRows));
        outOfMemory = calculate->stop().outOfMemory;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // The commit comes last in the condition, so it is tried only when all else went well; if it
    // fails, control falls through to abandon with the reason in fault.
    if (written && !changed && !outOfMemory && output.commit(fault)) {
        if (blankRows > 0)
            errors.note(std::to_string(blankRows) + " blank row" + (blankRows == 1 ? "" : "s") +
                        " skipped");
        return options.failOnFlags && calculate->flagged() ? kFlagged : kDone;
    }
    output.abandon();
    const std::string lost = output.leavesRows()
                                 ? "; the rows already written to " + output.name() +
                                       " are incomplete"
                                 : "; nothing written";
    // The pass may never have been built if memory ran out at the start, hence the test of
    // calculate. The first cause that applies is told, and a failed commit comes last.
    if (calculate && calculate->writeFailed())
        errors.fault(calculate->writeFault() + lost);
    else if (outOfMemory)
        errors.fault(std::string(kOutOfMemory) + lost);
    else if (changed)
        errors.error(std::string(kChanged) + lost);
    else if (!fault.empty())
        errors.fault(fault + lost);
    // A read fault was told as it happened.
    return kFailed;
}

} // namespace springcheck::batch
