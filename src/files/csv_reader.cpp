// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_reader.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace springcheck::files {

namespace {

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

// A byte as a message shows it.
std::string Shown(unsigned char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("\"") + static_cast<char>(c) + "\"";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
    return hex;
}

// The bytes that tell an encoding: a byte-order mark, or the zero bytes of a text of ASCII
// characters in units of two or four bytes.
constexpr std::size_t kEncodingBytes = 4;

// Why the first bytes are no UTF-8, naming their encoding; empty when they may be UTF-8.
std::string OtherEncoding(std::string_view first) {
    const auto zero = [&](std::size_t k) { return first[k] == '\0'; };
    std::string_view name, order, mark = "with", iconv;
    if (first.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        name = "UTF-32", order = "little", iconv = "UTF-32";
    } else if (first.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        name = "UTF-32", order = "big", iconv = "UTF-32";
    } else if (first.starts_with("\xFF\xFE")) {
        name = "UTF-16", order = "little", iconv = "UTF-16";
    } else if (first.starts_with("\xFE\xFF")) {
        name = "UTF-16", order = "big", iconv = "UTF-16";
    } else if (first.size() < kEncodingBytes) {
        return {};
    } else if (!zero(0) && zero(1) && zero(2) && zero(3)) {
        name = "UTF-32", order = "little", mark = "without", iconv = "UTF-32LE";
    } else if (zero(0) && zero(1) && zero(2) && !zero(3)) {
        name = "UTF-32", order = "big", mark = "without", iconv = "UTF-32BE";
    } else if (!zero(0) && zero(1) && !zero(2) && zero(3)) {
        name = "UTF-16", order = "little", mark = "without", iconv = "UTF-16LE";
    } else if (zero(0) && !zero(1) && zero(2) && !zero(3)) {
        name = "UTF-16", order = "big", mark = "without", iconv = "UTF-16BE";
    } else {
        return {};
    }
    return "the file is " + std::string(name) + " (" + std::string(order) + "-endian, " +
           std::string(mark) + " a byte-order mark): save it as CSV in UTF-8, or convert it " +
           "with iconv -f " + std::string(iconv) + " -t UTF-8";
}

// The characters Windows-1252 gives to 0x80..0x9F (empty: none), as UTF-8; from 0xA0 on it
// is Latin-1.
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

// The first bytes of a zip (.xlsx, .ods) and of the compound file of the older workbooks
// (.xls); as many as tell an encoding, so they are held alike.
constexpr std::string_view kWorkbooks[] = {std::string_view("PK\x03\x04", 4),
                                           "\xD0\xCF\x11\xE0"};
static_assert(kWorkbooks[0].size() <= kEncodingBytes && kWorkbooks[1].size() <= kEncodingBytes);

} // namespace

std::string WorkbookMessage(std::string_view start) {
    for (const std::string_view magic : kWorkbooks)
        if (start.starts_with(magic)) return "a spreadsheet workbook, not CSV text: save it as CSV";
    return {};
}

CsvReader::CsvReader(CsvRecords& records, bool trackPositions, char delimiter, bool fileStart)
    : records_(records), track_(trackPositions), delimiter_(delimiter), bomDone_(!fileStart) {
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
    fail(at, Shown(c) + " after a closing quote: a quoted field ends at its closing quote, and "
                        "a quote within it is doubled");
    error_->afterQuote = static_cast<char>(c);
    return false;
}

bool CsvReader::read(std::string_view bytes) {
    if (error_) return false;
    if (!bomDone_) {
        // The first bytes may arrive in pieces: held until they tell the encoding. A file in
        // another one would give a message for every other byte: one says what it is.
        bomPrefix_.append(bytes);
        if (bomPrefix_.size() < kEncodingBytes) return true;
        return readHeld();
    }
    // Bytes that are not UTF-8 are never handed on: a spreadsheet's plain CSV export writes
    // Windows-1252, which would show as replacement characters and go on as they are.
    // A character that a read's end breaks off is held back from the parser until it is
    // whole, so that the pieces a file comes in never decide which fault comes first.
    Utf8Scan scan;
    if (const std::size_t bad = checkUtf8(bytes, scan); bad != std::string_view::npos)
        return failEncoding(bytes, bad, scan);
    if (!scan.completed.empty() && !parse(scan.completed)) return false;
    return parse(bytes.substr(scan.from, scan.end - scan.from));
}

