// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker's reading of a file of designs, on any bytes. Input: the first byte
// picks the checker (its value modulo 3: compression, tension, torsion) and the size of the
// pieces the reader gets (its value divided by 3, plus one); the rest is the file.
// Invariants:
// - the reader gives the same records at the same places whatever the pieces;
// - a file that passes the check pass gives status 0 and one output row per design, each
//   beginning with the design's own fields, then one per result box and Flags;
// - a file that fails it gives status 1, no output, and messages FILE:LINE:COLUMN: ...
//   whose places lie within the file;
// - every result field is the text of its value under a mask: it reads back (ParseNumber,
//   without its thousands' commas) as the value that --values writes for it, rounded to the
//   text's decimals; the trapped texts are the empty one (a value the mask rounds away, or a
//   box not computed), the modulus with its " x 10M" or " x 10K", the tangle factor with its
//   class; every value is a plain number;
// - the same output on 1 to 4 threads with any chunk size;
// - an output that fails at its k-th byte gives status 1 and a message naming it;
// - a file that changes between the passes into a faulty one gives status 1;
// - every message is valid UTF-8, whatever the bytes of the file.
#include "batch/run.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "core/utf8.h"
#include "files/csv_reader.h"

#include "fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace springcheck;
using namespace springcheck::batch;
using namespace springcheck::designs;

struct Records final : files::CsvRecords {
    std::vector<std::vector<std::string>> rows;
    std::vector<files::TextPosition> places;
    bool open = false;
    void field(std::string_view text, files::TextPosition at) override {
        if (!open) rows.emplace_back();
        open = true;
        rows.back().emplace_back(text);
        places.push_back(at);
    }
    void endRecord(files::TextPosition at) override {
        if (!open) rows.emplace_back();
        open = false;
        places.push_back(at);
    }
};

