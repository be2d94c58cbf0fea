// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace springcheck::files {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks are data: a box keeps what is typed, blanks included, so libcsv must not trim them.
int NoSpace(unsigned char) {
    return 0;
}

// libcsv grows a field's buffer by this many bytes at a time.
constexpr std::size_t kBlock = 4096;

// libcsv grows a field's buffer through this; refusing past the limit makes it report
// CSV_ENOMEM for that field. It grows the buffer before it reads the byte after a field
// that fills it, so a field of the longest length takes one block more.
void* LimitedRealloc(void* buffer, std::size_t size) {
    if (size > CsvReader::kMaxFieldBytes + kBlock) return nullptr;
    return std::realloc(buffer, size);
}

constexpr bool StartsCharacter(unsigned char c) {
    return (c & 0xC0) != 0x80;
}

// A byte as a message shows it.
std::string Shown(unsigned char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("\"") + static_cast<char>(c) + "\"";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
    return hex;
}

// The characters Windows-1252 gives to 0x80..0x9F (0: none), as UTF-8; from 0xA0 on it is
// Latin-1.
constexpr std::string_view kWindows1252[32] = {
    "\u20AC", "", "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021",
    "\u02C6", "\u2030", "\u0160", "\u2039", "\u0152", "", "\u017D", "",
    "", "\u2018", "\u2019", "\u201C", "\u201D", "\u2022", "\u2013", "\u2014",
    "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "", "\u017E", "\u0178"};

std::string Windows1252(unsigned char c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0xA0) return std::string(kWindows1252[c - 0x80]);
    std::string out;
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

// Zip (.xlsx, .ods) and the compound file of the older workbooks (.xls).
constexpr std::string_view kWorkbooks[] = {std::string_view("PK\x03\x04", 4),
                                           "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"};

} // namespace

std::string WorkbookMessage(std::string_view start) {
    for (const std::string_view magic : kWorkbooks)
        if (start.starts_with(magic))
            return "a spreadsheet workbook, not CSV text: save it as CSV";
    return {};
}

CsvReader::CsvReader(CsvRecords& records, bool trackPositions, char delimiter)
    : records_(records), track_(trackPositions), delimiter_(delimiter) {
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser_, NoSpace);
    csv_set_realloc_func(&parser_, LimitedRealloc);
    // Larger steps than the default 128 bytes: fewer reallocations for a long field.
    csv_set_blk_size(&parser_, kBlock);
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

void CsvReader::onField(void* text, std::size_t size, void* data) {
    auto& reader = *static_cast<CsvReader*>(data);
    if (reader.error_) return;
    if (size > kMaxFieldBytes) {
        reader.failTooLong();
        return;
    }
    if (reader.recordFields_++ == 0) reader.recordStart_ = reader.fieldStart_;
    reader.recordBytes_ += size;
    if (reader.recordBytes_ > kMaxRecordBytes) {
        reader.failRecord("a row longer than " + std::to_string(kMaxRecordBytes >> 20) +
                          " MiB: is a quote left open?");
        return;
    }
    if (reader.recordFields_ > kMaxRecordFields) {
        reader.failRecord("a row of more than " + std::to_string(kMaxRecordFields) + " fields");
        return;
    }
    // An exception must not cross libcsv's C frames: it is thrown again once libcsv returns.
    try {
        reader.records_.field({static_cast<const char*>(text), text != nullptr ? size : 0},
                              reader.fieldStart_);
    } catch (...) {
        reader.thrown_ = std::current_exception();
        reader.error_ = CsvError{{0, 0}, "stopped"};
        return;
    }
    reader.startPending_ = true;
    reader.afterRecord_ = false;
}

void CsvReader::onRecord(int, void* data) {
    auto& reader = *static_cast<CsvReader*>(data);
    if (reader.error_) return;
    try {
        reader.records_.endRecord(reader.breakAt_);
    } catch (...) {
        reader.thrown_ = std::current_exception();
        reader.error_ = CsvError{{0, 0}, "stopped"};
        return;
    }
    reader.recordBytes_ = 0;
    reader.recordFields_ = 0;
    reader.startPending_ = true;
    reader.afterRecord_ = true;
}

