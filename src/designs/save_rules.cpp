// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/save_rules.h"

#include "designs/file_layout.h"
#include "files/csv_writer.h"
#include "files/diagnostics.h"
#include "form/headless_window.h"

#include <algorithm>

namespace springcheck::designs {

namespace {

// Finds the row of input values that gives a window's design back, checks such a row and writes it
// as a file of one design. DesignToSave builds candidate rows and tries each with Replayed, which
// types it into a new window and reads the inputs back. Rows, headers and `present` are matched by
// index, so they all follow the order of columns.inputs(); HeaderOf gives that order to the
// FileLayout that Replayed and CheckValues build.
std::vector<Field> HeaderOf(const CheckerColumns& columns) {
    std::vector<Field> header;
    for (const Column& column : columns.inputs()) header.push_back({std::string(column.name), {}});
    return header;
}

} // namespace

// A blank choice counts as the column's startup choice, so a blank equals that choice spelled out.
// Choices are compared by address, which works because both point into column.choices. When `a`
// names no choice, the two texts are compared as names instead.
bool SameValue(const Column& column, std::string_view a, std::string_view b) {
    if (column.kind == ColumnKind::Box) return BoxText(a) == BoxText(b);
    const Choice* x = Trimmed(a).empty() ? &column.choices[column.startup]
                                         : CheckerColumns::choose(column, a);
    const Choice* y = Trimmed(b).empty() ? &column.choices[column.startup]
                                         : CheckerColumns::choose(column, b);
    return x != nullptr ? x == y : SameName(a, b);
}

DesignValues Replayed(const CheckerColumns& columns, const DesignValues& values) {
    files::Diagnostics none("", nullptr);
    const FileLayout layout(columns, HeaderOf(columns), none);
    // These are views into `values`, which must stay unchanged while the row is in use.
    std::vector<std::string_view> row(values.begin(), values.end());
    form::HeadlessWindow window(columns.definition(), columns.checker().makeModel());
    window.fill(layout.entries(row));
    DesignValues out;
    const WindowSnapshot shown = window.snapshot();
    for (const Column& column : columns.inputs()) {
        switch (column.kind) {
        case ColumnKind::Checker:
            out.emplace_back(columns.checker().id);
            break;
        case ColumnKind::Box:
            out.push_back(window.text(column.name));
            break;
        // With no option selected the text stays empty, but it is still added, so that later
        // columns keep their index.
        case ColumnKind::Option: {
            std::string chosen;
            for (const Choice& choice : column.choices)
                if (window.selected(choice.control)) chosen = choice.spelling;
            out.push_back(chosen);
            break;
        }
        case ColumnKind::List: {
            // A list's text is looked up under the control of its first choice; a list without
            // choices, or one the snapshot does not hold, gives an empty text.
            const auto it = column.choices.empty() ? shown.texts.end()
                                                   : shown.texts.find(column.choices[0].control);
            out.emplace_back(it == shown.texts.end() ? std::string_view() : Trimmed(it->second));
            break;
        }
        }
    }
    return out;
}

DesignValues FreshValues(const CheckerColumns& columns) {
    return Replayed(columns, DesignValues(columns.inputs().size()));
}

std::string_view GivenDiameter(const CheckerColumns& columns, const DesignValues& values) {
    // `values` may be shorter than the inputs; the columns beyond its end count as not given.
    for (std::size_t k = 0; k < columns.inputs().size() && k < values.size(); ++k)
        if (columns.inputs()[k].coilDiameter && !BoxText(values[k]).empty())
            return columns.inputs()[k].name;
    return {};
}

// Clears what the row cannot or must not hold, then puts back one diameter at a time and replays
// the row until the window matches. `shown` and `present` are indexed unchecked, so each needs an
// entry for every input column.
DesignValues DesignToSave(const CheckerColumns& columns, const DesignValues& shown,
                          const std::vector<bool>& present, std::string& missing,
                          std::string_view preferred) {
    missing.clear();
    const std::vector<Column>& inputs = columns.inputs();
    const DesignValues fresh = FreshValues(columns);
    DesignValues base = shown;
    std::vector<std::size_t> diameters;
    bool diameterShown = false;
    bool diameterColumn = false;
    const auto addMissing = [&missing](std::string_view name) {
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const Column& column = inputs[k];
        if (column.coilDiameter) {
            diameterShown = diameterShown || shown[k] != fresh[k];
            diameterColumn = diameterColumn || present[k];
            if (present[k] && !BoxText(shown[k]).empty()) diameters.push_back(k);
            // Every diameter is cleared, whether the file has it or not, because a row may give
            // only one; the loop over `diameters` puts one back.
            base[k].clear();
            continue;
        }
        if (present[k]) continue;
        if (column.kind != ColumnKind::Checker && !SameValue(column, shown[k], fresh[k]))
            addMissing(column.name);
        base[k].clear();
    }
    // One diameter column is enough to hold the design, so the lack is reported only when there is
    // none, and as a single entry that joins the names with " or ".
    if (diameterShown && !diameterColumn) {
        std::string names;
        for (const Column& column : inputs)
            if (column.coilDiameter) names += (names.empty() ? "" : " or ") + std::string(column.name);
        addMissing(names);
    }
    if (diameters.empty()) return base;
    // Stable, so that the diameters after the preferred one keep their column order and the choice
    // stays predictable.
    std::stable_partition(diameters.begin(), diameters.end(), [&](std::size_t k) {
        return !preferred.empty() && inputs[k].name == preferred;
    });
    for (const std::size_t k : diameters) {
        DesignValues candidate = base;
        candidate[k] = shown[k];
        const DesignValues replayed = Replayed(columns, candidate);
        bool same = true;
        // Boxes must come back letter for letter, while a choice may come back in another
        // spelling.
        for (std::size_t c = 0; c < inputs.size() && same; ++c)
            same = inputs[c].kind == ColumnKind::Box ? replayed[c] == shown[c]
                                                     : SameValue(inputs[c], replayed[c], shown[c]);
        if (same) return candidate;
    }
    // No candidate gave the whole window back, so the row keeps the first one tried: the preferred
    // diameter if it is present and filled, else the first in column order.
    base[diameters.front()] = shown[diameters.front()];
    return base;
}

std::string SingleDesignFile(const CheckerColumns& columns, std::span<const std::string> values,
                             std::span<const OwnField> own) {
    std::string out;
    const std::vector<Column>& inputs = columns.inputs();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (k > 0) out += ',';
        files::AppendField(out, inputs[k].name);
    }
    for (const OwnField& field : own) {
        out += ',';
        files::AppendField(out, field.name);
    }
    out += files::kRecordEnd;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (k > 0) out += ',';
        // A short `values` is filled up with empty fields, so that `own`'s fields stay under their
        // headers.
        files::AppendField(out, k < values.size() ? values[k] : std::string());
    }
    for (const OwnField& field : own) {
        out += ',';
        files::AppendField(out, field.text);
    }
    out += files::kRecordEnd;
    return out;
}

std::string CheckValues(const CheckerColumns& columns, std::span<const std::string> values) {
    files::MessageList caught;
    files::Diagnostics errors("", &caught, kShownFaults);
    const FileLayout layout(columns, HeaderOf(columns), errors);
    std::vector<Field> row;
    for (const std::string& value : values) row.push_back({value, {0, 0}});
    layout.check(row, row.size(), {0, 0}, errors);
    // No place in a file: the messages say only what.
    std::string out;
    // The file name is empty and each place is 0:0, so a placed message starts with exactly this
    // text, which is cut off below.
    constexpr std::string_view kPlace = ":0:0: ";
    for (std::string_view line : caught.lines()) {
        if (line.starts_with(kPlace)) line.remove_prefix(kPlace.size());
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

} // namespace springcheck::designs
