// SPDX-License-Identifier: GPL-3.0-or-later
// Where nothing fits, the search names for each wire size of the table the limit that rules
// it out and by how much; the brute force confirms it: no design of that wire is a
// solution, the design named misses that limit by the amount told, as the checker shows it,
// and no design of the wire that gives both loads misses its limits by less.
#include "solver_support.h"

#include <gtest/gtest.h>

namespace springcheck::solver::testing {
namespace {

struct Unmet {
    const Kind* kind;
    std::vector<std::pair<std::string_view, std::string_view>> requirements;
    std::vector<std::string> wires;
    // A word each miss must hold, by wire: the limit named.
    std::vector<std::string_view> limits;
};

const Unmet kUnmet[] = {
    // The Metric worked example's loads in a bore too small for it and with a gap to solid
    // too large: a thin wire is over-stressed when solid, thicker ones too long solid or too
    // wide.
    {&kCompression,
     {{"Units", "Metric"}, {"Material", "Music Wire"}, {"LodLn1", "45"}, {"LodLd1", "48.763"},
      {"LodTl1", "10"}, {"LodLn2", "35"}, {"LodLd2", "97.527"}, {"LodTl2", "8"},
      {"MaxOutDia", "13"}, {"SolGap", "14"}},
     {"1.4", "1.6", "1.8", "2", "2.24"},
     {"solid stress", "solid length", "solid length", "outside diameter", "solid length"}},
    // The tension Imperial worked example in a bore far too small: a thin wire's body is
    // longer than its free length, thicker ones too wide.
    {&kTension,
     {{"Units", "Imperial"}, {"Material", "Music Wire"}, {"Loops", "Full"}, {"LodLn1", "2.25"},
      {"LodLd1", "4.248"}, {"LodTl1", "10"}, {"LodLn2", "2.75"}, {"LodLd2", "8.496"},
      {"LodTl2", "5"}, {"MaxOutDia", "0.3"}},
     {"0.05", "0.062", "0.07"},
     {"body length", "outside diameter", "outside diameter"}},
    // The torsion worked example's torques with a short body and a narrow bore: a thin wire
    // is over-stressed, thicker ones too long.
    {&kTorsion,
     {{"Units", "Imperial"}, {"Material", "Carbon Steel"}, {"TtlLeg", "2"}, {"LodAng1", "120"},
      {"LodLd1", "4.39"}, {"LodTl1", "10"}, {"LodAng2", "90"}, {"LodLd2", "6.584"},
      {"LodTl2", "10"}, {"MaxBdyLen", "0.15"}, {"MaxOutDia", "1"}},
     {"0.07", "0.08", "0.09"},
     {"stress at Load 2", "body length", "body length"}},
};

class SearchNearestMiss : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SearchNearestMiss, EachWireSizeNamesALimitTheBruteForceConfirms) {
    const Unmet& u = kUnmet[GetParam()];
    const Kind& kind = *u.kind;
    const Solver solver(Checker(kind.id));
    designs::Requirements r = solver.requirements();
    for (const auto& [name, text] : u.requirements) r.set(name, text);
    const WireTable wires{.source = "test", .texts = u.wires};
    const Outcome outcome = solver.solve(r, wires, {.best = 5});
    ASSERT_TRUE(outcome.faults.empty());
    ASSERT_EQ(outcome.solutions, 0u);
    ASSERT_EQ(outcome.misses.size(), wires.texts.size());

    std::vector<double> values;
    for (const std::string& t : wires.texts) values.push_back(solver.wireValue(t));
    const std::unique_ptr<designs::SpringSearch> search = solver.finder().prepare(r, values);
    // Per wire: solutions, and the least of the worst excesses of the designs giving both loads.
    std::vector<std::size_t> solutions(wires.texts.size());
    std::vector<double> least(wires.texts.size(), std::numeric_limits<double>::infinity());
    ForEachNearLoads(solver, kind, r, wires, [&](const Candidate& c, const designs::ShownDesign& shown) {
        if (Solver::IsSolution(*search, shown)) ++solutions[c.wire];
        if (search->excess(shown, 0) > designs::kLimitSlack || search->excess(shown, 1) > designs::kLimitSlack)
            return;
        double worst = -1;
        for (std::size_t l = 2; l < search->limitCount(); ++l) worst = std::max(worst, search->excess(shown, l));
        least[c.wire] = std::min(least[c.wire], worst);
    });
    for (std::size_t w = 0; w < wires.texts.size(); ++w) {
        const Miss& miss = outcome.misses[w];
        SCOPED_TRACE(miss.words);
        EXPECT_EQ(solutions[w], 0u);
        EXPECT_EQ(miss.wire, w);
        EXPECT_NE(miss.words.find(u.limits[w]), std::string::npos);
        ASSERT_TRUE(miss.candidate.has_value());
        // The checker's own values of the design named.
        const designs::ShownDesign& shown = solver.show(solver.row(r, wires, *miss.candidate));
        EXPECT_LE(search->excess(shown, 0), designs::kLimitSlack);
        EXPECT_LE(search->excess(shown, 1), designs::kLimitSlack);
        EXPECT_GT(search->excess(shown, miss.limit), designs::kLimitSlack);
        EXPECT_DOUBLE_EQ(search->excess(shown, miss.limit), miss.excess);
        EXPECT_EQ(miss.words.substr(miss.words.find(": ") + 2), search->words(shown, miss.limit));
        EXPECT_NEAR(miss.excess, least[w], 1e-9);
    }
    // The nearest of all is the least excess.
    ASSERT_NE(outcome.nearest(), nullptr);
    EXPECT_EQ(outcome.nearest()->excess, *std::min_element(least.begin(), least.end()));
}

INSTANTIATE_TEST_SUITE_P(Checkers, SearchNearestMiss, ::testing::Range(std::size_t(0), std::size(kUnmet)),
                         [](const auto& info) { return std::string(kUnmet[info.param].kind->id); });

} // namespace
} // namespace springcheck::solver::testing
