// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/solve.h"

#include "batch/help.h"
#include "designs/checker_columns.h"
#include "designs/spring_finder.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "files/diagnostics.h"
#include "solver/solver.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace springcheck::batch {

namespace {

using designs::CheckerDescription;
using designs::RequirementDef;

// Turns a CSV file of requirement rows into a CSV file of spring designs. SolveMain reads the
// command line into SolveOptions, chooses the checker, input and output, and passes them to
// RunSolve. RunSolve works in strict phases: read the whole file, match the header to the
// requirements, check the rows, search, then write. Faults in the file are gathered with their
// positions, and one is enough to end the run before the output is begun. The search threads share
// the task list and a counter, and each finished row has its own string, which is what keeps the
// output in input order.
constexpr std::string_view kProgram = "springcheck-batch";

// The requirements file, read whole: each field with where it starts.
class Records final : public files::CsvRecords {
public:
    struct Field {
        std::string text;
        files::TextPosition at;
    };
    struct Row {
        std::vector<Field> fields;
        files::TextPosition end;
    };
    void field(std::string_view text, files::TextPosition at) override {
        // Copied into a string, so that a row outlives the bytes it was read from.
        row_.fields.push_back({std::string(text), at});
    }
    void endRecord(files::TextPosition at) override {
        row_.end = at;
        rows.push_back(std::move(row_));
        // Clears the end position along with the moved fields, so the next record starts from
        // nothing.
        row_ = {};
    }
    std::vector<Row> rows;

private:
    Row row_;
};

// True as well for a row with no fields at all, and for one of nothing but separators and blanks.
// RunSolve skips such rows instead of reporting too few fields.
bool Blank(const Records::Row& row) {
    for (const Records::Field& f : row.fields)
        if (!designs::Trimmed(f.text).empty()) return false;
    return true;
}

// The design row's fields, empty where none fits, then the Miss column.
void AppendRow(std::string& out, std::uint64_t line, std::string_view rank,
               std::uint64_t solutions, std::string_view checker,
               const std::vector<std::string>& design, std::size_t columns,
               std::string_view miss) {
    files::AppendField(out, std::to_string(line));
    out += ',';
    files::AppendField(out, rank);
    out += ',';
    files::AppendField(out, std::to_string(solutions));
    out += ',';
    files::AppendField(out, checker);
    // Runs over the column count, not the design's size, so a row without a design keeps its
    // commas. With 3 columns and an empty design it writes three commas here and one more before
    // the miss, which keeps Miss under its heading.
    for (std::size_t k = 0; k < columns; ++k) {
        out += ',';
        if (k < design.size()) files::AppendField(out, design[k]);
    }
    out += ',';
    files::AppendField(out, miss);
    out += files::kRecordEnd;
}

} // namespace

