// SPDX-License-Identifier: GPL-3.0-or-later
// The batch checker on a generated file of one million designs per checker (--rows=N for
// another count), in one run with its baselines:
// - Baseline: the same file read with libcsv and as many fields written, quoted as CSV,
//   without any calculation;
// - Floor/jobs:N: the same designs typed into fresh windows without a display, without CSV,
//   on N threads: what the window's keystroke recalculations cost on their own;
// - Batch/jobs:N: springcheck-batch's own run (the one pass that checks and calculates, and
//   its spool) with N calculating threads, 1 up to the cores this process may use
//   (--max-jobs=N for fewer).
// Each writes to /dev/null. Counters: designs per second, the time over the baseline's
// (x_baseline), over the floor's on as many threads (x_floor), and the speed-up over one
// thread; Split/jobs:N: the file in N pieces, each a one-thread run, the N at once (the
// bound of Batch/jobs:N on this machine now), and x_split, Batch's time over it. At the end
// a summary gives the README's table rows and the aims, with the load:
//   springcheck_batch_bench --benchmark_filter='Baseline|Batch|Split'
// --write-to=DIR only writes the files there, for a profiler's runs of springcheck-batch.
// - Solve/jobs:N: springcheck-batch solve on a generated file of requirement sets (2,000
//   per checker; --solve-rows=N), each made from a design of the grid with its loads moved a
//   little and now and then a limit near the design's own (as the search's tests make them),
//   the best 5 of each by weight, with N threads; designs_per_set: the designs the batch
//   checker checks on as many threads in the time one requirement set is solved.
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "designs/file_layout.h"
#include "form/headless_window.h"
#include "batch/run.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"
#include "batch/solve.h"
#include "solver/solver_support.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace springcheck;
using namespace springcheck::batch;
using namespace springcheck::designs;

std::size_t gRows = 1'000'000;
std::size_t gSolveRows = 2'000;
unsigned gMaxJobs = 0;
std::string gWriteTo; // --write-to=DIR: only the files, kept there, for a profiler's runs

// A small fast generator, seeded per design, so any design can be made again.
struct Random {
    std::uint64_t state;
    // The shifts and xors in next() turn a zero state into zero again, so the + 1 keeps row 0 from
    // producing nothing but zeros.
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Keeps the top 53 bits, as many as a double's significand holds, and scales them by 2^-53, so
    // the factor lies in [0, 1).
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * 0x1p-53; }
    // n must not be zero. The remainder favours small values very slightly, which does not matter
    // for the 2 to 6 choices drawn here.
    std::size_t below(std::size_t n) { return std::size_t(next() % n); }
};

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One design: a field for each column of the checker's header, in order.
using Design = std::vector<std::string>;

struct Generated {
    const CheckerDescription& checker;
    std::vector<std::string> header;
    // The row number is the seed, so the file writer and the floor benchmark get equal designs for
    // equal rows without sharing any data.
    Design (*make)(std::uint64_t row);
};

const char* const kMaterials[] = {"Carbon Steel",       "Music Wire",      "S301 Stainless",
                                  "S302/305 Stainless", "Phosphor Bronze", "Inconel"};

// Units, material, wire, one of the three coil diameters, and the scale of lengths.
struct Common {
    bool metric;
    // Lengths are drawn in inches and multiplied by this when written: 25.4 for metric, 1 for
    // imperial.
    double scale;
    double wire;
    double mean;
};

// Pushes the first two columns, Units and Material; the caller adds the rest in header order. The
// mean diameter is at least 4 wires, so the inside diameter, mean minus wire, stays positive. The
// order of the draws is part of the design: changing it changes every value drawn later for the
// same row.
Common Start(Random& r, Design& d) {
    Common c;
    c.metric = r.below(2) == 1;
    c.scale = c.metric ? 25.4 : 1;
    c.wire = r.uniform(0.02, 0.12);
    c.mean = c.wire * r.uniform(4, 14);
    d.push_back(c.metric ? "Metric" : "Imperial");
    d.push_back(kMaterials[r.below(std::size(kMaterials))]);
    return c;
}

// Pushes four columns: the wire and the three diameters, of which just one is filled in. For an
// imperial wire of 0.1 and mean of 0.8 the candidates are 0.9, 0.8 and 0.7; with which at 2 the
// fields become "0.100", "", "" and "0.700".
void Diameters(Random& r, const Common& c, Design& d) {
    const int decimals = c.metric ? 2 : 3;
    d.push_back(Number(c.wire * c.scale, decimals));
    const std::size_t which = r.below(3);
    const double diameters[] = {c.mean + c.wire, c.mean, c.mean - c.wire};
    for (std::size_t k = 0; k < 3; ++k)
        d.push_back(k == which ? Number(diameters[k] * c.scale, decimals) : "");
}

