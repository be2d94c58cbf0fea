// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/model.h"

#include "core/numeric_text.h"
#include "checkers/torsion/diagram.h"
#include "checkers/torsion/report.h"

namespace springcheck::torsion {

namespace {

// The load step writes the Carbon Steel modulus of elasticity in Imperial units once more,
// the same value and text that the first recalculation left.
constexpr double kLoadModulus = 300;

} // namespace

TorsOptions TorsionModel::options() const {
    TorsOptions options;
    options.units = metric_ != nullptr && *metric_ ? Units::Metric : Units::Imperial;
    options.material = material_ != nullptr ? *material_ : 0;
    return options;
}

void TorsionModel::bind(const form::ControlStates& controls) {
    metric_ = controls.optionSelected("MetUni");
    material_ = controls.listPosition("MtlTyp");
}

RecalcOutput TorsionModel::recalc() {
    return RecalcSpring(state_, options());
}

RecalcOutput TorsionModel::load() {
    state_.ModVal = kLoadModulus;
    RecalcOutput out;
    out.texts.push_back({"ModEls", FormatValue(kLoadModulus / 10) + " x 10M"});
    // After the first recalculation, which needs no table (no wire diameter yet).
    FillTables(state_);
    return out;
}

void TorsionModel::buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) {
    const TorsOptions current = options();
    BuildDetails(window_, prompt, kDefaultCaption,
                 [&](std::string_view caption, std::string_view dateTime) {
                     return DetailsReport(shown, current, state_, caption, dateTime);
                 });
}

diagram::Content TorsionModel::diagram(std::size_t) const {
    return BuildDiagram(state_, options());
}

std::string TorsionModel::diagramDesign(std::size_t) const {
    return DiagramDesign(state_, options());
}

const form::HelpDefinition* TorsionModel::diagramHelp() const {
    return &DiagramHelp();
}

} // namespace springcheck::torsion
