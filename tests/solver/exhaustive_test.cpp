// SPDX-License-Identifier: GPL-3.0-or-later
// The search is exhaustive over the grid: on random requirement sets with small stock
// tables, a brute force that asks the checker about every candidate near the loads finds
// no solution that the search's full list lacks, and the search lists none that the brute
// force refuses. Slow on purpose; SPRINGCHECK_EXHAUSTIVE_SETS sets the count per checker
// (the build's default: 200, or 40 in a sanitizer tree).
#include "solver_support.h"

#include <gtest/gtest.h>

namespace springcheck::solver::testing {
namespace {

// The sets of a checker in shards, which ctest runs side by side.
constexpr std::size_t kShards = 4;

class SearchExhaustive : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(SearchExhaustive, FullListEqualsBruteForce) {
    const Kind& kind = *kKinds[std::get<0>(GetParam())];
    const std::size_t shard = std::get<1>(GetParam());
    const Solver solver(Checker(kind.id));
    const std::size_t sets =
        (CountFromEnvironment("SPRINGCHECK_EXHAUSTIVE_SETS", SPRINGCHECK_EXHAUSTIVE_SETS) + kShards - 1) / kShards;
    std::mt19937_64 random(2800 + 10 * shard + kind.id.size());
    std::size_t withSolutions = 0, solutions = 0, asked = 0;
    for (std::size_t k = 0; k < sets; ++k) {
        const Case c = RandomCase(solver, kind, random, true);
        const Outcome outcome = solver.solve(c.requirements, c.wires, {.best = 0, .misses = false});
        ASSERT_TRUE(outcome.faults.empty())
            << Expand(outcome.faults.front().message, solver.finder().requirements(), true);
        std::set<Candidate> listed;
        for (const Listed& l : outcome.listed) listed.insert(l.candidate);
        std::size_t count = 0;
        const std::set<Candidate> brute = BruteForce(solver, kind, c.requirements, c.wires, &count);
        asked += count;
        EXPECT_EQ(outcome.refused, 0u) << "set " << k;
        EXPECT_EQ(outcome.solutions, listed.size()) << "set " << k;
        std::vector<Candidate> missed, extra;
        std::set_difference(brute.begin(), brute.end(), listed.begin(), listed.end(),
                            std::back_inserter(missed));
        std::set_difference(listed.begin(), listed.end(), brute.begin(), brute.end(),
                            std::back_inserter(extra));
        const auto describe = [&](const Candidate& x) {
            std::string out;
            for (const std::string& t : solver.row(c.requirements, c.wires, x)) out += t + ",";
            return out;
        };
        std::string requirements;
        for (const designs::RequirementDef& d : solver.finder().requirements())
            requirements += std::string(d.name) + "=" + c.requirements.text(d.name) + " ";
        EXPECT_TRUE(missed.empty()) << "set " << k << " " << requirements << ": the search lacks "
                                    << missed.size() << ", first " << describe(missed.front());
        EXPECT_TRUE(extra.empty()) << "set " << k << " " << requirements << ": the brute force refuses "
                                   << extra.size() << ", first " << describe(extra.front());
        if (!brute.empty()) ++withSolutions;
        solutions += brute.size();
        if (HasFailure()) return;
    }
    // The random sets must exercise both sides: many with solutions, some with none. About
    // one set in ten has none, so a shard of the sanitizer tree's ten sets may hold none
    // such (two of them do); the shards of fifty hold several.
    EXPECT_GT(withSolutions, sets / 4);
    if (sets >= 40) EXPECT_LT(withSolutions, sets);
    std::printf("%s, shard %zu: %zu sets, %zu with solutions, %zu solutions, %zu designs asked of the checker\n",
                std::string(kind.id).c_str(), shard, sets, withSolutions, solutions, asked);
}

INSTANTIATE_TEST_SUITE_P(
    Checkers, SearchExhaustive,
    ::testing::Combine(::testing::Range(std::size_t(0), std::size(kKinds)),
                       ::testing::Range(std::size_t(0), kShards)),
    [](const auto& info) {
        return std::string(kKinds[std::get<0>(info.param)]->id) + "_" +
               std::to_string(std::get<1>(info.param));
    });

} // namespace
} // namespace springcheck::solver::testing
