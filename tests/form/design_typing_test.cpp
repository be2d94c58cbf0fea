// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/design_typing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace springcheck::form {
namespace {

// A window that notes each step it is given.
class NotingWindow final : public ControlStates, public DesignKeys {
public:
    // A key's presence makes the control an option and its value says whether it is selected. The
    // std::less<> comparator lets find take a string_view without building a string.
    std::map<std::string, bool, std::less<>> options;
    std::map<std::string, int, std::less<>> lists;
    std::vector<std::string> steps;

    // Null means the name is no option at all, while a pointer to false means an option not
    // selected. The pointer leads into the map, so it holds while that entry stays.
    const bool* optionSelected(std::string_view option) const override {
        auto it = options.find(option);
        return it == options.end() ? nullptr : &it->second;
    }
    const int* listPosition(std::string_view list) const override {
        auto it = lists.find(list);
        return it == lists.end() ? nullptr : &it->second;
    }
    // No box reports a text, so the routine gets nothing to compare with what it is about to type.
    const std::string* inputText(std::string_view) const override { return nullptr; }

    // Only the step is noted: the map keeps its starting state, so a later query does not see the
    // click.
    void clickOption(std::string_view option) override {
        steps.push_back("click " + std::string(option));
    }
    void chooseEntry(std::string_view list, int position) override {
        steps.push_back("choose " + std::string(list) + " " + std::to_string(position));
    }
    void typeBox(std::string_view box, std::string_view text) override {
        steps.push_back("type " + std::string(box) + " " + std::string(text));
    }
    void leaveBox() override { steps.push_back("leave"); }
};

TEST(TypeDesign, TakesTheEntriesInTabOrderNotInTheirOwn) {
    CheckerDefinition def;
    def.tabOrder = {"MetUni", "MtlTyp", "WirDia", "ImpUni", "MenDia", "OpnEnd"};
    NotingWindow window;
    window.options = {{"ImpUni", true}, {"MetUni", false}, {"OpnEnd", false}};
    window.lists = {{"MtlTyp", 0}};
    const std::vector<DesignEntry> entries = {
        {.control = "MenDia", .text = "0.55"},
        {.control = "MtlTyp", .position = 3},
        {.control = "OpnEnd"},
        {.control = "WirDia", .text = "0.062"},
        {.control = "MetUni"},
        {.control = "ImpUni"},   // selected already: no click
        {.control = "Nothing"},  // in no tab order: never visited
    };
    // The one window serves both as the states to read and as the keys to press.
    TypeDesign(def, entries, window, window);
    // MetUni is unselected, so it is clicked; ImpUni is already selected and leaves no step.
    // MenDia comes first among the entries but fourth here, after WirDia, as the tab order has it.
    const std::vector<std::string> expected = {
        "click MetUni", "choose MtlTyp 3", "type WirDia 0.062", "type MenDia 0.55",
        "click OpnEnd", "leave",
    };
    EXPECT_EQ(window.steps, expected);
}

// A control that is neither option nor list is a box to the routine, whatever the window
// makes of it; an entry named twice is taken twice, and an empty design only leaves.
TEST(TypeDesign, TypesIntoAnyOtherControlAndTakesRepeatsInTheirOrder) {
    CheckerDefinition def;
    def.tabOrder = {"FreLng", "Label1"};
    NotingWindow window;
    TypeDesign(def, {{.control = "Label1", .text = "x"}, {.control = "FreLng", .text = "2"},
                     {.control = "FreLng", .text = "3"}},
               window, window);
    // FreLng precedes Label1 in the tab order, so both its entries come first, 2 before 3 as
    // given.
    const std::vector<std::string> expected = {"type FreLng 2", "type FreLng 3", "type Label1 x",
                                               "leave"};
    EXPECT_EQ(window.steps, expected);

    NotingWindow empty;
    TypeDesign(def, {}, empty, empty);
    EXPECT_EQ(empty.steps, std::vector<std::string>{"leave"});
}

} // namespace
} // namespace springcheck::form
