// SPDX-License-Identifier: GPL-3.0-or-later
// Every listed design of many random requirement sets, over the shipped stock tables, opened
// in the checker through a window without a display and typed key by key: no box white on
// red (but the solid stress where "safe when solid" is off), both loads within their
// tolerances, every limit of the form holding, and every text of its row the checker's own.
// SPRINGCHECK_PROOF_SETS sets the count per checker (the build's default: 10,000, or 1,000
// in a sanitizer tree).
#include "solver_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace springcheck::solver::testing {
namespace {

// Shards, which ctest runs side by side.
constexpr std::size_t kShards = 8;

class SearchProof : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(SearchProof, EveryListedDesignHoldsInTheChecker) {
    const Kind& kind = *kKinds[std::get<0>(GetParam())];
    const std::size_t shard = std::get<1>(GetParam());
    const Solver solver(Checker(kind.id));
    const std::size_t sets =
        (CountFromEnvironment("SPRINGCHECK_PROOF_SETS", SPRINGCHECK_PROOF_SETS) + kShards - 1) / kShards;
    std::mt19937_64 random(2828 + 10 * shard + kind.id.size());
    const auto objectives = Objectives();
    std::size_t withSolutions = 0, listed = 0, pareto = 0;
    std::uint64_t solutions = 0;
    for (std::size_t k = 0; k < sets; ++k) {
        const Case c = RandomCase(solver, kind, random, false);
        const Objective objective = objectives[k % objectives.size()].objective;
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome outcome = solver.solve(c.requirements, c.wires, {.objective = objective, .best = 5});
        if (std::getenv("SPRINGCHECK_PROOF_TRACE")) {
            std::string req;
            for (const designs::RequirementDef& d : solver.finder().requirements()) req += std::string(d.name) + "=" + c.requirements.text(d.name) + " ";
            std::fprintf(stderr, "%zu %.1f ms %llu checked %zu %s\n", k, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), (unsigned long long)outcome.solutions, outcome.checked, req.c_str());
        }
        ASSERT_TRUE(outcome.faults.empty())
            << Expand(outcome.faults.front().message, solver.finder().requirements(), true);
        ASSERT_EQ(outcome.refused, 0u) << "set " << k;
        ASSERT_EQ(outcome.listed.size(), std::min<std::uint64_t>(5, outcome.solutions));
        // The wire sizes shared out among threads, as the form searches: the same outcome.
        if (k % 16 == 0) {
            const Outcome shared = solver.solve(c.requirements, c.wires,
                                                {.objective = objective, .best = 5, .threads = 4});
            ASSERT_EQ(shared.solutions, outcome.solutions) << "set " << k;
            ASSERT_EQ(shared.listed.size(), outcome.listed.size());
            for (std::size_t i = 0; i < shared.listed.size(); ++i) {
                ASSERT_EQ(shared.listed[i].row, outcome.listed[i].row) << "set " << k;
                ASSERT_EQ(shared.listed[i].pareto, outcome.listed[i].pareto) << "set " << k;
            }
            ASSERT_EQ(shared.misses.size(), outcome.misses.size());
            for (std::size_t i = 0; i < shared.misses.size(); ++i)
                ASSERT_EQ(shared.misses[i].words, outcome.misses[i].words) << "set " << k;
        }
        std::vector<double> values;
        for (const std::string& t : c.wires.texts) values.push_back(solver.wireValue(t));
        const std::unique_ptr<designs::SpringSearch> search = solver.finder().prepare(c.requirements, values);
        for (std::size_t rank = 0; rank < outcome.listed.size(); ++rank) {
            const Listed& l = outcome.listed[rank];
            const designs::ShownDesign& shown = solver.show(l.row, true);
            ASSERT_TRUE(Solver::IsSolution(*search, shown)) << "set " << k << ": " << shown.flags();
            for (std::size_t limit = 0; limit < search->limitCount(); ++limit)
                ASSERT_LE(search->excess(shown, limit), designs::kLimitSlack) << "set " << k << ", limit " << limit;
            std::vector<designs::Cell> cells;
            search->cells(shown, cells);
            ASSERT_EQ(cells.size(), l.cells.size());
            for (std::size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(cells[i].text, l.cells[i].text);
            // Ranked by the objective, the checker's values.
            if (rank > 0)
                ASSERT_LE(Score(outcome.listed[rank - 1].scores, objective), Score(l.scores, objective));
            pareto += l.pareto;
        }
        listed += outcome.listed.size();
        solutions += outcome.solutions;
        withSolutions += outcome.solutions > 0;
    }
    EXPECT_GT(withSolutions, sets / 4);
    EXPECT_GT(pareto, 0u);
    std::printf("%s, shard %zu: %zu sets, %zu with solutions, %llu solutions, %zu listed and "
                "opened in the checker, %zu of them marked Pareto\n",
                std::string(kind.id).c_str(), shard, sets, withSolutions,
                static_cast<unsigned long long>(solutions), listed, pareto);
}

INSTANTIATE_TEST_SUITE_P(
    Checkers, SearchProof,
    ::testing::Combine(::testing::Range(std::size_t(0), std::size(kKinds)),
                       ::testing::Range(std::size_t(0), kShards)),
    [](const auto& info) {
        return std::string(kKinds[std::get<0>(info.param)]->id) + "_" +
               std::to_string(std::get<1>(info.param));
    });

} // namespace
} // namespace springcheck::solver::testing
