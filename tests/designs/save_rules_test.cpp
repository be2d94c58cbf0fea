// SPDX-License-Identifier: GPL-3.0-or-later
// The row a window's design is saved as, and a file of one design.
#include "designs/save_rules.h"

#include "batch/run.h"
#include "checkers/all_checkers.h"
#include "checkers/compression/columns.h"
#include "form/headless_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace springcheck::designs {
namespace {

// Values typed into a fresh window in the order a user may choose, as the window shows them.
DesignValues Shown(const CheckerColumns& columns,
                   const std::vector<std::pair<std::string_view, std::string_view>>& typed) {
    form::HeadlessWindow window(columns.definition(), columns.checker().makeModel());
    for (const auto& [box, text] : typed) window.type(box, text);
    DesignValues values = FreshValues(columns);
    for (std::size_t k = 0; k < columns.inputs().size(); ++k)
        if (columns.inputs()[k].kind == ColumnKind::Box)
            values[k] = window.text(columns.inputs()[k].name);
    return values;
}

TEST(DesignToSave, KeepsTheCoilDiameterThatGivesTheWindowBack) {
    const CheckerColumns columns(compression::Description());
    const auto index = [&](std::string_view name) {
        return static_cast<std::size_t>(columns.find(name) - columns.inputs().data());
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string_view, std::string_view>> typed;
        std::vector<std::string_view> absent; // columns the file lacks
        std::string_view kept;                // the diameter saved; "any": any one of them
        std::string_view missing;
        bool givesBack = true; // the saved row gives the window back exactly
        std::string_view preferred{};
    };
    const Case cases[] = {
        {"outside typed after the wire", {{"WirDia", "0.062"}, {"OutDia", "0.617"}}, {}, "OutDia", ""},
        {"inside typed after the wire", {{"WirDia", "0.062"}, {"InsDia", "0.491"}}, {}, "any", ""},
        // No one diameter gives this window back (the others stayed empty): the first shown
        // is kept, and the design reads back with all three.
        {"outside typed before the wire",
         {{"OutDia", "0.617"}, {"WirDia", "0.062"}}, {}, "OutDia", "", false},
        // The one the design was read with comes first where it gives the window back.
        {"outside typed, the mean one preferred",
         {{"WirDia", "0.062"}, {"OutDia", "0.617"}}, {}, "MenDia", "", true, "MenDia"},
        {"a file with the mean diameter only",
         {{"WirDia", "0.062"}, {"MenDia", "0.55"}}, {"OutDia", "InsDia"}, "MenDia", ""},
        {"a file without a coil diameter",
         {{"WirDia", "0.062"}, {"MenDia", "0.55"}}, {"OutDia", "MenDia", "InsDia"}, "",
         "OutDia or MenDia or InsDia"},
        {"a file without the free length", {{"FreLng", "2.25"}}, {"FreLng"}, "", "FreLng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignValues shown = Shown(columns, c.typed);
        std::vector<bool> present(columns.inputs().size(), true);
        for (std::string_view name : c.absent) present[index(name)] = false;
        std::string missing;
        const DesignValues saved = DesignToSave(columns, shown, present, missing, c.preferred);
        EXPECT_EQ(missing, c.missing);
        int given = 0;
        for (std::string_view diameter : {"OutDia", "MenDia", "InsDia"}) {
            if (!saved[index(diameter)].empty()) ++given;
            if (c.kept != "any") {
                EXPECT_EQ(saved[index(diameter)], diameter == c.kept ? shown[index(diameter)] : "")
                    << diameter;
            }
        }
        EXPECT_EQ(given, c.kept.empty() ? 0 : 1);
        if (c.missing.empty() && c.givesBack) {
            EXPECT_EQ(Replayed(columns, saved), shown);
        }
    }
}

TEST(SingleDesignFile, IsAFileTheBatchCheckerChecksUnchanged) {
    for (const CheckerDescription* checker : checkers::AllCheckers()) {
        SCOPED_TRACE(checker->id);
        const CheckerColumns columns(*checker);
        DesignValues values = FreshValues(columns);
        values[static_cast<std::size_t>(columns.find("WirDia") - columns.inputs().data())] =
            "0.062";
        const std::string file = SingleDesignFile(columns, values);
        EXPECT_TRUE(file.starts_with("Checker,Units,Material,")) << file;
        batch::MemoryInput input("one.csv", file);
        batch::StringOutput output;
        EXPECT_EQ(batch::RunBatch(*checker, input, output, stderr, {}), 0);
        EXPECT_EQ(CheckValues(columns, values), "");
        values[static_cast<std::size_t>(columns.find("WirDia") - columns.inputs().data())] = "abc";
        EXPECT_EQ(CheckValues(columns, values), "WirDia \"abc\" is not a number");
    }
}

} // namespace
} // namespace springcheck::designs
