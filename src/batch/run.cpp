// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/run.h"

#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "designs/delimiter_hint.h"
#include "designs/design.h"
#include "files/diagnostics.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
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

// ---------------------------------------------------------------------------------------
// Calculating pass

// Rows handed to a thread at a time: their fields, then what they give.
struct Chunk {
    std::string fields;            // every field of every row, one after another
    std::vector<std::size_t> ends; // where each field ends in `fields`
    std::size_t rows = 0;
    std::uint64_t firstRow = 0; // the file's row number of the first, from 0
    std::string out;
    bool done = false;
    bool changed = false;     // a row no longer passes the check
    bool flagged = false;     // a design has a flag
    bool outOfMemory = false;

    void clear() {
        fields.clear();
        ends.clear();
        out.clear();
        rows = 0;
        done = changed = flagged = outOfMemory = false;
    }
};

ResultForm FormOf(const RunOptions& options) {
    return {.delimiter = options.spelling.delimiter,
            .values = options.values,
            .decimalComma = options.spelling.decimalComma,
            .extraColumns = options.extraColumns};
}

// One runner per thread, kept from chunk to chunk.
void Calculate(const FileLayout& layout, const RunOptions& options,
               std::optional<DesignRunner>& kept, Chunk& chunk) {
    try {
        if (!kept) kept.emplace(layout, FormOf(options));
        const DesignRunner& runner = *kept;
        const char delimiter = options.spelling.delimiter;
        std::vector<std::string_view> row(layout.size());
        std::size_t field = 0;
        std::size_t start = 0;
        for (std::size_t r = 0; r < chunk.rows; ++r) {
            for (std::size_t k = 0; k < layout.size(); ++k, ++field) {
                row[k] = std::string_view(chunk.fields).substr(start, chunk.ends[field] - start);
                start = chunk.ends[field];
            }
            // Checked again as it is calculated: the file may have changed since.
            const bool checkedOnTheWay = !options.report && options.oneRecalculation;
            if (!checkedOnTheWay && !runner.passes(row)) {
                chunk.changed = true;
                return;
            }
            if (options.report) {
                if (chunk.firstRow + r > 0) chunk.out += kReportSeparator;
                chunk.flagged = runner.appendReport(row, chunk.out) || chunk.flagged;
                continue;
            }
            for (std::string_view text : row) {
                files::AppendField(chunk.out, text, delimiter);
                chunk.out += delimiter;
            }
            bool passed = true;
            const bool flagged = checkedOnTheWay
                                     ? runner.appendCheckedResults(row, chunk.out, passed)
                                     : runner.appendReplayedResults(row, chunk.out);
            if (!passed) {
                chunk.changed = true;
                return;
            }
            chunk.flagged = chunk.flagged || flagged;
            chunk.out += files::kRecordEnd;
        }
    } catch (const std::bad_alloc&) {
        chunk.outOfMemory = true;
    }
}

// Why the calculating pass stopped.
struct Stop {
    bool changed = false;
    bool outOfMemory = false;
    bool writeFailed = false;
    std::string fault; // of the write
    bool any() const { return changed || outOfMemory || writeFailed; }
};

// Calculates chunks on a pool of threads and writes them in input order. At most a few
// chunks per thread are under way, so memory stays flat.
class Pipeline {
public:
    Pipeline(const FileLayout& layout, const RunOptions& options, Output& output)
        : layout_(layout), options_(options), output_(output),
          limit_(2 * std::max(1u, options.jobs)) {
        if (options.jobs > 1)
            for (unsigned k = 0; k < options.jobs; ++k) threads_.emplace_back([this] { work(); });
    }
    ~Pipeline() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            todo_.clear(); // after a fault nothing more is wanted
        }
        ready_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    std::unique_ptr<Chunk> fresh() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::make_unique<Chunk>();
        std::unique_ptr<Chunk> chunk = std::move(spare_.back());
        spare_.pop_back();
        return chunk;
    }

    // Hands on a full chunk; writes what is done. False once the pass must stop.
    bool submit(std::unique_ptr<Chunk> chunk) {
        if (threads_.empty()) {
            Calculate(layout_, options_, runner_, *chunk);
            const bool written = write(*chunk);
            chunk->clear();
            spare_.push_back(std::move(chunk));
            return written;
        }
        std::unique_lock lock(mutex_);
        todo_.push_back(chunk.get());
        order_.push_back(std::move(chunk));
        ready_.notify_one();
        return drain(lock, limit_);
    }

    // Writes everything still under way.
    bool finish() {
        if (threads_.empty()) return !stop.any();
        std::unique_lock lock(mutex_);
        return drain(lock, 1);
    }

    bool flagged() const { return flagged_; }
    Stop stop;

