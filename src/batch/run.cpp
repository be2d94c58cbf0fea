// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/run.h"

#include "batch/check_pass.h"
#include "batch/one_pass.h"
#include "designs/checker_columns.h"
#include "files/diagnostics.h"

#include <sched.h>

#include <algorithm>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace springcheck::batch {

using namespace designs;

namespace {

constexpr std::string_view kChanged = "the file changed while it was read";

} // namespace

unsigned AvailableCores() {
    cpu_set_t set;
    // Counts the processors this process may run on: bound to 2 of 16, it gives 2. The fallback
    // can report 0 when the number is unknown, hence the floor of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

int RunBatch(const CheckerDescription& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options) {
    files::FileSink sink(messages);
    files::Diagnostics errors(input.name(), messages != nullptr ? &sink : nullptr,
                              options.shownErrors, options.prefix);
    try {
        const CheckerColumns columns(checker);
        // A file without faults needs no places: it is read once, each piece checked as it
        // is calculated, which is quicker; only a file with faults is read again for their
        // places.
        int status = kFailed;
        if (RunOnePass(columns, input, output, errors, options, status) == PassEnd::Finished)
            return status;
        CheckPass check(columns, options, errors, true);
        bool changed = false;
        ReadAll(input, check, true, options.spelling.delimiter, errors, changed);
        if (errors.count() == 0 && !check.layout())
            errors.error({1, 1}, "no header: the first row names the columns (see --help)");
        if (errors.count() > 0) {
            errors.summary();
            return kFailed;
        }
        // The first reading had a fault that this one has not.
        errors.error(std::string(kChanged) + "; nothing written");
        return kFailed;
    } catch (const std::bad_alloc&) {
        output.abandon();
        errors.fault(std::string(kOutOfMemory) + "; nothing written");
        return kFailed;
    } catch (const std::system_error& e) {
        // No thread could be started, say: told, never an abort.
        output.abandon();
        errors.fault(std::string(e.what()) + "; nothing written");
        return kFailed;
    }
}

} // namespace springcheck::batch
