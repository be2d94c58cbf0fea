// SPDX-License-Identifier: GPL-3.0-or-later
// A checker as every front end knows it: its window as data, its model, and the columns of a
// file of designs for it. Each checker describes itself (src/checkers/<kind>/columns.cpp) and
// src/checkers/all_checkers.cpp lists them; this folder names none of them.
#pragma once

#include "form/checker_definition.h"
#include "form/checker_model.h"
#include "form/result_table.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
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

// How the numbers of the results are written: the window's texts or, with values, the
// numbers they show; with a decimal comma "," is the decimal mark and "." the group mark.
struct NumberForm {
    char delimiter = ',';
    bool values = false;
    bool decimalComma = false;
};

// An option of a checker's own that adds result columns after Flags (compression's
// --buckling SEATING).
struct ExtraColumns {
    std::string_view option;    // "--buckling"
    std::string_view valueName; // "SEATING"
    std::string_view help;
    std::vector<std::string_view> names;
    // What each of them holds, for --help.
    std::vector<ColumnMeaning> meanings{};
    // Empty when the value is accepted, else why it is not.
    std::string (*check)(std::string_view value) = nullptr;
    // Appends the fields of the design that the model last calculated, each after the
    // delimiter, its numbers in the form given (AppendResultField).
    void (*append)(std::string_view value, form::CheckerModel& model, const NumberForm& form,
                   std::string& out) = nullptr;
};

class SpringFinder;

// A checker's result boxes, from its table of them (form::ResultRow, ResultsOf).
struct ResultColumns {
    // What each holds, for --help, in the order a recalculation writes them.
    std::vector<ColumnMeaning> meanings;
    // What --values writes for a result box; none for the box's text, or for a box the
    // checker does not know.
    std::optional<double> (*value)(form::CheckerModel& model, std::string_view box) = nullptr;
};

struct CheckerDescription {
    std::string_view id; // "compression": the command line names the checker so
    const form::CheckerDefinition& (*definition)() = nullptr;
    std::unique_ptr<form::CheckerModel> (*makeModel)() = nullptr;
    // The checker's own option groups; Units and Material every checker has.
    std::vector<OptionColumn> optionColumns;
    // What each input box holds, for --help.
    std::vector<ColumnMeaning> meanings;
    // The result boxes, from the checker's table of them.
    ResultColumns results;
    // A file of designs for --help: the checker's worked examples.
    std::string_view example;
    // The label where a recalculation shows "ERROR".
    std::string_view errorLabel = "ErrLab";
    // A checker's own columns after the results, asked for by one option of its own.
    std::optional<ExtraColumns> extraColumns = std::nullopt;
    // Marks that every recalculation leaves as they are while an input box is empty: {the
    // marked box, the input box}. A design that never types that box never sets the mark.
    std::vector<std::pair<std::string_view, std::string_view>> marksKeptWhileEmpty{};
    // The checker's part of the search for springs (spring_finder.h); none: the checker
    // finds none, and its window has no "Find a Spring...".
    const SpringFinder& (*finder)() = nullptr;
};

// What --values writes for a result box, from the checker's table, read from its model's
// state.
template <class Model, const auto& Rows>
std::optional<double> ValueOf(form::CheckerModel& model, std::string_view box) {
    const auto* row = form::FindResult(Rows, box);
    if (row == nullptr) return std::nullopt;
    Model& own = static_cast<Model&>(model);
    return form::WrittenValue(*row, own.state(), own.options().units);
}

// The description's result boxes from the checker's table of them, Rows, which the state of
// Model holds.
template <class Model, const auto& Rows> ResultColumns ResultsOf() {
    ResultColumns results{.meanings = {}, .value = ValueOf<Model, Rows>};
    for (const auto& row : Rows) results.meanings.push_back({row.box, row.meaning});
    return results;
}

// "A, B or C", as messages and help texts list names.
std::string OneOf(std::span<const std::string_view> names);
// The checkers' ids so: "compression, tension or torsion".
std::string OneOfIds(std::span<const CheckerDescription* const> checkers);

} // namespace springcheck::designs
