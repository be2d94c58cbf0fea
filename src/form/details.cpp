// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/details.h"

#include "core/one_line_text.h"

#include <ctime>

namespace springcheck {

std::string DateTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    // %x and %X follow LC_TIME of the running program, i.e. the user's regional form.
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, "%x %X", &local);
    return std::string(buf, n);
}

std::optional<std::string> AskDetailsCaption(const CaptionPrompt& prompt,
                                             std::string_view defaultCaption, bool& cancelled) {
    std::string answer = prompt(kCaptionMessage, kDetailsTitle, defaultCaption);
    // A caption is one line with no control character, as the prompt's field keeps it.
    answer = OneLineText(answer);
    // Only the empty answer cancels; Cancel gives it too. Blanks are a caption.
    if (answer.empty()) {
        cancelled = true;
        return std::nullopt;
    }
    return answer;
}

std::string_view WindowSnapshot::text(std::string_view name) const {
    auto it = texts.find(name);
    return it == texts.end() ? std::string_view{} : FirstLine(it->second);
}

} // namespace springcheck