Design Compression(std::uint64_t row) {
    Random r(row);
    Design d;
    const Common c = Start(r, d);
    d.push_back(r.below(4) == 0 ? "Open" : "Closed");
    d.push_back(r.below(4) == 0 ? "Unground" : "Ground");
    Diameters(r, c, d);
    // The loaded lengths are fractions of this one, 0.6 to 0.9 for the first load and 0.3 to 0.6
    // for the second, so both compress the spring and the second does so further.
    const double free = c.mean * r.uniform(2, 6);
    d.push_back(Number(r.uniform(3, 20), 1));
    d.push_back(Number(free * c.scale, 2));
    d.push_back(Number(free * r.uniform(0.6, 0.9) * c.scale, 2));
    d.push_back("10");
    d.push_back(Number(free * r.uniform(0.3, 0.6) * c.scale, 2));
    d.push_back("5");
    return d;
}

Design Tension(std::uint64_t row) {
    Random r(row);
    Design d;
    const Common c = Start(r, d);
    const std::size_t loops = r.below(3);
    d.push_back(loops == 0 ? "Half" : loops == 1 ? "Full" : "Dev Len");
    const bool body = r.below(3) == 0;
    d.push_back(body ? "Body Ln" : "No Coils");
    // Only "Dev Len" loops carry a length here. The other kinds push an empty field, since leaving
    // it out would shift all later columns.
    d.push_back(loops == 2 ? Number(c.mean * 1.5 * c.scale, 2) : "");
    Diameters(r, c, d);
    const double coils = r.uniform(8, 30);
    // A body of coils + 1 wires plus one mean diameter for each end loop: 10 coils of 0.1 wire
    // with a mean of 0.8 give 1.1 + 1.6 = 2.7. The loaded lengths below are multiples above 1, so
    // they stretch the spring.
    const double free = (coils + 1) * c.wire + 2 * c.mean;
    // The ActCls column holds a body length or a coil count, depending on CoilEntry. Only the
    // length depends on the units, so only it is scaled.
    d.push_back(body ? Number(coils * c.wire * c.scale, 2) : Number(coils, 1));
    d.push_back(Number(free * c.scale, 2));
    d.push_back(Number(free * r.uniform(1.1, 1.3) * c.scale, 2));
    d.push_back("10");
    d.push_back(Number(free * r.uniform(1.3, 1.6) * c.scale, 2));
    d.push_back("5");
    return d;
}

Design Torsion(std::uint64_t row) {
    Random r(row);
    Design d;
    const Common c = Start(r, d);
    d.push_back(Number(c.mean * r.uniform(2, 5) * c.scale, 2));
    Diameters(r, c, d);
    // Angles are the same in both unit systems and are not scaled. Both load angles are fractions
    // of the free angle, the second at most as large as the first before rounding.
    const double free = r.uniform(90, 300);
    d.push_back(Number(r.uniform(3, 15), 1));
    d.push_back(Number(free, 0));
    d.push_back(Number(free * r.uniform(0.5, 0.8), 0));
    d.push_back("10");
    d.push_back(Number(free * r.uniform(0.2, 0.5), 0));
    d.push_back("10");
    return d;
}

std::vector<Generated>& Checkers() {
    static std::vector<Generated> all = {
        {compression::Description(),
         {"Units", "Material", "Ends", "Grinding", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
          "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"},
         Compression},
        {tension::Description(),
         {"Units", "Material", "Loops", "CoilEntry", "DevLen", "WirDia", "OutDia", "MenDia",
          "InsDia", "ActCls", "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"},
         Tension},
        {torsion::Description(),
         {"Units", "Material", "TtlLeg", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls", "FreAng",
          "LodAng1", "LodTl1", "LodAng2", "LodTl2"},
         Torsion},
    };
    return all;
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        files::AppendField(out, fields[k]);
    }
    out += "\n";
}

// The generated file of designs, or with what = "solve-" of requirement sets.
std::string FileOf(const Generated& g, std::string_view what = "") {
    if (!gWriteTo.empty())
        return (std::filesystem::path(gWriteTo) / (std::string(what) + std::string(g.checker.id) + ".csv")).string();
    return (std::filesystem::temp_directory_path() /
            ("springcheck-bench-" + std::string(what) + std::string(g.checker.id) + "-" +
             std::to_string(getpid()) + ".csv"))
        .string();
}

