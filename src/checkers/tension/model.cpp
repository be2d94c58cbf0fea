// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/model.h"

#include "core/numeric_text.h"
#include "checkers/tension/diagram.h"
#include "checkers/tension/report.h"

namespace springcheck::tension {

namespace {

// A null pointer counts as not selected, so options() also works before bind().
bool Selected(const bool* option) {
    return option != nullptr && *option;
}

} // namespace

// Reads the controls anew on each call, so the result is current but does not follow later
// changes. With no loop button selected, the loop form keeps its default.
TensOptions TensionModel::options() const {
    TensOptions options;
    options.units = Selected(metric_) ? Units::Metric : Units::Imperial;
    options.material = material_ != nullptr ? *material_ : 0;
    if (Selected(halfLoops_))
        options.loops = LoopForm::Half;
    else if (Selected(fullLoops_))
        options.loops = LoopForm::Full;
    else if (Selected(devLength_))
        options.loops = LoopForm::DevLen;
    options.coils = Selected(bodyLength_) ? CoilMode::BodLen : CoilMode::NumCls;
    if (actCls_ != nullptr) options.actClsText = *actCls_;
    return options;
}

// Keeps pointers and copies no values, so the controls' storage must stay in place while the model
// is used.
void TensionModel::bind(const form::ControlStates& controls) {
    metric_ = controls.optionSelected("MetUni");
    halfLoops_ = controls.optionSelected("LopHlf");
    fullLoops_ = controls.optionSelected("LopFll");
    devLength_ = controls.optionSelected("LopDev");
    bodyLength_ = controls.optionSelected("BodLen");
    material_ = controls.listPosition("MtlTyp");
    actCls_ = controls.inputText("ActCls");
}

RecalcOutput TensionModel::recalc() {
    return RecalcSpring(state_, options());
}

RecalcOutput TensionModel::load() {
    // After the first recalculation: the modulus of the first material and no developed
    // length, then the tables, which that recalculation did not need (no wire diameter yet).
    state_.ModVal = 115;
    // The modulus text written below is a tenth of the stored value: 115 is shown as 11.5.
    state_.DevLen = 0;
    RecalcOutput out;
    out.texts.push_back({"ModRig", FormatValue(state_.ModVal / 10) + " x 10M"});
    FillTables(state_);
    return out;
}

void TensionModel::buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) {
    const TensOptions current = options();
    // The options were copied before the prompt, while the state is read when the report is built.
    BuildDetails(window_, prompt, kDefaultCaption,
                 [&](std::string_view caption, std::string_view dateTime) {
                     return DetailsReport(shown, current, state_, caption, dateTime);
                 });
}

// There is one diagram, so the choice is ignored.
diagram::Content TensionModel::diagram(std::size_t) const {
    return BuildDiagram(state_, options());
}

std::string TensionModel::diagramDesign(std::size_t) const {
    return DiagramDesign(state_, options());
}

// Points to an object that lasts until the program ends; the caller must not delete it.
const form::HelpDefinition* TensionModel::diagramHelp() const {
    return &DiagramHelp();
}

} // namespace springcheck::tension
