// SPDX-License-Identifier: GPL-3.0-or-later
// What every checker's model does alike with its state record: the values its input boxes
// store, by the checker's table of input fields; the editing flags of the coil diameters;
// the background colour; the details report's text and cancel flag.
#pragma once

#include "form/checker_model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace springcheck::form {

// InputFields: a function giving the checker's fields, each with a box name and a pointer
// to the State member its change handling stores (nullptr: the box stores nothing).
template <class State, auto InputFields> class StateModel : public CheckerModel {
public:
    State& state() { return state_; }
    void keepStart() override { start_ = state_; }
    void restart() override { state_ = start_; }

    double* value(std::string_view box) override {
        for (const auto& field : InputFields())
            if (field.box == box) return field.value != nullptr ? &(state_.*field.value) : nullptr;
        return nullptr;
    }
    bool* editingFlag(std::string_view box) override {
        if (box == "OutDia") return &state_.OutDiaEditing;
        if (box == "MenDia") return &state_.MenDiaEditing;
        if (box == "InsDia") return &state_.InsDiaEditing;
        return nullptr;
    }
    std::uint32_t& formBackColor() override { return state_.FormBackColor; }
    bool& detailsCancelled() override { return state_.DetailsCancelled; }
    const std::string& detailsText() const override { return state_.DetailsText; }

protected:
    State state_;

private:
    State start_;
};

} // namespace springcheck::form
