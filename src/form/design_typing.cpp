// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/design_typing.h"

namespace springcheck::form {

void TypeDesign(const CheckerDefinition& definition, const std::vector<DesignEntry>& entries,
                const ControlStates& controls, DesignKeys& keys) {
    for (std::string_view control : definition.tabOrder) {
        for (const DesignEntry& entry : entries) {
            if (entry.control != control) continue;
            if (const bool* selected = controls.optionSelected(control); selected != nullptr) {
                if (!*selected) keys.clickOption(control);
            } else if (controls.listPosition(control) != nullptr) {
                keys.chooseEntry(control, entry.position);
            } else {
                keys.typeBox(control, entry.text);
            }
        }
    }
    keys.leaveBox();
}

} // namespace springcheck::form
