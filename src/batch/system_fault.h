// SPDX-License-Identifier: GPL-3.0-or-later
// A fault of the system, as the batch checker's input and output tell it.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace springcheck::batch {

// "PATH: what: No such file or directory"; a read fault names no act, as cat's do.
inline std::string SystemError(std::string_view what, const std::string& path, int code = errno) {
    return path + ": " + (what.empty() ? "" : std::string(what) + ": ") + std::strerror(code);
}

} // namespace springcheck::batch
