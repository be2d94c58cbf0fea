// The batch checker's reading of a file of designs, on any bytes. Input: the first byte
// picks the checker (its value modulo 3: compression, tension, torsion) and the size of the
// pieces the reader gets (its value divided by 3, plus one); the rest is the file.
// Invariants:
// - the reader gives the same records at the same places whatever the pieces;
// - a file that passes the check pass gives status 0 and one output row per design, each
//   beginning with the design's own fields, then one per result box and Flags;
// - a file that fails it gives status 1, no output, and messages FILE:LINE:COLUMN: ...
//   whose places lie within the file.
#include "designs/csv_reader.h"
#include "batch/run.h"
#include "compression/batch.h"
#include "tension/batch.h"
#include "torsion/batch.h"

#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace springcheck;
using namespace springcheck::batch;
using namespace springcheck::designs;

struct Records final : CsvRecords {
    std::vector<std::vector<std::string>> rows;
    std::vector<TextPosition> places;
    bool open = false;
    void field(std::string_view text, TextPosition at) override {
        if (!open) rows.emplace_back();
        open = true;
        rows.back().emplace_back(text);
        places.push_back(at);
    }
    void endRecord(TextPosition at) override {
        if (!open) rows.emplace_back();
        open = false;
        places.push_back(at);
    }
};

// Reads the text whole or in pieces; false when it is not well-formed CSV.
bool Read(std::string_view text, std::size_t piece, bool track, Records& out,
          std::optional<CsvError>& error) {
    CsvReader reader(out, track);
    bool ok = true;
    for (std::size_t at = 0; ok && at < text.size(); at += piece)
        ok = reader.read(text.substr(at, piece));
    if (ok) ok = reader.finish();
    error = reader.error();
    return ok;
}

std::uint64_t Lines(std::string_view text) {
    std::uint64_t lines = 1;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n')))
            ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const BatchChecker* const checkers[] = {&compression::BatchDescription(),
                                            &tension::BatchDescription(),
                                            &torsion::BatchDescription()};
    const BatchChecker& checker = *checkers[data[0] % 3];
    const std::size_t piece = data[0] / 3 + 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Records whole, cut, untracked;
    std::optional<CsvError> wholeError, cutError, untrackedError;
    const bool wellFormed = Read(text, text.size() + 1, true, whole, wholeError);
    Read(text, piece, true, cut, cutError);
    Read(text, piece, false, untracked, untrackedError);
    fuzz::Require(cut.rows == whole.rows && cut.places == whole.places,
                  "records or places depend on the pieces", text);
    fuzz::Require(untracked.rows == whole.rows && bool(untrackedError) == bool(wholeError),
                  "records without places differ", text);
    if (wholeError) {
        fuzz::Require(cutError && cutError->at == wholeError->at &&
                          cutError->message == wholeError->message,
                      "the fault depends on the pieces", text);
        fuzz::Require(wholeError->at.line >= 1 && wholeError->at.line <= Lines(text),
                      "the fault lies outside the file", text);
    }

    MemoryInput input("designs.csv", text);
    StringOutput output;
    char* messages = nullptr;
    std::size_t length = 0;
    std::FILE* err = open_memstream(&messages, &length);
    const int status = RunBatch(checker, input, output, err, RunOptions{.jobs = 1});
    std::fclose(err);
    const std::string told(messages, length);
    std::free(messages);

    if (status == 0) {
        fuzz::Require(wellFormed && !whole.rows.empty(), "a faulty file passed", text);
        Records written;
        std::optional<CsvError> writtenError;
        fuzz::Require(Read(output.text, output.text.size() + 1, false, written, writtenError),
                      "the output is no CSV", output.text);
        fuzz::Require(written.rows.size() == whole.rows.size(),
                      "the output has another number of rows", text);
        const std::size_t columns =
            whole.rows[0].size() + CheckerColumns(checker).results().size() + 1;
        for (std::size_t r = 0; r < written.rows.size(); ++r) {
            fuzz::Require(written.rows[r].size() == columns, "an output row of the wrong width",
                          text);
            fuzz::Require(
                std::equal(whole.rows[r].begin(), whole.rows[r].end(), written.rows[r].begin()),
                "an output row does not repeat its design", text);
        }
        fuzz::Require(told.empty(), "messages for a good file", told);
    } else {
        fuzz::Require(status == 1, "a status other than 0 and 1", text);
        fuzz::Require(output.text.empty(), "output written for a faulty file", output.text);
        fuzz::Require(!told.empty() && told.back() == '\n', "a fault without a message", text);
        const std::uint64_t lines = Lines(text);
        for (std::size_t at = 0; at < told.size();) {
            const std::size_t end = told.find('\n', at);
            const std::string line = told.substr(at, end - at);
            at = end + 1;
            unsigned long long l = 0, c = 0;
            if (std::sscanf(line.c_str(), "designs.csv:%llu:%llu: ", &l, &c) == 2)
                fuzz::Require(l >= 1 && l <= lines && c >= 1, "a place outside the file", line);
            else
                fuzz::Require(line.rfind("designs.csv: ", 0) == 0, "a message without the file",
                              line);
        }
    }
    return 0;
}