// The designs from `from` up to `to` under the header.
void WriteFile(const Generated& g, const std::string& path, std::uint64_t from, std::uint64_t to) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::string out;
    AppendRow(out, g.header);
    for (std::uint64_t row = from; row < to; ++row) {
        AppendRow(out, g.make(row));
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
}

struct Times {
    double baseline = 0;
    std::map<std::uint64_t, double> floor; // by thread count
    double oneThread = 0;
    std::map<unsigned, double> batch; // by thread count
    std::map<unsigned, double> split; // by thread count
    double solveOneThread = 0;
};
std::map<std::string_view, Times> gTimes;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Reads the file and writes as many fields as the batch checker writes: the row's own, one
// per result box and Flags.
void BM_Baseline(benchmark::State& state, const Generated* g) {
    const std::size_t results = CheckerColumns(g->checker).results().size() + 1;
    struct Copy final : files::CsvRecords {
        std::FILE* sink = std::fopen("/dev/null", "wb");
        std::string out;
        std::size_t results = 0;
        bool first = true;
        ~Copy() { std::fclose(sink); }
        void field(std::string_view text, files::TextPosition) override {
            if (!first) out += ',';
            first = false;
            files::AppendField(out, text);
        }
        void endRecord(files::TextPosition) override {
            for (std::size_t k = 0; k < results; ++k) {
                out += ',';
                files::AppendField(out, "12,345.678");
            }
            out += files::kRecordEnd;
            first = true;
            if (out.size() > (1 << 18)) {
                std::fwrite(out.data(), 1, out.size(), sink);
                out.clear();
            }
        }
    };
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Copy copy;
        copy.results = results;
        files::CsvReader reader(copy, false);
        FileInput input(FileOf(*g));
        std::string fault;
        input.open(fault);
        for (std::string_view bytes; !(bytes = input.next(fault)).empty();) reader.read(bytes);
        reader.finish();
        std::fwrite(copy.out.data(), 1, copy.out.size(), copy.sink);
        gTimes[g->checker.id].baseline = Seconds(start);
    }
    state.SetItemsProcessed(std::int64_t(gRows));
}

// The same designs through the same windows, made in memory: no CSV read or written. With
// N threads, each takes an N-th of the designs: how far the windows alone scale here.
void BM_Floor(benchmark::State& state, const Generated* g) {
    const CheckerColumns columns(g->checker);
    files::FileSink toStderr(stderr);
    files::Diagnostics errors("header", &toStderr);
    std::vector<Field> header;
    for (const std::string& name : g->header) header.push_back({name, {}});
    const FileLayout layout(columns, header, errors);
    const auto designs = [&](std::uint64_t from, std::uint64_t to) {
        std::size_t length = 0;
        std::vector<std::string_view> views(g->header.size());
        for (std::uint64_t row = from; row < to; ++row) {
            const Design design = g->make(row);
            for (std::size_t k = 0; k < views.size(); ++k) views[k] = design[k];
            form::HeadlessWindow window(columns.definition(), g->checker.makeModel());
            window.fill(layout.entries(views));
            for (std::string_view box : columns.results()) length += window.text(box).size();
        }
        benchmark::DoNotOptimize(length);
    };
    const auto jobs = std::uint64_t(state.range(0));
    Times& t = gTimes[g->checker.id];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (std::uint64_t k = 0; k < jobs; ++k)
            threads.emplace_back(designs, gRows * k / jobs, gRows * (k + 1) / jobs);
        for (std::thread& thread : threads) thread.join();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        t.floor[jobs] = seconds;
        if (t.baseline > 0) state.counters["x_baseline"] = seconds / t.baseline;
        state.counters["speedup"] = t.floor[1] / seconds;
    }
    state.SetItemsProcessed(std::int64_t(gRows));
}

