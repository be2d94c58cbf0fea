// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/input_session.h"

#include "core/numeric_text.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace springcheck::form {

// Turns a change of an input box's text into a stored number, the coil diameters that follow from
// it, and a recalculation. The constructor ties each input to its value and editing flag in the
// model, either of which may be null, and notes where the diameter boxes are. Control runs in a
// loop: changed() writes other boxes through the controls, and a write that alters a text comes
// back into changed(). The editing flag, set by focusIn() and cleared by focusOut(), keeps the
// coil diameters from deriving one another without end.
InputSession::InputSession(const CheckerDefinition& definition, CheckerModel& model,
                           SessionControls& controls, std::vector<std::string> texts)
    : def_(definition), model_(model), controls_(controls) {
    inputs_.reserve(def_.inputs.size());
    for (std::size_t i = 0; i < def_.inputs.size(); ++i) {
        const InputDef& def = def_.inputs[i];
        Input& input = inputs_.emplace_back();
        input.def = &def;
        input.value = model_.value(def.box);
        input.editing = model_.editingFlag(def.box);
        if (i < texts.size()) input.text = std::move(texts[i]);
        switch (def.change) {
        case ChangeKind::WireDia:
            wire_ = i;
            break;
        case ChangeKind::OutsideDia:
            outside_ = i;
            break;
        case ChangeKind::MeanDia:
            mean_ = i;
            break;
        case ChangeKind::InsideDia:
            inside_ = i;
            break;
        case ChangeKind::Plain:
        case ChangeKind::RecalcOnly:
            break;
        }
    }
}

std::size_t InputSession::find(std::string_view box) const {
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (inputs_[i].def->box == box) return i;
    return npos;
}

void InputSession::changed(std::size_t index, std::string_view text) {
    Input& input = inputs_[index];
    // Kept before any calculation, because a model that reads the text itself must find the new
    // one in the recalculation below.
    input.text.assign(text);
    // A missing box or one without a value counts as 0, which the tests below take as "not known
    // yet", so nothing is derived from it.
    auto valueOf = [this](std::size_t i) {
        return i != npos && inputs_[i].value != nullptr ? *inputs_[i].value : 0.0;
    };
    switch (input.def->change) {
    case ChangeKind::Plain:
        if (input.value != nullptr) *input.value = ParseNumber(text);
        break;
    case ChangeKind::RecalcOnly:
        break;
    case ChangeKind::WireDia: {
        const double d = ParseNumber(text);
        if (input.value != nullptr) *input.value = d;
        // The mean diameter stays fixed while the wire changes: with mean 10, typing wire 2 gives
        // outside 12 and inside 8.
        const double D = valueOf(mean_);
        if (D != 0 && d != 0) {
            // The coil diameters are not being edited, so these writes change text only.
            writeDiameter(outside_, D + d, nullptr);
            writeDiameter(inside_, D - d, nullptr);
        }
        break;
    }
    // The early return skips the value and the recalculation too, so a diameter stored by
    // writeDiameter() is not replaced by its rounded text.
    case ChangeKind::OutsideDia:
    case ChangeKind::MeanDia:
    case ChangeKind::InsideDia: {
        // Only typing runs the interlock; writes by the program change the text alone.
        if (input.editing == nullptr || !*input.editing) return;
        const double v = ParseNumber(text);
        if (input.value != nullptr) *input.value = v;
        const double d = valueOf(wire_);
        if (v != 0 && d != 0) {
            // The mask rounds the text only; the stored diameters keep full precision. With wire
            // 2, outside 12, mean 10 or inside 8 each lead to the same three diameters.
            static constexpr char kMask[] = "##0.000";
            if (input.def->change == ChangeKind::OutsideDia) {
                const double D = v - d;
                writeDiameter(mean_, D, kMask);
                writeDiameter(inside_, D - d, kMask);
            } else if (input.def->change == ChangeKind::MeanDia) {
                writeDiameter(outside_, v + d, kMask);
                writeDiameter(inside_, v - d, kMask);
            } else {
                const double D = v + d;
                writeDiameter(mean_, D, kMask);
                writeDiameter(outside_, D + d, kMask);
            }
        }
        break;
    }
    }
    // Runs last, so the model sees diameters that already agree, and runs even when a zero stopped
    // the derivation.
    recalc();
}

void InputSession::writeDiameter(std::size_t index, double value, const char* mask) {
    if (index == npos) return;
    // A sum or difference beyond the double range is its largest value, as a typed number
    // beyond it reads: no infinite value enters the state.
    if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
    // Stored before the text is written, so whatever the write sets off reads the new number.
    if (double* stored = inputs_[index].value; stored != nullptr) *stored = value;
    controls_.writeText(index, mask != nullptr ? FormatValue(value, mask) : FormatValue(value));
}

void InputSession::focusIn(std::size_t index) {
    if (bool* editing = inputs_[index].editing; editing != nullptr) *editing = true;
}

// A coil diameter keeps the precision it was typed with, since its rewrite returns early in
// changed(); a plain box takes on the rounded number.
void InputSession::focusOut(std::size_t index) {
    Input& input = inputs_[index];
    // Cleared before the rewrite, so a coil diameter's rewrite derives nothing.
    if (input.editing != nullptr) *input.editing = false;
    const std::string_view mask = input.def->rewriteMask;
    if (mask.empty()) return;
    // A box that stores no value (one the calculation reads itself) is rewritten from its
    // own text.
    const double value = input.value == nullptr ? ParseNumber(controls_.text(index)) : *input.value;
    // A changed text runs the change handling again with the rounded number.
    controls_.writeText(index, FormatValue(value, mask));
}

// The loop goes on after a match, as one option may be linked to several boxes.
void InputSession::clicked(std::string_view option) {
    for (const OptionLink& link : def_.optionLinks) {
        if (link.option != option || !link.parsesOnClick) continue;
        const std::size_t box = find(link.box);
        if (box == npos) continue;
        if (double* value = inputs_[box].value; value != nullptr)
            *value = ParseNumber(controls_.text(box));
    }
}

// While the model holds recalculations, values are still stored but no output is written back.
void InputSession::recalc() {
    if (model_.holdsRecalculations()) return;
    controls_.apply(model_.recalc());
}

void InputSession::load(const std::function<void()>& chooseFirstMaterial) {
    // Set before the material is chosen, so the recalculation which that choice starts already
    // finds the colour.
    model_.formBackColor() = kButtonFace;
    chooseFirstMaterial();
    controls_.apply(model_.load());
}

} // namespace springcheck::form
