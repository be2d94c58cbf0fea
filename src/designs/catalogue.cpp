// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/catalogue.h"

#include "files/csv_writer.h"
#include "files/diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace springcheck::designs {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Faults a window's message shows; the rest are counted.
constexpr std::size_t kShownFaults = 5;
// A file of designs larger than this is no file of designs.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

// The messages of a check pass, caught in memory in the batch checker's words.
class CaughtMessages {
public:
    CaughtMessages() : file_(open_memstream(&buffer_, &size_)) {}
    ~CaughtMessages() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(buffer_);
    }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    std::FILE* file() { return file_ != nullptr ? file_ : stderr; }
    std::string text() {
        if (file_ == nullptr) return {};
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_ = nullptr;
};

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
// line breaks outside quotes end records, empty lines are none, commas outside quotes end
// fields.
std::vector<std::pair<ByteRange, std::vector<ByteRange>>> Split(std::string_view bytes) {
    std::vector<std::pair<ByteRange, std::vector<ByteRange>>> out;
    std::size_t i = bytes.starts_with(kBom) ? kBom.size() : 0;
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
            while (i < n && bytes[i] != ',' && !IsBreak(bytes[i])) ++i;
            record.second.push_back({begin, i});
            if (i < n && bytes[i] == ',') {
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

// Where byte `offset` sits, as the reader counts lines and columns.
files::TextPosition PlaceOf(std::string_view bytes, std::size_t offset) {
    files::TextPosition at;
    std::size_t i = bytes.starts_with(kBom) ? kBom.size() : 0;
    for (; i < offset; ++i) {
        const char c = bytes[i];
        if (c == '\r' || (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))) {
            ++at.line;
            at.column = 1;
        } else if (c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++at.column;
        }
    }
    return at;
}

std::string Placed(const std::string& name, files::TextPosition at, std::string_view what) {
    return name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           std::string(what);
}

std::vector<Field> HeaderOf(const CheckerColumns& columns) {
    std::vector<Field> header;
    for (const Column& column : columns.inputs()) header.push_back({std::string(column.name), {}});
    return header;
}

std::size_t IndexOf(const CheckerColumns& columns, const Column* column) {
    return static_cast<std::size_t>(column - columns.inputs().data());
}

// A value as the file gives it, matched as the check pass matches it.
bool SameValue(const Column& column, std::string_view a, std::string_view b) {
    if (column.kind == ColumnKind::Box) return BoxText(a) == BoxText(b);
    const Choice* x = Trimmed(a).empty() ? &column.choices[column.startup]
                                         : CheckerColumns::choose(column, a);
    const Choice* y = Trimmed(b).empty() ? &column.choices[column.startup]
                                         : CheckerColumns::choose(column, b);
    return x != nullptr ? x == y : SameName(a, b);
}

} // namespace

// ---------------------------------------------------------------------------------------

bool CsvRecordsWithBytes::read(std::string bytes, files::CsvError& error) {
    bytes_ = std::move(bytes);
    records_.clear();
    Collected collected;
    files::CsvReader reader(collected, true);
    if (!reader.read(bytes_) || !reader.finish()) {
        error = *reader.error();
        return false;
    }
    const auto split = Split(bytes_);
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
        files::AppendField(out, *fields[k]);
        copied = field.bytes.end;
    }
    out.append(bytes_, copied, std::string::npos);
    return out;
}

bool ReadDesignFile(const std::string& path, std::string& bytes, std::string& error) {
    const auto fail = [&](int code) {
        error = path + ": " + std::strerror(code);
        return false;
    };
    // Non-blocking, so that a FIFO cannot hold the window; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) return fail(EISDIR);
        error = path + ": not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
                " MiB, too large for a file of designs";
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxFileBytes) {
            ::close(fd);
            error = path + ": too large for a file of designs";
            return false;
        }
    }
    ::close(fd);
    return true;
}

// ---------------------------------------------------------------------------------------

// A checker's columns and the file's header read against them.
struct DesignCatalogue::Checked {
    explicit Checked(const CheckerDescription& checker) : columns(checker) {}
    CheckerColumns columns;
    std::optional<FileLayout> layout;
};

