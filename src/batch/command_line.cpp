// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/command_line.h"

#include "batch/help.h"
#include "batch/run.h"
#include "batch/solve.h"
#include "core/about.h"
#include "files/diagnostics.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

// Turns the command line into a Request and runs the batch with it, or answers at once with help,
// the version or a usage message. BatchMain hands a first word "solve" over to SolveMain; other
// lines go through Parser, which lets CLI11 split the words and then applies one table of options,
// each entry checking its own value. The help takes its option rows from the same table, so a new
// entry there is both parsed and told. A Parsed that has a status ends the program with it; one
// without has a checker set, and its request goes to RunBatch.
constexpr std::string_view kProgram = "springcheck-batch";
constexpr const char* kStandardInput = "<stdin>";

// BatchMain dereferences checker, so a request may be run only after parse() has found one. An
// empty output, or "-", stands for standard output.
struct Request {
    const CheckerDescription* checker = nullptr;
    std::optional<std::string> file; // none: standard input
    std::string output;
    RunOptions run;
};

// An option of the checkers' command line. `set` takes the value (empty for a flag) and
// gives a message when the value is wrong.
struct Option {
    std::string_view shortName; // "-o", or empty
    std::string_view longName;  // "--output"
    std::string_view value;     // "FILE"; empty for a flag
    std::string_view help;
    // Called once for each value given, so a repeated option either replaces what the earlier one
    // set (--output) or adds to it (--keep).
    std::function<std::string(Request&, std::string_view)> set;
};

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(',', start);
        // Without a further comma the length is npos, which substr takes as the rest of the text.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Built once, on the first call. The order counts: parse() pairs its values with these entries by
// index and applies them in this order, and the help lists them in it.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"-o", "--output", "FILE",
         "writes to FILE instead of standard output: a file is replaced whole once every row "
         "is written, or stays as it was; a device or FIFO is written directly",
         [](Request& r, std::string_view v) {
             r.output = v;
             return std::string();
         }},
        {"-j", "--jobs", "N", "threads that calculate (default: every core this process may use)",
         [](Request& r, std::string_view v) {
             unsigned n = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // from_chars stops at the first character that is not a digit, so the end is compared
             // too: "8x" reads as 8 but leaves the x, and is refused. "-1" fails because n is
             // unsigned, a number too large for it sets ec, and 0 and 5000 fall to the range.
             if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 4096)
                 return "--jobs takes a number from 1 to 4096, not " + files::QuotedText(v);
             r.run.jobs = n;
             return std::string();
         }},
        {"-d", "--delimiter", "D",
         "the fields' delimiter: , (the default), ; | or tab, as spreadsheets of other "
         "locales save CSV; the output takes it too",
         [](Request& r, std::string_view v) {
             if (v == "," || v == ";" || v == "|") {
                 r.run.spelling.delimiter = v[0];
             } else if (v == "tab" || v == "\t" || v == "\\t") {
                 // Three spellings lead here: the word tab, a tab character itself, and a
                 // backslash followed by t, which a shell may pass on as two characters.
                 r.run.spelling.delimiter = '\t';
             } else {
                 return "--delimiter takes , ; | or tab, not " + files::QuotedText(v);
             }
             return std::string();
         }},
        {"", "--decimal-comma", "",
         "numbers are written as the file writes them: box columns read \"1,8\" as 1.8 and "
         "refuse a \".\" (a group mark there); the results keep the window's digits with \",\" "
         "as the decimal mark and \".\" as the group mark, --values with \",\"; needs a "
         "delimiter other than the comma",
         [](Request& r, std::string_view) {
             r.run.spelling.decimalComma = true;
             return std::string();
         }},
        {"", "--keep", "NAME",
         "carries the column NAME of your own (a part number, notes) through to the output, "
         "unchanged; repeat it or give a comma list",
         [](Request& r, std::string_view v) {
             // Names are trimmed and blank parts dropped, so --keep "Part, Notes," followed by
             // --keep Rev keeps Part, Notes and Rev, in that order.
             for (std::string_view name : SplitCommas(v))
                 if (!Trimmed(name).empty()) r.run.spelling.keep.emplace_back(Trimmed(name));
             return std::string();
         }},
        {"", "--values", "",
         "writes each result as a number to compute with, in place of the window's text: "
         "plain decimal, no thousands separator, as many digits as the value needs; empty "
         "where the box shows nothing; a modulus as the number it stands for in the row's "
         "units (11.5 x 10M: 11500000)",
         [](Request& r, std::string_view) {
             r.run.values = true;
             return std::string();
         }},
        {"", "--fail-on-flags", "",
         "ends with status 3 when any design has a flag or ERROR (every row is still written)",
         [](Request& r, std::string_view) {
             r.run.failOnFlags = true;
             return std::string();
         }},
        {"", "--check", "",
         "checks the file and writes nothing: its faults on standard error, status 0 or 1 (the "
         "lines a message names are the file's own where pieces of it were checked apart)",
         [](Request& r, std::string_view) {
             r.run.checkOnly = true;
             return std::string();
         }},
        {"", "--report", "", "writes each design's details report instead of the result rows",
         [](Request& r, std::string_view) {
             r.run.report = true;
             return std::string();
         }},
    };
    return options;
}

