// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.h"

#include "core/numeric_text.h"
#include "files/diagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace springcheck::solver {

namespace {

using designs::Candidate;
using designs::CandidateRun;
using designs::RequirementDef;
using designs::RequirementFault;
using designs::Requirements;
using designs::Scores;
using designs::ShownDesign;
using designs::SpringSearch;

// Every score is read as "less is better", the stress one too, so one ascending order serves all
// five objectives. FindObjective looks a row up by its name, and Score maps the enum value to the
// field of Scores.
constexpr ObjectiveDef kObjectives[] = {
    {Objective::Weight, "weight", "least weight"},
    {Objective::Solid, "solid", "least solid length"},
    {Objective::Outside, "outside", "smallest outside diameter"},
    {Objective::Stress, "stress", "most stress margin at Load 2"},
    {Objective::Coils, "coils", "fewest coils"},
};

// Closed-form scores rank the candidates; the checker's rank the listed. Designs that tie
// within the last digits a double carries may rank either way: so a few more than are
// listed go to the checker.
std::size_t Spare(std::size_t best) {
    // For a list of 10 this gives max(4, 2) = 4, so solve keeps 14; for 40 it gives 10, so 50 are
    // kept.
    return std::max<std::size_t>(4, best / 4);
}

// A scored candidate; the greater is the worse, and a tie goes by the candidate's order.
struct Entry {
    // std::priority_queue puts the greatest entry on top, which with this order is the worst one
    // kept, and std::sort puts the best first. The tie rule makes the kept set independent of the
    // order in which threads offer their entries.
    double score = 0;
    Candidate candidate;
    bool operator<(const Entry& other) const {
        if (score != other.score) return score < other.score;
        return candidate < other.candidate;
    }
};

// A solution as the Pareto mark compares it.
struct Point {
    // Only these three scores count for the mark; solid length and coils take no part. All three
    // are better when smaller.
    double weight, outside, stress;
    Candidate candidate;
};

} // namespace

