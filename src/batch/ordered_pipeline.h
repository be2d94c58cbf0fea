// SPDX-License-Identifier: GPL-3.0-or-later
// The calculating pass's threads: chunks of rows are calculated on a pool of threads, each
// with a design runner of its own, and written in input order. At most a few chunks per
// thread are under way, so memory stays flat.
#pragma once

#include "batch/output.h"
#include "designs/design_runner.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace springcheck::batch {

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

// Why the calculating pass stopped.
struct Stop {
    bool changed = false;
    bool outOfMemory = false;
    bool writeFailed = false;
    std::string fault; // of the write
    bool any() const { return changed || outOfMemory || writeFailed; }
};

class OrderedPipeline {
public:
    // Calculates a chunk with the runner of the thread it runs on, which it makes on first
    // use and keeps from chunk to chunk.
    using Calculate =
        std::function<void(std::optional<designs::DesignRunner>& runner, Chunk& chunk)>;

    // With one job or none, each chunk is calculated on the thread that submits it.
    OrderedPipeline(unsigned jobs, Output& output, Calculate calculate);
    ~OrderedPipeline();

    std::unique_ptr<Chunk> fresh();

    // Hands on a full chunk; writes what is done. False once the pass must stop.
    bool submit(std::unique_ptr<Chunk> chunk);

    // Writes everything still under way.
    bool finish();

    bool flagged() const { return flagged_; }
    Stop stop;

private:
    // Writes the finished chunks at the head, waiting while `room` or more are under way.
    bool drain(std::unique_lock<std::mutex>& lock, std::size_t room);
    bool write(const Chunk& chunk);
    // A thread of the pool: calculates the chunks it takes until the pipeline stops.
    void work();

    Output& output_;
    const Calculate calculate_;
    const std::size_t limit_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<Chunk>> order_; // under way, in input order
    std::deque<Chunk*> todo_;                  // not yet taken by a thread
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::optional<designs::DesignRunner> runner_; // of the reading thread, calculating alone
    bool stop_ = false;
    bool flagged_ = false;
};

} // namespace springcheck::batch
