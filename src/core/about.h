// SPDX-License-Identifier: GPL-3.0-or-later
// Who made the program and under what terms: the lines both programs' --version print.
#pragma once

namespace springcheck {

inline constexpr char kCopyrightLine[] = "Copyright (C) 2026 The SpringCheck developers";

inline constexpr char kLicenceLines[] =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

} // namespace springcheck
