// SPDX-License-Identifier: GPL-3.0-or-later
// A design typed into a checker window as a user fills it from its top: the one routine for
// the window on screen and the window without a display, so that both take the same keys
// in the same order. Toolkit-free.
#pragma once

#include "form/checker_definition.h"
#include "form/checker_model.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace springcheck::form {

// A box's bound on its text, in UTF-16 code units, as a line edit has it: the rest of a
// longer text is cut.
inline constexpr std::size_t kBoxMaxLength = 32767;

// True when the text is longer than a box holds.
bool LongerThanABox(std::string_view text);

// Whether giving a box its whole text at once leaves what typing it key by key leaves: so
// where each key's change handling only overwrites what the key before it wrote. Not where
// the box shows the text already (typing changes it, setting it does not), nor for a coil
// diameter whose last key writes nothing where an earlier one did: each key writes the other
// diameters where its number and `other` (the value that handling reads beside it; nullptr:
// none) are not 0, and the last such key's writes stand. A text longer than a box holds is
// cut by typing, so it is typed.
bool TypesAtOnce(ChangeKind change, std::string_view shown, std::string_view text,
                 const double* other);
// The box whose value that handling reads beside a box's own: the mean diameter's for the
// wire's, the wire's for a coil diameter; empty for any other box.
std::string_view BesideBox(const CheckerDefinition& definition, ChangeKind change);

// What a design sets, by control name: option buttons to select, list entries to choose
// (by position) and box texts to type.
struct DesignEntry {
    std::string_view control{};
    std::string_view text{}; // a box's text; unused for an option
    int position = 0;        // a list's entry; unused otherwise
};

// The user's steps on a window, each as the window takes it.
class DesignKeys {
public:
    // Clicks an option that is not selected: the focus leaves its box first.
    virtual void clickOption(std::string_view option) = 0;
    // Chooses a list's entry: the focus leaves its box first; an entry the list does not
    // have is not chosen.
    virtual void chooseEntry(std::string_view list, int position) = 0;
    // Gives an input box the focus, types the text key by key and leaves the box; nothing
    // where the control is no input box.
    virtual void typeBox(std::string_view box, std::string_view text) = 0;
    // The input box that has the focus loses it.
    virtual void leaveBox() = 0;

protected:
    ~DesignKeys() = default;
};

// Visits the controls in the definition's tab order: an option to select is clicked where
// it is not yet selected, a list entry is chosen, a box is typed into. Controls the entries
// do not name are never visited. Finally the focus leaves the last box. `controls` tells
// which names are options and lists, and which options are selected.
void TypeDesign(const CheckerDefinition& definition, const std::vector<DesignEntry>& entries,
                const ControlStates& controls, DesignKeys& keys);

} // namespace springcheck::form
