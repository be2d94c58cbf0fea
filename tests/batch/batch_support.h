// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the batch checker on a text and reads its CSV output back, for the batch tests.
#pragma once

#include "files/csv_reader.h"
#include "batch/run.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace springcheck::batch::testing {

using namespace springcheck::designs;

// Feeds a CSV text held in memory through RunBatch and gathers the status, output and error text
// in one struct, so a test needs no files. The output can then be split into rows of fields, or
// into one map per result row keyed by the header's names.
struct BatchRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline BatchRun RunOn(const CheckerDescription& checker, std::string input, RunOptions options = {}) {
    MemoryInput in("designs.csv", std::move(input));
    StringOutput out;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* err = open_memstream(&buffer, &size);
    BatchRun run;
    run.status = RunBatch(checker, in, out, err, options);
    // Closing the stream brings buffer and size up to date, so it must come before the copy; the
    // buffer is malloc'ed and ours to free.
    std::fclose(err);
    run.err.assign(buffer, size);
    std::free(buffer);
    run.out = std::move(out.text);
    return run;
}

// A CSV text as rows of fields.
inline std::vector<std::vector<std::string>> ReadCsv(std::string_view text, char delimiter = ',') {
    struct Rows final : files::CsvRecords {
        std::vector<std::vector<std::string>> rows{{}};
        void field(std::string_view t, files::TextPosition) override { rows.back().emplace_back(t); }
        void endRecord(files::TextPosition) override { rows.emplace_back(); }
    } rows;
    files::CsvReader reader(rows, false, delimiter);
    if (!reader.read(text) || !reader.finish()) return {};
    // Each endRecord opens the next row, so an empty one is left at the end: two records make
    // three rows, cut back to two.
    rows.rows.pop_back();
    return rows.rows;
}

// Each output row by column name.
inline std::vector<std::map<std::string, std::string>> ResultRows(std::string_view text) {
    const auto rows = ReadCsv(text);
    std::vector<std::map<std::string, std::string>> out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::map<std::string, std::string>& row = out.emplace_back();
        // A short row simply lacks its last columns, and fields beyond the header are dropped.
        for (std::size_t k = 0; k < rows[r].size() && k < rows[0].size(); ++k)
            row[rows[0][k]] = rows[r][k];
    }
    return out;
}

} // namespace springcheck::batch::testing
