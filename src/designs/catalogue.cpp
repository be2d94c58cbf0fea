// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/catalogue.h"

#include "designs/delimiter_hint.h"

#include "core/utf8.h"
#include "files/diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace springcheck::designs {

namespace {

// A file of designs larger than this is no file of designs.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

// Where byte `offset` sits, as the reader counts lines and columns.
files::TextPosition PlaceOf(std::string_view bytes, std::size_t offset) {
    files::TextPosition at;
    // The count starts after a byte order mark, so the mark takes no column and the first
    // character behind it is at column 1.
    std::size_t i = bytes.starts_with(files::kByteOrderMark) ? files::kByteOrderMark.size() : 0;
    std::size_t lineStart = i;
    for (; i < offset; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair ends one line: the CR steps the line, and the LF after it only moves
            // lineStart. In "a\r\nb" the line steps at byte 1 and lineStart goes to 2, then to 3,
            // so "b" is in column 1 of the next line. The test of i == 0 keeps bytes[i - 1] in
            // range.
            if (c == '\r' || i == 0 || bytes[i - 1] != '\r') ++at.line;
            lineStart = i + 1;
        }
    }
    // Columns are counted by utf8::Count from the start of the line, not as a byte distance; an
    // offset at lineStart gives column 1.
    at.column = 1 + utf8::Count(bytes.substr(lineStart, offset - lineStart));
    return at;
}

std::string Placed(const std::string& name, files::TextPosition at, std::string_view what) {
    return name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           std::string(what);
}

// Turns a column pointer into its index in inputs(). The subtraction has a meaning only when
// `column` points into the inputs() of this same object, so a Column found through another
// CheckerColumns, even one of the same checker, must not be passed here.
std::size_t IndexOf(const CheckerColumns& columns, const Column* column) {
    return static_cast<std::size_t>(column - columns.inputs().data());
}

} // namespace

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
        // The code is taken before close(), which may set errno itself.
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    // The type is asked of the open descriptor, not of the path, so the file judged here is the
    // one read below even if the path is replaced meanwhile.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) return fail(EISDIR);
        error = path + ": not a regular file";
        return false;
    }
    // Refuses by the stated size before any memory is reserved; the loop below tests again, since
    // a file may grow while it is read.
    if (static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
                " MiB, too large for a file of designs";
        return false;
    }
    // From here on a failure leaves `bytes` cleared or partly filled, so a caller may use it only
    // when the result is true.
    bytes.clear();
    // Read into its own size at once: a string grown piece by piece copies itself over and
    // over, and holds half as much again while it grows.
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    // This must follow the reserve: the address and capacity are those of the buffer that the
    // appends below fill.
    PreferLargePages(bytes.data(), bytes.capacity());
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal broke off the read before it gave data; it is simply tried again.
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

bool FileHolds(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // A file of another size is told apart here without reading it, and then the loop is not
    // entered.
    bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uint64_t>(info.st_size) == bytes.size();
    char buffer[1 << 16];
    std::size_t done = 0;
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // At the end of the file the answer is yes only if every expected byte was seen: a file
        // cut short since fstat leaves `done` too small. A read error gives no.
        if (n <= 0) {
            same = n == 0 && done == bytes.size();
            break;
        }
        // The length is tested first, so a file that has grown cannot match by its beginning. With
        // 10 bytes expected and 8 done, a piece of 4 fails as 4 > 2. While `same` holds, `done` is
        // at most bytes.size(), so the subtraction cannot wrap.
        same = static_cast<std::size_t>(n) <= bytes.size() - done &&
               bytes.compare(done, static_cast<std::size_t>(n),
                             std::string_view(buffer, static_cast<std::size_t>(n))) == 0;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return same;
}

// ---------------------------------------------------------------------------------------

// A checker's columns and the file's header read against them.
struct DesignCatalogue::Checked {
    explicit Checked(const CheckerDescription& checker) : columns(checker) {}
    // The layout below is built against this object and hands out pointers into its inputs(),
    // which IndexOf turns into indexes; the two must stay together. The catalogue holds them
    // behind a shared_ptr, so copying or moving it leaves these addresses as they are.
    CheckerColumns columns;
    std::optional<FileLayout> layout;
};