// Reads the text whole or in pieces; false when it is not well-formed CSV.
bool Read(std::string_view text, std::size_t piece, bool track, Records& out,
          std::optional<files::CsvError>& error) {
    files::CsvReader reader(out, track);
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

struct Outcome {
    int status = 0;
    std::string out;
    std::string told;
};

Outcome Run(const CheckerDescription& checker, Input& input, Output& output, const RunOptions& options) {
    char* messages = nullptr;
    std::size_t length = 0;
    std::FILE* err = open_memstream(&messages, &length);
    Outcome o;
    o.status = RunBatch(checker, input, output, err, options);
    std::fclose(err);
    o.told.assign(messages, length);
    std::free(messages);
    return o;
}

Outcome Run(const CheckerDescription& checker, const std::string& text, const RunOptions& options) {
    MemoryInput input("designs.csv", text);
    StringOutput sink;
    Outcome o = Run(checker, input, sink, options);
    o.out = std::move(sink.text);
    return o;
}

// An output with room for so many bytes.
struct Failing final : Output {
    std::size_t room;
    std::size_t written = 0;
    std::string name_ = "full.csv";
    explicit Failing(std::size_t r) : room(r) {}
    const std::string& name() const override { return name_; }
    bool begin(std::string&) override { return true; }
    bool write(std::string_view bytes, std::string& error) override {
        written += bytes.size();
        if (written <= room) return true;
        error = "full.csv: cannot write: No space left on device";
        return false;
    }
    bool commit(std::string&) override { return true; }
    void abandon() override {}
    bool leavesRows() const override { return false; }
};

// A result text against the value --values gives for it.
void CheckResult(std::string_view box, std::string_view text, std::string_view value) {
    // A box that shows nothing, for a mask that rounds the value away ("###,###" shows
    // nothing for 0.3) or while it is not computed, gives an empty field.
    if (text.empty()) {
        fuzz::Require(value.empty(), "a value where the box shows nothing", value);
        return;
    }
    fuzz::Require(IsNumberText(value) && value.find_first_of(", eE") == std::string_view::npos,
                  "a value that is no plain number", value);
    std::string_view shownText = text;
    if (const std::size_t unit = shownText.find(" x 10"); unit != std::string_view::npos) {
        // The modulus: the number its text stands for.
        const std::string stands = std::string(shownText.substr(0, unit)) +
                                   (shownText.substr(unit) == " x 10M" ? "e6" : "e3");
        fuzz::Require(std::strtod(stands.c_str(), nullptr) == ParseNumber(value),
                      "a modulus that is not the number its text stands for",
                      std::string(text) + " for " + std::string(value));
        return;
    }
    if (const std::size_t cls = shownText.find(" - "); cls != std::string_view::npos)
        shownText = shownText.substr(0, cls); // the tangle factor's class
    // The masks group thousands with ","; ParseNumber reads the number without them.
    std::string grouped(shownText);
    std::erase(grouped, ',');
    const std::string_view number = grouped;
    fuzz::Require(IsNumberText(number), "a result text that is no number", text);
    const double shown = ParseNumber(number);
    const double held = ParseNumber(value);
    fuzz::Require(std::isfinite(held), "a value beyond the doubles", value);
    const std::size_t point = number.find('.');
    const int decimals = point == std::string_view::npos ? 0 : int(number.size() - point - 1);
    // The text rounds the value's 15 significant digits to its own decimals.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(held) * 1e-14;
    fuzz::Require(std::fabs(shown - held) <= tolerance * (1 + 1e-9),
                  "a result text that is not its value rounded",
                  std::string(box) + ": " + std::string(text) + " for " + std::string(value));
}

bool BlankRow(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const CheckerDescription* const checkers[] = {&compression::Description(),
                                            &tension::Description(),
                                            &torsion::Description()};
    const CheckerDescription& checker = *checkers[data[0] % 3];
    const std::size_t piece = data[0] / 3 + 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Records whole, cut, untracked;
    std::optional<files::CsvError> wholeError, cutError, untrackedError;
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

    const Outcome first = Run(checker, text, RunOptions{.jobs = 1});
    const int status = first.status;
    const std::string& told = first.told;
    StringOutput output;
    output.text = first.out;
    fuzz::Require(utf8::IsValid(told), "messages that are no UTF-8", told);

    if (status == 0) {
        fuzz::Require(wellFormed && !whole.rows.empty(), "a faulty file passed", text);
        Records written;
        std::optional<files::CsvError> writtenError;
        fuzz::Require(Read(output.text, output.text.size() + 1, false, written, writtenError),
                      "the output is no CSV", output.text);
        std::size_t designs = 1;
        for (std::size_t r = 1; r < whole.rows.size(); ++r) designs += !BlankRow(whole.rows[r]);
        fuzz::Require(written.rows.size() == designs, "the output has another number of rows",
                      text);
        // The columns a run writes; a file that names some (a results file fed back in) has
        // them written anew in place, and the rest after its own.
        const CheckerColumns resultColumns(checker);
        std::vector<std::string_view> writtenNames = resultColumns.results();
        writtenNames.push_back(kFlagsColumn);
        const auto isWritten = [&](std::string_view name) {
            return std::any_of(writtenNames.begin(), writtenNames.end(),
                               [&](std::string_view w) { return SameName(w, name); });
        };
        const std::size_t named = std::size_t(
            std::count_if(whole.rows[0].begin(), whole.rows[0].end(), isWritten));
        const std::size_t columns = whole.rows[0].size() + writtenNames.size() - named;
        for (std::size_t r = 0, in = 0; r < written.rows.size(); ++r, ++in) {
            while (in > 0 && BlankRow(whole.rows[in])) ++in;
            fuzz::Require(written.rows[r].size() == columns, "an output row of the wrong width",
                          text);
            for (std::size_t k = 0; k < whole.rows[in].size(); ++k)
                fuzz::Require(isWritten(whole.rows[0][k]) ||
                                  whole.rows[in][k] == written.rows[r][k],
                              "an output row does not repeat its design", text);
        }
        fuzz::Require(told.empty() || told.find(" blank row") != std::string::npos,
                      "messages for a good file", told);

        // Every result text against its value.
        const Outcome values = Run(checker, text, RunOptions{.jobs = 1, .values = true});
        fuzz::Require(values.status == 0, "--values fails where the texts did not", text);
        Records numbers;
        std::optional<files::CsvError> numbersError;
        Read(values.out, values.out.size() + 1, false, numbers, numbersError);
        fuzz::Require(numbers.rows.size() == written.rows.size(), "--values gives other rows",
                      text);
        for (std::string_view box : resultColumns.results()) {
            const auto& header = written.rows[0];
            const std::size_t at = std::size_t(
                std::find_if(header.begin(), header.end(),
                             [&](const std::string& name) { return SameName(name, box); }) -
                header.begin());
            fuzz::Require(at < header.size(), "a result column missing", std::string(box));
            for (std::size_t r = 1; r < written.rows.size(); ++r)
                CheckResult(box, written.rows[r][at], numbers.rows[r][at]);
        }

        // Any number of threads, any chunk size.
        const unsigned jobs = 1 + unsigned(size % 4);
        const std::size_t chunk = 1 + size % 7;
        const Outcome threaded = Run(checker, text, RunOptions{.jobs = jobs, .chunkRows = chunk});
        fuzz::Require(threaded.status == 0 && threaded.out == output.text,
                      "the output depends on the threads", text);

        // An output that fails part way.
        {
            MemoryInput input("designs.csv", text);
            Failing full(output.text.empty() ? 0 : size % output.text.size());
            const Outcome failed =
                Run(checker, input, full, RunOptions{.jobs = jobs, .chunkRows = chunk});
            fuzz::Require(failed.status == 1, "a failed output gives status 0", text);
            fuzz::Require(failed.told.rfind("full.csv: cannot write: ", 0) == 0 &&
                              failed.told.find("changed") == std::string::npos,
                          "a failed output told otherwise", failed.told);
        }

        // The file read first with a fault, then, for the places, without it: it changed
        // between the passes.
        std::string changed = text;
        changed[size % changed.size()] = '"';
        if (Run(checker, changed, RunOptions{.jobs = 1}).status == 1) {
            MemoryInput input("designs.csv", changed, text);
            StringOutput sink;
            const Outcome moved =
                Run(checker, input, sink, RunOptions{.jobs = jobs, .chunkRows = chunk});
            fuzz::Require(moved.status == 1, "a file changed between the passes passed", changed);
            fuzz::Require(sink.text.empty(), "a file changed between the passes wrote", changed);
            fuzz::Require(moved.told.find("changed while it was read") != std::string::npos,
                          "a file changed between the passes told otherwise", moved.told);
            fuzz::Require(utf8::IsValid(moved.told), "messages that are no UTF-8", moved.told);
        }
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
