// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/one_pass.h"

#include "designs/design_runner.h"
#include "designs/file_layout.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "files/record_cut.h"
#include "files/safe_file.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

// Rows of the file, as its bytes, handed to a thread at a time; then what they give.
struct Piece {
    std::string bytes; // whole records
    std::string out;
    std::uint64_t rows = 0;
    std::uint64_t blankRows = 0;
    bool done = false;
    bool fault = false;   // a record does not pass the check
    bool flagged = false; // a design has a flag
    bool outOfMemory = false;

    void clear() {
        bytes.clear();
        out.clear();
        rows = blankRows = 0;
        done = fault = flagged = outOfMemory = false;
    }
};

ResultForm FormOf(const RunOptions& options) {
    return {.delimiter = options.spelling.delimiter,
            .values = options.values,
            .decimalComma = options.spelling.decimalComma,
            .extraColumns = options.extraColumns};
}

// The fields of one CSV record.
std::vector<std::string> FieldsOf(std::string_view record, char delimiter) {
    struct Fields final : files::CsvRecords {
        std::vector<std::string> fields;
        void field(std::string_view text, files::TextPosition) override { fields.emplace_back(text); }
        void endRecord(files::TextPosition) override {}
    } fields;
    files::CsvReader reader(fields, false, delimiter, false);
    reader.read(record);
    reader.finish();
    return std::move(fields.fields);
}

// A row of a file that names written columns (a results file fed back in): its fields, each
// written column's anew where it stands, then those it does not name, in their order.
// `written` holds every written column's field, as a run writes them after the input.
template <class Text>
void InPlace(const FileLayout& layout, std::span<const Text> row, std::string_view written,
             char delimiter, std::string& out) {
    const std::vector<std::string> fields = FieldsOf(written, delimiter);
    std::vector<bool> placed(fields.size(), false);
    for (std::size_t k = 0; k < row.size(); ++k) {
        const auto at = layout.writtenAt(k);
        if (at && *at < fields.size()) placed[*at] = true;
        files::AppendField(out, at && *at < fields.size() ? std::string_view(fields[*at])
                                                            : std::string_view(row[k]),
                           delimiter);
        out += delimiter;
    }
    for (std::size_t w = 0; w < fields.size(); ++w)
        if (!placed[w]) {
            files::AppendField(out, fields[w], delimiter);
            out += delimiter;
        }
    out.pop_back(); // the last delimiter
}

// The records of a piece: each row checked and, with a runner, calculated into the piece's
// output; the first fault ends the piece.
class PieceRows final : public files::CsvRecords {
public:
    PieceRows(const FileLayout& layout, const RunOptions& options, const DesignRunner* runner,
              Piece& piece)
        : layout_(layout), options_(options), runner_(runner), piece_(piece),
          views_(layout.size()) {}

    void field(std::string_view text, files::TextPosition) override {
        if (piece_.fault) return;
        if (blank_ && !Trimmed(text).empty()) blank_ = false;
        if (count_ < layout_.size()) {
            fields_ += text;
            ends_.push_back(fields_.size());
        }
        ++count_;
    }

    void endRecord(files::TextPosition) override {
        if (!piece_.fault) {
            if (blank_) {
                ++piece_.blankRows;
            } else if (count_ != layout_.size()) {
                piece_.fault = true;
            } else {
                for (std::size_t k = 0, start = 0; k < ends_.size(); start = ends_[k++])
                    views_[k] = std::string_view(fields_).substr(start, ends_[k] - start);
                row();
                ++piece_.rows;
            }
        }
        fields_.clear();
        ends_.clear();
        count_ = 0;
        blank_ = true;
    }

private:
    void row() {
        const std::span<const std::string_view> row(views_);
        if (runner_ == nullptr) {
            piece_.fault = !layout_.passes(row);
            return;
        }
        const DesignRunner& runner = *runner_;
        const bool checkedOnTheWay = !options_.report && options_.oneRecalculation;
        if (!checkedOnTheWay && !runner.passes(row)) {
            piece_.fault = true;
            return;
        }
        std::string& out = piece_.out;
        if (options_.report) {
            // The separator before a piece's first report is the writer's.
            if (piece_.rows > 0) out += kReportSeparator;
            piece_.flagged = runner.appendReport(row, out) || piece_.flagged;
            return;
        }
        const char delimiter = options_.spelling.delimiter;
        const bool inPlace = layout_.namesWritten();
        if (!inPlace)
            for (std::string_view text : row) {
                files::AppendField(out, text, delimiter);
                out += delimiter;
            }
        std::string& results = inPlace ? written_ : out;
        written_.clear();
        bool passed = true;
        const bool flagged = checkedOnTheWay ? runner.appendCheckedResults(row, results, passed)
                                             : runner.appendReplayedResults(row, results);
        piece_.fault = !passed;
        piece_.flagged = piece_.flagged || flagged;
        if (inPlace && passed) InPlace(layout_, row, written_, delimiter, out);
        out += files::kRecordEnd;
    }