// The options every checker takes, then those of the checkers shown that have their own.
std::string OptionsHelp(std::span<const CheckerDescription* const> shown) {
    std::string out = "Options:\n";
    const auto row = [&](std::string head, std::string_view text) {
        AppendOptionRow(out, std::move(head), text);
    };
    for (const Option& o : Options()) {
        // Four spaces take the place of "-o, ", so that the long names line up whether or not an
        // option has a short one.
        std::string head = o.shortName.empty() ? "    " : std::string(o.shortName) + ", ";
        head += std::string(o.longName);
        if (!o.value.empty()) head += " " + std::string(o.value);
        row(head, o.help);
    }
    // When several checkers are shown, the id in brackets tells whose option it is. Two checkers
    // that share an option name get a row each here, though parse() registers the name once.
    for (const CheckerDescription* c : shown)
        if (const auto& e = c->extraColumns)
            row("    " + std::string(e->option) + " " + std::string(e->valueName),
                (shown.size() > 1 ? "(" + std::string(c->id) + ") " : std::string()) +
                    std::string(e->help));
    row("-h, --help", "tells this, and with a CHECKER its columns");
    row("    --version", "tells the version, the copyright and the licence");
    return out;
}

// The exit statuses as --help tells them.
std::string StatusHelp() {
    const std::pair<int, std::string_view> statuses[] = {
        {kDone, "every design was written"},
        {kFailed, "the file has faults (each told; nothing written), cannot be read, changed "
                  "while it was read, or cannot be copied to be read twice (standard input, a "
                  "FIFO); the output cannot be written; or memory ran out"},
        {kUsage, "a wrong command line"},
        {kFlagged, "with --fail-on-flags: every design was written, and one has a flag or ERROR"},
    };
    std::string out = "Exit status:\n";
    // A one-digit status makes a head of five characters, two spaces on either side of it, which
    // is the 5 passed on.
    for (const auto& [status, text] : statuses)
        AppendWrapped(out, "  " + std::to_string(status) + "  ", text, 5);
    return out;
}

// With a null checker this is the general help, with the columns of every checker; otherwise it is
// the page of that checker alone.
std::string Help(std::span<const CheckerDescription* const> checkers, const CheckerDescription* checker) {
    std::string out = "Usage: springcheck-batch " +
                      (checker != nullptr ? std::string(checker->id) : std::string("CHECKER")) +
                      " [OPTIONS] [FILE]\n";
    if (checker == nullptr)
        out += "  or:  springcheck-batch solve KIND [OPTIONS] [FILE]\n"
               "  or:  springcheck-batch --help | --version\n";
    // Broken by hand, so that no command is split between two lines.
    out += "Checks a whole file of spring designs at once, with the texts that the checker\n"
           "windows show. ";
    if (checker != nullptr)
        out += "FILE holds " + std::string(checker->id) +
               " designs.\nWithout FILE, or with -, standard input is read.\n";
    else
        out += "CHECKER is " + OneOfIds(checkers) +
               ";\nspringcheck-batch CHECKER --help tells its columns. Without FILE, or with -,\n"
               "standard input is read. springcheck-batch solve finds springs for a file of\n"
               "requirements: springcheck-batch solve --help tells how.\n";
    out += "\n";
    // Lets a single checker pass as a span, as the whole list does. With a null checker the array
    // holds a null pointer, and the choice below leaves it unused.
    const CheckerDescription* const one[] = {checker};
    out += OptionsHelp(checker != nullptr ? std::span<const CheckerDescription* const>(one) : checkers) +
           "\n" + StatusHelp();
    if (checker != nullptr)
        return out + "\n" + ColumnsHelp(*checker) +
               "\nSee springcheck-batch --help for how a file is read and written.\n";
    out += "\n" + GeneralHelp();
    for (const CheckerDescription* c : checkers) out += "\n" + ColumnsHelp(*c);
    return out;
}