int RunSolve(const CheckerDescription& checker, Input& input, Output& output,
             std::FILE* messages, const SolveOptions& options) {
    files::FileSink sink(messages);
    // Without a messages stream there is no sink, but the faults are still counted, and that count
    // decides whether the search runs.
    files::Diagnostics errors(input.name(), messages != nullptr ? &sink : nullptr, 50,
                              options.prefix);
    try {
        // Serves twice: its finder and requirements drive the checks below, and later it searches
        // on the calling thread.
        const solver::Solver first(checker);
        const std::span<const RequirementDef> defs = first.finder().requirements();
        // Looked up here too, as RunSolve can be called without SolveMain's check of the name; the
        // search below reads through this pointer.
        const solver::ObjectiveDef* objective = solver::FindObjective(options.objective);
        if (objective == nullptr) {
            errors.fault("no objective " + files::QuotedText(options.objective));
            return kFailed;
        }
        // Left empty when no wires file is given; the search then picks a shipped table by each
        // row's units.
        std::optional<solver::WireTable> own;
        if (options.wires) {
            std::string fault;
            own = solver::ReadWires(*options.wires, fault);
            if (!own) {
                errors.fault(fault);
                return kFailed;
            }
        }

        // Read whole: a requirements file holds a row per spring to find.
        std::string fault;
        if (!input.open(fault)) {
            errors.fault(fault);
            return kFailed;
        }
        Records records;
        files::CsvReader reader(records, true);
        for (;;) {
            const std::string_view bytes = input.next(fault);
            // Tested before the empty chunk, which means the end of the input: a read that failed
            // halfway would otherwise pass for a complete file and only its first rows would be
            // searched.
            if (!fault.empty()) {
                errors.fault(fault);
                return kFailed;
            }
            if (bytes.empty() || !reader.read(bytes)) break;
        }
        // Skipped after an error, so the first one is kept. The error is tested again below
        // because finish() can meet one of its own.
        if (!reader.error()) reader.finish();
        if (reader.error()) {
            errors.error(reader.error()->at, reader.error()->message);
            errors.summary();
            return kFailed;
        }
        if (records.rows.empty()) {
            errors.error({1, 1}, "no header: the first row names the columns (see solve --help)");
            errors.summary();
            return kFailed;
        }

        // The header: each of the search's columns at most once, no other.
        const Records::Row& header = records.rows.front();
        // Entry k is the requirement that field k of every row fills, or nullptr for an unknown or
        // repeated column. The entries point into defs, so they are compared by address and defs
        // must outlive them.
        std::vector<const RequirementDef*> columnOf;
        std::string known;
        for (const RequirementDef& d : defs) known += (known.empty() ? "" : ", ") + std::string(d.name);
        for (const Records::Field& name : header.fields) {
            const RequirementDef* def = nullptr;
            for (const RequirementDef& d : defs)
                if (designs::SameName(d.name, name.text)) def = &d;
            if (def == nullptr) {
                errors.error(name.at, "unknown column " + files::QuotedText(name.text) + ": the " +
                                          std::string(checker.id) + " requirements' columns are " +
                                          known);
            } else {
                // Looks for the same requirement in an earlier column. For a header A,B,A the
                // third name matches at k = 0, is reported as first given in field 1, and gets
                // nullptr, so only the first A fills the requirement.
                for (std::size_t k = 0; k < columnOf.size(); ++k)
                    if (columnOf[k] == def) {
                        errors.error(name.at, "column " + std::string(def->name) +
                                                  " given twice (first as field " +
                                                  std::to_string(k + 1) + ")");
                        def = nullptr;
                        break;
                    }
            }
            // Pushed for a faulty name too, so the indexes stay in step with the header's fields
            // and the rows' field counts are still judged rightly.
            columnOf.push_back(def);
        }
        // A repeated column doesn't count as missing, since its first place still holds the
        // pointer.
        for (const RequirementDef& d : defs)
            if (d.required && std::find(columnOf.begin(), columnOf.end(), &d) == columnOf.end())
                errors.error(header.fields.front().at,
                             "no column " + std::string(d.name) + ": every row needs " +
                                 solver::Expand("{" + std::string(d.name) + "}", defs, true));

        // Each row checked as the form checks its fields, each fault at its field.
        struct Task {
            std::uint64_t line = 0;
            designs::Requirements requirements;
        };
        // Holds the rows to search in input order; a task's index is also the index of its text in
        // the written rows.
        std::vector<Task> tasks;
        std::uint64_t blank = 0;
        for (std::size_t r = 1; r < records.rows.size(); ++r) {
            const Records::Row& row = records.rows[r];
            // A row without fields counts as blank, so each row past this test has a first field
            // to take a position from.
            if (Blank(row)) {
                ++blank;
                continue;
            }
            // The line the row begins on, not the one it ends on; it becomes the Requirement
            // column of the output.
            const std::uint64_t line = row.fields.empty() ? row.end.line : row.fields.front().at.line;
            // A surplus is reported at the first field too many, a shortage at the row's end. With
            // 4 columns and 6 fields the position is that of fields[4], the fifth. The row is
            // checked no further, as its fields can't be matched to columns.
            if (row.fields.size() != columnOf.size()) {
                errors.error(row.fields.size() > columnOf.size() ? row.fields[columnOf.size()].at : row.end,
                             std::string(row.fields.size() > columnOf.size() ? "too many" : "too few") +
                                 " fields: " + std::to_string(row.fields.size()) +
                                 ", but the header names " + std::to_string(columnOf.size()) +
                                 " columns");
                continue;
            }
            // Starts from the solver's own requirements, so a column the file doesn't have keeps
            // the value it has there.
            Task task{line, first.requirements()};
            for (std::size_t k = 0; k < row.fields.size(); ++k)
                if (columnOf[k] != nullptr) task.requirements.set(columnOf[k]->name, row.fields[k].text);
            for (const designs::RequirementFault& f : solver::CheckRequirements(first.finder(), task.requirements)) {
                // The row's first field stands in when the requirement at fault has no column in
                // this file; otherwise the loop below finds its own field. At most one column can
                // match, as repeats hold nullptr.
                files::TextPosition at = row.fields.front().at;
                for (std::size_t k = 0; k < columnOf.size(); ++k)
                    if (columnOf[k] != nullptr && columnOf[k]->name == f.requirement) at = row.fields[k].at;
                errors.error(at, solver::Expand(f.message, defs, false));
            }
            // A row with faults is queued as well; the test of the count after the loop returns
            // before any task is searched.
            tasks.push_back(std::move(task));
            // Tested once a row's faults are all reported, so the count can pass the limit: 998
            // and a row with 5 more gives 1003.
            if (errors.count() >= 1000) {
                errors.stoppedAt(line);
                break;
            }
        }
        // The gate between checking and searching: past it, every queued row has met the checks.
        if (errors.count() > 0) {
            errors.summary();
            return kFailed;
        }

        // Each row on a core of its own; written in input order.
        std::vector<std::string> written(tasks.size());
        std::atomic<std::size_t> nextTask{0};
        std::atomic<bool> outOfMemory{false};
        const std::size_t columns = first.header().size();
        const auto work = [&](const solver::Solver& solver) {
            // The atomic increment gives each index out once, and a thread stops when its number
            // is past the end. With 3 tasks and 2 threads, 0, 1 and 2 are searched, and 3 and 4
            // end the two loops.
            for (std::size_t t; (t = nextTask++) < tasks.size();) {
                // An exception that leaves a thread's function ends the whole program, so
                // bad_alloc is caught inside the loop and handed on through the flag. The other
                // threads go on; the flag is read after they are joined.
                try {
                    const Task& task = tasks[t];
                    const Units units = task.requirements.units();
                    // Chosen per row, as one file may mix rows in mm and in inches. A table of the
                    // user's own serves both, its numbers read in the row's units.
                    const solver::WireTable& wires = own ? *own : solver::ShippedWires(units);
                    const solver::Outcome outcome = solver.solve(
                        task.requirements, wires,
                        {.objective = objective->objective, .best = options.best, .misses = true});
                    std::string& out = written[t];
                    // Ranks count from 1, and each line repeats the total of solutions: with best
                    // at 5 and 12 solutions, five lines are written, each saying 12.
                    for (std::size_t rank = 0; rank < outcome.listed.size(); ++rank)
                        AppendRow(out, task.line, std::to_string(rank + 1), outcome.solutions,
                                  checker.id, outcome.listed[rank].row, columns, {});
                    if (outcome.listed.empty()) {
                        // Every requirement row gives at least one line. This one has an empty
                        // rank and design, and there may be no nearest miss to quote, hence the
                        // fixed words.
                        const solver::Miss* miss = outcome.nearest();
                        AppendRow(out, task.line, {}, outcome.solutions, checker.id, {}, columns,
                                  miss != nullptr ? miss->words : "no wire diameter in the stock table");
                    }
                } catch (const std::bad_alloc&) {
                    outOfMemory = true;
                    return;
                }
            }
        };
        // No more threads than rows, and never fewer than one: 8 jobs for 3 rows become 3. With no
        // rows the result is 1, the loop ends at once and only the header is written.
        const unsigned jobs = std::max(1u, std::min<unsigned>(options.jobs, unsigned(tasks.size())));
        if (jobs <= 1) {
            work(first);
        } else {
            std::vector<std::thread> threads;
            // Counts from 1 because the calling thread is one of the jobs: 4 jobs start 3 threads.
            // Each new thread builds its own solver, so first is used by the calling thread alone.
            for (unsigned k = 1; k < jobs; ++k)
                threads.emplace_back([&] {
                    const solver::Solver own(checker);
                    work(own);
                });
            work(first);
            // The rows and the flag may only be read once every thread has ended.
            for (std::thread& thread : threads) thread.join();
        }
        if (outOfMemory) {
            errors.fault("out of memory; nothing written");
            return kFailed;
        }

        // The output is begun only now, with every row's text complete in memory, so a failed
        // check or search leaves nothing half written.
        if (!output.begin(fault)) {
            errors.fault(fault);
            return kFailed;
        }
        std::string head;
        // The order must match the one in AppendRow: line, rank, solutions, checker, then the
        // design's columns. Each name brings its comma, so Miss can close the record without one.
        for (std::string_view name : {designs::kRequirementColumn, designs::kRankColumn,
                                      designs::kSolutionsColumn, designs::kCheckerColumn}) {
            files::AppendField(head, name);
            head += ',';
        }
        for (std::string_view name : first.header()) {
            files::AppendField(head, name);
            head += ',';
        }
        head += designs::kMissColumn;
        head += files::kRecordEnd;
        bool ok = output.write(head, fault);
        // Stops at the first failed write, which leaves that write's message in fault for the
        // report below.
        for (std::size_t t = 0; ok && t < written.size(); ++t) ok = output.write(written[t], fault);
        // Reached only when every write succeeded; a failed commit takes the same way out as a
        // failed write.
        if (ok && output.commit(fault)) {
            if (blank > 0)
                errors.note(std::to_string(blank) + " blank row" + (blank == 1 ? "" : "s") + " skipped");
            return kDone;
        }
        output.abandon();
        // The message depends on the output: one that can't take back its rows has to warn that
        // they are incomplete.
        errors.fault(fault + (output.leavesRows() ? "; the rows already written to " + output.name() +
                                                        " are incomplete"
                                                  : "; nothing written"));
        return kFailed;
    } catch (const std::bad_alloc&) {
        // Memory can run out as early as the reading of the input, so an Output must accept
        // abandon() without a begin() before it.
        output.abandon();
        errors.fault("out of memory; nothing written");
        return kFailed;
    } catch (const std::system_error& e) {
        output.abandon();
        errors.fault(std::string(e.what()) + "; nothing written");
        return kFailed;
    }
}

