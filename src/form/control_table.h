// SPDX-License-Identifier: GPL-3.0-or-later
// Builders for the rows of a checker's control table, so that each window's layout reads as
// the design tables do: name, caption, place.
#pragma once

#include "core/materials.h"
#include "form/checker_definition.h"

#include <string_view>
#include <vector>

namespace springcheck::form::table {

// A frame of option buttons; one without a caption has a name for a screen reader.
inline ControlDef Frame(std::string_view name, std::string_view caption, TwipRect at,
                        std::string_view spokenName = {}) {
    return {.kind = ControlKind::Frame,
            .name = name,
            .caption = caption,
            .at = at,
            .font = kSmallFont,
            .spokenName = spokenName};
}

inline ControlDef Option(std::string_view name, std::string_view caption, TwipRect at,
                         std::string_view frame, bool selected = false) {
    return {.kind = ControlKind::Option,
            .name = name,
            .caption = caption,
            .at = at,
            .frame = frame,
            .selected = selected};
}

// An element of the caption label array Label1; black unless a colour is given.
inline ControlDef Caption(int index, std::string_view caption, TwipRect at,
                          ColorValue fore = kBlack, double font = kNormalFont) {
    return {.kind = ControlKind::Label,
            .name = "Label1",
            .index = index,
            .caption = caption,
            .at = at,
            .font = font,
            .fore = fore};
}

// A single label in dark blue, such as a unit label (small by default) or BdyCls.
inline ControlDef BlueLabel(std::string_view name, std::string_view caption, TwipRect at,
                            double font = kSmallFont) {
    return {.kind = ControlKind::Label,
            .name = name,
            .caption = caption,
            .at = at,
            .font = font,
            .fore = kDarkBlue};
}

inline ControlDef Box(std::string_view name, TwipRect at) {
    return {.kind = ControlKind::TextBox, .name = name, .at = at};
}

inline ControlDef Line(std::string_view name, int x1, int y1, int x2, int y2) {
    return {.kind = ControlKind::Line, .name = name, .line = {x1, y1, x2, y2}};
}

// Boxes are 972 x 360 unless the table says otherwise.
inline TwipRect At(int left, int top, int width = 972, int height = 360) {
    return {left, top, width, height};
}

// The material list MtlTyp: a drop-down that takes no typing, with the catalogue's entries.
inline ControlDef MaterialList(TwipRect at) {
    ControlDef list{.kind = ControlKind::List, .name = "MtlTyp", .at = at, .spokenName = "Material"};
    for (const Material& material : MaterialCatalogue()) list.items.push_back(material.name);
    return list;
}

// The rows every checker window begins with: the units group, Imperial selected, and the
// material list below it.
inline std::vector<ControlDef> UnitsAndMaterial() {
    return {
        Frame("Frame1", "Units", {120, 120, 2412, 612}),
        Option("ImpUni", "Imperial", {144, 276, 1068, 252}, "Frame1", true),
        Option("MetUni", "Metric", {1200, 288, 972, 252}, "Frame1"),
        MaterialList({240, 840, 2172, 336}),
    };
}

// A box in 12 points, as the spring rate is shown.
inline ControlDef LargeBox(std::string_view name, TwipRect at) {
    return {.kind = ControlKind::TextBox, .name = name, .at = at, .font = kLargeFont};
}

// ErrLab, where the recalculation shows "ERROR".
inline ControlDef ErrorLabel() {
    return BlueLabel("ErrLab", "", {5640, 120, 972, 372}, kLargeFont);
}

// GenUni, which names the unit of every dimension.
inline ControlDef DimensionsLabel(int width) {
    return BlueLabel("GenUni", "Dimensions in Inches", {6720, 120, width, 372}, kLargeFont);
}

// RedKey, the designed blue "&Redo" button that clears the checker.
inline ControlDef RedoButton(TwipRect at) {
    return {.kind = ControlKind::Button,
            .name = "RedKey",
            .caption = "&Redo",
            .at = at,
            .back = 0xFF0000,
            .command = Command::Redo};
}

// SprTxt, hidden but while Screen Print shows its caption.
inline ControlDef ScreenPrintCaption(TwipRect at, std::optional<ColorValue> fore = {}) {
    return {.kind = ControlKind::TextBox, .name = "SprTxt", .at = at, .fore = fore, .hidden = true};
}

// The wire and coil diameters: the interlock, rewritten in "##0.000" on losing the focus.
inline std::vector<InputDef> DiameterInputs() {
    constexpr std::string_view kLengthMask = "##0.000";
    return {
        {.box = "WirDia", .change = ChangeKind::WireDia, .rewriteMask = kLengthMask},
        {.box = "OutDia", .change = ChangeKind::OutsideDia, .rewriteMask = kLengthMask},
        {.box = "MenDia", .change = ChangeKind::MeanDia, .rewriteMask = kLengthMask},
        {.box = "InsDia", .change = ChangeKind::InsideDia, .rewriteMask = kLengthMask},
    };
}

// The menu bar's commands of their own: "&Help", another checker by its registry id, and
// "C&olors".
inline MenuEntry HelpCommand() {
    return {.name = "mnuHelp", .caption = "&Help", .command = Command::Help};
}
inline MenuEntry CheckerCommand(std::string_view name, std::string_view caption,
                                std::string_view target) {
    return {.name = name, .caption = caption, .command = Command::ShowChecker, .target = target};
}
inline MenuEntry DiagramCommand() {
    return {.name = "mnuDiagram", .caption = "&Diagram", .command = Command::Diagram};
}
inline MenuEntry ColorsCommand() {
    return {.name = "mnuColor", .caption = "C&olors", .command = Command::Colors};
}

// The "&File" drop-down every checker has; only Screen Print's name and shortcut differ.
inline MenuEntry FileMenu(std::string_view screenPrintName, std::string_view shortcut = {}) {
    return {.name = "mnuFile",
            .caption = "&File",
            .items = {
                {.name = "mnuCopy", .caption = "&Copy to Clipboard", .command = Command::Copy},
                {.name = "mnuPrint", .caption = "&Print", .command = Command::Print},
                {.name = screenPrintName,
                 .caption = "&Screen Print",
                 .command = Command::ScreenPrint,
                 .shortcut = shortcut},
                {.name = "mnuExit", .caption = "&Exit", .command = Command::Exit},
            }};
}

} // namespace springcheck::form::table