    const FileLayout& layout_;
    const RunOptions& options_;
    const DesignRunner* runner_;
    Piece& piece_;
    std::string fields_;
    std::vector<std::size_t> ends_;
    std::vector<std::string_view> views_;
    std::string written_; // the row's written columns, where they go in place
    std::size_t count_ = 0;
    bool blank_ = true;
};

// Parses, checks and, where `calculate`, calculates a piece with the thread's runner, which
// it makes on first use.
void Work(const FileLayout& layout, const RunOptions& options, bool calculate,
          std::optional<DesignRunner>& kept, Piece& piece) {
    try {
        if (calculate && !kept) kept.emplace(layout, FormOf(options));
        PieceRows rows(layout, options, calculate ? &*kept : nullptr, piece);
        files::CsvReader reader(rows, false, options.spelling.delimiter, false);
        if (!reader.read(piece.bytes) || !reader.finish()) piece.fault = true;
    } catch (const std::bad_alloc&) {
        piece.outOfMemory = true;
    }
}

// Where the output goes while the rows are written: the output itself where it shows
// nothing before its commit, else an unnamed temporary file copied to it at the end.
class Sink {
public:
    explicit Sink(Output& output) : output_(output) {}
    ~Sink() {
        if (spool_ >= 0) ::close(spool_);
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    bool begin(std::string& error) {
        if (!output_.begin(error)) return false;
        if (!output_.showsBeforeCommit()) return true;
        spool_ = files::UnnamedTemporary();
        if (spool_ >= 0) return true;
        error = Spooling(errno);
        output_.abandon();
        return false;
    }
    bool write(std::string_view bytes, std::string& error) {
        if (spool_ < 0) return output_.write(bytes, error);
        std::uint64_t written = 0;
        if (files::WriteAll(spool_, bytes, written)) return true;
        error = Spooling(errno);
        return false;
    }
    // Every row is in: the spool's copy goes out, and the output is committed.
    bool commit(std::string& error) {
        if (spool_ >= 0) {
            if (lseek(spool_, 0, SEEK_SET) < 0) {
                error = Spooling(errno);
                return false;
            }
            if (!output_.copyFrom(spool_, error)) return false;
        }
        return output_.commit(error);
    }

private:
    std::string Spooling(int code) const {
        return output_.name() + ": cannot keep the output until every row is written: " +
               std::strerror(code);
    }

    Output& output_;
    int spool_ = -1;
};

// A record that no reader takes: longer in its bytes than the longest row a reader reads,
// with every field quoted and each byte a doubled quote.
constexpr std::size_t kRecordBytesBound =
    2 * files::CsvReader::kMaxRecordBytes + 3 * files::CsvReader::kMaxRecordFields;

class OnePass {
public:
    OnePass(const CheckerColumns& columns, Input& input, Output& output,
            files::Diagnostics& errors, const RunOptions& options)
        : columns_(columns), input_(input), output_(output), sink_(output), errors_(errors),
          options_(options), room_(4 * std::max(1u, options.jobs)), bound_(4 * room_) {}

    ~OnePass() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            todo_.clear(); // after a fault nothing more is wanted
        }
        ready_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    PassEnd run(int& status) {
        std::string fault;
        if (!input_.open(fault)) {
            errors_.fault(fault);
            status = kFailed;
            return PassEnd::Finished;
        }
        // An output that cannot be begun is told only once the file is known to be sound:
        // its faults come first.
        std::string beginFault;
        calculate_ = !options_.checkOnly;
        if (calculate_ && !sink_.begin(beginFault)) calculate_ = false;
        writing_ = calculate_;

        const bool read = readAll();
        finishPieces();
        if (!read) {
            abandon();
            status = kFailed; // told as it happened
            return PassEnd::Finished;
        }
        if (outOfMemory_) {
            abandon();
            errors_.fault("out of memory; nothing written");
            status = kFailed;
            return PassEnd::Finished;
        }
        if (faulty()) {
            abandon();
            return PassEnd::Faulty;
        }
        if (writeFailed_) {
            abandon();
            errors_.fault(writeFault_ + lost());
            status = kFailed;
            return PassEnd::Finished;
        }
        if (!options_.checkOnly && !calculate_) {
            errors_.fault(beginFault);
            status = kFailed;
            return PassEnd::Finished;
        }
        if (calculate_ && !sink_.commit(fault)) {
            abandon();
            errors_.fault(fault + lost());
            status = kFailed;
            return PassEnd::Finished;
        }
        if (blankRows_ > 0)
            errors_.note(std::to_string(blankRows_) + " blank row" + (blankRows_ == 1 ? "" : "s") +
                         " skipped");
        status = options_.failOnFlags && flagged_ ? kFlagged : kDone;
        return PassEnd::Finished;
    }

private:
    bool faulty() const { return fault_ || headerFault_; }
    bool stopped() const { return faulty() || outOfMemory_ || writeFailed_; }

