// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/records.h"

#include "files/csv_writer.h"

namespace springcheck::designs {

namespace {

struct Collected final : files::CsvRecords {
    struct Read {
        std::vector<std::pair<std::string, files::TextPosition>> fields;
        files::TextPosition end;
    };
    std::vector<Read> records;
    Read current;
    void field(std::string_view text, files::TextPosition at) override {
        current.fields.emplace_back(std::string(text), at);
    }
    void endRecord(files::TextPosition at) override {
        current.end = at;
        records.push_back(std::move(current));
        current = {};
    }
};

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The byte ranges of the records and fields of a text that libcsv read without a fault:
// line breaks outside quotes end records, empty lines are none, delimiters outside quotes
// end fields.
std::vector<std::pair<ByteRange, std::vector<ByteRange>>> Split(std::string_view bytes,
                                                                char delimiter) {
    std::vector<std::pair<ByteRange, std::vector<ByteRange>>> out;
    std::size_t i = bytes.starts_with(files::kByteOrderMark) ? files::kByteOrderMark.size() : 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        if (IsBreak(bytes[i])) {
            ++i;
            continue;
        }
        std::pair<ByteRange, std::vector<ByteRange>> record{{i, i}, {}};
        for (;;) {
            const std::size_t begin = i;
            if (i < n && bytes[i] == '"') {
                ++i;
                while (i < n) {
                    if (bytes[i] == '"') {
                        if (i + 1 < n && bytes[i + 1] == '"') {
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    ++i;
                }
            }
            while (i < n && bytes[i] != delimiter && !IsBreak(bytes[i])) ++i;
            record.second.push_back({begin, i});
            if (i < n && bytes[i] == delimiter) {
                ++i;
                continue;
            }
            break;
        }
        record.first.end = i;
        out.push_back(std::move(record));
        if (i < n && bytes[i] == '\r') ++i;
        if (i < n && bytes[i] == '\n') ++i;
    }
    return out;
}

} // namespace

bool CsvRecordsWithBytes::read(std::string bytes, files::CsvError& error, char delimiter) {
    bytes_ = std::move(bytes);
    records_.clear();
    delimiter_ = delimiter;
    Collected collected;
    files::CsvReader reader(collected, true, delimiter);
    if (!reader.read(bytes_) || !reader.finish()) {
        error = *reader.error();
        return false;
    }
    const auto split = Split(bytes_, delimiter_);
    if (split.size() != collected.records.size()) {
        error = {{1, 1}, "the records could not be told apart"};
        return false;
    }
    for (std::size_t r = 0; r < split.size(); ++r) {
        const auto& read = collected.records[r];
        if (read.fields.size() != split[r].second.size()) {
            error = {read.end, "the fields of this record could not be told apart"};
            return false;
        }
        Record record{.fields = {}, .bytes = split[r].first, .end = read.end};
        for (std::size_t k = 0; k < read.fields.size(); ++k)
            record.fields.push_back(
                {read.fields[k].first, read.fields[k].second, split[r].second[k]});
        records_.push_back(std::move(record));
    }
    return true;
}

std::string CsvRecordsWithBytes::replaced(std::size_t record,
                                          std::span<const std::optional<std::string>> fields) const {
    const Record& old = records_.at(record);
    std::string out;
    out.reserve(bytes_.size() + 64);
    std::size_t copied = 0;
    for (std::size_t k = 0; k < old.fields.size() && k < fields.size(); ++k) {
        const RecordField& field = old.fields[k];
        if (!fields[k] || *fields[k] == field.text) continue;
        out.append(bytes_, copied, field.bytes.begin - copied);
        const bool quoted = field.bytes.end > field.bytes.begin && bytes_[field.bytes.begin] == '"';
        files::AppendField(out, *fields[k], delimiter_, quoted);
        copied = field.bytes.end;
    }
    out.append(bytes_, copied, std::string::npos);
    return out;
}

} // namespace springcheck::designs
