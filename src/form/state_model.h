// SPDX-License-Identifier: GPL-3.0-or-later
// What every checker's model does alike with its state record: the values its input boxes
// store, by the checker's table of input fields; and the window's own values beside it (the
// editing flags of the coil diameters, the background colour, the details report's text and
// cancel flag), which no calculation reads.
#pragma once

#include "form/checker_model.h"
#include "form/window_values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace springcheck::form {

// InputFields: a function giving the checker's fields, each with a box name and a pointer
// to the State member its change handling stores (nullptr: the box stores nothing).
template <class State, auto InputFields> class StateModel : public CheckerModel {
public:
    State& state() { return state_; }
    WindowValues& window() { return window_; }
    void keepStart() override {
        start_ = state_;
        windowStart_ = window_;
    }
    void restart() override {
        state_ = start_;
        window_ = windowStart_;
    }

    double* value(std::string_view box) override {
        for (const auto& field : InputFields())
            if (field.box == box) return field.value != nullptr ? &(state_.*field.value) : nullptr;
        return nullptr;
    }
    bool* editingFlag(std::string_view box) override {
        if (box == "OutDia") return &window_.OutDiaEditing;
        if (box == "MenDia") return &window_.MenDiaEditing;
        if (box == "InsDia") return &window_.InsDiaEditing;
        return nullptr;
    }
    std::uint32_t& formBackColor() override { return window_.FormBackColor; }
    bool& detailsCancelled() override { return window_.DetailsCancelled; }
    const std::string& detailsText() const override { return window_.DetailsText; }

protected:
    State state_;
    WindowValues window_;

private:
    State start_;
    WindowValues windowStart_;
};

} // namespace springcheck::form