DesignCatalogue::DesignCatalogue() = default;
DesignCatalogue::DesignCatalogue(DesignCatalogue&&) noexcept = default;
DesignCatalogue& DesignCatalogue::operator=(DesignCatalogue&&) noexcept = default;
DesignCatalogue::~DesignCatalogue() = default;

std::optional<DesignCatalogue> DesignCatalogue::Open(const std::string& path,
                                                     std::span<const CheckerDescription* const> checkers,
                                                     const CheckerDescription& opener,
                                                     std::string& message) {
    std::string bytes;
    if (!ReadDesignFile(path, bytes, message)) return std::nullopt;
    return Parse(path, std::move(bytes), checkers, opener, message);
}

std::optional<DesignCatalogue>
DesignCatalogue::Parse(std::string name, std::string bytes,
                       std::span<const CheckerDescription* const> checkers, const CheckerDescription& opener,
                       std::string& message) {
    message.clear();
    const std::string_view text = bytes;
    const std::string_view body = text.starts_with(kBom) ? text.substr(kBom.size()) : text;
    if (body.find_first_not_of("\r\n") == std::string_view::npos) {
        message = name + ": an empty file: a file of designs begins with a header row that "
                         "names its columns";
        return std::nullopt;
    }
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
        (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0'))) {
        message = name + ": UTF-16 text: a file of designs is CSV in UTF-8 (a spreadsheet "
                         "saves it as \"CSV UTF-8\")";
        return std::nullopt;
    }
    if (const std::string workbook = files::WorkbookMessage(text); !workbook.empty()) {
        message = Placed(name, {1, 1}, workbook);
        return std::nullopt;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        message = Placed(name, PlaceOf(text, nul), "a NUL byte: this is a binary file, not CSV text");
        return std::nullopt;
    }

    DesignCatalogue out;
    out.name_ = std::move(name);
    files::CsvError csvError;
    if (!out.csv_.read(std::move(bytes), csvError)) {
        message = Placed(out.name_, csvError.at, csvError.message);
        return std::nullopt;
    }
    const std::vector<Record>& records = out.csv_.records();
    if (records.size() < 2) {
        message = out.name_ + ": no designs: the file holds only its header row";
        return std::nullopt;
    }
    std::vector<Field> header;
    for (const RecordField& field : records[0].fields) {
        out.header_.push_back(field.text);
        header.push_back({field.text, field.at});
    }
    std::optional<std::size_t> checkerColumn;
    for (std::size_t k = 0; k < header.size(); ++k)
        if (SameName(header[k].text, kCheckerColumn)) {
            checkerColumn = k;
            break;
        }

    CaughtMessages caught;
    files::Diagnostics errors(out.name_, caught.file(), kShownFaults);
    std::vector<std::string> headerFaults;

    // Columns no checker knows are the file's own, unless a name is so close to a checker's
    // column that it is taken as its misspelling: its values would go unread without a word.
    std::vector<std::unique_ptr<CheckerColumns>> every;
    for (const CheckerDescription* checker : checkers) every.push_back(std::make_unique<CheckerColumns>(*checker));
    std::vector<const CheckerDescription*> ownerOf(header.size(), nullptr);
    bool designColumn = false;
    for (std::size_t k = 0; k < header.size(); ++k) {
        for (std::size_t c = 0; c < every.size() && ownerOf[k] == nullptr; ++c)
            if (every[c]->find(header[k].text) != nullptr) ownerOf[k] = checkers[c];
        if (ownerOf[k] != nullptr) {
            designColumn = designColumn || !SameName(header[k].text, kCheckerColumn);
            continue;
        }
        out.own_.push_back(k);
        for (const auto& columns : every)
            if (const std::string_view like = columns->resembled(header[k].text); !like.empty()) {
                errors.error(header[k].at, MisspeltColumn(header[k].text, like));
                break;
            }
    }
    if (errors.count() == 0 && !designColumn) {
        message = Placed(out.name_, {1, 1},
                         "no design: the header names none of a spring design's columns (such "
                         "as Units, Material, WirDia, MenDia, ActCls): open a file of designs");
        return std::nullopt;
    }
    // Without a Checker column the rows belong to the checker whose columns the header
    // names: the opener's where they fit it, else the only one they fit.
    const CheckerDescription* rowChecker = &opener;
    if (!checkerColumn && errors.count() == 0) {
        std::vector<const CheckerDescription*> fits;
        for (std::size_t c = 0; c < every.size(); ++c) {
            bool fit = true;
            for (std::size_t k = 0; k < header.size() && fit; ++k)
                fit = ownerOf[k] == nullptr || every[c]->find(header[k].text) != nullptr;
            if (fit) fits.push_back(checkers[c]);
        }
        if (std::find(fits.begin(), fits.end(), &opener) == fits.end()) {
            if (fits.size() == 1) {
                rowChecker = fits.front();
            } else if (fits.size() > 1) {
                message = Placed(out.name_, {1, 1},
                                 "the columns fit the " + OneOfIds(fits) +
                                     " checker alike, and the file has no Checker column: "
                                     "open it with --checker NAME, or from its checker's window");
                return std::nullopt;
            }
        }
    }

    // Each row's checker, and the header read against each checker's columns once.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const CheckerDescription* checker = rowChecker;
        if (checkerColumn && *checkerColumn < record.fields.size()) {
            const RecordField& named = record.fields[*checkerColumn];
            if (!Trimmed(named.text).empty()) {
                checker = nullptr;
                for (const CheckerDescription* known : checkers)
                    if (SameName(known->id, named.text)) checker = known;
                if (checker == nullptr) {
                    errors.error(named.at, std::string(kCheckerColumn) + " \"" +
                                               std::string(Trimmed(named.text)) +
                                               "\" names no checker: " +
                                               std::string(kCheckerColumn) + " is " +
                                               OneOfIds(checkers));
                    continue;
                }
            }
        }
        out.rows_.push_back({r, checker, record.fields.empty() ? record.end.line
                                                               : record.fields[0].at.line});
        std::unique_ptr<Checked>& checked = out.checked_[checker];
        if (checked == nullptr) {
            checked = std::make_unique<Checked>(*checker);
            // A column this checker does not know is the file's, or another checker's: only
            // a column given twice is a fault here.
            CaughtMessages headerCaught;
            files::Diagnostics headerErrors(out.name_, headerCaught.file(), header.size() + 1);
            checked->layout.emplace(checked->columns, header, headerErrors);
            const std::string said = headerCaught.text();
            for (std::size_t at = 0; at < said.size();) {
                std::size_t end = said.find('\n', at);
                if (end == std::string::npos) end = said.size();
                const std::string line = said.substr(at, end - at);
                at = end + 1;
                if (line.find(": unknown column ") != std::string::npos) continue;
                if (std::find(headerFaults.begin(), headerFaults.end(), line) == headerFaults.end())
                    headerFaults.push_back(line);
            }
        }
    }
    // A column that another checker knows holds nothing in a row of this one, since the row
    // would be that checker's design.
    // Every row checked, as the check pass checks it.
    for (const CatalogueRow& row : out.rows_) {
        const Record& record = records[row.record];
        const FileLayout& rowLayout = *out.checked_[row.checker]->layout;
        for (std::size_t k = 0; k < record.fields.size() && k < header.size(); ++k) {
            if (ownerOf[k] == nullptr || rowLayout.column(k) != nullptr ||
                Trimmed(record.fields[k].text).empty())
                continue;
            std::string owners;
            for (std::size_t c = 0; c < every.size(); ++c)
                if (checkers[c] != row.checker && every[c]->find(header[k].text) != nullptr)
                    owners += (owners.empty() ? "" : " or ") + std::string(checkers[c]->id);
            errors.error(record.fields[k].at,
                         header[k].text + " is a column of the " + owners + " checker: a " +
                             std::string(row.checker->id) +
                             " design leaves it empty (the Checker column names each row's "
                             "checker)");
        }
        std::vector<Field> fields;
        fields.reserve(record.fields.size());
        for (const RecordField& field : record.fields) fields.push_back({field.text, field.at});
        const FileLayout& layout = *out.checked_[row.checker]->layout;
        const std::size_t kept = std::min(fields.size(), layout.size() + 1);
        layout.check(std::span<const Field>(fields.data(), kept), fields.size(), record.end,
                     errors);
    }

    const std::size_t faults = headerFaults.size() + errors.count();
    if (faults > 0) {
        for (const std::string& line : headerFaults) message += line + "\n";
        message += caught.text();
        if (errors.count() > kShownFaults)
            message += out.name_ + ": " + std::to_string(errors.count() - kShownFaults) +
                       " more errors not shown\n";
        if (!message.empty() && message.back() == '\n') message.pop_back();
        return std::nullopt;
    }
    return out;
}