private:
    // Writes the finished chunks at the head, waiting while `room` or more are under way.
    bool drain(std::unique_lock<std::mutex>& lock, std::size_t room) {
        while (!order_.empty() && !stop.any()) {
            if (!order_.front()->done) {
                if (order_.size() < room) break;
                done_.wait(lock, [this] { return order_.front()->done; });
            }
            std::unique_ptr<Chunk> chunk = std::move(order_.front());
            order_.pop_front();
            lock.unlock();
            const bool written = write(*chunk);
            chunk->clear();
            lock.lock();
            spare_.push_back(std::move(chunk));
            if (!written) return false;
        }
        return !stop.any();
    }

    bool write(const Chunk& chunk) {
        if (stop.any()) return false;
        stop.changed = chunk.changed;
        stop.outOfMemory = chunk.outOfMemory;
        if (stop.any()) return false;
        flagged_ = flagged_ || chunk.flagged;
        if (!output_.write(chunk.out, stop.fault)) stop.writeFailed = true;
        return !stop.any();
    }

    void work() {
        std::optional<DesignRunner> runner;
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !todo_.empty(); });
                if (todo_.empty()) return;
                chunk = todo_.front();
                todo_.pop_front();
            }
            Calculate(layout_, options_, runner, *chunk);
            {
                std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            done_.notify_all();
        }
    }

    const FileLayout& layout_;
    const RunOptions& options_;
    Output& output_;
    const std::size_t limit_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<Chunk>> order_; // under way, in input order
    std::deque<Chunk*> todo_;                  // not yet taken by a thread
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::optional<DesignRunner> runner_; // of the reading thread, calculating alone
    bool stop_ = false;
    bool flagged_ = false;
};

class CalculatingPass final : public files::CsvRecords {
public:
    CalculatingPass(const FileLayout& layout, const RunOptions& options, Output& output)
        : layout_(layout), options_(options), output_(output), pipeline_(layout, options, output),
          chunk_(pipeline_.fresh()) {}

    void field(std::string_view text, files::TextPosition) override {
        if (stopped()) return;
        if (header_) {
            if (header_fields_.size() < layout_.size()) header_fields_.push_back(std::string(text));
            ++count_;
            return;
        }
        if (blank_ && !Trimmed(text).empty()) blank_ = false;
        if (count_ < layout_.size()) {
            chunk_->fields += text;
            chunk_->ends.push_back(chunk_->fields.size());
        }
        ++count_;
    }

    void endRecord(files::TextPosition) override {
        if (stopped()) return;
        if (header_) {
            header_ = false;
            if (count_ != layout_.size() || header_fields_ != layout_.names())
                changed_ = true;
            else if (!options_.report)
                writeHeader();
            count_ = 0;
            return;
        }
        if (blank_) {
            // Skipped as the check pass skipped it: its fields go.
            chunk_->fields.resize(chunk_->rows == 0 ? 0 : chunk_->ends[chunk_->rows * layout_.size() - 1]);
            chunk_->ends.resize(chunk_->rows * layout_.size());
            ++blankRows_;
        } else if (count_ != layout_.size()) {
            changed_ = true;
        } else {
            ++rows_;
            if (++chunk_->rows == options_.chunkRows) submit();
        }
        count_ = 0;
        blank_ = true;
    }

    // After the last record: the rest, and whether every row was written.
    bool finish() {
        if (stopped()) return false;
        if (chunk_->rows > 0) submit();
        return !stopped() && pipeline_.finish();
    }

    bool stopped() const { return changed_ || headerFailed_ || pipeline_.stop.any(); }
    std::uint64_t rows() const { return rows_; }
    std::uint64_t blankRows() const { return blankRows_; }
    bool changed() const { return changed_ || pipeline_.stop.changed; }
    bool flagged() const { return pipeline_.flagged(); }
    const Stop& stop() const { return pipeline_.stop; }
    bool writeFailed() const { return headerFailed_ || pipeline_.stop.writeFailed; }
    const std::string& writeFault() const {
        return headerFailed_ ? headerFault_ : pipeline_.stop.fault;
    }

private:
    void writeHeader() {
        const char d = options_.spelling.delimiter;
        std::string out;
        for (const std::string& name : header_fields_) {
            files::AppendField(out, name, d);
            out += d;
        }
        for (std::string_view box : layout_.columns().results()) {
            files::AppendField(out, box, d);
            out += d;
        }
        out += kFlagsColumn;
        if (const auto& extra = layout_.columns().checker().extraColumns;
            extra && options_.extraColumns)
            for (std::string_view name : extra->names) {
                out += d;
                files::AppendField(out, name, d);
            }
        out += files::kRecordEnd;
        if (!output_.write(out, headerFault_)) headerFailed_ = true;
    }

