// SPDX-License-Identifier: GPL-3.0-or-later
// Every checker of the one list has a table of its result boxes that covers its window: a
// box that a recalculation writes and the user does not type has a row, the table names no
// other box, and a recalculation writes the table's boxes in its order.
#include "checkers/all_checkers.h"
#include "designs/checker_columns.h"
#include "form/headless_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace springcheck::checkers {
namespace {

using designs::CheckerColumns;
using designs::CheckerDescription;
using designs::ColumnMeaning;

bool HasRow(const CheckerDescription& checker, std::string_view box) {
    const std::vector<ColumnMeaning>& rows = checker.results.meanings;
    return std::any_of(rows.begin(), rows.end(),
                       [box](const ColumnMeaning& row) { return row.name == box; });
}

TEST(AllCheckers, EveryResultBoxHasARowInItsTable) {
    ASSERT_FALSE(AllCheckers().empty());
    for (const CheckerDescription* checker : AllCheckers()) {
        SCOPED_TRACE(checker->id);
        const CheckerColumns columns(*checker);
        ASSERT_FALSE(columns.results().empty());
        for (std::string_view box : columns.results())
            EXPECT_TRUE(HasRow(*checker, box)) << box << " has no row in the table of results";
        // Nor a row for a box that the window lacks, or that the user types.
        const std::vector<std::string_view>& results = columns.results();
        for (const ColumnMeaning& row : checker->results.meanings) {
            EXPECT_EQ(std::count(results.begin(), results.end(), row.name), 1)
                << row.name << " is no result box of the window";
            EXPECT_FALSE(row.meaning.empty()) << row.name;
        }
    }
}

TEST(AllCheckers, ARecalculationWritesTheTablesBoxesInItsOrder) {
    for (const CheckerDescription* checker : AllCheckers()) {
        SCOPED_TRACE(checker->id);
        form::HeadlessWindow window(checker->definition(), checker->makeModel());
        window.type(checker->definition().inputs.front().box, "1");
        const RecalcOutput out = window.model().recalc();
        std::vector<std::string_view> written;
        for (const BoxText& text : out.texts) written.push_back(text.box);
        std::vector<std::string_view> rows;
        for (const ColumnMeaning& row : checker->results.meanings) rows.push_back(row.name);
        EXPECT_EQ(written, rows);
    }
}

} // namespace
} // namespace springcheck::checkers
