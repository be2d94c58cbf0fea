// SPDX-License-Identifier: GPL-3.0-or-later
// The checkers of the one list, registered with the shell under their ids. Each window is
// built the first time a menu command shows it.
#pragma once

#include <string_view>

namespace springcheck::app {

// The checker the program starts with.
std::string_view FirstChecker();

void RegisterCheckers();

} // namespace springcheck::app