    void submit() {
        const std::uint64_t next = chunk_->firstRow + chunk_->rows;
        pipeline_.submit(std::move(chunk_));
        chunk_ = pipeline_.fresh();
        chunk_->firstRow = next;
    }

    const FileLayout& layout_;
    const RunOptions& options_;
    Output& output_;
    Pipeline pipeline_;
    std::unique_ptr<Chunk> chunk_;
    bool header_ = true;
    std::vector<std::string> header_fields_;
    std::size_t count_ = 0;
    bool blank_ = true;
    std::uint64_t rows_ = 0;
    std::uint64_t blankRows_ = 0;
    bool changed_ = false;
    bool headerFailed_ = false;
    std::string headerFault_;
};

int Calculated(const FileLayout& layout, const CheckPass& check, Input& input, Output& output,
               files::Diagnostics& errors, const RunOptions& options) {
    std::string fault;
    if (!output.begin(fault)) {
        errors.fault(fault);
        return kFailed;
    }
    bool changed = false;
    bool outOfMemory = false;
    bool written = false;
    bool read = false;
    std::optional<CalculatingPass> calculate;
    try {
        calculate.emplace(layout, options, output);
        read = ReadAll(input, *calculate, false, options.spelling.delimiter, errors, changed);
        written = read && calculate->finish();
        changed = changed || calculate->changed() ||
                  (read && !calculate->writeFailed() && !calculate->stop().outOfMemory &&
                   (calculate->rows() != check.rows() ||
                    calculate->blankRows() != check.blankRows()));
        outOfMemory = calculate->stop().outOfMemory;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (written && !changed && !outOfMemory && output.commit(fault)) {
        if (check.blankRows() > 0)
            errors.note(std::to_string(check.blankRows()) + " blank row" +
                        (check.blankRows() == 1 ? "" : "s") + " skipped");
        return options.failOnFlags && calculate->flagged() ? kFlagged : kDone;
    }
    output.abandon();
    const std::string lost = output.leavesRows()
                                 ? "; the rows already written to " + output.name() +
                                       " are incomplete"
                                 : "; nothing written";
    if (calculate && calculate->writeFailed())
        errors.fault(calculate->writeFault() + lost);
    else if (outOfMemory)
        errors.fault(std::string(kOutOfMemory) + lost);
    else if (changed)
        errors.error(std::string(kChanged) + lost);
    else if (!fault.empty())
        errors.fault(fault + lost);
    // A read fault was told as it happened.
    return kFailed;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Inputs and outputs

FileInput::~FileInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

namespace {

// A temporary file that no one else can see: unnamed where the file system can make one.
int TemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string dir = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = dir + "/springcheck-batch.XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

} // namespace

bool FileInput::spool(int from, std::string& error) {
    const int to = TemporaryFile();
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
        // A file without faults needs no places: it is checked without them, which is
        // quicker, and only a file with faults is read again for their places.
        {
            files::Diagnostics counted(input.name(), nullptr, 0);
            CheckPass quick(columns, options, counted, false);
            bool broken = false;
            const bool read = ReadAll(input, quick, false, options.spelling.delimiter, counted, broken);
            if (read && !broken && counted.count() == 0 && quick.layout())
                return options.checkOnly
                           ? kDone
                           : Calculated(*quick.layout(), quick, input, output, errors, options);
        }
        CheckPass check(columns, options, errors, true);
        bool changed = false;
        ReadAll(input, check, true, options.spelling.delimiter, errors, changed);
        if (errors.count() == 0 && !check.layout())
            errors.error({1, 1}, "no header: the first row names the columns (see --help)");
        if (errors.count() > 0) {
            errors.summary();
            return kFailed;
        }
        if (options.checkOnly) return kDone;
        return Calculated(*check.layout(), check, input, output, errors, options);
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
