// SPDX-License-Identifier: GPL-3.0-or-later
// What a checker supplies to the shared window: its state record's values, its
// recalculation and its details report. Toolkit-free, so it can be tested without a window.
#pragma once

#include "form/checker_definition.h"
#include "form/details.h"
#include "form/diagram.h"
#include "form/recalc_output.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::form {

// A choice the load diagram offers beside the picture (the compression spring's seating).
struct DiagramChoice {
    std::string_view name;
    std::string_view tooltip;
};
struct DiagramChooser {
    std::string_view label; // with its access key, e.g. "S&eating:"
    std::vector<DiagramChoice> choices;
    std::size_t initial = 0;
};

// The window's option buttons, lists and input texts, as the model reads them. The pointers
// stay valid and current for the window's life, so the model resolves them once.
class ControlStates {
public:
    // nullptr when the window has no such control.
    virtual const bool* optionSelected(std::string_view option) const = 0;
    virtual const int* listPosition(std::string_view list) const = 0;
    // The text of an input box, for a recalculation that reads a box's text itself.
    virtual const std::string* inputText(std::string_view box) const = 0;

protected:
    ~ControlStates() = default;
};

class CheckerModel {
public:
    virtual ~CheckerModel() = default;

    // Once, before the load step.
    virtual void bind(const ControlStates& controls) = 0;
    // Remembers the state as it is now, a new window's after its load step; restart() goes
    // back to it, the controls still bound. A window without a display starts again so for
    // each design.
    virtual void keepStart() = 0;
    virtual void restart() = 0;

    // The state value that an input box's change handling writes; nullptr when it stores
    // nothing.
    virtual double* value(std::string_view box) = 0;
    // The editing flag of a coil-diameter box; nullptr for any other box.
    virtual bool* editingFlag(std::string_view box) = 0;
    virtual std::uint32_t& formBackColor() = 0;

    // Every result from the state and the option choices.
    virtual RecalcOutput recalc() = 0;
    // True while the model holds its recalculations back (the batch checker's, as it sets a
    // row's controls): a change runs its own handling, and no recalculation is asked for.
    virtual bool holdsRecalculations() const { return false; }
    // The load steps that follow the first recalculation; gives any texts they write.
    virtual RecalcOutput load() = 0;

    // Asks for the caption and rebuilds the details text, or sets the cancel flag.
    virtual void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) = 0;
    virtual bool& detailsCancelled() = 0;
    virtual const std::string& detailsText() const = 0;

    // The load diagram of the last recalculation, for the chooser's choice; it
    // recalculates nothing. A checker without a chooser has none.
    virtual diagram::Content diagram(std::size_t /*choice*/) const {
        diagram::Content none;
        none.hint = "This checker draws no diagram.";
        return none;
    }
    virtual const DiagramChooser* diagramChooser() const { return nullptr; }
    // The design a saved or printed diagram names in its title block, in one line: the
    // material, the units, the wire and coil diameters, the coils, the free length or angle
    // and, for the chooser's choice, its case. Empty for a checker without a diagram.
    virtual std::string diagramDesign(std::size_t /*choice*/) const { return {}; }
    // The diagram window's own help (F1 there); nullptr when it has none.
    virtual const HelpDefinition* diagramHelp() const { return nullptr; }
};

} // namespace springcheck::form
