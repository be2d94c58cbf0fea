// SPDX-License-Identifier: GPL-3.0-or-later
// Every column a file of designs may have for one checker, from its description: the option
// columns, the input boxes in tab order and the result boxes.
#pragma once

#include "designs/checker_description.h"

#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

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
    explicit CheckerColumns(const CheckerDescription& checker);

    const CheckerDescription& checker() const { return checker_; }
    const form::CheckerDefinition& definition() const { return def_; }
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
    // The input column that an unknown header name looks like a misspelling of: one or two
    // edits away (one for a name shorter than six letters), whatever the case; empty when
    // none is, or when the name is one of the result columns.
    std::string_view resembled(std::string_view name) const;

private:
    const CheckerDescription& checker_;
    const form::CheckerDefinition& def_;
    std::vector<Column> inputs_;
    std::vector<std::string_view> results_;
    std::vector<std::string_view> markable_;
};

// The column that names a row's checker, so one file format serves every checker.
inline constexpr std::string_view kCheckerColumn = "Checker";
// The column after the results: the boxes that show white on red, and ERROR.
inline constexpr std::string_view kFlagsColumn = "Flags";

// The columns that the search for springs writes beside each design it lists (its
// requirement's line, its rank, the count of all solutions, its part number, the nearest
// miss): every file of designs carries them through unchanged, as --keep does its own, so
// that what the search writes is checked as it stands.
inline constexpr std::string_view kRequirementColumn = "Requirement";
inline constexpr std::string_view kRankColumn = "Rank";
inline constexpr std::string_view kSolutionsColumn = "Solutions";
inline constexpr std::string_view kCandidateColumn = "Candidate";
inline constexpr std::string_view kMissColumn = "Miss";
inline constexpr std::string_view kCarriedColumns[] = {
    kRequirementColumn, kRankColumn, kSolutionsColumn, kCandidateColumn, kMissColumn};
// True when the header name is one of them (matched as a header name is).
bool IsCarriedColumn(std::string_view name);

// Header names and option values match whatever their case, with blanks around them ignored.
std::string_view Trimmed(std::string_view text);
bool SameName(std::string_view a, std::string_view b);

// The message for a header name taken as a misspelling of the column `of`.
std::string MisspeltColumn(std::string_view name, std::string_view of);

} // namespace springcheck::designs
