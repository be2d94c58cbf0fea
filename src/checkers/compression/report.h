// SPDX-License-Identifier: GPL-3.0-or-later
// The compression details report: a plain-text record of the window under a caption.
// Toolkit-free; the window supplies the prompt and a snapshot of what it shows.
#pragma once

#include "checkers/compression/calc.h"
#include "form/details.h"

#include <string>
#include <string_view>

namespace springcheck::compression {

// Preset answer of the caption prompt, also used by Screen Print.
inline constexpr std::string_view kDefaultCaption = "Compression Spring Details Check";

// The report text (lines end in CR LF, fields are TAB-separated) from the box texts, label
// captions and "MtlTyp" list text of shown, the option buttons, and the numbers of state
// that the warning remarks read. dateTime is written as given.
std::string DetailsReport(const WindowSnapshot& shown, const CompOptions& options,
                          const CompState& state, std::string_view caption,
                          std::string_view dateTime);

} // namespace springcheck::compression