DesignCatalogue::DesignCatalogue() = default;
DesignCatalogue::DesignCatalogue(const DesignCatalogue&) = default;
DesignCatalogue& DesignCatalogue::operator=(const DesignCatalogue&) = default;
// A move leaves the source with null csv_ and rows_, which its accessors dereference: afterwards
// it may only be assigned to or destroyed.
DesignCatalogue::DesignCatalogue(DesignCatalogue&&) noexcept = default;
DesignCatalogue& DesignCatalogue::operator=(DesignCatalogue&&) noexcept = default;
DesignCatalogue::~DesignCatalogue() = default;

std::optional<DesignCatalogue> DesignCatalogue::Open(const std::string& path,
                                                     std::span<const CheckerDescription* const> checkers,
                                                     const CheckerDescription& opener,
                                                     std::string& message) {
    std::string bytes;
    // The reader has already put the path and the reason in `message`.
    if (!ReadDesignFile(path, bytes, message)) return std::nullopt;
    return Parse(path, std::move(bytes), checkers, opener, message);
}

// Works in stages. Bytes that are no CSV text, a file without designs and a header that fits no
// checker clearly are refused at once with a single message. Faults in column names, Checker
// fields and rows are gathered instead, so that one opening shows several of them, and any one of
// them makes the result nullopt at the end.
std::optional<DesignCatalogue>
DesignCatalogue::Parse(std::string name, std::string bytes,
                       std::span<const CheckerDescription* const> checkers, const CheckerDescription& opener,
                       std::string& message) {
    message.clear();
    const std::string_view text = bytes;
    const std::string_view body =
        text.starts_with(files::kByteOrderMark) ? text.substr(files::kByteOrderMark.size()) : text;
    // A file of nothing but a byte order mark and line breaks counts as empty too. Spaces do not,
    // and go on to the reader.
    if (body.find_first_not_of("\r\n") == std::string_view::npos) {
        message = name + ": an empty file: a file of designs begins with a header row that "
                         "names its columns";
        return std::nullopt;
    }
    // Besides the two byte order marks, a NUL in either of the first two bytes tells UTF-16
    // without a mark: "U" is 55 00 or 00 55 there. This stands before the search for NUL bytes,
    // which would call such a file binary.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
        (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0'))) {
        message = name + ": UTF-16 text: a file of designs is CSV in UTF-8 (a spreadsheet "
                         "saves it as \"CSV UTF-8\")";
        return std::nullopt;
    }
    // Asked before the NUL search, so that a file it recognises gets its own message instead of
    // the one about a NUL byte.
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
    // Only the address is kept, as with the checkers in the rows and in checked_: the descriptions
    // must outlive the catalogue and its copies.
    out.opener_ = &opener;
    files::CsvError csvError;
    auto read = std::make_shared<CsvRecordsWithBytes>();
    // A spreadsheet of another locale writes semicolons or tabs: the header tells which.
    if (!read->read(std::move(bytes), csvError, HeaderDelimiter(body))) {
        message = Placed(out.name_, csvError.at, csvError.message);
        return std::nullopt;
    }
    out.csv_ = read;
    const CsvRecordsWithBytes& records = *read;
    // Record 0 is the header, so a single record means no design.
    if (records.size() < 2) {
        message = out.name_ + ": no designs: the file holds only its header row";
        return std::nullopt;
    }
    std::vector<Field> header;
    const std::vector<files::TextPosition> names = records.places(0);
    for (std::size_t k = 0; k < records.fieldCount(0); ++k) {
        out.header_.emplace_back(records.text(0, k));
        header.push_back({out.header_.back(), names[k]});
    }
    std::optional<std::size_t> checkerColumn;
    for (std::size_t k = 0; k < header.size(); ++k)
        if (SameName(header[k].text, kCheckerColumn)) {
            checkerColumn = k;
            break;
        }

    files::MessageList caught;
    files::Diagnostics errors(out.name_, &caught, kShownFaults);
    std::vector<std::string> headerFaults;

    // Columns no checker knows are the file's own, unless a name is so close to a checker's
    // column that it is taken as its misspelling: its values would go unread without a word.
    std::vector<std::unique_ptr<CheckerColumns>> every;
    // Runs parallel to `checkers`: index c means the same checker in both.
    for (const CheckerDescription* checker : checkers) every.push_back(std::make_unique<CheckerColumns>(*checker));
    // The first checker in the list that knows the column. Others may know it as well, so this
    // tells only whether a column is known at all; nullptr marks one of the file's own.
    std::vector<const CheckerDescription*> ownerOf(header.size(), nullptr);
    bool designColumn = false;
    for (std::size_t k = 0; k < header.size(); ++k) {
        for (std::size_t c = 0; c < every.size() && ownerOf[k] == nullptr; ++c)
            if (every[c]->find(header[k].text) != nullptr) ownerOf[k] = checkers[c];
        if (ownerOf[k] != nullptr) {
            // The Checker column alone does not make a file of designs: a header of Checker and
            // part numbers is still refused below.
            designColumn = designColumn || !SameName(header[k].text, kCheckerColumn);
            continue;
        }
        out.own_.push_back(k);
        // The first checker with a similar name speaks for the column, so it gets one error and
        // not one for each checker.
        for (const auto& columns : every)
            if (const std::string_view like = columns->resembled(header[k].text); !like.empty()) {
                errors.error(header[k].at, MisspeltColumn(header[k].text, like));
                break;
            }
    }
    // One name that holds another delimiter is a header the window cannot split: the layout
    // says so.
    const bool unsplit =
        header.size() == 1 && OtherDelimiter(header[0].text, records.delimiter()) != 0;
    // Where a misspelling was found this message is held back, since the misspelling tells the
    // reader more.
    if (errors.count() == 0 && !designColumn && !unsplit) {
        message = Placed(out.name_, {1, 1},
                         "no design: the header names none of a spring design's columns (such "
                         "as Units, Material, WirDia, MenDia, ActCls): open a file of designs");
        return std::nullopt;
    }
    // Such a file writes its numbers with decimal commas where every number that has a
    // decimal mark has a comma.
    if (records.delimiter() != ',') {
        // Only box columns are looked at, so commas in notes do not count. Fields "1,5" and "20"
        // give decimal commas; one "1.5" anywhere among the boxes turns that off for the whole
        // file. In a file delimited by commas the question is not asked.
        bool comma = false;
        bool point = false;
        for (std::size_t k = 0; k < header.size(); ++k) {
            const Column* column = nullptr;
            for (std::size_t c = 0; c < every.size() && column == nullptr; ++c)
                column = every[c]->find(header[k].text);
            if (column == nullptr || column->kind != ColumnKind::Box) continue;
            for (std::size_t r = 1; r < records.size(); ++r) {
                // A row may have fewer fields than the header; that is reported later, with the
                // row checks.
                if (k >= records.fieldCount(r)) continue;
                const std::string_view text = BoxText(records.text(r, k));
                comma = comma || text.find(',') != std::string_view::npos;
                point = point || text.find('.') != std::string_view::npos;
            }
        }
        out.decimalComma_ = comma && !point;
    }
    // Without a Checker column the rows belong to the checker whose columns the header
    // names: the opener's where they fit it, else the only one they fit.
    const CheckerDescription* rowChecker = &opener;
    // After a misspelling the choice is skipped: Parse fails anyway, and the opener's checker
    // serves for the remaining messages.
    if (!checkerColumn && errors.count() == 0) {
        std::vector<const CheckerDescription*> fits;
        for (std::size_t c = 0; c < every.size(); ++c) {
            // A checker fits when it knows every column that some checker knows; the file's own
            // columns do not count against it. One column known only to checker B therefore rules
            // out checker A.
            bool fit = true;
            for (std::size_t k = 0; k < header.size() && fit; ++k)
                fit = ownerOf[k] == nullptr || every[c]->find(header[k].text) != nullptr;
            if (fit) fits.push_back(checkers[c]);
        }
        // If no checker fits, rowChecker stays the opener's, and the row checks below name the
        // columns that belong to others.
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
    out.rows_ = std::make_shared<std::vector<CatalogueRow>>();
    // Reserved for every record but the header, so the push_backs below do not move the rows away
    // from the memory named in the next call.
    out.rows_->reserve(records.size() - 1);
    PreferLargePages(out.rows_->data(), out.rows_->capacity() * sizeof(CatalogueRow));
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CheckerDescription* checker = rowChecker;
        if (checkerColumn && *checkerColumn < records.fieldCount(r)) {
            const std::string_view named = records.text(r, *checkerColumn);
            // A blank Checker field, like a row too short to have one, leaves the row to
            // rowChecker.
            if (!Trimmed(named).empty()) {
                checker = nullptr;
                for (const CheckerDescription* known : checkers)
                    if (SameName(known->id, named)) checker = known;
                if (checker == nullptr) {
                    // The row is left out of rows_ and goes unchecked, having no columns to be
                    // checked against; the counted error makes Parse fail in the end.
                    errors.error(records.places(r)[*checkerColumn],
                                 std::string(kCheckerColumn) + " \"" +
                                               std::string(Trimmed(named)) +
                                               "\" names no checker: " +
                                               std::string(kCheckerColumn) + " is " +
                                               OneOfIds(checkers));
                    continue;
                }
            }
        }
        out.rows_->push_back({r, checker, records.line(r)});
        // The entry is made at the first row of a checker, so checked_ holds just the checkers
        // that rows use, and every row kept has its entry.
        std::shared_ptr<Checked>& checked = out.checked_[checker];
        if (checked == nullptr) {
            checked = std::make_shared<Checked>(*checker);
            // A column this checker does not know is the file's, or another checker's: only
            // a column given twice is a fault here.
            files::MessageList headerCaught;
            // The limit leaves room for a fault on each column and one more, so that the lines for
            // unknown columns, dropped below, do not crowd out the others.
            files::Diagnostics headerErrors(out.name_, &headerCaught, header.size() + 1);
            checked->layout.emplace(checked->columns, header, headerErrors,
                                    Spelling{.delimiter = records.delimiter(),
                                             .decimalComma = out.decimalComma_,
                                             .window = true});
            for (const std::string& line : headerCaught.lines()) {
                // The choice rests on the wording of the layout's message: if that text changes
                // there, it must change here, or every column of the file's own becomes a fault.
                if (line.find(": unknown column ") != std::string::npos) continue;
                // Two checkers that read the same header can report the same fault in the same
                // words; it is shown once.
                if (std::find(headerFaults.begin(), headerFaults.end(), line) == headerFaults.end())
                    headerFaults.push_back(line);
            }
        }
    }
    // A column that another checker knows holds nothing in a row of this one, since the row
    // would be that checker's design.
    // Every row checked, as the check pass checks it; only a row with a fault is placed.
    std::vector<std::string_view> views;
    for (const CatalogueRow& row : *out.rows_) {
        const std::size_t count = records.fieldCount(row.record);
        views.clear();
        for (std::size_t k = 0; k < count; ++k) views.push_back(records.text(row.record, k));
        const FileLayout& rowLayout = *out.checked_[row.checker]->layout;
        std::vector<files::TextPosition> places;
        // Places are worked out at the first fault of a row and then kept. `k` may equal the field
        // count: the code relies on places() giving one position past the last field, the record's
        // end.
        const auto place = [&](std::size_t k) {
            if (places.empty()) places = records.places(row.record);
            return places[k];
        };
        for (std::size_t k = 0; k < count && k < header.size(); ++k) {
            // A fault needs all three: some checker knows the column, this row's checker does not,
            // and the field is not blank.
            if (ownerOf[k] == nullptr || rowLayout.column(k) != nullptr ||
                Trimmed(views[k]).empty())
                continue;
            std::string owners;
            for (std::size_t c = 0; c < every.size(); ++c)
                if (checkers[c] != row.checker && every[c]->find(header[k].text) != nullptr)
                    owners += (owners.empty() ? "" : " or ") + std::string(checkers[c]->id);
            errors.error(place(k),
                         header[k].text + " is a column of the " + owners + " checker: a " +
                             std::string(row.checker->id) +
                             " design leaves it empty (the Checker column names each row's "
                             "checker)");
        }
        const FileLayout& layout = *out.checked_[row.checker]->layout;
        // The quick path for a good row, which makes no copies. A row with the wrong number of
        // fields skips it whatever its values are.
        if (count == layout.size() && layout.passes(views)) continue;
        std::vector<Field> fields;
        fields.reserve(count);
        for (std::size_t k = 0; k < count; ++k) fields.push_back({std::string(views[k]), place(k)});
        // At most one field beyond the layout is handed on, with the true count beside it: for a
        // layout of 12 columns, a row of 5000 fields passes 13 and the number 5000.
        const std::size_t kept = std::min(fields.size(), layout.size() + 1);
        layout.check(std::span<const Field>(fields.data(), kept), fields.size(), place(count),
                     errors);
    }

    const std::size_t faults = headerFaults.size() + errors.count();
    if (faults > 0) {
        for (const std::string& line : headerFaults) message += line + "\n";
        for (const std::string& line : caught.lines()) message += line + "\n";
        // count() goes on past the number of lines kept, so the difference is what the reader is
        // not shown.
        if (errors.count() > kShownFaults)
            message += out.name_ + ": " + std::to_string(errors.count() - kShownFaults) +
                       " more errors not shown\n";
        if (!message.empty() && message.back() == '\n') message.pop_back();
        return std::nullopt;
    }
    return out;
}

