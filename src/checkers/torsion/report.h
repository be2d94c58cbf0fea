// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion details report: a plain-text record of the window under a caption.
// Toolkit-free; the window supplies the prompt and a snapshot of what it shows.
#pragma once

#include "form/details.h"
#include "checkers/torsion/calc.h"

#include <string>
#include <string_view>

namespace springcheck::torsion {

// Preset answer of the caption prompt, also used by Screen Print.
inline constexpr std::string_view kDefaultCaption = "Torsion Spring Details Check";

// The report text (lines end in CR LF, fields are TAB-separated) from the box texts, label
// captions and "MtlTyp" list text of shown, the units option, and the numbers of state that
// the three warning notes read (SprInd, SfeStr, LodSt1, LodSt2). dateTime is written as given.
std::string DetailsReport(const WindowSnapshot& shown, const TorsOptions& options,
                          const TorsState& state, std::string_view caption,
                          std::string_view dateTime);

} // namespace springcheck::torsion
