// SPDX-License-Identifier: GPL-3.0-or-later
// The caption protocol of the details report and the window snapshot that every report
// is built from. Toolkit-free: the window supplies the prompt and the snapshot.
#pragma once

#include "core/numeric_text.h"
#include "form/window_values.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace springcheck {

inline constexpr std::string_view kCaptionMessage = "Enter caption for details:";
inline constexpr std::string_view kDetailsTitle = "Print or Copy to Clipboard";
inline constexpr std::string_view kScreenPrintTitle = "Screen Print";
inline constexpr std::string_view kCrLf = "\r\n";

// The moment as the reports write it: short date, a blank, the time with seconds,
// in the user's regional form.
std::string DateTimeText(std::chrono::system_clock::time_point when);

// The platform's modal text prompt: the typed answer on OK, the empty text on Cancel.
using CaptionPrompt = std::function<std::string(std::string_view message, std::string_view title,
                                                std::string_view preset)>;

// Asks for the caption of a details report: the answer's first line. An empty one (Cancel,
// OK on an emptied field) sets cancelled and gives nullopt; an answer of blanks is a caption.
std::optional<std::string> AskDetailsCaption(const CaptionPrompt& prompt,
                                             std::string_view defaultCaption, bool& cancelled);

// Asks for the caption with the checker's preset. An empty answer sets DetailsCancelled and
// keeps DetailsText; any other makes DetailsText the checker's report, report(caption,
// dateTime), at the current moment.
template <class Report>
void BuildDetails(form::WindowValues& window, const CaptionPrompt& prompt,
                  std::string_view defaultCaption, const Report& report) {
    const std::optional<std::string> caption =
        AskDetailsCaption(prompt, defaultCaption, window.DetailsCancelled);
    if (!caption) return; // cancelled: DetailsText keeps the last report
    window.DetailsText = report(std::string_view(*caption),
                                std::string_view(DateTimeText(std::chrono::system_clock::now())));
}

// What a checker window shows when a report is made: the text of every box, the caption
// of every label and the shown text of the material list ("MtlTyp"), by control name.
struct WindowSnapshot {
    std::map<std::string, std::string, std::less<>> texts;
    // The first line of the named control's text; the empty text when the window has no such
    // control. So a report keeps its own line ends whatever a box held.
    std::string_view text(std::string_view name) const;
};

} // namespace springcheck
