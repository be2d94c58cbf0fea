// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/diagnostics.h"

#include "core/utf8.h"

#include <cstdint>

namespace springcheck::files {

namespace {

// Characters a terminal would act on or hide rather than show: C0 and C1 controls, DEL,
// and the marks and overrides that set the direction of text or take no width.
bool Unshowable(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200B ||
           cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

} // namespace

// Walks the text one decoded character at a time; `at` counts bytes, `characters` counts what is
// shown. An escape counts as one character, so the result can be longer than `shown`.
std::string QuotedText(std::string_view text, std::size_t shown) {
    std::string out = "\"";
    std::size_t characters = 0;
    std::size_t at = 0;
    char escape[16];
    while (at < text.size() && characters < shown) {
        const utf8::Character c = utf8::Decode(text, at);
        const std::uint32_t cp = c.code;
        if (!c.valid) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
            out += escape;
            at += 1;
        } else {
            if (cp == '"' || cp == '\\') {
                out += '\\';
                out += static_cast<char>(cp);
            } else if (cp < 0x80 && Unshowable(cp)) {
                std::snprintf(escape, sizeof escape, "\\x%02X", cp);
                out += escape;
            } else if (Unshowable(cp)) {
                // Four digits are enough: the highest code Unshowable() picks is U+FEFF.
                std::snprintf(escape, sizeof escape, "\\u%04X", cp);
                out += escape;
            } else {
                out.append(text.substr(at, c.length));
            }
            at += c.length;
        }
        ++characters;
    }
    // Bytes are left only when the limit stopped the loop: with `shown` 40, a text of exactly 40
    // characters gets no dots, one of 41 does.
    if (at < text.size()) out += "...";
    return out + "\"";
}

void FileSink::line(std::string_view text) {
    buffer_.assign(text);
    buffer_ += '\n';
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
}

void Diagnostics::tell(std::string_view place, std::string_view what) const {
    if (out_ == nullptr) return;
    std::string text = prefix_;
    text += file_;
    text += place;
    text += what;
    out_->line(text);
}

void Diagnostics::error(TextPosition at, std::string_view what) {
    // The old count is compared, so with a limit of 50 the 50th error is told and the 51st only
    // counted. Counting goes on because summary() needs the total.
    if (count_++ >= limit_) return;
    tell(":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ", what);
}

void Diagnostics::error(std::string_view what) {
    if (count_++ >= limit_) return;
    tell(": ", what);
}

// Told even past the limit and without the file's name. It raises count(), and `faulted_` silences
// summary().
void Diagnostics::fault(std::string_view what) {
    ++count_;
    faulted_ = true;
    if (out_ != nullptr) out_->line(prefix_ + std::string(what));
}

void Diagnostics::note(std::string_view what) const {
    tell(": ", what);
}

void Diagnostics::summary() const {
    if (count_ == 0 || faulted_) return;
    // The test also keeps the unsigned subtraction from wrapping: 52 errors with a limit of 50
    // give 2.
    if (count_ > limit_) tell(": ", std::to_string(count_ - limit_) + " more errors not shown");
    // Lines count from 1, so 0 means the pass was not stopped.
    if (stoppedAt_ > 0)
        tell(": ", std::to_string(count_) + " errors; checking stopped at line " +
                       std::to_string(stoppedAt_) + ", the rest was not read; nothing written");
    else
        tell(": ", std::to_string(count_) + " error" + (count_ == 1 ? "" : "s") +
                       "; nothing written");
}

} // namespace springcheck::files
