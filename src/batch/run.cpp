#include "batch/run.h"

#include "designs/csv_reader.h"
#include "designs/csv_writer.h"
#include "designs/design.h"
#include "designs/diagnostics.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

constexpr std::size_t kReadBytes = 256 * 1024;
constexpr std::string_view kChanged = "the file changed while it was read; nothing written";

// "PATH: what: No such file or directory"; a read fault names no act, as cat's do.
std::string SystemError(std::string_view what, const std::string& path) {
    return path + ": " + (what.empty() ? "" : std::string(what) + ": ") + std::strerror(errno);
}

// ---------------------------------------------------------------------------------------
// Check pass

class CheckPass final : public CsvRecords {
public:
    CheckPass(const CheckerColumns& columns, Diagnostics& errors)
        : columns_(columns), errors_(errors) {}

    void field(std::string_view text, TextPosition at) override {
        if (!layout_) {
            header_.push_back({std::string(text), at});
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

    void endRecord(TextPosition at) override {
        if (!layout_) {
            layout_.emplace(columns_, header_, errors_);
            return;
        }
        const std::size_t kept = std::min(count_, layout_->size() + 1);
        layout_->check(std::span<const Field>(row_.data(), kept), count_, at, errors_);
        count_ = 0;
        ++rows_;
    }

    const std::optional<FileLayout>& layout() const { return layout_; }
    std::uint64_t rows() const { return rows_; }

private:
    const CheckerColumns& columns_;
    Diagnostics& errors_;
    std::vector<Field> header_;
    std::optional<FileLayout> layout_;
    std::vector<Field> row_;
    std::size_t count_ = 0;
    std::uint64_t rows_ = 0;
};

// Reads the whole input through the handler; false with a message on a fault. Without
// positions it is the second reading of an input that passed the first: a fault of the CSV
// means that the file changed in between.
bool ReadAll(Input& input, CsvRecords& records, bool track, Diagnostics& errors) {
    std::string fault;
    if (!input.open(fault)) {
        errors.fault(fault);
        return false;
    }
    CsvReader reader(records, track);
    for (;;) {
        const std::string_view bytes = input.next(fault);
        if (!fault.empty()) {
            errors.fault(fault);
            return false;
        }
        if (bytes.empty()) break;
        if (!reader.read(bytes)) break;
    }
    if (!reader.error()) reader.finish();
    if (reader.error()) {
        if (track)
            errors.error(reader.error()->at, reader.error()->message);
        else
            errors.error(kChanged);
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

    void clear() {
        fields.clear();
        ends.clear();
        out.clear();
        rows = 0;
        done = false;
    }
};

void Calculate(const FileLayout& layout, const RunOptions& options, Chunk& chunk) {
    const DesignRunner runner(layout);
    std::vector<std::string_view> row(layout.size());
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t r = 0; r < chunk.rows; ++r) {
        for (std::size_t k = 0; k < layout.size(); ++k, ++field) {
            row[k] = std::string_view(chunk.fields).substr(start, chunk.ends[field] - start);
            start = chunk.ends[field];
        }
        if (options.report) {
            if (chunk.firstRow + r > 0) chunk.out += kReportSeparator;
            runner.appendReport(row, chunk.out);
            continue;
        }
        for (std::string_view text : row) {
            AppendField(chunk.out, text);
            chunk.out += ',';
        }
        runner.appendResults(row, chunk.out,
                             options.extraColumns ? &*options.extraColumns : nullptr);
        chunk.out += kRecordEnd;
    }
}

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

    // Hands on a full chunk; writes what is done. False once writing failed.
    bool submit(std::unique_ptr<Chunk> chunk) {
        if (threads_.empty()) {
            Calculate(layout_, options_, *chunk);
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
        if (threads_.empty()) return !failed_;
        std::unique_lock lock(mutex_);
        return drain(lock, 1);
    }

    const std::string& fault() const { return fault_; }

private:
    // Writes the finished chunks at the head, waiting while `room` or more are under way.
    bool drain(std::unique_lock<std::mutex>& lock, std::size_t room) {
        while (!order_.empty() && !failed_) {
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
        return !failed_;
    }

    bool write(const Chunk& chunk) {
        if (failed_) return false;
        if (!output_.write(chunk.out, fault_)) failed_ = true;
        return !failed_;
    }

    void work() {
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !todo_.empty(); });
                if (todo_.empty()) return;
                chunk = todo_.front();
                todo_.pop_front();
            }
            Calculate(layout_, options_, *chunk);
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
    bool stop_ = false;
    bool failed_ = false;
    std::string fault_;
};

class CalculatingPass final : public CsvRecords {
public:
    CalculatingPass(const FileLayout& layout, const RunOptions& options, Output& output)
        : layout_(layout), options_(options), output_(output), pipeline_(layout, options, output),
          chunk_(pipeline_.fresh()) {}

