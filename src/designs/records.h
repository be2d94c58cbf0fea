// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a CSV text with the bytes each came from, so that one field can be written
// back in place while every other byte stays as it was.
#pragma once

#include "files/csv_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

// Bytes [begin, end) of the file.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Asks the system to back the untouched memory [data, data + size) with large pages where it
// has them: a catalogue's bytes and index are megabytes that are written once, and a fault for
// each 4 KiB page of them costs more than reading them.
void PreferLargePages(const void* data, std::size_t size);

// The records of a CSV text with their byte ranges. A catalogue of a hundred thousand
// designs is held as its bytes and where each field starts: a field's text is its bytes
// (without the quotes), and only a text that the reader reads otherwise, such as one with
// a doubled quote, is kept apart. Places (line and column) are counted when asked for.
class CsvRecordsWithBytes {
public:
    // False with a placed message when the text is no well-formed CSV; `delimiter`
    // separates the fields, and a replaced field is written with it.
    bool read(std::string bytes, files::CsvError& error, char delimiter = ',');
    char delimiter() const { return delimiter_; }

    const std::string& bytes() const { return bytes_; }
    // How many records; the header is record 0.
    std::size_t size() const { return records_.empty() ? 0 : records_.size() - 1; }
    std::size_t fieldCount(std::size_t record) const {
        return records_[record + 1].field - records_[record].field;
    }
    // The record as written, without its line break.
    ByteRange recordBytes(std::size_t record) const {
        return {records_[record].begin, records_[record].end};
    }
    // The field as written, its quotes included.
    ByteRange fieldBytes(std::size_t record, std::size_t field) const;
    // The field as the reader hands it on: quotes removed, doubled quotes single.
    std::string_view text(std::size_t record, std::size_t field) const;
    // The line the record starts on.
    std::uint64_t line(std::size_t record) const { return records_[record].line; }
    // Where each field of the record starts (its opening quote, if quoted), then where the
    // record ends (its line break, or the end of the text), as the reader places them.
    std::vector<files::TextPosition> places(std::size_t record) const;

    // The text with record `record`'s fields replaced where `fields` gives a text that
    // differs from the field's own; every other byte, that record's other fields included,
    // stays as it was. A replaced field that was quoted is quoted again.
    std::string replaced(std::size_t record,
                         std::span<const std::optional<std::string>> fields) const;

private:
    struct Start {
        std::uint32_t begin = 0; // the record's first byte
        std::uint32_t end = 0;   // its line break, or the end of the text
        std::uint32_t field = 0; // its first field in fields_
        std::uint32_t line = 0;
    };
    // A field whose text is not its bytes without their quotes: [begin, begin + size) of own_.
    struct OwnText {
        std::uint32_t field = 0;
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
    };
    // The text as its bytes give it, without the quotes of a quoted field.
    std::string_view written(std::size_t field, std::size_t end) const;
    std::size_t fieldEnd(std::size_t record, std::size_t field) const;

    std::string bytes_;
    char delimiter_ = ',';
    std::vector<Start> records_; // and one past the last, where its fields end
    std::vector<std::uint32_t> fields_; // each field's first byte
    std::vector<OwnText> ownFields_;    // by field
    std::string own_;
};

} // namespace springcheck::designs
