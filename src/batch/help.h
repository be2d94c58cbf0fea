// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of --help: how a file of designs is read and written, and each checker's columns
// with an example file.
#pragma once

#include "designs/checker_columns.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace springcheck::batch {

// Appends the line, then the text after it wrapped at blanks to the help's width, each
// further line starting with `indent` blanks.
void AppendWrapped(std::string& out, std::string line, std::string_view text, std::size_t indent);

// "  -o, --output FILE  text": an option's row of --help, the text wrapped under itself.
void AppendOptionRow(std::string& out, std::string head, std::string_view text);

// A text of paragraphs, each wrapped to the help's width: a blank line between two, and a
// paragraph that starts with "  - " is an item, its further lines under its text.
std::string Reflowed(std::string_view text);

// The usage message of an unknown option, the argument as typed, in the window program's
// words: both command lines of springcheck-batch give it.
std::string UnrecognizedOption(std::string_view word);

// The rules every checker shares.
std::string GeneralHelp();
// One checker's columns: option values (the start-up choice marked *), input boxes, result
// boxes, and its example file.
std::string ColumnsHelp(const designs::CheckerDescription& checker);

} // namespace springcheck::batch
