// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/details.h"

namespace springcheck {

std::string_view FirstLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsLineBreak(c)) return text.substr(0, i);
        } else if (c == 0xC2) { // NEL is C2 85
            if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85)
                return text.substr(0, i);
        } else if (c == 0xE2) { // LS and PS are E2 80 A8 and E2 80 A9
            if (i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8)
                return text.substr(0, i);
        }
    }
    return text;
}

std::string OneLineText(std::string_view text) {
    text = FirstLine(text);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 && IsControlChar(c)) continue; // C0 and DEL, one byte each
        // C1 is C2 80 to C2 9F: also where a dropped C0 stood between the two bytes.
        if (c >= 0x80 && c <= 0x9F && !kept.empty() && kept.back() == '\xC2') {
            kept.pop_back();
            continue;
        }
        kept.push_back(text[i]);
    }
    return kept;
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
