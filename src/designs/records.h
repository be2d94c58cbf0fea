// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a CSV text with the bytes each came from, so that one field can be written
// back in place while every other byte stays as it was.
#pragma once

#include "files/csv_reader.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace springcheck::designs {

// Bytes [begin, end) of the file.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct RecordField {
    std::string text; // as the reader hands it on: quotes removed, doubled quotes single
    files::TextPosition at;
    ByteRange bytes; // the field as written, its quotes included
};

struct Record {
    std::vector<RecordField> fields;
    ByteRange bytes; // without its line break
    files::TextPosition end;
};

// The records of a CSV text with their byte ranges.
class CsvRecordsWithBytes {
public:
    // False with a placed message when the text is no well-formed CSV; `delimiter`
    // separates the fields, and a replaced field is written with it.
    bool read(std::string bytes, files::CsvError& error, char delimiter = ',');
    char delimiter() const { return delimiter_; }

    const std::string& bytes() const { return bytes_; }
    const std::vector<Record>& records() const { return records_; }

    // The text with record `record`'s fields replaced where `fields` gives a text that
    // differs from the field's own; every other byte, that record's other fields included,
    // stays as it was. A replaced field that was quoted is quoted again.
    std::string replaced(std::size_t record,
                         std::span<const std::optional<std::string>> fields) const;

private:
    std::string bytes_;
    std::vector<Record> records_;
    char delimiter_ = ',';
};

} // namespace springcheck::designs
