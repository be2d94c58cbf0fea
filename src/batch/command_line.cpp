#include "batch/command_line.h"

#include "batch/help.h"
#include "batch/run.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

constexpr const char* kStandardInput = "<stdin>";

struct Request {
    const BatchChecker* checker = nullptr;
    std::string file;
    std::string output;
    bool report = false;
    unsigned jobs = 0;
    std::string extraValue;
    std::vector<std::pair<const BatchChecker*, CLI::Option*>> extraOptions;
};

void Put(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Standard input cannot be read twice: it is held in memory.
bool ReadStream(std::FILE* in, std::string& bytes) {
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    return !std::ferror(in);
}

// The usage line names the checker first, as the program is called.
class Formatter final : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
        return "Usage: " + name + " CHECKER [OPTIONS] FILE\n";
    }
};

} // namespace

int BatchMain(std::span<const BatchChecker* const> checkers, std::string_view version, int argc,
              const char* const* argv, Streams streams) {
    std::string names;
    for (std::size_t k = 0; k < checkers.size(); ++k)
        names += (k == 0                     ? ""
                  : k + 1 == checkers.size() ? " or "
                                             : ", ") +
                 std::string(checkers[k]->id);

    CLI::App app("Checks a whole file of spring designs at once, with the texts that the checker\n"
                 "windows show. CHECKER is " +
                     names + "; springcheck-batch CHECKER --help\ntells its columns.",
                 "springcheck-batch");
    app.formatter(std::make_shared<Formatter>());
    app.set_version_flag("--version", std::string(version));
    app.require_subcommand(1, 1);
    std::string footer = "\n" + GeneralHelp();
    for (const BatchChecker* checker : checkers) footer += "\n" + ColumnsHelp(*checker);
    app.footer(footer);

    Request request;
    request.jobs = AvailableCores();
    for (const BatchChecker* checker : checkers) {
        CLI::App* sub =
            app.add_subcommand(std::string(checker->id),
                               "Checks a file of " + std::string(checker->id) + " spring designs");
        sub->add_option("FILE", request.file, "the designs, CSV; - reads standard input")
            ->required();
        sub->add_option("-o,--output", request.output,
                        "writes to this file (whole, or not at all) instead of standard output");
        sub->add_flag("--report", request.report,
                      "writes each design's details report instead of the result rows");
        sub->add_option("-j,--jobs", request.jobs,
                        "threads that calculate (default: every core this process may use)")
            ->check(CLI::Range(1u, 4096u));
        if (const auto& extra = checker->extraColumns) {
            const auto check = extra->check;
            CLI::Option* option = sub->add_option(std::string(extra->option), request.extraValue,
                                                  std::string(extra->help));
            request.extraOptions.emplace_back(checker, option);
            option->type_name(std::string(extra->valueName))
                ->check(CLI::Validator(
                    [check](std::string& value) { return check != nullptr ? check(value) : ""; },
                    std::string()));
        }
        sub->footer("\n" + ColumnsHelp(*checker) +
                    "\nSee springcheck-batch --help for how "
                    "a file is read and written.");
        sub->callback([&request, checker] { request.checker = checker; });
    }

    // CLI11 would only say that a checker is missing.
    const auto known = [checkers](std::string_view id) {
        for (const BatchChecker* checker : checkers)
            if (checker->id == id) return true;
        return false;
    };
    if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
        Put(streams.err, "unknown checker \"" + std::string(argv[1]) + "\": CHECKER is " + names +
                             "\nRun with --help for more information.\n");
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = app.exit(e, out, err);
        Put(streams.out, out.str());
        Put(streams.err, err.str());
        return code == 0 ? 0 : 2;
    }

    std::unique_ptr<Input> input;
    if (request.file == "-") {
        std::string bytes;
        if (!ReadStream(streams.in, bytes)) {
            Put(streams.err, std::string(kStandardInput) + ": cannot read standard input\n");
            return 1;
        }
        input = std::make_unique<MemoryInput>(kStandardInput, std::move(bytes));
    } else {
        input = std::make_unique<FileInput>(request.file);
    }
    std::unique_ptr<Output> output;
    if (request.output.empty() || request.output == "-")
        output = std::make_unique<StreamOutput>(streams.out, "standard output");
    else
        output = std::make_unique<FileOutput>(request.output);

    RunOptions options;
    options.report = request.report;
    options.jobs = request.jobs;
    for (const auto& [checker, option] : request.extraOptions)
        if (checker == request.checker && option->count() > 0)
            options.extraColumns = request.extraValue;
    return RunBatch(*request.checker, *input, *output, streams.err, options);
}

} // namespace springcheck::batch
