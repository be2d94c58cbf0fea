// SPDX-License-Identifier: GPL-3.0-or-later
// The one recalculation per design against the key-by-key replay it stands for: over random
// designs of every checker, with every option, Metric and Imperial, numbers of every form,
// texts that are no numbers, starts that read otherwise than the whole ("1e-999"), extremes
// and empty boxes, both give the same bytes, as texts and as values.
// SPRINGCHECK_DIFFERENTIAL_DESIGNS sets how many designs per checker (10,000 by default,
// 2,000 under AddressSanitizer).
#include "designs/design_runner.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace springcheck::designs {
namespace {

struct Random {
    std::uint64_t state;
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 7) {}
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::size_t below(std::size_t n) { return std::size_t(next() % n); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * 0x1p-53; }
};

// Texts whose starts read otherwise than the whole, extremes, and texts that are no numbers.
const char* const kOdd[] = {
    "1e-999", "1e999", "-1e308", "1.7976931348623157e308", "4.9e-324", "1e-320", "2.5e-310",
    "0",      "-0",    "000.000", "0.0005", "0.0004999", "99999999999999999999", ".5", "5.",
    "1e",     "1e+",   "1e-",    "abc",    "12x",    ".",      "-",      " 1 2 ",  "1,5",
    "\t3",    "1.2.3", "--1",    "+2",     "1E3",    "0x10",   "1e1e1",  "9.9999995", "0.0625 ",
    "12345678901234567890.5", "0.000000000000000000001", "-0.062", "1e5",  "3\n4",
};

std::string Number(Random& r, double scale) {
    switch (r.below(12)) {
    case 0:
        return kOdd[r.below(std::size(kOdd))];
    case 1: {
        char text[32];
        std::snprintf(text, sizeof text, "%.*e", int(r.below(6)), r.uniform(-1, 1) * scale);
        return text;
    }
    case 2:
        return std::to_string(r.below(40));
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", int(r.below(5)), r.uniform(0, 1) * scale);
        return text;
    }
    }
}

// A design for every column of the checker: empty fields often, any choice of an option.
std::vector<std::string> Design(const CheckerColumns& columns, Random& r) {
    std::vector<std::string> row;
    // Some designs give every box, as catalogues do; others leave many empty.
    const std::size_t empties = std::size_t(1) << r.below(6); // one box in 1 to 32 empty
    const bool metric = r.below(2) == 0;
    const double wire = metric ? r.uniform(0.3, 3) : r.uniform(0.01, 0.12);
    for (const Column& column : columns.inputs()) {
        if (column.kind != ColumnKind::Box) {
            const std::size_t pick = r.below(column.choices.size() + 1);
            if (column.name == "Units")
                row.push_back(r.below(8) == 0 ? "" : metric ? "Metric" : "Imperial");
            else
                row.push_back(pick == column.choices.size() ? "" : column.choices[pick].spelling);
            continue;
        }
        if (r.below(empties) == 0) {
            row.emplace_back();
            continue;
        }
        const std::string_view name = column.name;
        double scale = metric ? 60 : 2.5;
        if (name == "WirDia") scale = wire * 1.5;
        if (column.coilDiameter) scale = wire * 14;
        if (name.starts_with("LodTl")) scale = 15;
        if (name == "ActCls") scale = 25;
        if (name.find("Ang") != std::string_view::npos) scale = 300;
        row.push_back(Number(r, scale));
    }
    // Now and then a late box beyond what a result can show, so the last recalculation
    // finds the spring not computable after earlier ones marked its boxes.
    if (r.below(4) == 0) row[row.size() - 1 - r.below(3)] = r.below(2) ? "1e308" : "-1e300";
    return row;
}

struct Checker {
    const CheckerDescription& (*describe)();
};

class OneRecalculation : public ::testing::TestWithParam<Checker> {};