    std::string lost() const {
        return output_.leavesRows()
                   ? "; the rows already written to " + output_.name() + " are incomplete"
                   : "; nothing written";
    }

    void abandon() {
        if (writing_) output_.abandon();
        writing_ = false;
    }

    // Reads the input to its end, or until the pass stops; false on a read fault, told.
    bool readAll() {
        std::string fault;
        std::string headerBytes;
        std::unique_ptr<Piece> piece = fresh();
        std::size_t wanted = 1; // records still wanted: the header's, then the piece's
        std::size_t sinceEnd = 0;
        for (;;) {
            std::string_view bytes = input_.next(fault);
            if (!fault.empty()) {
                errors_.fault(fault);
                return false;
            }
            if (bytes.empty()) break;
            while (!bytes.empty() && !stopped()) {
                const std::size_t before = wanted;
                const std::size_t n = cut_.take(bytes, wanted);
                std::string& to = layout_ ? piece->bytes : headerBytes;
                to.append(bytes.substr(0, n));
                bytes.remove_prefix(n);
                sinceEnd = wanted < before ? 0 : sinceEnd + n;
                if (sinceEnd > kRecordBytesBound) {
                    fault_ = true; // a record no reader takes, however long it goes on
                    break;
                }
                if (wanted > 0) continue;
                if (!layout_) {
                    // Lines before the first record (empty ones) are no header yet.
                    if (!header(headerBytes)) {
                        wanted = 1;
                        continue;
                    }
                    headerBytes.clear();
                } else {
                    submit(std::move(piece));
                    piece = fresh();
                }
                wanted = options_.chunkRows;
            }
            if (stopped()) return true;
        }
        if (!layout_) {
            if (!header(headerBytes) && !headerFault_) headerFault_ = true; // no header at all
        } else if (!piece->bytes.empty()) {
            submit(std::move(piece));
        }
        return true;
    }

    // The first record: the columns of the file. Its faults make the file faulty. False
    // while the bytes hold no record yet, or on a fault.
    bool header(std::string_view bytes) {
        struct Names final : files::CsvRecords {
            std::vector<Field> fields;
            std::size_t records = 0;
            void field(std::string_view text, files::TextPosition) override {
                if (records == 0) fields.push_back({std::string(text), {}});
            }
            void endRecord(files::TextPosition) override { ++records; }
        } names;
        files::CsvReader reader(names, false, options_.spelling.delimiter);
        files::Diagnostics counted(input_.name(), nullptr, 0);
        if (!reader.read(bytes) || !reader.finish() || names.records > 1) {
            headerFault_ = true;
            return false;
        }
        if (names.records == 0) return false;
        layout_.emplace(columns_, names.fields, counted, SpellingOf(options_));
        if (counted.count() > 0) {
            headerFault_ = true;
            return false;
        }
        if (!options_.report && writing_) writeHeader(names.fields);
        // With more than one job the pool starts now that the columns are known.
        if (options_.jobs > 1)
            for (unsigned k = 0; k < options_.jobs; ++k) threads_.emplace_back([this] { work(); });
        return true;
    }

    // The header's names, then the written columns it does not name.
    void writeHeader(const std::vector<Field>& names) {
        const char d = options_.spelling.delimiter;
        std::string written;
        for (std::string_view name : layout_->written()) {
            files::AppendField(written, name, d);
            written += d;
        }
        written.pop_back();
        std::vector<std::string_view> given;
        for (const Field& name : names) given.push_back(name.text);
        std::string out;
        InPlace(*layout_, std::span<const std::string_view>(given), written, d, out);
        out += files::kRecordEnd;
        if (!sink_.write(out, writeFault_)) writeFailed_ = true;
    }