std::string SolveHelp(std::span<const CheckerDescription* const> checkers) {
    std::string kinds;
    // A checker without a finder can't search, so it is left out here and in the requirement lists
    // below.
    for (const CheckerDescription* c : checkers)
        if (c->finder != nullptr) kinds += (kinds.empty() ? "" : ", ") + std::string(c->id);
    std::string out =
        "Usage: springcheck-batch solve KIND [OPTIONS] [FILE]\n" +
        Reflowed("Finds springs for a file of requirements, one set a row, as a checker's "
                 "\"Find a Spring...\" does: every design of the grid (a stock wire, the mean "
                 "diameter on 0.1 mm or 0.005 in, the active coils in quarters, or halves for "
                 "tension, the free length on 0.1 mm or 0.005 in, or the free angle on 0.5 deg) "
                 "that the checker itself shows with no box white on red, both loads within their "
                 "tolerances and every limit holding. KIND is " +
                 kinds + ". Without FILE, or with -, standard input is read.") +
        "\n";
    out += "Options:\n";
    const auto row = [&](std::string head, std::string_view text) {
        AppendOptionRow(out, std::move(head), text);
    };
    row("-o, --output FILE", "writes to FILE instead of standard output, replaced whole once every "
                             "row is written, or left as it was");
    row("-j, --jobs N", "threads that search, a requirement row each (default: every core)");
    row("    --best N", "the designs written per row, best first (default 5; 0: every solution)");
    std::string objectives;
    for (const solver::ObjectiveDef& o : solver::Objectives())
        objectives += (objectives.empty() ? "" : ", ") + std::string(o.name) + " (" +
                      std::string(o.words) + ")";
    row("    --objective NAME", "what ranks them: " + objectives + "; default weight");
    row("    --wires FILE", "the stock of wire diameters: one a line, read in each row's units "
                            "(default: the R20 preferred numbers, 0.1 to 16 mm, or 0.004 to "
                            "0.250 in)");
    row("-h, --help", "tells this");
    out += "\n" + Reflowed("The output is CSV: Requirement (the row's line), Rank, Solutions (the "
                         "count of all), Checker and the checker's input columns, then Miss. Where "
                         "no design fits, one row with an empty design gives the nearest miss in "
                         "words. springcheck-batch KIND checks the output unchanged.\n\n"
                         "Exit status: 0 every row written; 1 the file has faults (nothing "
                         "written) or cannot be read or written; 2 a wrong command line.");
    for (const CheckerDescription* c : checkers) {
        if (c->finder == nullptr) continue;
        out += "\n" + std::string(c->id) + " requirements (* must be given):\n";
        // The columns come from the same definitions RunSolve matches headers against, so the help
        // and the accepted names agree.
        for (const RequirementDef& d : c->finder().requirements()) {
            std::string text(d.meaning);
            if (!d.choices.empty()) {
                std::vector<std::string_view> names(d.choices.begin(), d.choices.end());
                text += ": " + designs::OneOf(names);
            }
            if (!d.fallback.empty()) text += " (default " + std::string(d.fallback) + ")";
            std::string line = "    " + std::string(d.name) + (d.required ? "*" : "");
            // Pads to column 19, where the wrapped text continues, but leaves at least one blank
            // after a long name: 11 characters become 19, and 24 become 25.
            line.resize(std::max<std::size_t>(line.size() + 1, 19), ' ');
            AppendWrapped(out, std::move(line), text, 19);
        }
    }
    return out;
}