const CatalogueRow* DesignCatalogue::rowAt(std::uint64_t line) const {
    for (const CatalogueRow& row : rows_)
        if (row.line == line) return &row;
    return nullptr;
}

const std::string& DesignCatalogue::field(const CatalogueRow& row, std::size_t column) const {
    static const std::string kNone;
    const Record& record = csv_.records()[row.record];
    return column < record.fields.size() ? record.fields[column].text : kNone;
}

std::vector<std::size_t> DesignCatalogue::mainColumns(std::size_t boxes) const {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < header_.size(); ++k) {
        const Column* column = nullptr;
        for (const auto& [checker, checked] : checked_)
            if (column == nullptr) column = checked->layout->column(k);
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box) {
            if (boxes == 0) continue;
            --boxes;
        }
        out.push_back(k);
    }
    return out;
}

const CheckerColumns& DesignCatalogue::columns(const CatalogueRow& row) const {
    return checked_.at(row.checker)->columns;
}

std::vector<const Column*> DesignCatalogue::layout(const CatalogueRow& row) const {
    const FileLayout& layout = *checked_.at(row.checker)->layout;
    std::vector<const Column*> out;
    for (std::size_t k = 0; k < layout.size(); ++k) out.push_back(layout.column(k));
    return out;
}

std::vector<std::string> DesignCatalogue::values(const CatalogueRow& row) const {
    const CheckerColumns& columns = this->columns(row);
    std::vector<std::string> out(columns.inputs().size());
    const std::vector<const Column*> columnOf = layout(row);
    for (std::size_t k = 0; k < columnOf.size(); ++k)
        if (columnOf[k] != nullptr) out[IndexOf(columns, columnOf[k])] = field(row, k);
    return out;
}

