// SPDX-License-Identifier: GPL-3.0-or-later
// Reading CSV (RFC 4180) with libcsv in strict mode, streamed: the bytes come in pieces of
// any size and each field is handed on as soon as libcsv has read it. For the check pass the
// reader also tells where each field starts, so every message can name its line and column.
#pragma once

#include "core/utf8.h"

#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace springcheck::files {

// UTF-8's byte-order mark, which a file may start with.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A place in the input: line and column from 1. A column counts characters (UTF-8 code
// points, and each byte that is no UTF-8 one, as utf8::Decode reads them); a line ends at
// LF, CR LF or a lone CR. A byte-order mark takes no column.
struct TextPosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// What the reader hands on.
class CsvRecords {
public:
    // One field, its quotes removed and its doubled quotes single; `at` is where it starts
    // (its opening quote, if quoted), or {0, 0} when the reader tracks no positions.
    virtual void field(std::string_view text, TextPosition at) = 0;
    // The end of a record; `at` is its line break, or the end of the input.
    virtual void endRecord(TextPosition at) = 0;

protected:
    ~CsvRecords() = default;
};

struct CsvError {
    TextPosition at; // {0, 0} when the reader tracks no positions
    std::string message;
    // The byte found after a closing quote where that is the error, else 0: a quoted file
    // whose fields another character separates stops so.
    char afterQuote = 0;
};

// The message for bytes that begin a spreadsheet workbook (.xlsx, .ods, .xls), which no
// CSV reader can read; empty for any other start, or when `start` is too short to tell.
std::string WorkbookMessage(std::string_view start);

class CsvReader {
public:
    // The longest field read; a longer one is an error, so a file without line ends or
    // with a quote left open cannot take the memory.
    static constexpr std::size_t kMaxFieldBytes = 1 << 20;
    // A record is bounded alike, in its bytes and in its fields: a header of a million
    // columns would take the memory as surely as one long field.
    static constexpr std::size_t kMaxRecordBytes = 2 << 20;
    static constexpr std::size_t kMaxRecordFields = 4096;

    // `delimiter` separates the fields: ',' as RFC 4180 has it, or ';', a tab or '|' as
    // spreadsheets of other locales write them.
    // A reader of a piece cut from a file after its start (`fileStart` false) reads its first
    // bytes as data: a byte-order mark and the encoding stand at the file's start alone.
    CsvReader(CsvRecords& records, bool trackPositions, char delimiter = ',',
              bool fileStart = true);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads the next bytes of the input. False once the input is not well-formed CSV; then
    // error() tells where and why, and nothing more is read.
    bool read(std::string_view bytes);
    // The end of the input: hands on the last record when no line break ends it. False when
    // a quoted field is left open.
    bool finish();
    const std::optional<CsvError>& error() const { return error_; }

private:
    static void onField(void* text, std::size_t size, void* reader);
    static void onRecord(int terminator, void* reader);

    bool parse(std::string_view bytes);
    bool parseTracked(std::string_view bytes);
    // The first bytes held: refused when they tell another encoding, else read.
    bool readHeld();
    bool fail(TextPosition at, std::string message);
    bool failTooLong();
    bool failRecord(std::string message);
    void rethrow();
    bool endsPiece(unsigned char c) const { return c == delimiter_ || c == '\r' || c == '\n'; }
    bool failParse(std::string_view bytes, std::size_t offset, TextPosition at);
    // What checking a read's bytes for UTF-8 found: a character that the last read broke
    // off and this one completed, and the bytes of this read to parse, [from, end).
    struct Utf8Scan {
        bool earlier = false; // the fault lies in the character the last read broke off
        std::string completed;
        std::size_t from = 0;
        std::size_t end = 0;
    };
    // The offset of the first byte in `bytes` that breaks UTF-8, npos when none does; a
    // character that the bytes' end breaks off is held for the next ones. A held character
    // that these bytes break gives 0 with `earlier` set.
    std::size_t checkUtf8(std::string_view bytes, Utf8Scan& scan);
    // Refuses the file at the character that byte `bad` of `bytes` begins (at the held one
    // when `earlier`), naming its first byte.
    bool failEncoding(std::string_view bytes, std::size_t bad, const Utf8Scan& scan);

    csv_parser parser_{};
    CsvRecords& records_;
    bool track_;
    char delimiter_;
    std::size_t recordBytes_ = 0;  // of the fields of the record being read
    std::size_t recordFields_ = 0;
    TextPosition recordStart_;
    std::string bomPrefix_; // the first bytes, held until they tell the encoding
    bool bomDone_ = false;
    std::optional<CsvError> error_;
    std::exception_ptr thrown_; // by a handler, inside libcsv
    // The start of a character that the last bytes read broke off, to be completed by the
    // next ones.
    std::string utf8Held_;

    // Positions, when tracked.
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 0; // characters before the next byte on its line
    utf8::CharacterCount characters_; // holds a character that a read's end parts
    bool afterCr_ = false;
    bool startPending_ = true; // the next field's start is not yet seen
    bool afterRecord_ = true;  // line breaks before the next field are skipped, not read
    TextPosition fieldStart_;
    TextPosition breakAt_; // the byte that ends the piece libcsv is reading
};

} // namespace springcheck::files