// Writes and flushes: false when the stream refused it (a full disk, a closed pipe).
bool Put(std::FILE* stream, const std::string& text) {
    // fwrite may do no more than fill the buffer, so a full disk can show first in fflush. The
    // flush comes first in the test below so that it runs even after a short write, and ferror
    // also catches an error that an earlier write left on the stream.
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// What the command line asks: run, or answer at once with a status.
struct Parsed {
    // Set once the line has been answered, be it with help, the version or a usage message; empty
    // means that the request is complete and is to be run.
    std::optional<int> status;
    Request request;
};

// The step that finds a fault puts its text in message_ and then returns through usage(), which
// prints it. The checkers are held as a span and the streams by reference, so both must outlive
// the parser.
class Parser {
public:
    Parser(std::span<const CheckerDescription* const> checkers, const Streams& streams)
        : checkers_(checkers), streams_(streams) {}

    // The order of the steps decides which answer wins. Unknown options and an unknown checker are
    // told even beside --help, but help comes before the options' values are checked: with "--jobs
    // 0 --help" the help is printed and the 0 is not complained of.
    Parsed parse(int argc, const char* const* argv) {
        Parsed parsed;
        Request& r = parsed.request;
        // The default goes in before any option is applied, so that --jobs can replace it.
        r.run.jobs = AvailableCores();

        // CLI11 splits the words; each option's own `set` checks its value, so that the
        // messages name what is wrong in the program's words. Help and version are answered
        // here, and words CLI11 does not know come back in their order.
        CLI::App app;
        // Without a name this removes CLI11's built-in help flag, whose names would clash with the
        // -h,--help added below.
        app.set_help_flag();
        app.allow_extras();
        bool help = false;
        bool version = false;
        app.add_flag("-h,--help", help);
        app.add_flag("--version", version);
        std::vector<std::string> words;
        app.add_option("WORDS", words);
        const std::vector<Option>& options = Options();
        // Sized in full before the options are added: CLI11 keeps a reference to each values[k],
        // which would dangle if the outer vector grew later.
        std::vector<std::vector<std::string>> values(options.size());
        std::vector<CLI::Option*> added(options.size());
        for (std::size_t k = 0; k < options.size(); ++k) {
            const Option& o = options[k];
            std::string names = std::string(o.longName);
            if (!o.shortName.empty()) names = std::string(o.shortName) + "," + names;
            if (o.value.empty()) {
                // Refuses a value on a flag, such as --values=false; Mismatch() puts the refusal
                // in the program's words.
                added[k] = app.add_flag(names)->disable_flag_override();
            } else {
                // One value for each time the option is given, so in "--keep Part FILE" the last
                // word stays a positional one. TakeAll keeps the values of every repeat, in place
                // of refusing the second.
                added[k] = app.add_option(names, values[k])
                               ->expected(1)
                               ->allow_extra_args(false)
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            }
        }
        // The checkers' own options (--buckling SEATING), each name once.
        std::vector<std::pair<std::string_view, std::vector<std::string>>> extras;
        // The list is filled completely before the next loop binds options to its vectors, since
        // growing it afterwards would move them. A name that two checkers share must go in once,
        // as CLI11 throws when a name is added again.
        for (const CheckerDescription* c : checkers_)
            if (c->extraColumns &&
                std::none_of(extras.begin(), extras.end(),
                             [&](const auto& e) { return e.first == c->extraColumns->option; }))
                extras.emplace_back(c->extraColumns->option, std::vector<std::string>());
        std::vector<CLI::Option*> extraAdded;
        for (auto& [name, value] : extras)
            extraAdded.push_back(app.add_option(std::string(name), value)
                                     ->expected(1)
                                     ->allow_extra_args(false)
                                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));

        try {
            app.parse(argc, argv);
        } catch (const CLI::ArgumentMismatch& e) {
            // ArgumentMismatch derives from ParseError, so it has to be caught first to have its
            // message reworded.
            message_ = Mismatch(e.what());
            return usage(parsed);
        } catch (const CLI::ParseError& e) {
            message_ = e.what();
            return usage(parsed);
        }
        for (const std::string& word : app.remaining()) {
            if (word == "--") continue;
            // A lone "-" is no option but the name for standard input, hence the test of the size.
            if (word.size() > 1 && word[0] == '-') {
                message_ = UnrecognizedOption(word);
                return usage(parsed);
            }
            words.push_back(word); // a word after "--", however it starts
        }
        // The checker is looked up before help is answered, so that "CHECKER --help" gets that
        // checker's own page. Without words r.checker stays null, which help and version allow.
        if (!words.empty() && !checker(words[0], r)) return usage(parsed);
        if (help) return answer(parsed, Help(checkers_, r.checker));
        if (version) return answer(parsed, version_);
        for (std::size_t k = 0; k < options.size(); ++k) {
            if (added[k]->count() == 0) continue;
            std::vector<std::string> given = values[k];
            // A flag leaves its vector empty, so it gets one empty value to make `set` run, once
            // however often the flag was repeated. The count above is what keeps flags that were
            // not given from being set here.
            if (options[k].value.empty()) given.assign(1, std::string());
            for (const std::string& value : given)
                if (std::string fault = options[k].set(r, value); !fault.empty()) {
                    message_ = std::move(fault);
                    return usage(parsed);
                }
        }
        // Without a checker there is nothing to hold these options against; the missing CHECKER is
        // told further down.
        for (std::size_t k = 0; k < extras.size() && r.checker != nullptr; ++k) {
            const auto& [name, given] = extras[k];
            if (given.empty()) continue;
            const auto& own = r.checker->extraColumns;
            // CLI11 was given the options of all checkers, so one that belongs to another checker
            // parses well and has to be refused here.
            if (!own || own->option != name) {
                message_ = NotOwn(name, *r.checker);
                return usage(parsed);
            }
            if (given.size() > 1) {
                message_ = "option " + std::string(name) + " given twice (" +
                           files::QuotedText(given[0]) + " and " + files::QuotedText(given[1]) +
                           "): give it once";
                return usage(parsed);
            }
            // The table's options have been applied by now, so run.report is settled wherever
            // --report stood on the line.
            if (r.run.report) {
                message_ = std::string(name) +
                           " adds result columns, --report writes reports: give one of them";
                return usage(parsed);
            }
            // message_ is still empty here, because every earlier fault has returned. A checker
            // without a check function therefore passes the test below.
            if (own->check != nullptr) message_ = own->check(given[0]);
            if (!message_.empty()) return usage(parsed);
            r.run.extraColumns = given[0];
        }
        if (r.checker != nullptr)
            if (message_ = KeptResult(*r.checker, r.run.spelling.keep); !message_.empty())
                return usage(parsed);
        std::vector<std::string_view> positional(words.begin(), words.end());
        if (positional.empty()) {
            message_ = "no CHECKER given: CHECKER is " + OneOfIds(checkers_);
            return usage(parsed);
        }
        // The first word is the checker and the second the file, so a third is one too many.
        if (positional.size() > 2) {
            message_ = "one FILE at most, but " + files::QuotedText(positional[1]) + " and " +
                       files::QuotedText(positional[2]) + " were given";
            return usage(parsed);
        }
        // With "-" the file stays unset, just as when none is given, and standard input is read.
        if (positional.size() == 2 && positional[1] != "-") r.file = std::string(positional[1]);
        // This depends on two options, so it waits until both have been applied and cannot be left
        // to the `set` of either. The delimiter is a comma by default, so --decimal-comma without
        // -d ends here too.
        if (r.run.spelling.decimalComma && r.run.spelling.delimiter == ',') {
            message_ = "--decimal-comma needs a delimiter other than the comma, such as -d ';'";
            return usage(parsed);
        }
        if (r.run.values && r.run.report) {
            message_ = "--values writes result rows, --report writes reports: give one of them";
            return usage(parsed);
        }
        return parsed;
    }

    // To be set before parse(), which prints it as it stands for --version; it therefore brings
    // its own line ends.
    std::string version_;

private:
    // The id must match exactly. On success r.checker points at the caller's description;
    // otherwise message_ is ready for usage().
    bool checker(std::string_view id, Request& r) {
        for (const CheckerDescription* c : checkers_)
            if (c->id == id) {
                r.checker = c;
                return true;
            }
        message_ = "unknown checker " + files::QuotedText(id) + ": CHECKER is " + OneOfIds(checkers_);
        return false;
    }

    // A checker's own option given to another checker.
    std::string NotOwn(std::string_view option, const CheckerDescription& checker) const {
        // Several checkers may have an option of the same name, and the message names each of
        // them.
        std::vector<std::string_view> owners;
        for (const CheckerDescription* c : checkers_)
            if (c->extraColumns && c->extraColumns->option == option) owners.push_back(c->id);
        return "option " + std::string(option) + " is the " + OneOf(owners) + " checker's alone, not " +
               std::string(checker.id) + "'s";
    }

    // --keep of a column that every run writes: a result, Flags, a checker's own columns.
    static std::string KeptResult(const CheckerDescription& checker,
                                  const std::vector<std::string>& keep) {
        // Gives an empty string when no kept name clashes. The checker's extra columns are refused
        // even when the option that adds them was not given.
        const CheckerColumns columns(checker);
        std::vector<std::string_view> written = columns.results();
        written.push_back(kFlagsColumn);
        if (checker.extraColumns)
            written.insert(written.end(), checker.extraColumns->names.begin(),
                           checker.extraColumns->names.end());
        for (const std::string& name : keep)
            for (std::string_view result : written)
                if (SameName(name, result))
                    return "--keep carries columns of your own, but " + files::QuotedText(name) +
                           " is a result column, which every run writes anew";
        return {};
    }

    // CLI11's words for a value missing ("--output: 1 required TEXT missing") or given to a
    // flag ("values was given a disallowed flag override"), in the program's.
    std::string Mismatch(const std::string& what) const {
        // Goes by how CLI11's text begins: a missing value starts with the long name and a colon
        // ("--output:"), a refused flag value with the name without its two dashes ("values was
        // given"), which substr(2) yields. Text that fits neither form is passed on unchanged, so
        // a change of CLI11's wording would lose only the rewording.
        for (const Option& o : Options()) {
            const std::string name(o.longName);
            if (!o.value.empty() && what.starts_with(name + ":"))
                return "option " + name + " needs a value (" + std::string(o.value) + ")";
            if (o.value.empty() && what.starts_with(name.substr(2) + " was given"))
                return "option " + name + " takes no value";
        }
        for (const CheckerDescription* c : checkers_)
            if (const auto& e = c->extraColumns;
                e && what.starts_with(std::string(e->option) + ":"))
                return "option " + std::string(e->option) + " needs a value (" +
                       std::string(e->valueName) + ")";
        return what;
    }

    // Hands back the same Parsed with kUsage set, so that a caller can return it in one statement.
    // The status is the same whether or not the message could be written.
    Parsed& usage(Parsed& parsed) {
        Put(streams_.err, std::string(kProgram) + ": " + message_ + "\nTry '" +
                              std::string(kProgram) + " --help' for more information.\n");
        parsed.status = kUsage;
        return parsed;
    }

    Parsed& answer(Parsed& parsed, const std::string& text) {
        if (Put(streams_.out, text)) {
            parsed.status = kDone;
        } else {
            // Kept before the next Put, whose own writing may change errno.
            const int code = errno;
            Put(streams_.err, std::string(kProgram) + ": standard output: cannot write: " +
                                  std::strerror(code) + "\n");
            parsed.status = kFailed;
        }
        return parsed;
    }

    std::span<const CheckerDescription* const> checkers_;
    const Streams& streams_;
    std::string message_;
};

} // namespace

