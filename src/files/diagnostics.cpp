// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/diagnostics.h"

#include <cstdint>

namespace springcheck::files {

namespace {

// The code point of the UTF-8 sequence at text[at] and its length; length 0 when the bytes
// there are no well-formed sequence (overlong, a surrogate, beyond U+10FFFF, or cut).
std::pair<std::uint32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    if (at + length > text.size()) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(at + k);
        if ((c & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

// Characters a terminal would act on or hide rather than show: C0 and C1 controls, DEL,
// and the marks and overrides that set the direction of text or take no width.
bool Unshowable(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200B ||
           cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

} // namespace

std::string QuotedText(std::string_view text, std::size_t shown) {
    std::string out = "\"";
    std::size_t characters = 0;
    std::size_t at = 0;
    char escape[16];
    while (at < text.size() && characters < shown) {
        const auto [cp, length] = Decode(text, at);
        if (length == 0) {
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
                std::snprintf(escape, sizeof escape, "\\u%04X", cp);
                out += escape;
            } else {
                out.append(text.substr(at, length));
            }
            at += length;
        }
        ++characters;
    }
    if (at < text.size()) out += "...";
    return out + "\"";
}

void Diagnostics::error(TextPosition at, std::string_view what) {
    if (count_++ >= limit_ || out_ == nullptr) return;
    std::fprintf(out_, "%s%s:%llu:%llu: %.*s\n", prefix_.c_str(), file_.c_str(),
                 static_cast<unsigned long long>(at.line),
                 static_cast<unsigned long long>(at.column), static_cast<int>(what.size()),
                 what.data());
}

void Diagnostics::error(std::string_view what) {
    if (count_++ >= limit_ || out_ == nullptr) return;
    std::fprintf(out_, "%s%s: %.*s\n", prefix_.c_str(), file_.c_str(),
                 static_cast<int>(what.size()), what.data());
}

void Diagnostics::fault(std::string_view what) {
    ++count_;
    faulted_ = true;
    if (out_ == nullptr) return;
    std::fprintf(out_, "%s%.*s\n", prefix_.c_str(), static_cast<int>(what.size()), what.data());
}

void Diagnostics::note(std::string_view what) const {
    if (out_ == nullptr) return;
    std::fprintf(out_, "%s%s: %.*s\n", prefix_.c_str(), file_.c_str(),
                 static_cast<int>(what.size()), what.data());
}

void Diagnostics::summary() const {
    if (count_ == 0 || faulted_ || out_ == nullptr) return;
    if (count_ > limit_)
        std::fprintf(out_, "%s%s: %zu more errors not shown\n", prefix_.c_str(), file_.c_str(),
                     count_ - limit_);
    if (stoppedAt_ > 0)
        std::fprintf(out_,
                     "%s%s: %zu errors; checking stopped at line %llu, the rest was not read; "
                     "nothing written\n",
                     prefix_.c_str(), file_.c_str(), count_,
                     static_cast<unsigned long long>(stoppedAt_));
    else
        std::fprintf(out_, "%s%s: %zu error%s; nothing written\n", prefix_.c_str(), file_.c_str(),
                     count_, count_ == 1 ? "" : "s");
}

} // namespace springcheck::files
