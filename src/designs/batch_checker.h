// SPDX-License-Identifier: GPL-3.0-or-later
// A checker as the batch program knows it: its window as data, its model, and the columns of
// a file of designs for it. Each checker describes itself (src/<checker>/batch.cpp); this
// folder names none of them.
#pragma once

#include "ui/checker_definition.h"
#include "ui/checker_model.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

// A column that chooses one option button of a group: the value is the button's caption.
struct OptionColumn {
    std::string_view name;                 // "Ends"
    std::vector<std::string_view> options; // the group's buttons: "EndCls", "EndOpn"
};

// A column's meaning, for --help.
struct ColumnMeaning {
    std::string_view name;    // "WirDia"
    std::string_view meaning; // "wire diameter"
};

// An option of a checker's own that adds result columns after Flags (compression's
// --buckling SEATING).
struct ExtraColumns {
    std::string_view option;    // "--buckling"
    std::string_view valueName; // "SEATING"
    std::string_view help;
    std::vector<std::string_view> names;
    // Empty when the value is accepted, else why it is not.
    std::string (*check)(std::string_view value) = nullptr;
    // Appends the fields of the design that the model last calculated, each after the
    // delimiter.
    void (*append)(std::string_view value, ui::CheckerModel& model, char delimiter,
                   std::string& out) = nullptr;
};

struct BatchChecker {
    std::string_view id; // "compression": the command line names the checker so
    const ui::CheckerDefinition& (*definition)() = nullptr;
    std::unique_ptr<ui::CheckerModel> (*makeModel)() = nullptr;
    // The checker's own option groups; Units and Material every checker has.
    std::vector<OptionColumn> optionColumns;
    // What each input and result box holds, for --help.
    std::vector<ColumnMeaning> meanings;
    // A file of designs for --help: the checker's worked examples.
    std::string_view example;
    // The label where a recalculation shows "ERROR".
    std::string_view errorLabel = "ErrLab";
    // A checker's own columns after the results, asked for by one option of its own.
    std::optional<ExtraColumns> extraColumns = std::nullopt;
    // The value that a result box shows, as the model holds it before the box's mask
    // rounds it; none for a box the checker does not know.
    std::optional<double> (*resultValue)(ui::CheckerModel& model, std::string_view box) = nullptr;
    // Marks that every recalculation leaves as they are while an input box is empty: {the
    // marked box, the input box}. A design that never types that box never sets the mark.
    std::vector<std::pair<std::string_view, std::string_view>> marksKeptWhileEmpty{};
};

// A checker's resultValue from a table of its state's members, by result box.
template <class Model, class State, std::size_t N>
std::optional<double> ValueOf(ui::CheckerModel& model, std::string_view box,
                              const std::pair<std::string_view, double State::*> (&table)[N]) {
    const State& state = static_cast<Model&>(model).state();
    for (const auto& [name, member] : table)
        if (name == box) return state.*member;
    return std::nullopt;
}

// One value an option column accepts, and what it sets.
struct Choice {
    std::string spelling;     // the caption, trimmed: "Dev Len"
    std::string_view control; // the option button, or the list
    int position = 0;         // the list entry
};

// Checker: the column naming the checker a row is for; it accepts only this checker's id.
enum class ColumnKind : unsigned char { Option, List, Box, Checker };

struct Column {
    std::string_view name; // "Units", "Material", "Ends", "WirDia"
    ColumnKind kind = ColumnKind::Box;
    std::vector<Choice> choices{}; // Option and List columns
    int startup = 0;               // the choice the window starts with
    bool coilDiameter = false;     // OutDia, MenDia or InsDia: a design gives one of them
};

// Every column a file may have, and the result boxes, from the checker's definition.
class CheckerColumns {
public:
    explicit CheckerColumns(const BatchChecker& checker);

    const BatchChecker& checker() const { return checker_; }
    const ui::CheckerDefinition& definition() const { return def_; }
    // Checker, Units, Material, the checker's option columns, then the input boxes in tab
    // order.
    const std::vector<Column>& inputs() const { return inputs_; }
    // The boxes a recalculation writes and the user does not type, in tab order.
    const std::vector<std::string_view>& results() const { return results_; }
    // Every box that can show white on red, in tab order: the inputs, then the results.
    const std::vector<std::string_view>& markable() const { return markable_; }

    // The column of that name, matched as a header does; nullptr when there is none.
    const Column* find(std::string_view name) const;
    // The choice of the column that the value names; nullptr when it names none.
    static const Choice* choose(const Column& column, std::string_view value);

private:
    const BatchChecker& checker_;
    const ui::CheckerDefinition& def_;
    std::vector<Column> inputs_;
    std::vector<std::string_view> results_;
    std::vector<std::string_view> markable_;
};

// The column that names a row's checker, so one file format serves every checker.
inline constexpr std::string_view kCheckerColumn = "Checker";

// Header names and option values match whatever their case, with blanks around them ignored.
std::string_view Trimmed(std::string_view text);
bool SameName(std::string_view a, std::string_view b);

} // namespace springcheck::designs