const CatalogueRow* DesignCatalogue::rowAt(std::uint64_t line) const {
    for (const CatalogueRow& row : *rows_)
        if (row.line == line) return &row;
    return nullptr;
}

const CatalogueRow* DesignCatalogue::rowHolding(std::uint64_t line) const {
    for (const CatalogueRow& row : *rows_)
        if (row.line <= line && line <= lastLine(row)) return &row;
    return nullptr;
}

std::uint64_t DesignCatalogue::lastLine(const CatalogueRow& row) const {
    return csv_->places(row.record).back().line;
}

// The view points into the file's bytes and lasts as long as some catalogue sharing them.
std::string_view DesignCatalogue::recordBytes(const CatalogueRow& row) const {
    const ByteRange range = csv_->recordBytes(row.record);
    return std::string_view(csv_->bytes()).substr(range.begin, range.end - range.begin);
}

const CatalogueRow* DesignCatalogue::findRecord(std::uint64_t line, std::string_view bytes,
                                                const CheckerDescription& checker) const {
    const CatalogueRow* best = nullptr;
    // The smaller line is taken from the larger because the numbers are unsigned and would wrap
    // below zero.
    const auto distance = [line](const CatalogueRow& row) {
        return row.line > line ? row.line - line : line - row.line;
    };
    for (const CatalogueRow& row : *rows_)
        if (row.checker == &checker && recordBytes(row) == bytes &&
            (best == nullptr || distance(row) < distance(*best)))
            best = &row;
    return best;
}