// "solve" counts only as the first word, and SolveMain gets the words after it. Anywhere later it
// goes to Parser, which takes it like any other word. The try block spans parsing and the run, so
// running out of memory in either ends with kFailed.
int BatchMain(std::span<const CheckerDescription* const> checkers, std::string_view version, int argc,
              const char* const* argv, Streams streams) {
    try {
        if (argc > 1 && std::string_view(argv[1]) == "solve")
            return SolveMain(checkers, argc - 2, argv + 2, streams);
        Parser parser(checkers, streams);
        parser.version_ = std::string(kProgram) + " " + std::string(version) + "\n" +
                          kCopyrightLine + "\n" + kLicenceLines + "\n";
        Parsed parsed = parser.parse(argc, argv);
        if (parsed.status) return *parsed.status;
        // With no status set, parse() has matched the first word to a checker, so request.checker
        // can be dereferenced below.
        Request& request = parsed.request;
        request.run.prefix = std::string(kProgram) + ": ";

        std::unique_ptr<Input> input;
        // Only a named file is passed by its path; otherwise the stream's descriptor goes along
        // with a name to call it by.
        if (request.file)
            input = std::make_unique<FileInput>(*request.file);
        else
            input = std::make_unique<FileInput>(kStandardInput, fileno(streams.in));
        std::unique_ptr<Output> output;
        // "-" means standard output here, as it means standard input for FILE; a file of that name
        // can be given as "./-".
        if (request.output.empty() || request.output == "-")
            output = std::make_unique<StreamOutput>(streams.out, "standard output");
        else
            output = std::make_unique<FileOutput>(request.output);
        return RunBatch(*request.checker, *input, *output, streams.err, request.run);
    } catch (const std::bad_alloc&) {
        std::fprintf(streams.err, "%s: out of memory\n", std::string(kProgram).c_str());
        return kFailed;
    }
}

} // namespace springcheck::batch