// The file cut into N files of as many designs, each checked by a run of its own on one
// thread, the N runs at once: what N cores give here to work that shares nothing, the
// bound of Batch/jobs:N in the same run (on a shared machine, what the others leave).
void BM_Split(benchmark::State& state, const Generated* g) {
    const auto jobs = unsigned(state.range(0));
    std::vector<std::string> pieces;
    for (unsigned k = 0; k < jobs; ++k) {
        pieces.push_back(FileOf(*g) + ".piece" + std::to_string(k));
        WriteFile(*g, pieces.back(), gRows * k / jobs, gRows * (k + 1) / jobs);
    }
    Times& t = gTimes[g->checker.id];
    for (auto _ : state) {
        std::atomic<bool> failed = false;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (const std::string& piece : pieces)
            threads.emplace_back([&failed, g, piece] {
                RunOptions options;
                options.jobs = 1;
                std::FILE* sink = std::fopen("/dev/null", "wb");
                FileInput input(piece);
                StreamOutput output(sink, "/dev/null");
                if (RunBatch(g->checker, input, output, stderr, options) != 0) failed = true;
                std::fclose(sink);
            });
        for (std::thread& thread : threads) thread.join();
        const double seconds = Seconds(start);
        if (failed) state.SkipWithError("failed");
        state.SetIterationTime(seconds);
        t.split[jobs] = seconds;
        if (t.oneThread > 0) state.counters["speedup"] = t.oneThread / seconds;
        if (const auto batch = t.batch.find(jobs); batch != t.batch.end())
            state.counters["x_split"] = batch->second / seconds;
    }
    for (const std::string& piece : pieces) std::filesystem::remove(piece);
    state.SetItemsProcessed(std::int64_t(gRows));
}

void BM_Batch(benchmark::State& state, const Generated* g) {
    RunOptions options;
    options.jobs = unsigned(state.range(0));
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FileInput input(FileOf(*g));
        StreamOutput output(sink, "/dev/null");
        if (RunBatch(g->checker, input, output, stderr, options) != 0)
            state.SkipWithError("failed");
        const double seconds = Seconds(start);
        if (options.jobs == 1) gTimes[g->checker.id].oneThread = seconds;
        gTimes[g->checker.id].batch[options.jobs] = seconds;
        state.SetIterationTime(seconds);
        const Times& t = gTimes[g->checker.id];
        if (t.baseline > 0) state.counters["x_baseline"] = seconds / t.baseline;
        if (const auto floor = t.floor.find(options.jobs); floor != t.floor.end())
            state.counters["x_floor"] = seconds / floor->second;
        if (t.oneThread > 0) state.counters["speedup"] = t.oneThread / seconds;
    }
    std::fclose(sink);
    state.SetItemsProcessed(std::int64_t(gRows));
}

// The figures of the runs as the README's table gives them, each a multiple of the same
// run's baseline or of its one thread, with the aims beside them: one thread at most 4 times
// the baseline, all the cores at least 8 times faster than one thread.
void Summary(double loadBefore, double loadAfter) {
    bool any = false;
    for (const auto& [id, t] : gTimes) any = any || (!t.batch.empty() && t.baseline > 0);
    if (!any) return;
    std::printf("\nBatch, %zu designs, load average %.1f before and %.1f after:\n", gRows,
                loadBefore, loadAfter);
    for (const auto& [id, t] : gTimes) {
        if (t.batch.empty() || t.baseline <= 0) continue;
        std::printf("| %s | %.2f s |", std::string(id).c_str(), t.baseline);
        for (const auto& [jobs, seconds] : t.batch) {
            if (jobs == 1)
                std::printf(" %.2f s (%.1fx) |", seconds, seconds / t.baseline);
            else
                std::printf(" %.2f s (%.1fx faster) |", seconds,
                            t.oneThread > 0 ? t.oneThread / seconds : 0.0);
        }
        std::printf("\n");
    }
    for (const auto& [id, t] : gTimes) {
        if (t.split.empty() || t.oneThread <= 0) continue;
        std::printf("| %s, N runs of 1/N at once | | |", std::string(id).c_str());
        for (const auto& [jobs, seconds] : t.split)
            std::printf(" %.2f s (%.1fx faster) |", seconds, t.oneThread / seconds);
        std::printf("\n");
    }
    for (const auto& [id, t] : gTimes) {
        if (t.batch.empty() || t.baseline <= 0 || t.oneThread <= 0) continue;
        const auto& [most, seconds] = *t.batch.rbegin();
        std::printf("%s: one thread %.1f times the baseline (aim: at most 4), %u threads %.1f "
                    "times faster than one (aim on 15 cores: at least 8)\n",
                    std::string(id).c_str(), t.oneThread / t.baseline, most, t.oneThread / seconds);
    }
}

