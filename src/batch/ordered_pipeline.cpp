// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ordered_pipeline.h"

#include <algorithm>

namespace springcheck::batch {

// Starts threads only for two or more jobs; an empty threads_ is how submit() and finish() know to
// work alone. The threads start in the body, once the mutex, conditions and queues they use are
// built. Four jobs give a limit_ of 8 chunks.
OrderedPipeline::OrderedPipeline(unsigned jobs, Output& output, Calculate calculate)
    : output_(output), calculate_(std::move(calculate)), limit_(2 * std::max(1u, jobs)) {
    if (jobs > 1)
        for (unsigned k = 0; k < jobs; ++k) threads_.emplace_back([this] { work(); });
}

OrderedPipeline::~OrderedPipeline() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        todo_.clear(); // after a fault nothing more is wanted
    }
    ready_.notify_all();
    // A thread in the middle of a chunk finishes it first; order_ still owns that chunk, as
    // members are destroyed only after this body.
    for (std::thread& thread : threads_) thread.join();
}

std::unique_ptr<Chunk> OrderedPipeline::fresh() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return std::make_unique<Chunk>();
    std::unique_ptr<Chunk> chunk = std::move(spare_.back());
    spare_.pop_back();
    return chunk;
}

bool OrderedPipeline::submit(std::unique_ptr<Chunk> chunk) {
    if (threads_.empty()) {
        calculate_(runner_, *chunk);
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

bool OrderedPipeline::finish() {
    if (threads_.empty()) return !stop.any();
    std::unique_lock lock(mutex_);
    return drain(lock, 1);
}

bool OrderedPipeline::drain(std::unique_lock<std::mutex>& lock, std::size_t room) {
    while (!order_.empty() && !stop.any()) {
        if (!order_.front()->done) {
            // With room 8 and an unfinished head, 7 chunks let the reader go on and 8 make it
            // wait. finish() passes 1, so it never leaves here.
            if (order_.size() < room) break;
            done_.wait(lock, [this] { return order_.front()->done; });
        }
        std::unique_ptr<Chunk> chunk = std::move(order_.front());
        order_.pop_front();
        // Written without the lock, so workers can go on taking and finishing chunks meanwhile;
        // this one is done and in neither queue.
        lock.unlock();
        const bool written = write(*chunk);
        chunk->clear();
        lock.lock();
        spare_.push_back(std::move(chunk));
        if (!written) return false;
    }
    return !stop.any();
}

bool OrderedPipeline::write(const Chunk& chunk) {
    if (stop.any()) return false;
    // Chunks come in input order, so the earliest failing one decides stop, whichever thread
    // finished first.
    stop.changed = chunk.changed;
    stop.outOfMemory = chunk.outOfMemory;
    if (stop.any()) return false;
    flagged_ = flagged_ || chunk.flagged;
    if (!output_.write(chunk.out, stop.fault)) stop.writeFailed = true;
    return !stop.any();
}

void OrderedPipeline::work() {
    std::optional<designs::DesignRunner> runner;
    for (;;) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            if (todo_.empty()) return;
            chunk = todo_.front();
            todo_.pop_front();
        }
        calculate_(runner, *chunk);
        {
            std::lock_guard lock(mutex_);
            chunk->done = true;
        }
        done_.notify_all();
    }
}

} // namespace springcheck::batch