TEST_P(OneRecalculation, GivesTheReplaysBytes) {
    const CheckerDescription& checker = GetParam().describe();
    const CheckerColumns columns(checker);
    std::vector<Field> header;
    for (const Column& column : columns.inputs()) header.push_back({std::string(column.name), {}});
    files::MessageList quiet;
    files::Diagnostics errors("header", &quiet);
    const FileLayout layout(columns, header, errors);
    ASSERT_EQ(errors.count(), 0u);

#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer tree looks for memory faults, which a fifth of them reach as well; the
    // normal tree checks the ten thousand.
    std::size_t designs = 2'000;
#else
    std::size_t designs = 10'000;
#endif
    if (const char* n = std::getenv("SPRINGCHECK_DIFFERENTIAL_DESIGNS")) designs = std::strtoull(n, nullptr, 10);
    const DesignRunner texts(layout);
    const DesignRunner values(layout, {.values = true});
    const DesignRunner commaValues(layout, {.delimiter = ';', .values = true, .decimalComma = true});
    std::size_t differ = 0;
    std::size_t flagged = 0;
    std::vector<std::string_view> views(header.size());
    for (std::size_t d = 0; d < designs && differ < 5; ++d) {
        Random r(d + 1);
        const std::vector<std::string> row = Design(columns, r);
        for (std::size_t k = 0; k < row.size(); ++k) views[k] = row[k];
        // Each design through one of the forms, in turn.
        for (const DesignRunner* runner :
             {d % 3 == 0 ? &texts : d % 3 == 1 ? &values : &commaValues}) {
            std::string fast, replayed;
            const bool fastFlag = runner->appendResults(views, fast);
            const bool replayFlag = runner->appendReplayedResults(views, replayed);
            if (fast != replayed || fastFlag != replayFlag) {
                ++differ;
                ADD_FAILURE() << "design " << d << ": " << ::testing::PrintToString(row)
                              << "\n one recalculation: " << fast << "\n replayed: " << replayed;
            }
            flagged += fastFlag;
            // Checked on the way, the row passes where passes() says so, and then gives the
            // same bytes; where it does not, it gives none.
            std::string checked;
            bool passed = false;
            const bool checkedFlag = runner->appendCheckedResults(views, checked, passed);
            ASSERT_EQ(passed, runner->passes(views)) << ::testing::PrintToString(row);
            ASSERT_EQ(checked, passed ? fast : "") << ::testing::PrintToString(row);
            ASSERT_EQ(checkedFlag, passed && fastFlag);
        }
    }
    // The figures of the run: how many designs took the replay after all.
    const std::size_t replays = texts.replays() + values.replays() + commaValues.replays();
    std::printf("%s: %zu designs, %zu of them replayed, %zu with a flag\n", checker.id.data(),
                designs, replays, flagged);
    // The random designs reach both paths, so the check means something for each.
    EXPECT_GT(replays, designs / 10);
    EXPECT_LT(replays, designs - designs / 10);
}

// The runner types every design into one window started again: that window, after any
// design, is a new one. Design B typed after A and a restart gives what B gives alone, in
// every box, mark, caption, option and beep.
TEST_P(OneRecalculation, AWindowStartedAgainIsANewOne) {
    const CheckerDescription& checker = GetParam().describe();
    const CheckerColumns columns(checker);
    std::vector<Field> header;
    for (const Column& column : columns.inputs()) header.push_back({std::string(column.name), {}});
    files::MessageList quiet;
    files::Diagnostics errors("header", &quiet);
    const FileLayout layout(columns, header, errors);
    const auto newWindow = [&] {
        return form::HeadlessWindow(columns.definition(), checker.makeModel());
    };
    form::HeadlessWindow reused = newWindow();
    for (std::uint64_t d = 0; d < 300; ++d) {
        Random r(d + 1000003);
        std::vector<std::string> rows[2] = {Design(columns, r), Design(columns, r)};
        std::vector<std::string_view> views[2];
        for (int k = 0; k < 2; ++k) views[k].assign(rows[k].begin(), rows[k].end());
        reused.fill(layout.entries(views[0]));
        reused.redo(); // leaves a mark of its own: the focus and every box cleared
        reused.fill(layout.entries(views[0]));
        reused.restart();
        reused.fill(layout.entries(views[1]));
        form::HeadlessWindow fresh = newWindow();
        fresh.fill(layout.entries(views[1]));
        const auto context = ::testing::PrintToString(rows[1]);
        ASSERT_EQ(reused.snapshot().texts, fresh.snapshot().texts) << context;
        for (std::string_view box : columns.markable())
            ASSERT_EQ(reused.mark(box), fresh.mark(box)) << box << " " << context;
        for (const form::ControlDef& control : columns.definition().controls)
            if (control.kind == form::ControlKind::Option)
                ASSERT_EQ(reused.selected(control.name), fresh.selected(control.name)) << context;
        ASSERT_EQ(reused.beeps(), fresh.beeps()) << context;
        // Every value the change handling stores, too: the next design reads them.
        for (const form::InputDef& input : columns.definition().inputs) {
            const double* a = reused.model().value(input.box);
            const double* b = fresh.model().value(input.box);
            if (a != nullptr && b != nullptr)
                ASSERT_EQ(std::memcmp(a, b, sizeof(double)), 0) << input.box << " " << context;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Checkers, OneRecalculation,
                         ::testing::Values(Checker{compression::Description},
                                           Checker{tension::Description},
                                           Checker{torsion::Description}),
                         [](const auto& info) { return std::string(info.param.describe().id); });

} // namespace
} // namespace springcheck::designs
