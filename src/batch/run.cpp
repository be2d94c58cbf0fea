// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/run.h"

#include "batch/one_pass.h"

#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "designs/delimiter_hint.h"
#include "designs/design.h"
#include "files/diagnostics.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <optional>
#include <thread>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

constexpr std::size_t kReadBytes = 256 * 1024;
constexpr std::string_view kChanged = "the file changed while it was read";
constexpr std::string_view kOutOfMemory = "out of memory";

// "PATH: what: No such file or directory"; a read fault names no act, as cat's do.
std::string SystemError(std::string_view what, const std::string& path, int code = errno) {
    return path + ": " + (what.empty() ? "" : std::string(what) + ": ") + std::strerror(code);
}

// ---------------------------------------------------------------------------------------
// Check pass

class CheckPass final : public files::CsvRecords {
public:
    // Placed, each fault is told where it is. Unplaced, the pass only asks whether the file
    // has a fault: the first ends it, told nowhere, and a file with one is read again, placed.
    CheckPass(const CheckerColumns& columns, const RunOptions& options, files::Diagnostics& errors,
              bool placed)
        : columns_(columns), options_(options), errors_(errors), placed_(placed) {}

    void field(std::string_view text, files::TextPosition at) override {
        if (stopped_) return;
        if (!layout_) {
            header_.push_back({std::string(text), at});
            return;
        }
        if (count_ == 0) line_ = at.line;
        if (blank_ && !Trimmed(text).empty()) blank_ = false;
        if (!placed_) {
            if (count_ < layout_->size()) {
                fields_ += text;
                ends_.push_back(fields_.size());
            }
            ++count_;
            return;
        }
        // Past the header's count only the first extra field is kept, for its place.
        if (count_ <= layout_->size()) {
            if (row_.size() <= count_) row_.emplace_back();
            row_[count_].text.assign(text);
            row_[count_].at = at;
        }
        ++count_;
    }

    void endRecord(files::TextPosition at) override {
        if (stopped_) return;
        if (!layout_) {
            layout_.emplace(columns_, header_, errors_, options_.spelling);
            header_.clear();
            return;
        }
        if (blank_) {
            ++blankRows_;
        } else if (placed_) {
            const std::size_t kept = std::min(count_, layout_->size() + 1);
            layout_->check(std::span<const Field>(row_.data(), kept), count_, at, errors_);
            ++rows_;
        } else {
            // The same verdict as check(), from the fields as they were read.
            views_.clear();
            for (std::size_t k = 0, start = 0; k < ends_.size(); start = ends_[k++])
                views_.push_back(std::string_view(fields_).substr(start, ends_[k] - start));
            if (count_ != layout_->size() || !layout_->passes(views_)) errors_.error(at, "a fault");
            ++rows_;
        }
        fields_.clear();
        ends_.clear();
        count_ = 0;
        blank_ = true;
        if (errors_.count() >= (placed_ ? options_.stopAfter : 1)) {
            stopped_ = true;
            errors_.stoppedAt(line_);
        }
    }

    bool stopped() const { return stopped_; }
    const std::optional<FileLayout>& layout() const { return layout_; }
    // The reader's message, with a hint of -d where a quoted header stopped at another
    // delimiter, as spreadsheets of other locales quote their names.
    std::string explained(const files::CsvError& error) const {
        if (!layout_ && error.afterQuote != 0)
            if (std::string hint = QuotedHeaderDelimiterHint(error.afterQuote, options_.spelling.delimiter);
                !hint.empty())
                return hint;
        return error.message;
    }
    std::uint64_t rows() const { return rows_; }
    std::uint64_t blankRows() const { return blankRows_; }

private:
    const CheckerColumns& columns_;
    const RunOptions& options_;
    files::Diagnostics& errors_;
    std::vector<Field> header_;
    std::optional<FileLayout> layout_;
    const bool placed_;
    std::vector<Field> row_;
    // Unplaced: the row's fields one after another, where each ends, and views of them.
    std::string fields_;
    std::vector<std::size_t> ends_;
    std::vector<std::string_view> views_;
    std::size_t count_ = 0;
    bool blank_ = true;
    std::uint64_t line_ = 1;
    std::uint64_t rows_ = 0;
    std::uint64_t blankRows_ = 0;
    bool stopped_ = false;
};

// Reads the whole input through the handler; false with a message on a fault. Without
// positions it is the second reading of an input that passed the first: a fault of the CSV
// means that the file changed in between.
template <class Pass>
bool ReadAll(Input& input, Pass& records, bool track, char delimiter, files::Diagnostics& errors,
             bool& changed) {
    std::string fault;
    if (!input.open(fault)) {
        errors.fault(fault);
        return false;
    }
    files::CsvReader reader(records, track, delimiter);
    for (;;) {
        const std::string_view bytes = input.next(fault);
        if (!fault.empty()) {
            errors.fault(fault);
            return false;
        }
        if (bytes.empty()) break;
        if (!reader.read(bytes) || records.stopped()) break;
    }
    if (records.stopped()) return true;
    if (!reader.error()) reader.finish();
    if (reader.error()) {
        if constexpr (requires { records.explained(*reader.error()); }) {
            if (track) {
                errors.error(reader.error()->at, records.explained(*reader.error()));
                return false;
            }
        }
        changed = true;
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Inputs and outputs

FileInput::~FileInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

bool FileInput::spool(int from, std::string& error) {
    const int to = files::UnnamedTemporary();
    if (to < 0) {
        error = SystemError("cannot keep a copy to read twice", name_);
        return false;
    }
    for (;;) {
        const ssize_t n = ::read(from, buffer_.get(), kReadBytes);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemError("", name_);
            ::close(to);
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer_.get() + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                error = SystemError("cannot keep a copy to read twice", name_);
                ::close(to);
                return false;
            }
            done += w;
        }
    }
    fd_ = to;
    owned_ = true;
    return true;
}

