// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets check on every text the program writes, and the line-based input
// that the checker targets read. A broken invariant traps, so libFuzzer keeps the input.
#pragma once

#include "core/numeric_text.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

namespace springcheck::fuzz {

inline std::string Printable(std::string_view text, std::size_t limit = 200) {
    std::string out;
    for (unsigned char c : text.substr(0, limit)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\nInvariant broken: %.*s\n  %s\n", static_cast<int>(what.size()),
                 what.data(), Printable(detail, 4000).c_str());
    __builtin_trap();
}

inline void Require(bool ok, std::string_view what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

inline bool HasInfOrNan(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        char w[3];
        for (int k = 0; k < 3; ++k) w[k] = static_cast<char>(text[i + k] | 0x20); // lower case
        if ((w[0] == 'i' && w[1] == 'n' && w[2] == 'f') ||
            (w[0] == 'n' && w[1] == 'a' && w[2] == 'n'))
            return true;
    }
    return false;
}

// The longest text of a finite double under the mask: the largest negative one has every
// integer digit there is and the sign. Empty mask: the general format.
inline std::size_t LongestText(std::string_view mask) {
    // Keyed by where the mask's text lives: every caller passes a literal of its table.
    static std::unordered_map<const char*, std::size_t> known;
    auto it = known.find(mask.data());
    if (it == known.end()) {
        const std::size_t n =
            mask.empty() ? FormatValue(-DBL_MAX).size() : FormatValue(-DBL_MAX, mask).size();
        it = known.emplace(mask.data(), n).first;
    }
    return it->second;
}

// A text that FormatValue wrote under mask (empty: the general format) into box.
inline void CheckNumberText(std::string_view box, std::string_view text, std::string_view mask) {
    const auto where = [&] { return std::string(box) + " = \"" + std::string(text) + "\""; };
    if (HasInfOrNan(text)) Fail("\"inf\" or \"nan\" in a text", where());
    if (text.size() > LongestText(mask))
        Fail("a text longer than the largest double gives", where());
    const std::string_view allowed = mask.empty() ? "-0123456789.E+" : "-0123456789.,";
    if (text.find_first_not_of(allowed) != std::string_view::npos)
        Fail("a character no number text has", where());
}

// A details report: CR LF line ends only, the text ends with one, and lines of them.
inline void CheckReport(std::string_view report, std::size_t lines, std::string_view checker) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report[i] == '\r') {
            Require(i + 1 < report.size() && report[i + 1] == '\n', "a bare CR in the report",
                    report.substr(i > 40 ? i - 40 : 0, 80));
            ++count;
            ++i;
        } else {
            Require(report[i] != '\n', "a bare LF in the report",
                    report.substr(i > 40 ? i - 40 : 0, 80));
        }
    }
    Require(report.size() >= 2 && report.substr(report.size() - 2) == "\r\n",
            "the report does not end with CR LF", checker);
    if (count != lines) {
        Fail("the report's line count differs from what its options imply",
             std::string(checker) + ": " + std::to_string(count) + " lines, expected " +
                 std::to_string(lines));
    }
}

// The checker targets read their input as lines, so a seed is a readable text: an options
// line, one line per input box in tab order, then any number of further edits.
class LineReader {
public:
    LineReader(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool next(std::string_view& line) {
        if (done_) return false;
        const std::size_t at = rest_.find('\n');
        if (at == std::string_view::npos) {
            line = rest_;
            done_ = true;
        } else {
            line = rest_.substr(0, at);
            rest_.remove_prefix(at + 1);
        }
        return true;
    }

private:
    std::string_view rest_;
    bool done_ = false;
};

// One choice among count from a byte of an options line: the readable letters of letters
// give their own position, any other byte its value modulo count.
inline int Choice(std::string_view line, std::size_t at, std::string_view letters) {
    if (at >= line.size()) return 0;
    const char c = line[at];
    const std::size_t k = letters.find(c);
    if (k != std::string_view::npos) return static_cast<int>(k);
    return static_cast<int>(static_cast<unsigned char>(c) % letters.size());
}

// The material list position: "0" to "9", "a", "b" for 10 and 11, "-" for no selection.
inline int MaterialChoice(std::string_view line, std::size_t at) {
    return Choice(line, at, "-0123456789ab") - 1;
}

// What a box shows once the user has left it: the value rewritten through the box's mask;
// or, for an input box that is never rewritten, what was typed up to the first line break
// (a box on the desktop holds a single line).
inline std::string TypedLine(std::string_view typed) {
    const std::size_t end = typed.find_first_of("\r\n");
    return std::string(typed.substr(0, end));
}

} // namespace springcheck::fuzz
