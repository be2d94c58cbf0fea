// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/install_paths.h"

#include <filesystem>
#include <system_error>

namespace springcheck {

std::string ExamplesFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    // The kernel's link to the program's file, its symbolic links resolved.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside =
            (program.parent_path() / SPRINGCHECK_EXAMPLES_FROM_BINDIR).lexically_normal();
        if (fs::is_directory(beside, error)) return beside.string();
    }
    return SPRINGCHECK_EXAMPLES_DIR;
}

} // namespace springcheck
