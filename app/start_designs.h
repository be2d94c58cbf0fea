// SPDX-License-Identifier: GPL-3.0-or-later
// What the program starts with: the checker --checker names (else the first), and the
// designs of the files given on the command line, each in its row's checker.
#pragma once

#include "app/command_line.h"

#include <cstdint>
#include <string_view>

namespace springcheck::app {

// A command-line file: FILE, or FILE:LINE when FILE is no file of that whole name and a
// file of the name before the colon exists. Where what follows that colon is no line number
// (":-1", ":abc", ":2:3", a number past any line), path is the file and notLine that text.
struct DesignArgument {
    QString path;
    std::uint64_t line = 0;
    QString notLine;
};
DesignArgument SplitDesignArgument(const QString& argument);

// Shows the windows the command line asks for, after the checkers are registered. 0, or 1
// once an unknown checker is told on standard error. A checker holds one design: where two
// files' designs go to the same checker, the last one shows and the user is told which
// were not opened.
int StartWindows(const CommandLineAnswer& answer, std::string_view firstChecker);

} // namespace springcheck::app