// Requirement sets as the search's tests make them, over the shipped stock tables.
void WriteSolveFile(const Generated& g) {
    using namespace springcheck::solver;
    using namespace springcheck::solver::testing;
    const Solver solver(g.checker);
    const Kind* kind = nullptr;
    for (const Kind* k : kKinds)
        if (k->id == g.checker.id) kind = k;
    std::mt19937_64 random(2828);
    std::vector<std::string> header;
    for (const RequirementDef& def : solver.finder().requirements()) header.emplace_back(def.name);
    std::string out;
    AppendRow(out, header);
    for (std::size_t row = 0; row < gSolveRows; ++row) {
        const Case c = RandomCase(solver, *kind, random, false);
        std::vector<std::string> fields;
        for (const std::string& name : header) fields.push_back(c.requirements.text(name));
        AppendRow(out, fields);
    }
    std::FILE* file = std::fopen(FileOf(g, "solve-").c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
}

void BM_Solve(benchmark::State& state, const Generated* g) {
    SolveOptions options;
    options.jobs = unsigned(state.range(0));
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FileInput input(FileOf(*g, "solve-"));
        StreamOutput output(sink, "/dev/null");
        if (RunSolve(g->checker, input, output, stderr, options) != 0) state.SkipWithError("failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        Times& t = gTimes[g->checker.id];
        if (options.jobs == 1) t.solveOneThread = seconds;
        if (t.solveOneThread > 0) state.counters["speedup"] = t.solveOneThread / seconds;
        if (const auto batch = t.batch.find(options.jobs); batch != t.batch.end())
            state.counters["designs_per_set"] =
                (seconds / double(gSolveRows)) / (batch->second / double(gRows));
    }
    std::fclose(sink);
    state.SetItemsProcessed(std::int64_t(gSolveRows));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string only;
    for (int k = 0; k < argc; ++k) {
        if (std::strncmp(argv[k], "--rows=", 7) == 0)
            gRows = std::strtoull(argv[k] + 7, nullptr, 10);
        else if (std::strncmp(argv[k], "--solve-rows=", 13) == 0)
            gSolveRows = std::strtoull(argv[k] + 13, nullptr, 10);
        else if (std::strncmp(argv[k], "--max-jobs=", 11) == 0)
            gMaxJobs = unsigned(std::strtoul(argv[k] + 11, nullptr, 10));
        else if (std::strncmp(argv[k], "--checkers=", 11) == 0)
            only = argv[k] + 11;
        else if (std::strncmp(argv[k], "--write-to=", 11) == 0)
            gWriteTo = argv[k] + 11;
        else
            rest.push_back(argv[k]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    const unsigned cores = gMaxJobs > 0 ? gMaxJobs : AvailableCores();

    for (const Generated& g : Checkers()) {
        if (!only.empty() && only.find(g.checker.id) == std::string::npos) continue;
        const auto start = std::chrono::steady_clock::now();
        WriteFile(g, FileOf(g), 0, gRows);
        std::fprintf(stderr, "%s: %zu designs, %.0f MB, written in %.1f s\n", g.checker.id.data(),
                     gRows, double(std::filesystem::file_size(FileOf(g))) / 1e6, Seconds(start));
        if (!gWriteTo.empty()) continue;
        const std::string id(g.checker.id);
        benchmark::RegisterBenchmark(("Baseline/" + id).c_str(), BM_Baseline, &g)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
        auto* floor = benchmark::RegisterBenchmark(("Floor/" + id).c_str(), BM_Floor, &g)
                          ->Iterations(1)
                          ->Unit(benchmark::kSecond)
                          ->UseManualTime()
                          ->ArgName("jobs");
        auto* batch = benchmark::RegisterBenchmark(("Batch/" + id).c_str(), BM_Batch, &g)
                          ->Iterations(1)
                          ->Unit(benchmark::kSecond)
                          ->UseManualTime()
                          ->ArgName("jobs");
        auto* split = benchmark::RegisterBenchmark(("Split/" + id).c_str(), BM_Split, &g)
                          ->Iterations(1)
                          ->Unit(benchmark::kSecond)
                          ->UseManualTime()
                          ->ArgName("jobs");
        WriteSolveFile(g);
        auto* solve = benchmark::RegisterBenchmark(("Solve/" + id).c_str(), BM_Solve, &g)
                          ->Iterations(1)
                          ->Unit(benchmark::kSecond)
                          ->UseManualTime()
                          ->ArgName("jobs");
        for (unsigned jobs = 1; jobs < cores; jobs *= 2) {
            floor->Arg(jobs);
            batch->Arg(jobs);
            if (jobs > 1) split->Arg(jobs);
            solve->Arg(jobs);
        }
        floor->Arg(cores);
        batch->Arg(cores);
        if (cores > 1) split->Arg(cores);
        solve->Arg(cores);
    }
    if (!gWriteTo.empty()) return 0;
    double before[3] = {};
    getloadavg(before, 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double after[3] = {};
    getloadavg(after, 3);
    Summary(before[0], after[0]);
    for (const Generated& g : Checkers()) {
        std::filesystem::remove(FileOf(g));
        std::filesystem::remove(FileOf(g, "solve-"));
    }
    return 0;
}
