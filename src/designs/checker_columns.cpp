// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/checker_columns.h"

#include "files/diagnostics.h"

#include <algorithm>
#include <stdexcept>

namespace springcheck::designs {

namespace {

// Builds, from a checker's window definition, the columns a file of designs may have, and matches
// header names and field values against them. The constructor fills three lists once: input
// columns, result boxes and boxes that can be marked; the lookups afterwards only read them. A
// header name goes to find first, and resembled serves names that find does not know. The object
// keeps references to the description and its definition, so both must outlive it.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const form::ControlDef* FindControl(const form::CheckerDefinition& def, std::string_view name) {
    for (const form::ControlDef& control : def.controls)
        if (control.name == name) return &control;
    return nullptr;
}

// A missing control or one of the wrong kind means the checker's own data is inconsistent, so this
// throws instead of reporting a fault in the user's file.
const form::ControlDef& Control(const form::CheckerDefinition& def, std::string_view name,
                              form::ControlKind kind) {
    const form::ControlDef* control = FindControl(def, name);
    if (control == nullptr || control->kind != kind)
        throw std::logic_error("the checker's window has no control " + std::string(name));
    return *control;
}

Column OptionGroup(const form::CheckerDefinition& def, std::string_view name,
                   const std::vector<std::string_view>& options) {
    Column column{.name = name, .kind = ColumnKind::Option};
    for (std::string_view option : options) {
        const form::ControlDef& button = Control(def, option, form::ControlKind::Option);
        // Taken before the push, the size is the index this button is about to get: 2 for the
        // third. With no button selected, startup stays 0.
        if (button.selected) column.startup = static_cast<int>(column.choices.size());
        column.choices.push_back({std::string(Trimmed(button.caption)), button.name, 0});
    }
    return column;
}

bool IsInput(const form::CheckerDefinition& def, std::string_view box) {
    return std::any_of(def.inputs.begin(), def.inputs.end(),
                       [box](const form::InputDef& input) { return input.box == box; });
}

} // namespace

std::string_view Trimmed(std::string_view text) {
    // Most fields have no blank at either end: no search through the blanks for them.
    const auto blank = [](char c) {
        // These must be the same six characters as kBlanks, or the shortcut would return text that
        // the search below would have trimmed.
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    if (!text.empty() && !blank(text.front()) && !blank(text.back())) return text;
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

CheckerColumns::CheckerColumns(const CheckerDescription& checker)
    : checker_(checker), def_(checker.definition()) {
    inputs_.push_back({.name = kCheckerColumn,
                       .kind = ColumnKind::Checker,
                       .choices = {{std::string(checker.id), {}, 0}}});
    inputs_.push_back(OptionGroup(def_, "Units", {def_.imperialOption, def_.metricOption}));

    Column material{.name = "Material", .kind = ColumnKind::List};
    const form::ControlDef& list = Control(def_, def_.materialList, form::ControlKind::List);
    for (std::size_t k = 0; k < list.items.size(); ++k)
        material.choices.push_back(
            {std::string(Trimmed(list.items[k])), list.name, static_cast<int>(k)});
    inputs_.push_back(std::move(material)); // the load step selects the first entry

    for (const OptionColumn& group : checker.optionColumns)
        inputs_.push_back(OptionGroup(def_, group.name, group.options));

    for (std::string_view name : def_.tabOrder) {
        const form::ControlDef* control = FindControl(def_, name);
        if (control == nullptr || control->kind != form::ControlKind::TextBox) continue;
        // Added before inputs and results part, so this list keeps the tab order across both.
        markable_.push_back(name);
        if (!IsInput(def_, name)) {
            results_.push_back(name);
            continue;
        }
        Column box{.name = name, .kind = ColumnKind::Box};
        for (const form::InputDef& input : def_.inputs)
            if (input.box == name)
                box.coilDiameter = input.change == form::ChangeKind::OutsideDia ||
                                   input.change == form::ChangeKind::MeanDia ||
                                   input.change == form::ChangeKind::InsideDia;
        inputs_.push_back(std::move(box));
    }
}

// The pointer leads into inputs_, which does not change after construction; FileLayout compares
// such pointers to notice a column given twice.
const Column* CheckerColumns::find(std::string_view name) const {
    for (const Column& column : inputs_)
        if (SameName(column.name, name)) return &column;
    return nullptr;
}

namespace {

// Edits (a letter inserted, removed, changed, or two neighbours swapped) from a to b,
// ignoring case; stops counting past `limit`.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // Each edit changes the length by at most one, so the difference in length is a lower bound.
    // The value limit + 1 means only "too many", not the exact distance.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit)
        return limit + 1;
    // Three rows of the table are enough: before is for i - 2 letters of a, previous for i - 1,
    // current for i.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + !same});
            // A swap of neighbours costs one edit: "Uints" is 1 from "Units", where two changed
            // letters would make it 2, past the limit for five letters.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // Moves the rows back by one; current takes the oldest, which the next pass overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

} // namespace

std::string_view CheckerColumns::resembled(std::string_view name) const {
    name = Trimmed(name);
    if (name.empty()) return {};
    // A box's exact name is no misspelling, even if it lies within two edits of an input column.
    for (const std::string_view result : markable_)
        if (SameName(result, name)) return {};
    for (const std::string_view result : results_)
        if (SameName(result, name)) return {};
    for (const Column& column : inputs_) {
        const std::size_t shorter = std::min(name.size(), column.name.size());
        // The shorter name decides: "Enz" may differ from "Ends" by 1 but differs by 2, so it is
        // not taken. The first column within its limit wins, not the nearest.
        const std::size_t limit = shorter < 6 ? 1 : 2;
        if (EditDistance(name, column.name, limit) <= limit) return column.name;
    }
    return {};
}

std::string MisspeltColumn(std::string_view name, std::string_view of) {
    return "unknown column " + files::QuotedText(Trimmed(name)) + ", close to " + std::string(of) +
           ": is it misspelt? Name it " + std::string(of) +
           " in the header, or give a column of your own a name unlike the checker's columns";
}

// The result points into column.choices, and callers compare its address with that of the start-up
// choice, so pass the stored column, not a copy.
const Choice* CheckerColumns::choose(const Column& column, std::string_view value) {
    // The spellings are trimmed already: the value is trimmed once, and only a spelling of
    // its length can be its name.
    value = Trimmed(value);
    for (const Choice& choice : column.choices)
        if (choice.spelling.size() == value.size() && SameName(choice.spelling, value))
            return &choice;
    return nullptr;
}

bool IsCarriedColumn(std::string_view name) {
    for (std::string_view carried : kCarriedColumns)
        if (SameName(carried, name)) return true;
    return false;
}

std::string OneOf(std::span<const std::string_view> names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The last name gets " or ": three names give "A, B or C", two "A or B".
        if (k > 0) out += k + 1 == names.size() ? " or " : ", ";
        out += names[k];
    }
    return out;
}

std::string OneOfIds(std::span<const CheckerDescription* const> checkers) {
    std::vector<std::string_view> ids;
    for (const CheckerDescription* checker : checkers) ids.push_back(checker->id);
    return OneOf(ids);
}

} // namespace springcheck::designs
