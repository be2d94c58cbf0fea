// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of --help: how a file of designs is read and written, and each checker's columns
// with an example file.
#pragma once

#include "designs/batch_checker.h"

#include <string>

namespace springcheck::batch {

// The rules every checker shares.
std::string GeneralHelp();
// One checker's columns: option values (the start-up choice marked *), input boxes, result
// boxes, and its example file.
std::string ColumnsHelp(const designs::BatchChecker& checker);

} // namespace springcheck::batch