std::string_view DesignCatalogue::field(const CatalogueRow& row, std::size_t column) const {
    return column < csv_->fieldCount(row.record) ? csv_->text(row.record, column)
                                                 : std::string_view();
}

std::vector<std::size_t> DesignCatalogue::mainColumns(std::size_t boxes) const {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < header_.size(); ++k) {
        const Column* column = nullptr;
        // Any checker in use that knows the column will do; a column that none of them knows is
        // left out.
        for (const auto& [checker, checked] : checked_)
            if (column == nullptr) column = checked->layout->column(k);
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box) {
            // Used-up boxes skip only further box columns. With `boxes` at 4 the fifth box column
            // is left out, while an option column after it is still listed.
            if (boxes == 0) continue;
            --boxes;
        }
        out.push_back(k);
    }
    return out;
}

// at() finds an entry for each row of this catalogue or of a copy of it; a row of a checker that
// is not in use here makes it throw.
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
    // The local name hides the method, hence `this->`. The indexes below hold because layout()
    // gives pointers into this same object's inputs().
    const CheckerColumns& columns = this->columns(row);
    std::vector<std::string> out(columns.inputs().size());
    const std::vector<const Column*> columnOf = layout(row);
    for (std::size_t k = 0; k < columnOf.size(); ++k)
        if (columnOf[k] != nullptr) out[IndexOf(columns, columnOf[k])] = field(row, k);
    return out;
}

