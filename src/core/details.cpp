#include "core/details.h"

namespace springcheck {

std::optional<std::string> AskDetailsCaption(const CaptionPrompt& prompt,
                                             std::string_view defaultCaption, bool& cancelled) {
    std::string answer = prompt(kCaptionMessage, kDetailsTitle, defaultCaption);
    // Only the empty answer cancels; Cancel gives it too. Blanks are a caption.
    if (answer.empty()) {
        cancelled = true;
        return std::nullopt;
    }
    return answer;
}

std::string_view WindowSnapshot::text(std::string_view name) const {
    auto it = texts.find(name);
    return it == texts.end() ? std::string_view{} : std::string_view{it->second};
}

} // namespace springcheck