bool CsvReader::fail(TextPosition at, std::string message) {
    error_ = CsvError{at, std::move(message)};
    return false;
}

void CsvReader::rethrow() {
    if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

bool CsvReader::failRecord(std::string message) {
    return fail(track_ ? recordStart_ : TextPosition{0, 0}, std::move(message));
}

bool CsvReader::failTooLong() {
    return fail(track_ ? fieldStart_ : TextPosition{0, 0},
                "a field longer than " + std::to_string(kMaxFieldBytes >> 20) +
                    " MiB: is a quote left open?");
}

// libcsv stopped at bytes[offset], which sits at `at`.
bool CsvReader::failParse(std::string_view bytes, std::size_t offset, TextPosition at) {
    if (csv_error(&parser_) == CSV_ENOMEM || csv_error(&parser_) == CSV_ETOOBIG)
        return failTooLong();
    const auto c = static_cast<unsigned char>(offset < bytes.size() ? bytes[offset] : 0);
    if (c == '"')
        return fail(at, "a quote inside a field that does not begin with one: a field that "
                        "holds a quote is quoted as a whole and each of its quotes doubled "
                        "(\"12\"\" long\" reads as 12\" long)");
    return fail(at, Shown(c) + " after a closing quote: a quoted field ends at its closing "
                               "quote, and a quote within it is doubled");
}

bool CsvReader::read(std::string_view bytes) {
    if (error_) return false;
    if (!bomDone_) {
        // A byte-order mark may arrive in pieces: hold the first bytes until they tell.
        bomPrefix_.append(bytes);
        // A UTF-16 file would give a message for every other byte: one says what it is.
        if (bomPrefix_.size() >= 2 && (bomPrefix_.starts_with("\xFF\xFE") ||
                                       bomPrefix_.starts_with("\xFE\xFF"))) {
            const bool little = bomPrefix_[0] == '\xFF';
            return fail(track_ ? TextPosition{1, 1} : TextPosition{0, 0},
                        std::string("the file is UTF-16 (") +
                            (little ? "little" : "big") +
                            "-endian, with a byte-order mark): save it as CSV in UTF-8, or "
                            "convert it with iconv -f UTF-16 -t UTF-8");
        }
        if (bomPrefix_ == "\xFF" || bomPrefix_ == "\xFE") return true;
        if (std::string message = WorkbookMessage(bomPrefix_); !message.empty())
            return fail(track_ ? TextPosition{1, 1} : TextPosition{0, 0}, std::move(message));
        for (const std::string_view magic : kWorkbooks)
            if (bomPrefix_.size() < magic.size() && magic.starts_with(bomPrefix_)) return true;
        const std::size_t n = std::min(bomPrefix_.size(), kBom.size());
        if (bomPrefix_.compare(0, n, kBom.substr(0, n)) == 0 && n < kBom.size()) return true;
        bomDone_ = true;
        std::string held = std::move(bomPrefix_);
        std::string_view rest = held;
        if (rest.starts_with(kBom)) rest.remove_prefix(kBom.size());
        return read(rest);
    }
    // Bytes that are not UTF-8 are never handed on: a spreadsheet's plain CSV export writes
    // Windows-1252, which would show as replacement characters and go on as they are.
    if (const std::size_t bad = checkUtf8(bytes); bad != std::string_view::npos)
        return failEncoding(bytes, bad);
    if (track_) return parseTracked(bytes);
    const std::size_t done =
        csv_parse(&parser_, bytes.data(), bytes.size(), onField, onRecord, this);
    rethrow();
    if (error_) return false;
    if (done != bytes.size()) return failParse(bytes, done, {0, 0});
    return true;
}

std::size_t CsvReader::checkUtf8(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        if (utf8Due_ > 0) {
            if (c < utf8Low_ || c > utf8High_) return i;
            --utf8Due_;
            utf8Low_ = 0x80;
            utf8High_ = 0xBF;
            continue;
        }
        if (c < 0x80) continue;
        utf8Lead_ = c;
        if (c >= 0xC2 && c <= 0xDF) {
            utf8Due_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            utf8Due_ = 2;
            if (c == 0xE0) utf8Low_ = 0xA0; // no overlong forms
            if (c == 0xED) utf8High_ = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            utf8Due_ = 3;
            if (c == 0xF0) utf8Low_ = 0x90;
            if (c == 0xF4) utf8High_ = 0x8F;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

// Byte `bad` of `bytes` breaks UTF-8: the bytes before it are read for the place, and the
// message names the byte as Windows-1252 reads it.
bool CsvReader::failEncoding(std::string_view bytes, std::size_t bad) {
    // A character left open: its first byte, where it came in these bytes, is named.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char shown = utf8Due_ > 0 ? utf8Lead_ : b(bad);
    std::size_t lead = bad;
    bool earlier = false; // the first byte came in earlier bytes: it was the last one counted
    if (utf8Due_ > 0) {
        earlier = true;
        for (std::size_t back = 1; back <= 3 && back <= bad; ++back)
            if (b(bad - back) == utf8Lead_) {
                lead = bad - back;
                earlier = false;
                break;
            }
    }
    TextPosition at{0, 0};
    if (track_) {
        utf8Due_ = 0;
        if (!parseTracked(bytes.substr(0, lead))) return false;
        at = earlier ? TextPosition{line_, std::max<std::uint64_t>(column_, 1)}
                     : TextPosition{line_, column_ + 1};
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", shown);
    const std::string as = Windows1252(shown);
    return fail(at, std::string("byte ") + hex + " is not UTF-8" +
                        (as.empty() ? "" : " (\"" + as + "\" in Windows-1252)") +
                        ": the file seems to be Windows-1252, as a spreadsheet's plain CSV "
                        "export writes it; save it as \"CSV UTF-8\", or convert it with "
                        "iconv -f WINDOWS-1252 -t UTF-8");
}

// Hands libcsv one piece at a time, each ending at a comma or line break, since only those
// bytes make it hand on a field or a record: so the reader knows where each one starts and
// ends. libcsv alone decides what the bytes mean.
bool CsvReader::parseTracked(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        std::uint64_t characters = 0;
        while (j < n && !endsPiece(b[j])) characters += StartsCharacter(b[j++]);
        const std::size_t end = j < n ? j + 1 : n;

        if (startPending_ && !(afterRecord_ && (b[i] == '\r' || b[i] == '\n'))) {
            fieldStart_ = {line_, column_ + 1};
            startPending_ = false;
        }
        breakAt_ = {line_, column_ + characters + 1};
        const std::size_t done = csv_parse(&parser_, b + i, end - i, onField, onRecord, this);
        rethrow();
        if (error_) return false;
        if (done != end - i) {
            std::uint64_t before = 0;
            for (std::size_t k = i; k < i + done; ++k) before += StartsCharacter(b[k]);
            return failParse(bytes.substr(i, end - i), done, {line_, column_ + before + 1});
        }

        column_ += characters;
        if (j > i) afterCr_ = false;
        if (j < n) {
            if (b[j] == static_cast<unsigned char>(delimiter_)) {
                ++column_;
                afterCr_ = false;
            } else {
                if (b[j] == '\r' || !afterCr_) ++line_;
                column_ = 0;
                afterCr_ = b[j] == '\r';
            }
        }
        i = end;
    }
    return true;
}

bool CsvReader::finish() {
    if (error_) return false;
    if (!bomDone_) {
        // An input shorter than a byte-order mark.
        bomDone_ = true;
        std::string held = std::move(bomPrefix_);
        if (held != kBom && !read(held)) return false;
    }
    if (utf8Due_ > 0) {
        // The input ends inside a character, whose first byte was the last one counted.
        const std::string lead(1, static_cast<char>(utf8Lead_));
        utf8Due_ = 0;
        const bool tracked = std::exchange(track_, false);
        failEncoding(lead, 0);
        track_ = tracked;
        if (track_) error_->at = {line_, std::max<std::uint64_t>(column_, 1)};
        return false;
    }
    if (track_) {
        if (startPending_) fieldStart_ = {line_, column_ + 1};
        breakAt_ = {line_, column_ + 1};
    }
    const int fini = csv_fini(&parser_, onField, onRecord, this);
    rethrow();
    if (fini != 0 && !error_)
        return fail(track_ ? fieldStart_ : TextPosition{0, 0},
                    "a quoted field without its closing quote");
    return !error_;
}

} // namespace springcheck::files