int SolveMain(std::span<const CheckerDescription* const> checkers, int argc,
              const char* const* argv, const Streams& streams) {
    // Returns the status, so that a caller can report and leave in one statement. The message is
    // passed as an argument, not as the format, so a percent sign in the user's words prints as it
    // is.
    const auto usage = [&](const std::string& message) {
        std::fprintf(streams.err, "%s: %s\nTry '%s solve --help' for more information.\n",
                     std::string(kProgram).c_str(), message.c_str(), std::string(kProgram).c_str());
        return kUsage;
    };
    SolveOptions options;
    options.jobs = AvailableCores();
    options.prefix = std::string(kProgram) + ": ";
    std::string output;
    std::vector<std::string> words;
    bool help = false;
    bool positionalOnly = false;
    for (int k = 0; k < argc; ++k) {
        std::string word = argv[k];
        // A lone dash is a word, not an option, because it stands for standard input. An empty
        // word is caught here too, before its first character is looked at.
        if (positionalOnly || word == "-" || word.empty() || word[0] != '-') {
            words.push_back(word);
            continue;
        }
        if (word == "--") {
            positionalOnly = true;
            continue;
        }
        if (word == "-h" || word == "--help") {
            // Reading goes on, so a wrong option after --help is still a usage error.
            help = true;
            continue;
        }
        std::string name = word, value;
        bool inlined = false;
        // Only long options are split at the equals sign: --best=3 gives name and value, while
        // -j=4 stays whole and is refused below as unrecognized.
        if (const std::size_t eq = word.find('='); word.starts_with("--") && eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inlined = true;
        }
        static const char* const kValued[] = {"-o", "--output", "-j", "--jobs", "--best", "--objective", "--wires"};
        // Tested before a value is taken, so an unknown option is reported itself instead of
        // swallowing the next word.
        if (std::find_if(std::begin(kValued), std::end(kValued),
                         [&](const char* v) { return name == v; }) == std::end(kValued))
            return usage(UnrecognizedOption(word));
        if (!inlined) {
            if (k + 1 >= argc) return usage("option " + name + " needs a value");
            // Takes the next word whatever it looks like, which lets -o - name standard output.
            value = argv[++k];
        }
        // The number must fill the whole value: 5x stops early, an empty value and -1 don't parse,
        // and a number too large for the type sets an error code.
        const auto number = [&](unsigned long& n, unsigned long lo, unsigned long hi) {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            return ec == std::errc() && end == value.data() + value.size() && n >= lo && n <= hi;
        };
        unsigned long n = 0;
        if (name == "-o" || name == "--output") {
            output = value;
        } else if (name == "-j" || name == "--jobs") {
            if (!number(n, 1, 4096)) return usage("--jobs takes a number from 1 to 4096, not " + files::QuotedText(value));
            options.jobs = unsigned(n);
        } else if (name == "--best") {
            if (!number(n, 0, 1000000)) return usage("--best takes a number from 0 to 1000000, not " + files::QuotedText(value));
            options.best = n;
        } else if (name == "--objective") {
            // Refused here, a wrong name ends with the usage status; left to RunSolve it would end
            // as a failed run.
            if (solver::FindObjective(value) == nullptr) {
                std::vector<std::string_view> names;
                for (const solver::ObjectiveDef& o : solver::Objectives()) names.push_back(o.name);
                return usage("--objective takes " + designs::OneOf(names) + ", not " + files::QuotedText(value));
            }
            options.objective = value;
        } else {
            // Only --wires is left of the names in kValued; an option added there needs a branch
            // of its own above.
            options.wires = value;
        }
    }
    // Answered before KIND is looked at, so --help works alone.
    if (help) {
        const std::string text = SolveHelp(checkers);
        // Buffered text may fail to reach its target only at the flush, so both results decide the
        // status.
        return std::fwrite(text.data(), 1, text.size(), streams.out) == text.size() &&
                       std::fflush(streams.out) == 0
                   ? kDone
                   : kFailed;
    }
    std::string kinds;
    std::vector<std::string_view> ids;
    for (const CheckerDescription* c : checkers)
        if (c->finder != nullptr) ids.push_back(c->id);
    kinds = designs::OneOf(ids);
    if (words.empty()) return usage("no KIND given: KIND is " + kinds);
    const CheckerDescription* checker = nullptr;
    // A known checker without a finder is treated as an unknown kind, as RunSolve needs the
    // finder.
    for (const CheckerDescription* c : checkers)
        if (c->id == words[0] && c->finder != nullptr) checker = c;
    if (checker == nullptr) return usage("unknown kind " + files::QuotedText(words[0]) + ": KIND is " + kinds);
    // The first word is KIND and the second FILE, so a third is the first one too many.
    if (words.size() > 2)
        return usage("one FILE at most, but " + files::QuotedText(words[1]) + " and " +
                     files::QuotedText(words[2]) + " were given");
    std::unique_ptr<Input> input;
    if (words.size() == 2 && words[1] != "-")
        input = std::make_unique<FileInput>(words[1]);
    else
        input = std::make_unique<FileInput>("<stdin>", fileno(streams.in));
    std::unique_ptr<Output> out;
    if (output.empty() || output == "-")
        out = std::make_unique<StreamOutput>(streams.out, "standard output");
    else
        out = std::make_unique<FileOutput>(output);
    return RunSolve(*checker, *input, *out, streams.err, options);
}

} // namespace springcheck::batch
