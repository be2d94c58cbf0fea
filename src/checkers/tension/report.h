// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker's details report: a TAB-separated, CR LF-ended record of what the
// window shows, with warning remarks decided from the state's numbers. Toolkit-free.
#pragma once

#include "form/details.h"
#include "checkers/tension/calc.h"

#include <string>
#include <string_view>

namespace springcheck::tension {

// Preset answer of the caption prompts of the details report and of Screen Print.
inline constexpr std::string_view kDefaultCaption = "Tension Spring Details Check";

// The report text: box texts, label captions and the "MtlTyp" text from shown; the unit
// system and loop form from options; the remarks from state. 39 lines in Imperial, 42 in
// Metric (the BS load tolerance lines).
std::string DetailsReport(const WindowSnapshot& shown, const TensOptions& options,
                          const TensState& state, std::string_view caption,
                          std::string_view dateTime);

} // namespace springcheck::tension
