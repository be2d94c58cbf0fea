// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/model.h"

#include "checkers/compression/buckling.h"
#include "checkers/compression/diagram.h"
#include "checkers/compression/report.h"
#include "core/numeric_text.h"

#include <array>
#include <string>

namespace springcheck::compression {

// Reads the controls afresh on each call, so the result follows the window. A control that was not
// found counts as Imperial, the first material, closed or ground.
CompOptions CompressionModel::options() const {
    CompOptions options;
    options.units = metric_ != nullptr && *metric_ ? Units::Metric : Units::Imperial;
    options.material = material_ != nullptr ? *material_ : 0;
    options.closed = closed_ == nullptr || *closed_;
    options.ground = ground_ == nullptr || *ground_;
    return options;
}

// Keeps pointers into the controls' states, not copies, so those states must outlive the model's
// use of them. Only one button of each pair is watched; the other is implied when it is off.
void CompressionModel::bind(const form::ControlStates& controls) {
    metric_ = controls.optionSelected("MetUni");
    closed_ = controls.optionSelected("EndCls");
    ground_ = controls.optionSelected("EndGnd");
    material_ = controls.listPosition("MtlTyp");
}

RecalcOutput CompressionModel::recalc() {
    return RecalcSpring(state_, options());
}

// The output is empty because filling the tables changes nothing on show.
RecalcOutput CompressionModel::load() {
    // After the first recalculation, which needs no table (no wire diameter yet).
    FillTables(state_);
    return {};
}

// BuildDetails supplies the caption and the time through the callback; the options are read once
// beforehand, so the report sees a single set.
void CompressionModel::buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) {
    const CompOptions current = options();
    BuildDetails(window_, prompt, kDefaultCaption,
                 [&](std::string_view caption, std::string_view dateTime) {
                     return DetailsReport(shown, current, state_, caption, dateTime);
                 });
}

// A choice past the end falls back to the default seating, so it cannot index outside the table.
diagram::Content CompressionModel::diagram(std::size_t choice) const {
    const SeatingCase& seating = SeatingCases()[choice < kSeatingCount ? choice : kDefaultSeating];
    return BuildDiagram(state_, options(), seating.name, seating.nu);
}

// Both statics are built once, names first because the chooser takes its texts from them. The
// choices keep the order of SeatingCases(), which diagram() and diagramDesign() rely on when they
// receive a position.
const form::DiagramChooser* CompressionModel::diagramChooser() const {
    // Each case by its name and its nu: "Both ends pivoted (ν = 1)".
    static const std::array<std::string, kSeatingCount> names = [] {
        std::array<std::string, kSeatingCount> out;
        for (std::size_t i = 0; i < kSeatingCount; ++i)
            out[i] = std::string(SeatingCases()[i].name) + " (\xCE\xBD = " +
                     FormatValue(SeatingCases()[i].nu) + ")";
        return out;
    }();
    static const form::DiagramChooser chooser = [] {
        form::DiagramChooser c;
        c.label = "S&eating:";
        for (std::size_t i = 0; i < kSeatingCount; ++i)
            c.choices.push_back({names[i], SeatingCases()[i].tooltip});
        c.initial = kDefaultSeating;
        return c;
    }();
    return &chooser;
}

// Uses the same fallback as diagram(), so the title block and the picture name the same seating.
std::string CompressionModel::diagramDesign(std::size_t choice) const {
    const SeatingCase& seating = SeatingCases()[choice < kSeatingCount ? choice : kDefaultSeating];
    return DiagramDesign(state_, options(), seating.name, seating.nu);
}

const form::HelpDefinition* CompressionModel::diagramHelp() const {
    return &DiagramHelp();
}

} // namespace springcheck::compression