    std::unique_ptr<Piece> fresh() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::make_unique<Piece>();
        std::unique_ptr<Piece> piece = std::move(spare_.back());
        spare_.pop_back();
        return piece;
    }

    // Hands on a full piece. With threads, waits while the pieces under way fill the room:
    // memory stays flat.
    void submit(std::unique_ptr<Piece> piece) {
        if (threads_.empty()) {
            Work(*layout_, options_, calculate_, runner_, *piece);
            write(*piece);
            piece->clear();
            std::lock_guard lock(mutex_);
            spare_.push_back(std::move(piece));
            return;
        }
        std::unique_lock lock(mutex_);
        todo_.push_back(piece.get());
        order_.push_back(std::move(piece));
        ready_.notify_one();
        // A full room is waited on until half of it is free: a wait, and a wake-up, for
        // many pieces rather than for each. Where the threads have taken every piece while
        // the head one is not done (its thread held up on a loaded machine), they would wait
        // on it with nothing to do: the room grows instead, up to its bound.
        if (order_.size() >= room_) {
            done_.wait(lock, [this] { return order_.size() <= room_ / 2 || stopped() || starved(); });
            if (order_.size() > room_ / 2 && starved()) room_ = std::min(bound_, 2 * room_);
        }
    }

    // Under the lock: every piece under way is taken, the room is full and may grow.
    bool starved() const { return todo_.empty() && order_.size() >= room_ && room_ < bound_; }

    // Waits until every piece under way is written, or the pass stopped and nothing is
    // being written.
    void finishPieces() {
        if (threads_.empty()) return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return (order_.empty() || stopped()) && !flushing_; });
    }

    // Writes the finished pieces at the head in input order, on the thread that finished
    // the head one; the reading thread only reads. One thread writes at a time.
    void flush(std::unique_lock<std::mutex>& lock) {
        if (flushing_) return;
        flushing_ = true;
        while (!order_.empty() && order_.front()->done && !stopped()) {
            std::unique_ptr<Piece> piece = std::move(order_.front());
            order_.pop_front();
            lock.unlock();
            write(*piece);
            piece->clear();
            lock.lock();
            spare_.push_back(std::move(piece));
            if (order_.size() == room_ / 2) done_.notify_all(); // room for the reading thread
        }
        flushing_ = false;
        if (order_.empty() || stopped()) done_.notify_all();
    }

    // On one thread at a time: the reading thread alone, or the one flushing.
    void write(const Piece& piece) {
        if (stopped()) return;
        if (piece.fault) fault_ = true;
        if (piece.outOfMemory) outOfMemory_ = true;
        if (stopped()) return;
        flagged_ = flagged_ || piece.flagged;
        blankRows_ += piece.blankRows;
        if (!writing_) return;
        // Between two reports a form feed, as a printer starts each on a new page.
        bool written = true;
        if (options_.report && piece.rows > 0 && rows_ > 0)
            written = sink_.write(kReportSeparator, writeFault_);
        rows_ += piece.rows;
        if (written) written = sink_.write(piece.out, writeFault_);
        if (!written) writeFailed_ = true;
    }

    void work() {
        std::optional<DesignRunner> runner;
        for (;;) {
            Piece* piece = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
                if (todo_.empty()) return;
                piece = todo_.front();
                todo_.pop_front();
                if (starved()) done_.notify_all(); // the reading thread grows the room
            }
            Work(*layout_, options_, calculate_, runner, *piece);
            std::unique_lock lock(mutex_);
            piece->done = true;
            flush(lock);
        }
    }

    const CheckerColumns& columns_;
    Input& input_;
    Output& output_;
    Sink sink_;
    files::Diagnostics& errors_;
    const RunOptions& options_;
    std::size_t room_;        // pieces under way at most, the reading thread's to change
    const std::size_t bound_; // that the room grows to
    files::RecordCut cut_;
    std::optional<FileLayout> layout_;
    bool calculate_ = false; // rows are calculated, not only checked
    bool writing_ = false;   // the output was begun and is not abandoned

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<Piece>> order_; // under way, in input order
    std::deque<Piece*> todo_;                  // not yet taken by a thread
    std::vector<std::unique_ptr<Piece>> spare_;
    std::optional<DesignRunner> runner_; // of the reading thread, calculating alone
    bool stopping_ = false;
    bool flushing_ = false; // a thread is writing pieces

    // Set by the thread that writes, read by the reading thread as it goes.
    std::atomic<bool> fault_ = false;
    bool headerFault_ = false; // the reading thread's
    std::atomic<bool> outOfMemory_ = false;
    std::atomic<bool> writeFailed_ = false;
    std::string writeFault_;
    bool flagged_ = false;
    std::uint64_t rows_ = 0;
    std::uint64_t blankRows_ = 0;
};

} // namespace

PassEnd RunOnePass(const CheckerColumns& columns, Input& input, Output& output,
                   files::Diagnostics& errors, const RunOptions& options, int& status) {
    OnePass pass(columns, input, output, errors, options);
    return pass.run(status);
}

} // namespace springcheck::batch
