// SPDX-License-Identifier: GPL-3.0-or-later
// A checker window as data: its controls with their places, captions, fonts and colours,
// what each input box does on a change and on losing the focus, the unit captions, the menu
// bar and the help window. The three checkers differ almost only here; CheckerWindow builds
// and runs any of them.
#pragma once

#include "form/color_value.h"
#include "form/twip_rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::form {

inline constexpr double kNormalFont = 9.6; // points, "MS Sans Serif"
inline constexpr double kSmallFont = 7.8;
inline constexpr double kLargeFont = 12;

enum class ControlKind : unsigned char { Label, Frame, Option, List, TextBox, Button, Line };

// What a menu item or a command button does.
enum class Command : unsigned char {
    None,
    Copy,        // details report to the clipboard
    Print,       // details report to the printer
    ScreenPrint, // captioned picture of the window to the printer
    Exit,        // ends the program
    Help,        // shows this checker's help window
    ShowChecker, // shows the checker registered under the entry's target id
    Colors,      // colour scheme
    Redo,        // clears the checker
    Diagram,     // shows the checker's load diagram
};

struct TwipLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct ControlDef {
    ControlKind kind = ControlKind::Label;
    std::string_view name{};    // "WirDia"; a control array shares its name
    int index = -1;             // element of a control array, shown as "Label1(3)"
    std::string_view caption{}; // caption, or the starting text of a text box
    TwipRect at{};              // relative to the frame when the control sits in one
    TwipLine line{};            // a line's ends, instead of at
    std::string_view frame{};   // the frame holding an option button
    double font = kNormalFont;
    std::optional<ColorValue> fore{}; // text colour; the platform's when unset
    std::optional<ColorValue> back{}; // background; the platform's when unset
    bool selected = false;            // option button selected at start
    bool hidden = false;
    // Automatic drag mode: the mouse drags an outline of the control; the drop does nothing.
    bool dragOutline = false;
    Command command = Command::None;       // a command button's click
    std::vector<std::string_view> items{}; // a list's entries, in order
    // What a screen reader names the control where no caption says it: the material list, a
    // frame without a caption. Nothing on screen shows it.
    std::string_view spokenName{};
};

// The name a control is found by: "WirDia", or "Label1(3)" for an element of an array.
inline std::string ControlName(const ControlDef& def) {
    std::string name(def.name);
    if (def.index >= 0) name += "(" + std::to_string(def.index) + ")";
    return name;
}

// How an input box's change handling works.
enum class ChangeKind : unsigned char {
    Plain,      // parse into the box's value, recalculate
    WireDia,    // interlock step A: parse, refill outside and inside from the mean diameter
    OutsideDia, // interlock step B, only while the box is being edited
    MeanDia,    //   "
    InsideDia,  //   "
    RecalcOnly, // recalculate; the calculation reads the box itself
};

struct InputDef {
    std::string_view box{};
    ChangeKind change = ChangeKind::Plain;
    std::string_view
        rewriteMask{}; // text rewritten with this on losing the focus; empty: kept as typed
    bool returnsFocusToUnits = false;
};

// An option button that also acts on a text box: tints it while the option has the focus
// and reads its text into its value when clicked.
struct OptionLink {
    std::string_view option{};
    std::string_view box{};
    ColorValue focusTint = 0;
    bool parsesOnClick = false;
};

// How a screen reader names a box: the words of its caption labels, then ", " and its unit.
// A label may be an option button, or a frame of option buttons whose selected one speaks.
// The unit is the text of a unit label, kLengthUnit for the length unit of the units chosen,
// or empty where the box has none.
struct SpokenBox {
    std::string_view box{};
    std::vector<std::string_view> labels{};
    std::string_view unit{};
};
inline constexpr std::string_view kLengthUnit = "length";
// The length unit a screen reader says under Imperial and Metric, where the window shows
// "Dimensions in Inches" and "Dimensions in mm".
inline constexpr std::string_view kSpokenInches = "in";
inline constexpr std::string_view kSpokenMillimetres = "mm";

struct UnitCaption {
    std::string_view label{};
    std::string_view imperial{};
    std::string_view metric{};
};

// A menu bar entry: a drop-down when it has items, otherwise a command of its own.
struct MenuEntry {
    std::string_view name{};
    std::string_view caption{};
    Command command = Command::None;
    std::string_view target{};   // registry id for ShowChecker
    std::string_view shortcut{}; // portable key sequence text, e.g. "Ctrl+A"
    std::vector<MenuEntry> items{};
};

struct HelpDefinition {
    std::string_view windowName{}; // "Comp_Help"
    std::string_view caption{};
    TwipRect place{}; // screen position and client size
    TwipRect text{};  // Text1
    TwipRect exit{};  // ExhKey "&Exit"
    double exitFont = kNormalFont;
    std::vector<std::string_view> lines{}; // joined by CR LF, none after the last
};

struct CheckerDefinition {
    std::string_view windowName{}; // "Comp_Form1"
    std::string_view caption{};
    TwipRect place; // screen position; the size is the client area's (grown to hold every control)
    std::vector<ControlDef> controls{}; // frames come before the buttons they hold
    std::vector<std::string_view> tabOrder{};
    std::vector<InputDef> inputs{};
    std::vector<OptionLink> optionLinks{};
    std::string_view imperialOption{};
    std::string_view metricOption{};
    std::vector<UnitCaption> unitCaptions{};
    // Every box the user reads or types in, as a screen reader names it; those that are no
    // input are results, and say so.
    std::vector<SpokenBox> spokenBoxes{};
    std::string_view errorLabel = "ErrLab"; // shows "ERROR"; announced with each beep
    std::string_view materialList{}; // the list whose first entry the load step selects
    std::vector<MenuEntry> menus{};
    std::string_view defaultCaption{}; // preset answer of the caption prompts
    std::string_view screenPrintBox{}; // hidden box that carries the Screen Print caption
    // Redo: the boxes it empties, in order; each one's value, where it has one, becomes 0.
    std::vector<std::string_view> clearOrder{};
    // Colors: after the window, every element of the caption label array by index, then
    // these labels, frames and option buttons in this order (a name may come twice).
    std::string_view captionArray = "Label1";
    std::vector<std::string_view> colorOrder{};
    HelpDefinition help{};
};

} // namespace springcheck::form
