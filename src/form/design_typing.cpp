// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/design_typing.h"

#include "core/numeric_text.h"
#include "core/utf8.h"

namespace springcheck::form {

bool LongerThanABox(std::string_view text) {
    // No character takes more UTF-16 units than UTF-8 bytes.
    if (text.size() <= kBoxMaxLength) return false;
    // Counts only until the bound is passed, so a text of exactly 32767 units still fits and a
    // very long one is not decoded to its end.
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character c = utf8::Decode(text, at);
        units += c.units();
        if (units > kBoxMaxLength) return true;
        at += c.length;
    }
    return false;
}

bool TypesAtOnce(ChangeKind change, std::string_view shown, std::string_view text,
                 const double* other) {
    if (shown == text || LongerThanABox(text)) return false;
    switch (change) {
    case ChangeKind::Plain:
    case ChangeKind::RecalcOnly:
        return true;
    case ChangeKind::WireDia:
    case ChangeKind::OutsideDia:
    case ChangeKind::MeanDia:
    case ChangeKind::InsideDia:
        // With `other` at 0.5, "2" can be set at once, but "0" has to be typed.
        return other == nullptr || *other == 0 || ParseNumber(text) != 0;
    }
    return false;
}

std::string_view BesideBox(const CheckerDefinition& definition, ChangeKind change) {
    // These two kinds must leave here, or the choice below would pair them with the wire's box.
    if (change == ChangeKind::Plain || change == ChangeKind::RecalcOnly) return {};
    const ChangeKind beside = change == ChangeKind::WireDia ? ChangeKind::MeanDia : ChangeKind::WireDia;
    for (const InputDef& input : definition.inputs)
        if (input.change == beside) return input.box;
    return {};
}

void TypeDesign(const CheckerDefinition& definition, const std::vector<DesignEntry>& entries,
                const ControlStates& controls, DesignKeys& keys) {
    // Tab order decides the sequence, whatever order the entries come in; several entries for one
    // control run in their own order.
    for (std::string_view control : definition.tabOrder) {
        for (const DesignEntry& entry : entries) {
            if (entry.control != control) continue;
            if (const bool* selected = controls.optionSelected(control); selected != nullptr) {
                // Reads the selection as it stands after the earlier steps, so an option already
                // selected gets no click.
                if (!*selected) keys.clickOption(control);
            } else if (controls.listPosition(control) != nullptr) {
                keys.chooseEntry(control, entry.position);
            } else {
                // Any name that is neither option nor list ends here, and typeBox ignores one that
                // is no input box.
                keys.typeBox(control, entry.text);
            }
        }
    }
    keys.leaveBox();
}

} // namespace springcheck::form
