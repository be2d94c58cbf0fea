// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/records.h"

#include "core/utf8.h"
#include "files/csv_writer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace springcheck::designs {

namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

struct Ignored final : files::CsvRecords {
    void field(std::string_view, files::TextPosition) override {}
    void endRecord(files::TextPosition) override {}
};

} // namespace

void PreferLargePages(const void* data, std::size_t size) {
    constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLarge - 1);
    // Only whole large pages inside the block; advice that the system cannot take is no fault.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

bool CsvRecordsWithBytes::read(std::string bytes, files::CsvError& error, char delimiter) {
    bytes_ = std::move(bytes);
    delimiter_ = delimiter;
    records_.clear();
    fields_.clear();
    ownFields_.clear();
    own_.clear();
    if (bytes_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        error = {{1, 1}, "too large for a file of designs"};
        return false;
    }
    const std::string_view text = bytes_;
    const std::size_t n = text.size();
    // As many fields as there are delimiters and breaks, and as many records as breaks, at most:
    // reserved once, as a doubling vector would hold half as much again while it grows.
    std::size_t delimiters = 0;
    std::size_t breaks = 0;
    for (const char c : text) {
        delimiters += c == delimiter;
        breaks += c == '\n' || c == '\r';
    }
    fields_.reserve(delimiters + breaks + 1);
    PreferLargePages(fields_.data(), fields_.capacity() * sizeof(std::uint32_t));
    records_.reserve(breaks + 2);
    PreferLargePages(records_.data(), records_.capacity() * sizeof(Start));
    // Line breaks outside quotes end records, empty lines are none, delimiters outside quotes
    // end fields; lines are counted as the reader counts them.
    std::uint64_t line = 1;
    const auto counted = [&](std::size_t i) {
        if (text[i] == '\r' || i == 0 || text[i - 1] != '\r') ++line;
    };
    std::size_t i = text.starts_with(files::kByteOrderMark) ? files::kByteOrderMark.size() : 0;
    while (i < n) {
        if (IsBreak(text[i])) {
            counted(i++);
            continue;
        }
        Start record{std::uint32_t(i), 0, std::uint32_t(fields_.size()), std::uint32_t(line)};
        for (;;) {
            fields_.push_back(std::uint32_t(i));
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n) {
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (IsBreak(text[i])) counted(i);
                    ++i;
                }
            }
            while (i < n && text[i] != delimiter && !IsBreak(text[i])) ++i;
            if (i < n && text[i] == delimiter) {
                ++i;
                continue;
            }
            break;
        }
        record.end = std::uint32_t(i);
        records_.push_back(record);
        if (i < n && text[i] == '\r') counted(i++);
        if (i < n && text[i] == '\n') counted(i++);
    }
    records_.push_back({std::uint32_t(n), std::uint32_t(n), std::uint32_t(fields_.size()), 0});

    // The reader reads what is well-formed and what each field's text is: a text that is
    // not its bytes without their quotes is kept apart.
    struct Compared final : files::CsvRecords {
        explicit Compared(CsvRecordsWithBytes& csv) : csv(csv) {}
        void field(std::string_view text, files::TextPosition) override {
            if (record >= csv.size() || index >= csv.records_[record + 1].field) {
                apart = true;
                return;
            }
            const std::size_t k = index - csv.records_[record].field;
            if (csv.written(index, csv.fieldEnd(record, k)) != text) {
                csv.ownFields_.push_back({std::uint32_t(index), std::uint32_t(csv.own_.size()),
                                          std::uint32_t(text.size())});
                csv.own_ += text;
            }
            ++index;
        }
        void endRecord(files::TextPosition) override {
            if (record >= csv.size() || index != csv.records_[record + 1].field) apart = true;
            ++record;
        }
        CsvRecordsWithBytes& csv;
        std::size_t record = 0;
        std::size_t index = 0;
        bool apart = false;
    };
    // The reader holds its first read's bytes until they tell the encoding: a first read
    // of a few bytes keeps it from copying the whole text.
    const auto readAll = [text](files::CsvReader& reader) {
        const std::string_view start = text.substr(0, 4);
        return reader.read(start) && reader.read(text.substr(start.size())) && reader.finish();
    };
    Compared compared(*this);
    {
        files::CsvReader reader(compared, false, delimiter);
        if (readAll(reader)) {
            if (compared.apart || compared.record != size()) {
                error = {{1, 1}, "the records could not be told apart"};
                return false;
            }
            return true;
        }
    }
    // Read again for the fault's place: a file with one is rare, and placing costs.
    Ignored ignored;
    files::CsvReader placed(ignored, true, delimiter);
    if (!readAll(placed)) {
        error = *placed.error();
    } else {
        error = {{1, 1}, "the records could not be told apart"};
    }
    return false;
}

std::size_t CsvRecordsWithBytes::fieldEnd(std::size_t record, std::size_t field) const {
    const std::size_t next = records_[record].field + field + 1;
    return next < records_[record + 1].field ? fields_[next] - 1 : records_[record].end;
}

ByteRange CsvRecordsWithBytes::fieldBytes(std::size_t record, std::size_t field) const {
    return {fields_[records_[record].field + field], fieldEnd(record, field)};
}

std::string_view CsvRecordsWithBytes::written(std::size_t field, std::size_t end) const {
    const std::string_view raw =
        std::string_view(bytes_).substr(fields_[field], end - fields_[field]);
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

std::string_view CsvRecordsWithBytes::text(std::size_t record, std::size_t field) const {
    const std::size_t index = records_[record].field + field;
    if (!ownFields_.empty()) {
        const auto it = std::lower_bound(
            ownFields_.begin(), ownFields_.end(), index,
            [](const OwnText& own, std::size_t index) { return own.field < index; });
        if (it != ownFields_.end() && it->field == index)
            return std::string_view(own_).substr(it->begin, it->size);
    }
    return written(index, fieldEnd(record, field));
}

std::vector<files::TextPosition> CsvRecordsWithBytes::places(std::size_t record) const {
    const std::string_view text = bytes_;
    std::vector<files::TextPosition> out;
    files::TextPosition at{records_[record].line, 1};
    std::size_t i = records_[record].begin;
    std::size_t counted = i; // characters before it are in at.column
    const auto reach = [&](std::size_t to) {
        for (; i < to; ++i) {
            const char c = text[i];
            if (!IsBreak(c)) continue;
            if (c == '\r' || i == 0 || text[i - 1] != '\r') ++at.line;
            at.column = 1;
            counted = i + 1;
        }
        at.column += utf8::Count(text.substr(counted, to - counted));
        counted = to;
        out.push_back(at);
    };
    for (std::size_t k = records_[record].field; k < records_[record + 1].field; ++k)
        reach(fields_[k]);
    reach(records_[record].end);
    return out;
}

std::string CsvRecordsWithBytes::replaced(std::size_t record,
                                          std::span<const std::optional<std::string>> fields) const {
    std::string out;
    out.reserve(bytes_.size() + 64);
    std::size_t copied = 0;
    for (std::size_t k = 0; k < fieldCount(record) && k < fields.size(); ++k) {
        if (!fields[k] || *fields[k] == text(record, k)) continue;
        const ByteRange field = fieldBytes(record, k);
        out.append(bytes_, copied, field.begin - copied);
        const bool quoted = field.end > field.begin && bytes_[field.begin] == '"';
        files::AppendField(out, *fields[k], delimiter_, quoted);
        copied = field.end;
    }
    out.append(bytes_, copied, std::string::npos);
    return out;
}

} // namespace springcheck::designs