bool FileInput::open(std::string& error) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBytes);
    // What could not be read once cannot be read again: a second try would read the rest.
    if (!failed_.empty()) {
        error = failed_;
        return false;
    }
    if (fd_ < 0) {
        int source = given_;
        if (source < 0) {
            source = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (source < 0) {
                error = SystemError("", name_);
                return false;
            }
        }
        struct stat info {};
        if (fstat(source, &info) != 0) {
            error = SystemError("", name_);
            if (source != given_) ::close(source);
            return false;
        }
        if (S_ISREG(info.st_mode)) {
            fd_ = source;
            owned_ = source != given_;
        } else {
            // Read once only: kept in a copy for the two passes.
            const bool kept = spool(source, error);
            if (source != given_) ::close(source);
            if (!kept) {
                failed_ = error;
                return false;
            }
        }
    }
    if (lseek(fd_, 0, SEEK_SET) < 0) {
        error = SystemError("", name_);
        return false;
    }
    return true;
}

std::string_view FileInput::next(std::string& error) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get(), kReadBytes);
        if (n >= 0) return {buffer_.get(), std::size_t(n)};
        if (errno == EINTR) continue;
        error = SystemError("", name_);
        return {};
    }
}

bool MemoryInput::open(std::string&) {
    given_ = false;
    ++opened_;
    return true;
}

std::string_view MemoryInput::next(std::string&) {
    if (given_) return {};
    given_ = true;
    return changes_ && opened_ > 1 ? second_ : bytes_;
}

bool StreamOutput::begin(std::string& error) {
    fd_ = fileno(stream_);
    // What the stream holds already goes first.
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

bool StreamOutput::write(std::string_view bytes, std::string& error) {
    if (fd_ >= 0 ? files::WriteAll(fd_, bytes, written_)
                 : std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) {
        if (fd_ < 0) written_ += bytes.size();
        return true;
    }
    error = SystemError("cannot write", name_);
    return false;
}

bool Output::copyFrom(int fd, std::string& error) {
    constexpr std::size_t kBlock = 1 << 20;
    const auto buffer = std::make_unique<char[]>(kBlock);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot read back what was kept for it", name());
            return false;
        }
        if (n == 0) return true;
        if (!write({buffer.get(), std::size_t(n)}, error)) return false;
    }
}

bool StreamOutput::copyFrom(int fd, std::string& error) {
    if (fd_ < 0) return Output::copyFrom(fd, error);
    for (;;) {
        const ssize_t n = sendfile(fd_, fd, nullptr, 1 << 30);
        if (n > 0) {
            written_ += std::uint64_t(n);
            continue;
        }
        if (n == 0) return true;
        if (errno == EINTR) continue;
        // Not every pair of descriptors takes it; nothing was sent then.
        if ((errno == EINVAL || errno == ENOSYS) && written_ == 0) return Output::copyFrom(fd, error);
        error = SystemError("cannot write", name_);
        return false;
    }
}

bool StreamOutput::commit(std::string& error) {
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

namespace {

// SafeFile's "PATH: reason" as the batch checker tells a write fault.
std::string WriteFault(const std::string& path, const std::string& error) {
    const std::string head = path + ": ";
    return head + "cannot write: " +
           (error.rfind(head, 0) == 0 ? error.substr(head.size()) : error);
}

} // namespace

bool FileOutput::begin(std::string& error) {
    if (file_.open(path_, error)) return true;
    error = WriteFault(path_, error);
    return false;
}

bool FileOutput::write(std::string_view bytes, std::string& error) {
    if (file_.write(bytes, error)) return true;
    error = WriteFault(path_, error);
    return false;
}

bool FileOutput::commit(std::string& error) {
    if (file_.commit(error)) return true;
    error = WriteFault(path_, error);
    return false;
}

// ---------------------------------------------------------------------------------------

unsigned AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

int RunBatch(const CheckerDescription& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options) {
    files::Diagnostics errors(input.name(), messages, options.shownErrors, options.prefix);
    try {
        const CheckerColumns columns(checker);
        // A file without faults needs no places: it is read once, each piece checked as it
        // is calculated, which is quicker; only a file with faults is read again for their
        // places.
        int status = kFailed;
        if (RunOnePass(columns, input, output, errors, options, status) == PassEnd::Finished)
            return status;
        CheckPass check(columns, options, errors, true);
        bool changed = false;
        ReadAll(input, check, true, options.spelling.delimiter, errors, changed);
        if (errors.count() == 0 && !check.layout())
            errors.error({1, 1}, "no header: the first row names the columns (see --help)");
        if (errors.count() > 0) {
            errors.summary();
            return kFailed;
        }
        // The first reading had a fault that this one has not.
        errors.error(std::string(kChanged) + "; nothing written");
        return kFailed;
    } catch (const std::bad_alloc&) {
        output.abandon();
        errors.fault(std::string(kOutOfMemory) + "; nothing written");
        return kFailed;
    } catch (const std::system_error& e) {
        // No thread could be started, say: told, never an abort.
        output.abandon();
        errors.fault(std::string(e.what()) + "; nothing written");
        return kFailed;
    }
}

} // namespace springcheck::batch