std::vector<bool> DesignCatalogue::present(const CatalogueRow& row) const {
    const CheckerColumns& columns = this->columns(row);
    std::vector<bool> out(columns.inputs().size(), false);
    for (const Column* column : layout(row))
        if (column != nullptr) out[IndexOf(columns, column)] = true;
    return out;
}

std::vector<form::HeadlessWindow::Entry> DesignCatalogue::entries(const CatalogueRow& row) const {
    const Record& record = csv_.records()[row.record];
    std::vector<std::string_view> fields;
    for (const RecordField& field : record.fields) fields.push_back(field.text);
    return checked_.at(row.checker)->layout->entries(fields);
}

std::string DesignCatalogue::withRow(const CatalogueRow& row,
                                     std::span<const std::string> values) const {
    const CheckerColumns& columns = this->columns(row);
    const Record& record = csv_.records()[row.record];
    const std::vector<const Column*> columnOf = layout(row);
    std::vector<std::optional<std::string>> fields(record.fields.size());
    for (std::size_t k = 0; k < record.fields.size() && k < columnOf.size(); ++k) {
        const Column* column = columnOf[k];
        if (column == nullptr) continue;
        const std::string& value = values[IndexOf(columns, column)];
        const std::string& old = record.fields[k].text;
        // The same value in the file's own spelling stays as the file wrote it.
        if (column->kind == ColumnKind::Checker ? Trimmed(old).empty() || SameName(old, value)
                                                : SameValue(*column, old, value))
            continue;
        fields[k] = value;
    }
    return csv_.replaced(row.record, fields);
}

// ---------------------------------------------------------------------------------------

DesignValues Replayed(const CheckerColumns& columns, const DesignValues& values) {
    CaughtMessages ignored;
    files::Diagnostics none("", ignored.file());
    const FileLayout layout(columns, HeaderOf(columns), none);
    std::vector<std::string_view> row(values.begin(), values.end());
    form::HeadlessWindow window(columns.definition(), columns.checker().makeModel());
    window.fill(layout.entries(row));
    DesignValues out;
    const WindowSnapshot shown = window.snapshot();
    for (const Column& column : columns.inputs()) {
        switch (column.kind) {
        case ColumnKind::Checker:
            out.emplace_back(columns.checker().id);
            break;
        case ColumnKind::Box:
            out.push_back(window.text(column.name));
            break;
        case ColumnKind::Option: {
            std::string chosen;
            for (const Choice& choice : column.choices)
                if (window.selected(choice.control)) chosen = choice.spelling;
            out.push_back(chosen);
            break;
        }
        case ColumnKind::List: {
            const auto it = column.choices.empty() ? shown.texts.end()
                                                   : shown.texts.find(column.choices[0].control);
            out.emplace_back(it == shown.texts.end() ? std::string_view() : Trimmed(it->second));
            break;
        }
        }
    }
    return out;
}