bool CsvReader::parse(std::string_view bytes) {
    if (track_) return parseTracked(bytes);
    const std::size_t done =
        csv_parse(&parser_, bytes.data(), bytes.size(), onField, onRecord, this);
    rethrow();
    if (error_) return false;
    if (done != bytes.size()) return failParse(bytes, done, {0, 0});
    return true;
}

bool CsvReader::readHeld() {
    bomDone_ = true;
    const std::string held = std::move(bomPrefix_);
    if (std::string why = OtherEncoding(held); !why.empty())
        return fail(track_ ? TextPosition{1, 1} : TextPosition{0, 0}, std::move(why));
    if (std::string why = WorkbookMessage(held); !why.empty())
        return fail(track_ ? TextPosition{1, 1} : TextPosition{0, 0}, std::move(why));
    std::string_view rest = held;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    return rest.empty() || read(rest);
}

std::size_t CsvReader::checkUtf8(std::string_view bytes, Utf8Scan& scan) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    scan.end = n;
    // A character that the bytes before broke off, completed byte by byte.
    while (!utf8Held_.empty() && i < n) {
        utf8Held_ += bytes[i++];
        const utf8::Character c = utf8::Decode(utf8Held_, 0);
        if (c.valid) {
            scan.completed = std::move(utf8Held_);
            utf8Held_.clear();
        } else if (!c.cut) {
            scan.earlier = true;
            return 0;
        }
    }
    scan.from = i;
    if (!utf8Held_.empty()) { // still broken off: every byte of this read is held
        scan.end = i;
        return std::string_view::npos;
    }
    while (i < n) {
        // ASCII, the bulk of a design file, is passed over a byte at a time.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const utf8::Character c = utf8::Decode(bytes, i);
        if (c.cut) {
            utf8Held_.assign(bytes.substr(i));
            scan.end = i;
            return std::string_view::npos;
        }
        if (!c.valid) return i;
        i += c.length;
    }
    return std::string_view::npos;
}

bool CsvReader::failEncoding(std::string_view bytes, std::size_t bad, const Utf8Scan& scan) {
    const auto shown = static_cast<unsigned char>(scan.earlier ? utf8Held_.front() : bytes[bad]);
    utf8Held_.clear();
    // The bytes before it read first, with or without places, so that both hand on the
    // same records and a fault among them comes first; they give the place too. A held
    // character was given to no parser, so the place is its first byte's.
    if (!scan.earlier) {
        if (!scan.completed.empty() && !parse(scan.completed)) return false;
        if (!parse(bytes.substr(scan.from, bad - scan.from))) return false;
    }
    TextPosition at{0, 0};
    if (track_) at = {line_, column_ + 1};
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
        unsigned char high = 0; // the bits of every byte: below 0x80, the piece is ASCII
        while (j < n && !endsPiece(b[j])) high |= b[j++];
        const std::size_t end = j < n ? j + 1 : n;
        // A character that this read's end parts is counted once the next read completes
        // it; the comma or line break ends one left open.
        const utf8::CharacterCount counted = characters_;
        std::uint64_t characters = high < 0x80 && !characters_.holding()
                                       ? j - i
                                       : characters_.add(bytes.substr(i, j - i));
        if (j < n) characters += characters_.finish();

        if (startPending_ && !(afterRecord_ && (b[i] == '\r' || b[i] == '\n'))) {
            fieldStart_ = {line_, column_ + 1};
            startPending_ = false;
        }
        breakAt_ = {line_, column_ + characters + 1};
        const std::size_t done = csv_parse(&parser_, b + i, end - i, onField, onRecord, this);
        rethrow();
        if (error_) return false;
        if (done != end - i) {
            // The byte libcsv stopped at is a quote or the byte after one, so no character
            // is open there.
            utf8::CharacterCount upTo = counted;
            const std::uint64_t before = upTo.add(bytes.substr(i, done)) + upTo.finish();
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
    // An input shorter than the bytes that tell its encoding.
    if (!bomDone_ && !readHeld()) return false;
    if (!utf8Held_.empty()) {
        // The input ends inside a character.
        const std::string lead(1, utf8Held_.front());
        return failEncoding(lead, 0, {.earlier = true});
    }
    if (track_) {
        column_ += characters_.finish();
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
