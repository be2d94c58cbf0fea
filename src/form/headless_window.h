// SPDX-License-Identifier: GPL-3.0-or-later
// A checker window without a display: the same definition, model and change handling as
// CheckerWindow (the diameter interlock, the rewrite on lost focus, the parse of a linked
// box on an option's click), with every control's text and colour kept in memory. What a
// user types into the real window, typed here, gives the same texts and marks; the batch
// checker runs on it. Toolkit-free.
#pragma once

#include "form/checker_definition.h"
#include "form/checker_model.h"
#include "form/design_typing.h"
#include "form/input_session.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::form {

class HeadlessWindow final : private ControlStates, private SessionControls, private DesignKeys {
public:
    // Builds the controls as the window does, binds the model and runs the load step; the
    // focus is on the selected units option. The definition must outlive the window.
    HeadlessWindow(const CheckerDefinition& definition, std::unique_ptr<CheckerModel> model);
    ~HeadlessWindow();
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // Where a control sits, found by its name once: the calls that take it in place of the
    // name look up nothing, as the batch checker runs the same controls for every design.
    struct Place {
        std::size_t box = InputSession::npos;
        std::size_t input = InputSession::npos;
        std::size_t option = InputSession::npos;
        std::size_t list = InputSession::npos;
    };
    Place place(std::string_view control) const;

    // Back to what the window was when it was made, its load step done, on the same
    // model, which goes back to its state of then: each control as it was, the focus on the
    // units. Cheaper than a new window, as the batch checker runs a design on each.
    void restart();

    // Types the design in tab order (TypeDesign), as the window on screen takes it.
    void fill(const std::vector<DesignEntry>& entries);

    // One control at a time, as the user does it.
    void click(std::string_view option) { click(place(option)); }
    void click(const Place& option);
    void choose(std::string_view list, int position) { choose(place(list), position); }
    void choose(const Place& list, int position);
    // Gives the box the focus, types each character of the text, then moves the focus on.
    void type(std::string_view box, std::string_view text) { type(place(box), text); }
    void type(const Place& box, std::string_view text);
    // Gives the box the focus and pastes over its whole text, as Ctrl+V after the click
    // that selects it: the paste cut to the box's bound, then to its first line, less its
    // control characters, in one change. The focus stays in the box.
    void paste(std::string_view box, std::string_view text) { paste(place(box), text); }
    void paste(const Place& box, std::string_view text);
    // The focus leaves the box that has it for no other input (a click on the window).
    void leave();
    // The Redo command: the focused box loses the focus, the boxes of the clear order are
    // emptied one by one through their change handling and their values become 0, then
    // one more recalculation; the focus goes to the selected units.
    void redo();
    // Runs the recalculation and writes its output back, as every change does.
    void recalc();

    // The text a box holds; the empty text when there is no such box.
    const std::string& text(std::string_view box) const { return text(place(box)); }
    const std::string& text(const Place& box) const;
    // What the box shows of its text without the focus: all of it where it fits the box's
    // width in characters, else the start that fits with the elision mark "…" after it.
    std::string shown(std::string_view box) const { return shown(place(box)); }
    std::string shown(const Place& box) const;
    // The characters a box shows at most: its line's width at the designed 15 twips to the
    // pixel, over the 3.5 px a digit, sign or separator takes on average in the smallest
    // face the window fits a text in. The window on screen measures the very glyphs; this is
    // its estimate for the window without a display. 0 when there is no such box.
    std::size_t capacity(std::string_view box) const { return capacity(place(box)); }
    std::size_t capacity(const Place& box) const;
    // Normal or Error as last set; Keep while no recalculation has marked it.
    Mark mark(std::string_view box) const;
    // A label's caption as last written.
    const std::string& caption(std::string_view label) const;
    bool selected(std::string_view option) const { return selected(place(option)); }
    bool selected(const Place& option) const;
    int beeps() const { return beeps_; }

    // The texts of every box, label and list, as a report copies them.
    WindowSnapshot snapshot() const;
    // The same into a snapshot that this window (or one of the same definition) filled
    // before, which keeps its entries and their buffers; any other is filled anew.
    void snapshot(WindowSnapshot& shown) const;
    CheckerModel& model() { return *model_; }
    const CheckerDefinition& definition() const { return def_; }

private:
    struct Impl;

    // ControlStates
    const bool* optionSelected(std::string_view option) const override;
    const int* listPosition(std::string_view list) const override;
    const std::string* inputText(std::string_view box) const override;
    // SessionControls
    std::string text(std::size_t input) const override;
    void writeText(std::size_t input, std::string_view text) override;
    void apply(const RecalcOutput& output) override;
    // DesignKeys
    void clickOption(std::string_view option) override { click(option); }
    void chooseEntry(std::string_view list, int position) override { choose(list, position); }
    void typeBox(std::string_view box, std::string_view text) override { type(box, text); }
    void leaveBox() override { leaveFocus(); }
    // The load step, as the window's first show runs it.
    void load();
    // The input box that has the focus loses it; nothing else takes it.
    void leaveFocus();
    // The input box gets the focus, the one that had it losing it first.
    void focus(std::size_t input);

    const CheckerDefinition& def_;
    std::unique_ptr<CheckerModel> model_;
    std::unique_ptr<Impl> impl_;
    int beeps_ = 0;
};

} // namespace springcheck::form