DesignValues FreshValues(const CheckerColumns& columns) {
    return Replayed(columns, DesignValues(columns.inputs().size()));
}

std::string_view GivenDiameter(const CheckerColumns& columns, const DesignValues& values) {
    for (std::size_t k = 0; k < columns.inputs().size() && k < values.size(); ++k)
        if (columns.inputs()[k].coilDiameter && !BoxText(values[k]).empty())
            return columns.inputs()[k].name;
    return {};
}

DesignValues DesignToSave(const CheckerColumns& columns, const DesignValues& shown,
                          const std::vector<bool>& present, std::string& missing,
                          std::string_view preferred) {
    missing.clear();
    const std::vector<Column>& inputs = columns.inputs();
    const DesignValues fresh = FreshValues(columns);
    DesignValues base = shown;
    std::vector<std::size_t> diameters;
    bool diameterShown = false;
    bool diameterColumn = false;
    const auto addMissing = [&missing](std::string_view name) {
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const Column& column = inputs[k];
        if (column.coilDiameter) {
            diameterShown = diameterShown || shown[k] != fresh[k];
            diameterColumn = diameterColumn || present[k];
            if (present[k] && !BoxText(shown[k]).empty()) diameters.push_back(k);
            base[k].clear();
            continue;
        }
        if (present[k]) continue;
        if (column.kind != ColumnKind::Checker && !SameValue(column, shown[k], fresh[k]))
            addMissing(column.name);
        base[k].clear();
    }
    if (diameterShown && !diameterColumn) {
        std::string names;
        for (const Column& column : inputs)
            if (column.coilDiameter) names += (names.empty() ? "" : " or ") + std::string(column.name);
        addMissing(names);
    }
    if (diameters.empty()) return base;
    std::stable_partition(diameters.begin(), diameters.end(), [&](std::size_t k) {
        return !preferred.empty() && inputs[k].name == preferred;
    });
    for (const std::size_t k : diameters) {
        DesignValues candidate = base;
        candidate[k] = shown[k];
        const DesignValues replayed = Replayed(columns, candidate);
        bool same = true;
        for (std::size_t c = 0; c < inputs.size() && same; ++c)
            same = inputs[c].kind == ColumnKind::Box ? replayed[c] == shown[c]
                                                     : SameValue(inputs[c], replayed[c], shown[c]);
        if (same) return candidate;
    }
    base[diameters.front()] = shown[diameters.front()];
    return base;
}

std::string SingleDesignFile(const CheckerColumns& columns, std::span<const std::string> values) {
    std::string out;
    const std::vector<Column>& inputs = columns.inputs();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (k > 0) out += ',';
        files::AppendField(out, inputs[k].name);
    }
    out += files::kRecordEnd;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (k > 0) out += ',';
        files::AppendField(out, k < values.size() ? values[k] : std::string());
    }
    out += files::kRecordEnd;
    return out;
}

std::string CheckValues(const CheckerColumns& columns, std::span<const std::string> values) {
    CaughtMessages caught;
    files::Diagnostics errors("", caught.file(), kShownFaults);
    const FileLayout layout(columns, HeaderOf(columns), errors);
    std::vector<Field> row;
    for (const std::string& value : values) row.push_back({value, {0, 0}});
    layout.check(row, row.size(), {0, 0}, errors);
    // No place in a file: the messages say only what.
    const std::string said = caught.text();
    std::string out;
    constexpr std::string_view kPlace = ":0:0: ";
    for (std::size_t at = 0; at < said.size();) {
        std::size_t end = said.find('\n', at);
        if (end == std::string::npos) end = said.size();
        std::string_view line = std::string_view(said).substr(at, end - at);
        if (line.starts_with(kPlace)) line.remove_prefix(kPlace.size());
        if (!out.empty()) out += '\n';
        out += line;
        at = end + 1;
    }
    return out;
}

} // namespace springcheck::designs