// Threads that share out the wire sizes of a search, kept from one search to the next (a
// keystroke's search is over before new threads would have started). A search ends when
// its last wire is done, not when every thread has woken: on a loaded machine a thread may
// wake long after the others have taken all the wires.
class WirePool {
public:
    // Counts from 1 because the thread that calls run works as number 0: a pool of 4 starts three
    // threads. They start in the constructor's body, when the mutex, conditions and counters below
    // are already initialised.
    explicit WirePool(unsigned threads) {
        for (unsigned k = 1; k < threads; ++k) threads_.emplace_back([this, k] { work(k); });
    }
    ~WirePool() {
        {
            // Set under the mutex, so a worker that has just tested its wait condition cannot go
            // to sleep after missing the notification. The joins must finish before the members
            // that the workers use are destroyed.
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        start_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    // Includes the calling thread, so solve can compare it directly with the number of threads
    // asked for.
    unsigned size() const { return unsigned(threads_.size()) + 1; }
    // job(thread, wire) for every wire, the caller's thread 0 among them; returns when all
    // are done.
    void run(std::size_t wires, const std::function<void(unsigned, std::size_t)>& job) {
        if (wires == 0) return;
        std::uint32_t round;
        {
            // Job, count, round and both counters change under one lock, so a worker that sees the
            // new round number also sees everything that belongs to it.
            const std::lock_guard lock(mutex_);
            job_ = &job;
            count_ = wires;
            round = ++round_;
            left_.store(wires);
            // Round 3 starts as 3 << 32: round 3 in the high half, wire 0 in the low half.
            next_.store(std::uint64_t(round) << 32);
        }
        start_.notify_all();
        // The caller takes wires as well, so the round gets done even if no worker wakes in time.
        take(0, round, job, wires);
        // No wire is left to take here, but others may still be at work on theirs. Waiting for
        // `left_` to reach 0 keeps `job`, which belongs to the caller, alive until its last call
        // has returned.
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return left_.load() == 0; });
    }

private:
    // Takes the round's wires one by one while any is left. A thread that woke late finds
    // another round in `next_` (or none left) and takes nothing, so the job it was handed
    // is never called once its round is over.
    void take(unsigned thread, std::uint32_t round, const std::function<void(unsigned, std::size_t)>& job,
              std::size_t count) {
        for (;;) {
            // A failed exchange reloads `at`, and the test runs again before the next try. As
            // round and wire are compared in one 64-bit value, a round that changes in between
            // makes the exchange fail. With 3 wires, the low half is handed out as 0, 1, 2 and
            // then stays at 3, so it cannot carry into the round.
            std::uint64_t at = next_.load();
            do {
                if (std::uint32_t(at >> 32) != round || (at & 0xFFFFFFFFu) >= count) return;
            } while (!next_.compare_exchange_weak(at, at + 1));
            job(thread, std::size_t(at & 0xFFFFFFFFu));
            // fetch_sub returns the value before the subtraction, so 1 means that this was the
            // round's last wire.
            if (left_.fetch_sub(1) == 1) {
                // The lock keeps the notification from falling between the test and the sleep of
                // the wait in run, where it would be lost.
                const std::lock_guard lock(mutex_);
                done_.notify_all();
            }
        }
    }
    void work(unsigned thread) {
        // Matches the initial `round_`, so a new thread sleeps until the first run makes it 1. A
        // thread that slept through several rounds takes up only the latest.
        std::uint32_t seen = 0;
        for (;;) {
            const std::function<void(unsigned, std::size_t)>* job;
            std::size_t count;
            {
                std::unique_lock lock(mutex_);
                start_.wait(lock, [&] { return stop_ || round_ != seen; });
                if (stop_) return;
                seen = round_;
                job = job_;
                count = count_;
            }
            // Runs outside the lock, so the workers search their wires side by side.
            take(thread, seen, *job, count);
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    // Points to the function of the latest run's caller and is not reset afterwards; a worker
    // copies it only on seeing a new round, and calls it only after taking a wire of that round.
    const std::function<void(unsigned, std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::uint32_t round_ = 0;
    // The round in the high half, the next wire to take in the low half.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::size_t> left_{0}; // wires of the round not yet done
    bool stop_ = false;
};

// By wire: the nearest miss found.
struct Nearest {
    // Infinity lets the first finite miss win. It stays so, with no candidate, for a wire that had
    // no miss reported.
    double excess = std::numeric_limits<double>::infinity();
    std::size_t limit = 0;
    std::optional<Candidate> candidate;
};

// What a search keeps between its calls.
struct SolveBuffers {
    // One set per thread, owned by the Solver. The Collector clears the vectors at the start of a
    // search, which keeps their capacity.
    std::vector<Candidate> unsure;
    std::vector<Point> points;
    std::vector<Entry> all;
};

namespace {

// Beats on all three with a margin past the last digits: no worse in any, better in one.
bool Beats(const Point& x, const Scores& s) {
    // The slack is relative to the second value and works both ways: a score may be worse by up to
    // the slack and still pass as no worse, but must be lower by more than the slack to be better.
    // Two designs equal but for rounding therefore do not beat each other.
    const auto noWorse = [](double a, double b) {
        return a <= b + designs::kLimitSlack * std::fabs(b);
    };
    const auto better = [](double a, double b) {
        return a < b - designs::kLimitSlack * std::fabs(b);
    };
    return noWorse(x.weight, s.weight) && noWorse(x.outside, s.outside) &&
           noWorse(x.stress, s.stress) &&
           (better(x.weight, s.weight) || better(x.outside, s.outside) ||
            better(x.stress, s.stress));
}

// What the closed forms hand on, kept for the checker.
class Collector final : public designs::CandidateSink {
public:
    // The buffers outlive the search: a solve on every keystroke would otherwise map fresh
    // memory each time, which costs more than the search.
    Collector(Objective objective, std::size_t keep, SolveBuffers& buffers,
              std::vector<Nearest>& nearest)
        : unsure(buffers.unsure), points(buffers.points), nearest(nearest), objective_(objective),
          keep_(keep), all(buffers.all) {
        unsure.clear();
        points.clear();
        all.clear();
    }

    // Takes a run of free lengths, free0 to free1 in grid steps, that share wire, mean diameter
    // and coils. A sure run is counted, leaves one point for the Pareto mark and offers its
    // members for listing; an unsure one is stored member by member, uncounted, until solve has
    // put each to the checker.
    void run(const CandidateRun& r) override {
        if (r.free1 < r.free0) return;
        if (!r.sure) {
            for (long m = r.free0; m <= r.free1; ++m)
                unsure.push_back({r.wire, r.mean, r.coils, m});
            return;
        }
        // Both ends belong to the run: 40 to 44 is 5 solutions.
        solutions += std::uint64_t(r.free1 - r.free0 + 1);
        // The run's end with the least stress beats the rest of the run.
        const bool rising = r.stressStep >= 0;
        // Weight and outside diameter are taken as the same along the run, so the end with the
        // lowest stress score stands for it. With a first stress score of -0.30 and a step of
        // -0.01 over 40 to 44, that is 44, at -0.34.
        const long bestEnd = rising ? r.free0 : r.free1;
        points.push_back({r.first.weight, r.first.outside,
                          r.first.stress + double(bestEnd - r.free0) * r.stressStep,
                          {r.wire, r.mean, r.coils, bestEnd}});
        const double base = Score(r.first, objective_);
        const bool byStress = objective_ == Objective::Stress;
        // Each next one is no better than the one before, so the first refused ends the run.
        const long count = r.free1 - r.free0 + 1;
        // Goes from the best score to the worst. Where stress is the objective and falls along the
        // run it starts at free1: in the example above 44 at -0.34, then 43 at -0.33. Otherwise it
        // starts at free0, which for equal scores is also the order of the tie rule.
        for (long k = 0; k < count; ++k) {
            const long m = byStress && !rising ? r.free1 - k : r.free0 + k;
            const double score =
                byStress ? base + double(m - r.free0) * r.stressStep : base;
            if (!offer({score, {r.wire, r.mean, r.coils, m}})) break;
        }
    }

    bool seekingMisses() const override { return seeking; }
    // Reads the entry of the wire being searched, so `wire` must be set before each call of the
    // search.
    double nearestExcess() const override { return nearest[wire].excess; }
    void miss(const Candidate& candidate, std::size_t limit, double excess) override {
        // An equal excess goes to the candidate that comes first, so the result does not hang on
        // the order of the calls. No lock is needed, since one wire is searched by one thread
        // only.
        Nearest& n = nearest[wire];
        if (excess < n.excess || (excess == n.excess && n.candidate && candidate < *n.candidate))
            n = {excess, limit, candidate};
    }

    // Offered for listing; false when it is not among the kept.
    bool offer(const Entry& entry) {
        // 0 means no limit: everything is stored and nothing refused, so run goes through its
        // whole run.
        if (keep_ == 0) {
            all.push_back(entry);
            return true;
        }
        if (top.size() < keep_) {
            top.push(entry);
            return true;
        }
        // With three kept at 1.0, 1.2 and 1.5, an entry of 1.3 replaces the 1.5 and one of 1.6 is
        // refused.
        if (!(entry < top.top())) return false;
        top.pop();
        top.push(entry);
        return true;
    }

    // The kept, best first.
    std::vector<Entry> kept() {
        // Empties the heap, so it can be asked only once for a search. Depending on `keep_`, the
        // entries come from `all` or from the heap, and the other is empty.
        std::vector<Entry> out(all.begin(), all.end());
        while (!top.empty()) {
            out.push_back(top.top());
            top.pop();
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Takes in another's candidates (of other wires).
    void merge(Collector& other) {
        // Wires are not shared between collectors, so nothing is counted twice. Offering the
        // other's kept entries is enough: one that its own collector dropped had `keep_` better
        // ones before it. `nearest` needs no merging, as all collectors write to the same vector.
        solutions += other.solutions;
        unsure.insert(unsure.end(), other.unsure.begin(), other.unsure.end());
        points.insert(points.end(), other.points.begin(), other.points.end());
        for (const Entry& entry : other.kept()) offer(entry);
    }

    std::uint64_t solutions = 0;
    std::vector<Candidate>& unsure;
    std::vector<Point>& points;
    bool seeking = false;
    std::size_t wire = 0;
    std::vector<Nearest>& nearest; // by wire: each wire is one collector's

private:
    Objective objective_;
    std::size_t keep_;
    std::priority_queue<Entry> top; // the worst kept on top
    std::vector<Entry>& all;        // when every solution is kept
};

// Drops the mark before an access key and turns a doubled one into a single: "&Load" becomes
// "Load", "A && B" becomes "A & B". A mark at the very end stays.
std::string WithoutAccessKey(std::string_view label) {
    std::string out;
    for (std::size_t k = 0; k < label.size(); ++k) {
        if (label[k] == '&' && k + 1 < label.size() && label[k + 1] != '&') continue;
        out += label[k];
    }
    return out;
}

} // namespace

std::span<const ObjectiveDef> Objectives() {
    return kObjectives;
}

const ObjectiveDef* FindObjective(std::string_view name) {
    for (const ObjectiveDef& o : kObjectives)
        if (designs::SameName(o.name, name)) return &o;
    return nullptr;
}

// The value is comparable only within one objective. The final 0 is reached only by a value
// outside the enumeration.
double Score(const Scores& scores, Objective objective) {
    switch (objective) {
    case Objective::Weight:
        return scores.weight;
    case Objective::Solid:
        return scores.solid;
    case Objective::Outside:
        return scores.outside;
    case Objective::Stress:
        return scores.stress;
    case Objective::Coils:
        return scores.coils;
    }
    return 0;
}

// The first of equal misses wins; nullptr when there are none. A miss without a candidate has an
// infinite excess, so it is returned only if no finite one exists.
const Miss* Outcome::nearest() const {
    const Miss* best = nullptr;
    for (const Miss& m : misses)
        if (best == nullptr || m.excess < best->excess) best = &m;
    return best;
}

// Replaces each {name} by the requirement's label without its access key, or by its plain name.
// With a requirement x labelled "&Size", "{x} is empty" becomes "Size is empty" or "x is empty".
std::string Expand(std::string_view message, std::span<const RequirementDef> defs, bool labels) {
    std::string out;
    for (std::size_t k = 0; k < message.size();) {
        const std::size_t open = message.find('{', k);
        const std::size_t close =
            open == std::string_view::npos ? open : message.find('}', open);
        // Without a complete pair of braces the rest is copied as it stands.
        if (close == std::string_view::npos) {
            out += message.substr(k);
            break;
        }
        out += message.substr(k, open - k);
        const std::string_view name = message.substr(open + 1, close - open - 1);
        const auto def = std::find_if(defs.begin(), defs.end(),
                                      [&](const RequirementDef& d) { return d.name == name; });
        // An unknown name loses its braces but stays readable.
        if (def == defs.end())
            out += name;
        else
            out += labels ? WithoutAccessKey(def->label) : std::string(def->name);
        k = close + 1;
    }
    return out;
}

// Checks each text by itself first, and collects all faults instead of stopping at the first.
// Names stand in braces in the messages, so that Expand can later put in either labels or names.
std::vector<RequirementFault> CheckRequirements(const designs::SpringFinder& finder,
                                                const Requirements& requirements) {
    std::vector<RequirementFault> faults;
    const designs::CheckerColumns& columns = requirements.columns();
    for (const RequirementDef& def : finder.requirements()) {
        const std::string& text = requirements.text(def.name);
        const std::string subject = "{" + std::string(def.name) + "}";
        if (text.empty()) {
            // An empty optional requirement is no fault, and the checks below are skipped for it.
            if (def.required) faults.push_back({def.name, subject + " is empty"});
            continue;
        }
        const designs::Column* column = def.typed ? columns.find(def.name) : nullptr;
        // A typed requirement that the checker reads as a choice must match one of that column's
        // spellings; a plain box goes on to the number test.
        if (column != nullptr && column->kind != designs::ColumnKind::Box) {
            if (designs::CheckerColumns::choose(*column, text) == nullptr) {
                std::vector<std::string_view> names;
                for (const designs::Choice& c : column->choices) names.push_back(c.spelling);
                faults.push_back({def.name, subject + " " + files::QuotedText(text) + " is " +
                                                (names.size() > 2 ? "none of " : "neither ") +
                                                designs::OneOf(names)});
            }
            continue;
        }
        if (!def.choices.empty()) {
            if (requirements.choice(def.name) < 0)
                faults.push_back({def.name, subject + " " + files::QuotedText(text) + " is not " +
                                                designs::OneOf(def.choices)});
            continue;
        }
        // The finite test also refuses a text that has the form of a number but overflows a
        // double.
        if (!IsNumberText(text) || !std::isfinite(ParseNumber(text)))
            faults.push_back({def.name, subject + " " + files::QuotedText(text) + " is not a number"});
    }
    // The finder's own checks run only once every text has passed, so they do not meet unreadable
    // values.
    if (!faults.empty()) return faults;
    return finder.check(requirements);
}

// Builds a file layout whose columns are the finder's design columns, in their order. The texts
// that row makes must keep that order, since show and entries pass them by position.
Solver::Solver(const designs::CheckerDescription& checker)
    : checker_(checker), finder_(checker.finder()), columns_(checker) {
    std::vector<designs::Field> header;
    for (const designs::DesignColumn& column : finder_.designColumns()) {
        header_.push_back(column.name);
        header.push_back({std::string(column.name), {}});
        // The wire's input box may rewrite what is typed under a mask; wireValue needs that mask.
        if (column.variable == designs::Variable::Wire)
            for (const form::InputDef& input : columns_.definition().inputs)
                if (input.box == column.name) wireMask_ = input.rewriteMask;
    }
    files::Diagnostics none("the search's designs", nullptr, 0);
    layout_ = std::make_unique<designs::FileLayout>(columns_, header, none);
    // The runner works on the layout, so the layout is made first.
    runner_ = std::make_unique<designs::DesignRunner>(*layout_);
}

// Defined here, where WirePool and SolveBuffers are complete types, as the owning pointers need in
// order to delete them.
Solver::~Solver() = default;

Requirements Solver::requirements() const {
    return Requirements(columns_, finder_.requirements());
}

// Passes the number through the box's mask, so the search calculates with the rounded value: under
// a mask of three decimals, 0.1234 is searched as 0.123.
double Solver::wireValue(std::string_view text) const {
    const double typed = ParseNumber(text);
    return wireMask_.empty() ? typed : ParseNumber(FormatValue(typed, wireMask_));
}

// Makes one text per design column. Columns that the search does not vary repeat the requirement's
// text; the wire is taken as the table spells it.
std::vector<std::string> Solver::row(const Requirements& requirements, const WireTable& wires,
                                     const Candidate& c) const {
    const designs::Grid grid = finder_.grid(requirements.units());
    std::vector<std::string> out;
    for (const designs::DesignColumn& column : finder_.designColumns()) {
        if (!column.variable) {
            out.push_back(requirements.text(column.name));
            continue;
        }
        switch (*column.variable) {
        case designs::Variable::Wire:
            out.push_back(wires.texts[c.wire]);
            break;
        case designs::Variable::Mean:
            // Candidates hold whole grid steps, which avoids rounding errors from adding
            // fractions: step 41 on a grid of 5 thousandths is 205 thousandths.
            out.push_back(Thousandths(c.mean * grid.meanMilli));
            break;
        case designs::Variable::Coils:
            out.push_back(Thousandths(c.coils * grid.coilMilli));
            break;
        case designs::Variable::Free:
            out.push_back(Thousandths(c.free * grid.freeMilli));
            break;
        }
    }
    return out;
}

std::vector<form::DesignEntry> Solver::entries(const std::vector<std::string>& row) const {
    // A candidate's texts are one line each, with "." as the point: the row's own views do.
    std::vector<std::string_view> fields(row.begin(), row.end());
    std::vector<std::string> unused;
    return layout_->entries(fields, unused);
}

const ShownDesign& Solver::show(const std::vector<std::string>& row, bool replay) const {
    std::vector<std::string_view> fields(row.begin(), row.end());
    return runner_->show(fields, replay);
}

// A design passes when each box flagged red is one that the search allows to be red, and each
// limit is kept within the slack.
bool Solver::IsSolution(const SpringSearch& search, const ShownDesign& shown) {
    std::string_view flags = shown.flags();
    while (!flags.empty()) {
        // The flags are separated by spaces; the last one has no space after it, so the rest is
        // then taken whole.
        const std::size_t end = flags.find(' ');
        const std::string_view box = flags.substr(0, end);
        if (!box.empty() && !search.mayShowRed(box)) return false; // ERROR included
        flags.remove_prefix(end == std::string_view::npos ? flags.size() : end + 1);
    }
    // Written as a negated "<=" so that an excess that is not a number fails too.
    for (std::size_t limit = 0; limit < search.limitCount(); ++limit)
        if (!(search.excess(shown, limit) <= designs::kLimitSlack)) return false;
    return true;
}

// Searches by closed forms first, then lets the checker confirm what is to be listed; its scores
// decide the final order. The method is const but reuses the Solver's pool and buffers, so two
// calls on one Solver must not overlap.
Outcome Solver::solve(const Requirements& requirements, const WireTable& wires,
                      const SearchOptions& options) const {
    Outcome outcome;
    outcome.faults = CheckRequirements(finder_, requirements);
    if (!outcome.faults.empty()) return outcome;
    std::vector<double> values;
    values.reserve(wires.texts.size());
    for (const std::string& text : wires.texts) values.push_back(wireValue(text));
    const std::unique_ptr<SpringSearch> search = finder_.prepare(requirements, values);

    // 0 is passed on as "keep all"; 10 becomes 14 with the spare.
    const std::size_t keep = options.best == 0 ? 0 : options.best + Spare(options.best);
    const unsigned threads = std::max(1u, options.threads);
    // The pool is rebuilt only when the number of threads changes; a single thread needs none.
    if (threads > 1 && (pool_ == nullptr || pool_->size() != threads))
        pool_ = std::make_unique<WirePool>(threads);
    while (buffers_.size() < threads) buffers_.push_back(std::make_unique<SolveBuffers>());
    // Sized before the collectors take their reference to it, and not resized afterwards.
    std::vector<Nearest> nearest(values.size());
    std::vector<std::unique_ptr<Collector>> collectors;
    for (unsigned k = 0; k < threads; ++k)
        collectors.push_back(std::make_unique<Collector>(options.objective, keep, *buffers_[k], nearest));
    Collector& collector = *collectors.front();
    // Used twice: for the solutions, and again for the misses when there are none.
    const auto searchWires = [&] {
        if (threads == 1) {
            for (std::size_t w = 0; w < values.size(); ++w) {
                collector.wire = w;
                search->wire(w, collector);
            }
            return;
        }
        // The thread's number picks the collector, so no two threads write to the same one.
        const std::function<void(unsigned, std::size_t)> job = [&](unsigned k, std::size_t w) {
            collectors[k]->wire = w;
            search->wire(w, *collectors[k]);
        };
        pool_->run(values.size(), job);
    };
    searchWires();
    // Only now does the first collector hold the whole result; the steps below read from it alone.
    for (unsigned k = 1; k < threads; ++k) collector.merge(*collectors[k]);

    // What the checker says of a candidate: its scores where it is a solution.
    const auto judge = [&](const Candidate& c) -> const ShownDesign* {
        // Counts runs of the checker, not designs: an unsure candidate that passes and is then
        // kept for listing is judged, and counted, twice.
        ++outcome.checked;
        const ShownDesign& shown = show(row(requirements, wires, c));
        return IsSolution(*search, shown) ? &shown : nullptr;
    };
    // Accepted ones join the count, the Pareto points and the kept entries with the checker's
    // scores. This must come before kept() is called below, or they could not be listed.
    for (const Candidate& c : collector.unsure)
        if (const ShownDesign* shown = judge(c)) {
            ++collector.solutions;
            const Scores s = search->scores(*shown);
            collector.points.push_back({s.weight, s.outside, s.stress, c});
            collector.offer({Score(s, options.objective), c});
        }
    outcome.solutions = collector.solutions;

    for (const Entry& entry : collector.kept()) {
        Listed listed{.candidate = entry.candidate,
                      .row = row(requirements, wires, entry.candidate),
                      .cells = {},
                      .scores = {}};
        const ShownDesign* shown = judge(entry.candidate);
        if (shown == nullptr) {
            // Counted among the solutions by the closed forms, refused by the checker.
            ++outcome.refused;
            // Corrects the count only for candidates that were put to the checker; the others keep
            // the closed forms' verdict.
            --outcome.solutions;
            continue;
        }
        listed.scores = search->scores(*shown);
        search->cells(*shown, listed.cells);
        outcome.listed.push_back(std::move(listed));
    }
    // The kept order came from closed-form scores, so it is sorted again by the checker's before
    // the spare ones are cut off.
    std::stable_sort(outcome.listed.begin(), outcome.listed.end(),
                     [&](const Listed& a, const Listed& b) {
                         const double x = Score(a.scores, options.objective);
                         const double y = Score(b.scores, options.objective);
                         if (x != y) return x < y;
                         return a.candidate < b.candidate;
                     });
    if (options.best != 0 && outcome.listed.size() > options.best)
        outcome.listed.resize(options.best);
    // Compares with the points of the whole search, not just with the listed designs, so a listed
    // design can lose the mark to one that is not shown.
    for (Listed& listed : outcome.listed)
        listed.pareto = std::none_of(collector.points.begin(), collector.points.end(),
                                     [&](const Point& x) {
                                         return x.candidate != listed.candidate &&
                                                Beats(x, listed.scores);
                                     });

    // Also reached with misses wanted when the checker refused each candidate that the closed
    // forms had counted.
    if (outcome.solutions != 0 || !options.misses) return outcome;
    for (const std::unique_ptr<Collector>& c : collectors) c->seeking = true;
    searchWires();
    const Units units = requirements.units();
    for (std::size_t w = 0; w < values.size(); ++w) {
        const Nearest& nearest = collector.nearest[w];
        Miss miss{.wire = w,
                  .words = {},
                  .excess = nearest.excess,
                  .limit = nearest.limit,
                  .candidate = nearest.candidate};
        std::string head = wires.texts[w];
        // The excess stays infinite here, so Outcome::nearest prefers a wire that has a candidate.
        if (!nearest.candidate) {
            miss.words = FormatValue(values[w], "##0.000") + " " +
                         std::string(designs::UnitWord(designs::Quantity::Length, units)) +
                         ": no mean diameter, coils and free length of the grid give both loads";
            outcome.misses.push_back(std::move(miss));
            continue;
        }
        ++outcome.checked;
        const ShownDesign& shown = show(row(requirements, wires, *nearest.candidate));
        // The checker's own values name the limit and the amount.
        double worst = -std::numeric_limits<double>::infinity();
        // Replaces the closed forms' limit and excess by the checker's largest; the first limit
        // wins a tie.
        for (std::size_t limit = 0; limit < search->limitCount(); ++limit)
            if (const double e = search->excess(shown, limit); e > worst) {
                worst = e;
                miss.limit = limit;
            }
        miss.excess = worst;
        // The wire as the checker shows it.
        for (std::size_t k = 0; k < header_.size(); ++k)
            if (finder_.designColumns()[k].variable == designs::Variable::Wire)
                head = shown.text(header_[k]);
        miss.words = head + " " +
                     std::string(designs::UnitWord(designs::Quantity::Length, units)) + ": " +
                     search->words(shown, miss.limit);
        outcome.misses.push_back(std::move(miss));
    }
    return outcome;
}

} // namespace springcheck::solver