// Tells a missing column from an empty field, which values() gives alike as an empty string.
std::vector<bool> DesignCatalogue::present(const CatalogueRow& row) const {
    const CheckerColumns& columns = this->columns(row);
    std::vector<bool> out(columns.inputs().size(), false);
    for (const Column* column : layout(row))
        if (column != nullptr) out[IndexOf(columns, column)] = true;
    return out;
}

FileLayout::OwnedEntries DesignCatalogue::entries(const CatalogueRow& row) const {
    std::vector<std::string_view> fields;
    for (std::size_t k = 0; k < csv_->fieldCount(row.record); ++k)
        fields.push_back(csv_->text(row.record, k));
    return checked_.at(row.checker)->layout->entries(fields);
}

// Builds a list of replacements, one for each field of the record, and lets the CSV reader put
// them into a copy of the file's text; the catalogue itself keeps the old bytes. `values` must
// have an entry for each input column, as it is indexed without a check.
std::string DesignCatalogue::withRow(const CatalogueRow& row, std::span<const std::string> values,
                                     const std::vector<bool>& untouched) const {
    const CheckerColumns& columns = this->columns(row);
    const std::size_t count = csv_->fieldCount(row.record);
    const std::vector<const Column*> columnOf = layout(row);
    // An `untouched` that is empty or too short counts as false for the columns it lacks, so by
    // default no field is kept unseen.
    const auto kept = [&](const Column& column) {
        const std::size_t index = IndexOf(columns, &column);
        return index < untouched.size() && untouched[index];
    };
    // Untouched coil diameters keep their bytes only where the row then gives the same
    // diameters as `values`: a design gives one of them.
    bool diametersKept = true;
    for (std::size_t k = 0; k < count && k < columnOf.size(); ++k) {
        const Column* column = columnOf[k];
        if (column == nullptr || !column->coilDiameter) continue;
        const std::string_view now =
            kept(*column) ? csv_->text(row.record, k) : values[IndexOf(columns, column)];
        // Only filled against blank is compared. Say the file fills diameter A, `values` leave A
        // blank and fill B, and A is marked untouched: keeping A would leave the row with two
        // diameters, so the mark is then ignored for all diameter columns.
        diametersKept = diametersKept && BoxText(now).empty() ==
                                             BoxText(values[IndexOf(columns, column)]).empty();
    }
    // A field left as nullopt keeps its bytes; the file's own columns stay so throughout.
    std::vector<std::optional<std::string>> fields(count);
    for (std::size_t k = 0; k < count && k < columnOf.size(); ++k) {
        const Column* column = columnOf[k];
        if (column == nullptr) continue;
        if (kept(*column) && (!column->coilDiameter || diametersKept)) continue;
        std::string value = values[IndexOf(columns, column)];
        // Done before the comparison below, so that the new value is compared in the file's own
        // spelling: 12.5 becomes 12,5 first.
        if (decimalComma_ && column->kind == ColumnKind::Box)
            std::replace(value.begin(), value.end(), '.', ',');
        // A blank Checker field is left blank even though `values` name a checker, and a name that
        // SameName accepts keeps the file's spelling.
        const std::string_view old = csv_->text(row.record, k);
        // The same value in the file's own spelling stays as the file wrote it.
        if (column->kind == ColumnKind::Checker ? Trimmed(old).empty() || SameName(old, value)
                                                : SameValue(*column, old, value))
            continue;
        fields[k] = std::move(value);
    }
    return csv_->replaced(row.record, fields);
}

} // namespace springcheck::designs