    void field(std::string_view text, TextPosition) override {
        if (stopped()) return;
        if (header_) {
            header_fields_.push_back(std::string(text));
            return;
        }
        chunk_->fields += text;
        chunk_->ends.push_back(chunk_->fields.size());
        ++count_;
    }

    void endRecord(TextPosition) override {
        if (stopped()) return;
        if (header_) {
            header_ = false;
            if (header_fields_ != layout_.names())
                changed_ = true;
            else if (!options_.report)
                writeHeader();
            return;
        }
        if (count_ != layout_.size()) {
            changed_ = true;
            return;
        }
        count_ = 0;
        ++rows_;
        if (++chunk_->rows == options_.chunkRows) submit();
    }

    // After the last record: the rest, and whether every row was written.
    bool finish() {
        if (stopped()) return false;
        if (chunk_->rows > 0) submit();
        return !stopped() && pipeline_.finish();
    }

    std::uint64_t rows() const { return rows_; }
    bool changed() const { return changed_; }
    std::string fault() const { return !fault_.empty() ? fault_ : pipeline_.fault(); }

private:
    bool stopped() const { return changed_ || failed_; }

    void writeHeader() {
        std::string out;
        for (const std::string& name : header_fields_) {
            AppendField(out, name);
            out += ',';
        }
        for (std::string_view box : layout_.columns().results()) {
            AppendField(out, box);
            out += ',';
        }
        out += "Flags";
        if (const auto& extra = layout_.columns().checker().extraColumns;
            extra && options_.extraColumns)
            for (std::string_view name : extra->names) {
                out += ',';
                AppendField(out, name);
            }
        out += kRecordEnd;
        if (!output_.write(out, fault_)) failed_ = true;
    }

    void submit() {
        const std::uint64_t next = chunk_->firstRow + chunk_->rows;
        if (!pipeline_.submit(std::move(chunk_))) failed_ = true;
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
    std::uint64_t rows_ = 0;
    bool changed_ = false;
    bool failed_ = false;
    std::string fault_;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Inputs and outputs

FileInput::~FileInput() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FileInput::open(std::string& error) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "rb");
    if (file_ == nullptr) {
        error = SystemError("", path_);
        return false;
    }
    if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBytes);
    return true;
}

std::string_view FileInput::next(std::string& error) {
    const std::size_t n = std::fread(buffer_.get(), 1, kReadBytes, file_);
    if (n == 0 && std::ferror(file_)) error = SystemError("", path_);
    return {buffer_.get(), n};
}

bool MemoryInput::open(std::string&) {
    given_ = false;
    return true;
}

std::string_view MemoryInput::next(std::string&) {
    if (given_) return {};
    given_ = true;
    return bytes_;
}

bool StreamOutput::write(std::string_view bytes, std::string& error) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) return true;
    error = SystemError("cannot write", name_);
    return false;
}

bool StreamOutput::commit(std::string& error) {
    if (std::fflush(stream_) == 0) return true;
    error = SystemError("cannot write", name_);
    return false;
}

FileOutput::~FileOutput() {
    abandon();
}

bool FileOutput::begin(std::string& error) {
    temporary_ = path_ + ".XXXXXX";
    const int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        error = SystemError("cannot write", path_);
        temporary_.clear();
        return false;
    }
    // The file as a new one would be made: mkstemp's are private to the user.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        error = SystemError("cannot write", path_);
        close(fd);
        abandon();
        return false;
    }
    return true;
}

bool FileOutput::write(std::string_view bytes, std::string& error) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    error = SystemError("cannot write", path_);
    return false;
}

bool FileOutput::commit(std::string& error) {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = SystemError("cannot write", path_);
        abandon();
        return false;
    }
    temporary_.clear();
    return true;
}

void FileOutput::abandon() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

// ---------------------------------------------------------------------------------------

unsigned AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

int RunBatch(const BatchChecker& checker, Input& input, Output& output, std::FILE* messages,
             const RunOptions& options) {
    const CheckerColumns columns(checker);
    Diagnostics errors(input.name(), messages);

    CheckPass check(columns, errors);
    ReadAll(input, check, true, errors);
    if (errors.count() == 0 && !check.layout())
        errors.error({1, 1}, "no header: the first row names the columns (see --help)");
    if (errors.count() > 0) {
        errors.summary();
        return 1;
    }

    std::string fault;
    if (!output.begin(fault)) {
        errors.fault(fault);
        return 1;
    }
    CalculatingPass calculate(*check.layout(), options, output);
    const bool read = ReadAll(input, calculate, false, errors);
    const bool written = read && calculate.finish();
    if (written && !calculate.changed() && calculate.rows() == check.rows() && output.commit(fault))
        return 0;
    output.abandon();
    if (read) {
        if (calculate.changed() || calculate.rows() != check.rows())
            errors.error(kChanged);
        else
            errors.fault(fault.empty() ? calculate.fault() : fault);
    }
    return 1;
}

} // namespace springcheck::batch
