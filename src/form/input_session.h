// SPDX-License-Identifier: GPL-3.0-or-later
// What an input box does when its text changes, when it gets and loses the focus, and what
// a linked option does when clicked: the change handling of every checker window, with the
// diameter interlock and the rewrite on lost focus. Toolkit-free, so the window on screen
// and the window without a display run the very same steps.
#pragma once

#include "form/checker_definition.h"
#include "form/checker_model.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::form {

// The boxes the session reads and writes; input boxes by their place in the definition's
// inputs.
class SessionControls {
public:
    // The text an input box shows now.
    virtual std::string text(std::size_t input) const = 0;
    // Writes a text into an input box. A text that differs from the box's runs the box's
    // change handling (InputSession::changed) before this returns, as a box's own change
    // signal does.
    virtual void writeText(std::size_t input, std::string_view text) = 0;
    // Writes a recalculation's texts, marks and captions back, each write to an input box
    // running its change handling as above.
    virtual void apply(const RecalcOutput& output) = 0;

protected:
    ~SessionControls() = default;
};

class InputSession {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The definition and the model must outlive the session. `texts` are the boxes'
    // starting texts, one per input of the definition.
    InputSession(const CheckerDefinition& definition, CheckerModel& model,
                 SessionControls& controls, std::vector<std::string> texts);

    std::size_t size() const { return inputs_.size(); }
    const InputDef& input(std::size_t input) const { return *inputs_[input].def; }
    // The place of the input box of that name; npos when the box is no input.
    std::size_t find(std::string_view box) const;
    // The box's text as its change handling last saw it, for a model that reads it.
    const std::string& text(std::size_t input) const { return inputs_[input].text; }

    // The window starts again: the box holds this text, with no change handling.
    void restart(std::size_t input, std::string_view text) { inputs_[input].text.assign(text); }
    // The box's text changed, typed or written: its change handling, then a recalculation.
    void changed(std::size_t input, std::string_view text);
    // The box got the focus: a coil diameter is being edited from now on.
    void focusIn(std::size_t input);
    // The box lost the focus: editing ends, then its text is rewritten with its mask.
    void focusOut(std::size_t input);
    // An option was clicked: a linked box whose text the option reads is read into its
    // value. The caller recalculates after whatever else the click does.
    void clicked(std::string_view option);
    void recalc();
    // The load step of a new window: the form's colour, then the first material chosen by
    // the program, whose action is the first recalculation with every input empty, then the
    // model's own steps. `chooseFirstMaterial` selects it as the window's list does.
    void load(const std::function<void()>& chooseFirstMaterial);

private:
    struct Input {
        const InputDef* def = nullptr;
        double* value = nullptr;
        bool* editing = nullptr;
        std::string text;
    };

    void writeDiameter(std::size_t input, double value, const char* mask);

    const CheckerDefinition& def_;
    CheckerModel& model_;
    SessionControls& controls_;
    std::vector<Input> inputs_;
    std::size_t wire_ = npos;
    std::size_t outside_ = npos;
    std::size_t mean_ = npos;
    std::size_t inside_ = npos;
};

} // namespace springcheck::form
