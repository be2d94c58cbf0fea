// SPDX-License-Identifier: GPL-3.0-or-later
// The search for springs: from what a spring must do to every design on the grid that does
// it. Each candidate takes its wire from a stock table and its mean diameter, active coils
// and free length (or angle) from the checker's grid; the checker's own closed forms prune
// the grid, and every design listed is typed into the checker as the batch checker types it
// and judged by what the checker shows: no box white on red, both loads within their
// tolerances, every limit of the form holding. It counts every solution, lists the best by
// the chosen objective, marks the listed designs that no solution beats on weight, stress
// and outside diameter together, and where none fits names for each wire size the limit
// that rules it out. Toolkit-free; it names no checker.
#pragma once

#include "designs/checker_description.h"
#include "designs/design_runner.h"
#include "designs/spring_finder.h"
#include "solver/wire_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::solver {

enum class Objective : unsigned char { Weight, Solid, Outside, Stress, Coils };

struct ObjectiveDef {
    Objective objective;
    std::string_view name;  // for --objective: "weight"
    std::string_view words; // "least weight"
};

// In the form's order; the first is the default.
std::span<const ObjectiveDef> Objectives();
// By name, whatever its case; nullptr for none.
const ObjectiveDef* FindObjective(std::string_view name);
double Score(const designs::Scores& scores, Objective objective);

struct SearchOptions {
    Objective objective = Objective::Weight;
    std::size_t best = 20; // designs listed; 0 lists every solution
    bool misses = true;    // where none fits, the nearest miss of each wire size
    // Threads the closed forms run on, the wire sizes shared out among them (the checker's
    // judgement stays on the caller's): 1 for the batch, which runs a row per core.
    unsigned threads = 1;
};

struct Listed {
    designs::Candidate candidate;
    std::vector<std::string> row;     // the design's texts, one per design column
    std::vector<designs::Cell> cells; // the checker's texts, one per table column
    designs::Scores scores;           // the checker's values
    bool pareto = false;              // no solution beats it on weight, stress and OD together
};

struct Miss {
    std::size_t wire = 0;
    std::string words; // "1.600 mm: stress at Load 2 is 112 % of safe"
    double excess = 0; // of the limit named, relative; +inf where no design gives both loads
    std::size_t limit = 0;
    std::optional<designs::Candidate> candidate; // the design the words are about
};

struct Outcome {
    std::vector<designs::RequirementFault> faults; // nothing is searched while any
    std::uint64_t solutions = 0;
    std::vector<Listed> listed; // the best first
    std::vector<Miss> misses;   // by wire size, where there is no solution
    std::size_t checked = 0;    // designs the checker was asked about
    // Designs the closed forms counted as solutions and the checker did not: none, by the
    // tests; counted out of the solutions.
    std::size_t refused = 0;

    // The nearest of the misses: the least excess; nullptr when there are none.
    const Miss* nearest() const;
};

// Faults of the texts as given (an empty requirement that must be given, a number that is
// none, a choice that names none), then the finder's own checks. Each message names the
// requirements as {Name}; Expand writes them out.
std::vector<designs::RequirementFault> CheckRequirements(const designs::SpringFinder& finder,
                                                         const designs::Requirements& requirements);
// A message with each {Name} written as the requirement's label (the form's words, without
// the access key) or as its column name.
std::string Expand(std::string_view message, std::span<const designs::RequirementDef> defs,
                   bool labels);

struct SolveBuffers;
class WirePool;

// One per thread: it keeps a window without a display for the checker's judgement.
class Solver {
public:
    // The checker must have a finder.
    explicit Solver(const designs::CheckerDescription& checker);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    const designs::CheckerDescription& checker() const { return checker_; }
    const designs::SpringFinder& finder() const { return finder_; }
    const designs::CheckerColumns& columns() const { return columns_; }
    // An empty requirement set of this checker.
    designs::Requirements requirements() const;

    Outcome solve(const designs::Requirements& requirements, const WireTable& wires,
                  const SearchOptions& options) const;

    // The names of a design's columns, and a candidate's texts for them.
    const std::vector<std::string_view>& header() const { return header_; }
    std::vector<std::string> row(const designs::Requirements& requirements,
                                 const WireTable& wires, const designs::Candidate& candidate) const;
    // What a window types in for a design row, as the batch checker types it; the views point
    // into the row.
    std::vector<form::DesignEntry> entries(const std::vector<std::string>& row) const;
    // The design typed into the checker, as the batch checker types it; with `replay`, key
    // by key into a new window.
    const designs::ShownDesign& show(const std::vector<std::string>& row, bool replay = false) const;
    // A solution: no box white on red but those the search allows, every limit holding.
    static bool IsSolution(const designs::SpringSearch& search, const designs::ShownDesign& shown);
    // The value the checker holds for a wire diameter's text, once its box is rewritten.
    double wireValue(std::string_view text) const;

private:
    const designs::CheckerDescription& checker_;
    const designs::SpringFinder& finder_;
    designs::CheckerColumns columns_;
    std::vector<std::string_view> header_;
    std::unique_ptr<designs::FileLayout> layout_;
    std::unique_ptr<designs::DesignRunner> runner_;
    std::string_view wireMask_;
    mutable std::vector<std::unique_ptr<SolveBuffers>> buffers_; // one per thread
    mutable std::unique_ptr<WirePool> pool_;
};

} // namespace springcheck::solver
