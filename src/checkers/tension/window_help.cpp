// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/definition.h"

namespace springcheck::tension {

// Returned by value and stored by MakeDefinition in the window's definition. The text area spans
// the whole window and the exit button's rectangle lies within its lower right part, so long lines
// near the end can meet the button.
form::HelpDefinition HelpWindowDefinition() {
    form::HelpDefinition help{
        .windowName = "Tens_Help",
        .caption = "Tension Spring Help Details",
        .place = {552, 1164, 6132, 5232},
        .text = {0, 0, 6132, 5292},
        .exit = {5040, 4680, 732, 372},
    };
    // One string per line of the window, with empty strings as blank lines and tabs for indents.
    // The limits quoted, 5, 20 and 1, are plain text: changing a check elsewhere doesn't change
    // them.
    help.lines = {
        "    Spring Design Help File - for Tension Springs",
        "",
        "    NO ALLOWANCE IS MADE FOR ANY INITIAL TENSION      ",
        "",
        "    Initial Tension limits Min and Max are values",
        "       which SHOULD be achievable if required",
        "",
        "    Items displayed on Red Background are in error:",
        "    Either\t      Over Safe Stress ",
        "\t or Loaded Length less than Free Length",
        "\t or Spring Index less than 5 or greater than 20",
        "",
        "    ERROR is displayed if Spring Index less than 1 (Wire Dia greater than Mean Dia)",
        "",
        "   Stresses  -  SAFE Stresses are only available for",
        "\tCarbon Steel Wire",
        "\tMusic Wire",
        "\tS301 Stainless Steel Wire",
        "\tS302/S305 Stainless Steel Wire",
        "",
        "    Length/Load Tolerances only for Metric Dimensions",
        "",
        "",
        "",
        "\tUSE AS A GUIDE ONLY ",
        "\t\t- Spring Formulae make approximations",
    };
    return help;
}

} // namespace springcheck::tension
