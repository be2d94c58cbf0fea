// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples' loads and lengths as requirements, with a stock table that holds
// their wire and "safe when solid" off, find the worked example's design among the
// solutions, with the checker's own texts in its row; the torsion worked example, over-
// stressed at Load 2, is not found, and a torsion design of the test's own is.
#include "solver_support.h"

#include <gtest/gtest.h>

namespace springcheck::solver::testing {
namespace {

struct Example {
    const Kind* kind;
    std::vector<std::pair<std::string_view, std::string_view>> requirements;
    std::vector<std::string> wires; // a small table that holds the example's wire
    std::vector<std::string> design; // the design's row, as the checker takes it
    bool found;
    // Cells of its row, by column header, as the checker's window shows them.
    std::vector<std::pair<std::string_view, std::string_view>> cells;
};

const Example kExamples[] = {
    {&kCompression,
     {{"Units", "Imperial"}, {"Material", "Carbon Steel"}, {"Ends", "Closed"},
      {"Grinding", "Ground"}, {"LodLn1", "1.75"}, {"LodLd1", "7.093"}, {"LodTl1", "10"},
      {"LodLn2", "1.25"}, {"LodLd2", "14.185"}, {"LodTl2", "5"}, {"SafeSolid", "No"}},
     {"0.06", "0.062", "0.065"},
     {"Imperial", "Carbon Steel", "Closed", "Ground", "0.062", "0.55", "9", "2.25", "1.75", "10",
      "1.25", "5"},
     true,
     {{"OD", "0.612"}, {"Rate", "14.185"}, {"Load 1", "7.093"}, {"Load 2", "14.185"},
      {"Solid", "0.651"}, {"Index", "8.87"}, {"Wt/1000 kg", "7.026"}}},
    {&kTension,
     {{"Units", "Imperial"}, {"Material", "Music Wire"}, {"Loops", "Full"}, {"LodLn1", "2.25"},
      {"LodLd1", "4.248"}, {"LodTl1", "10"}, {"LodLn2", "2.75"}, {"LodLd2", "8.496"},
      {"LodTl2", "5"}},
     {"0.06", "0.062", "0.065"},
     {"Imperial", "Music Wire", "Full", "", "0.062", "0.5", "20", "1.75", "2.25", "10", "2.75",
      "5"},
     true,
     {{"OD", "0.562"}, {"Rate", "8.496"}, {"Load 1", "4.248"}, {"Load 2", "8.496"},
      {"Body", "1.302"}, {"Index", "8.06"}, {"Wt/1000 kg", "13.383"}}},
    // The torsion worked example is over-stressed at Load 2 (white on red): not found.
    {&kTorsion,
     {{"Units", "Imperial"}, {"Material", "Carbon Steel"}, {"TtlLeg", "2"}, {"LodAng1", "120"},
      {"LodLd1", "4.39"}, {"LodTl1", "10"}, {"LodAng2", "90"}, {"LodLd2", "6.584"},
      {"LodTl2", "10"}, {"MaxOutDia", "0.8"}},
     {"0.075", "0.08", "0.085"},
     {"Imperial", "Carbon Steel", "2", "0.08", "0.72", "6", "180", "120", "10", "90", "10"},
     false,
     {}},
    // The same spring in Music Wire, whose safe stress in band 4 (162,000) is above the
    // stress at Load 2 (143,098): a design of the test's own, on the grid, with no red box,
    // its outside diameter on the bore's bound.
    {&kTorsion,
     {{"Units", "Imperial"}, {"Material", "Music Wire"}, {"TtlLeg", "2"}, {"LodAng1", "120"},
      {"LodLd1", "4.39"}, {"LodTl1", "10"}, {"LodAng2", "90"}, {"LodLd2", "6.584"},
      {"LodTl2", "10"}, {"MaxOutDia", "0.8"}},
     {"0.075", "0.08", "0.085"},
     {"Imperial", "Music Wire", "2", "0.08", "0.72", "6", "180", "120", "10", "90", "10"},
     true,
     {{"OD", "0.800"}, {"Rate per rev", "26.337"}, {"Torque 1", "4.390"}, {"Torque 2", "6.584"},
      {"Body", "0.560"}, {"Index", "9.00"}, {"Wt/1000 kg", "10.066"}}},
};

class SearchWorkedExample : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SearchWorkedExample, FoundOrNotAsItsStressesSay) {
    const Example& e = kExamples[GetParam()];
    const Solver solver(Checker(e.kind->id));
    designs::Requirements r = solver.requirements();
    for (const auto& [name, text] : e.requirements) r.set(name, text);
    const WireTable wires{.source = "test", .texts = e.wires};
    const Outcome outcome = solver.solve(r, wires, {.best = 0});
    ASSERT_TRUE(outcome.faults.empty())
        << Expand(outcome.faults.front().message, solver.finder().requirements(), true);
    EXPECT_EQ(outcome.refused, 0u);
    EXPECT_EQ(outcome.solutions, outcome.listed.size());
    const auto at = std::find_if(outcome.listed.begin(), outcome.listed.end(),
                                 [&](const Listed& l) { return l.row == e.design; });
    EXPECT_EQ(at != outcome.listed.end(), e.found) << outcome.solutions << " solutions";
    if (at == outcome.listed.end()) return;
    const auto columns = solver.finder().columns();
    for (const auto& [header, text] : e.cells) {
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const designs::TableColumn& c) { return c.header == header; });
        ASSERT_NE(column, columns.end()) << header;
        EXPECT_EQ(at->cells[std::size_t(column - columns.begin())].text, text) << header;
    }
}

INSTANTIATE_TEST_SUITE_P(Checkers, SearchWorkedExample, ::testing::Range(std::size_t(0), std::size(kExamples)),
                         [](const auto& info) {
                             return std::string(kExamples[info.param].kind->id) + "_" +
                                    std::to_string(info.param);
                         });

} // namespace
} // namespace springcheck::solver::testing
