// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of checkers. Every front end takes them from here: the window shell and its
// design files, --checker and its help, the batch checker and its Checker column. A new
// checker is a folder of its own and one line in all_checkers.cpp.
#pragma once

#include "designs/checker_description.h"

#include <span>
#include <string>
#include <string_view>

namespace springcheck::checkers {

// In the order the program lists them; the first is the one it starts with.
std::span<const designs::CheckerDescription* const> AllCheckers();

// The checker of that id; nullptr when there is none.
const designs::CheckerDescription* FindChecker(std::string_view id);

// Their ids as a sentence names them: "compression, tension or torsion".
std::string CheckerIds();

} // namespace springcheck::checkers
