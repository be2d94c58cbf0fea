// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"

namespace springcheck::compression {

// Supplies the compression help window as data: its title, the places of window, text and exit
// button, and the help text line by line, returned by value for MakeDefinition to store in the
// window's definition.
form::HelpDefinition HelpWindowDefinition() {
    form::HelpDefinition help{
        .windowName = "Comp_Help",
        .caption = "Compression Spring Help Details",
        .place = {552, 1308, 6084, 4476},
        .text = {0, 0, 6132, 4452},
        .exit = {4800, 3960, 732, 372},
    };
    // Empty strings are blank lines, and the leading spaces and tabs make the indentation. The
    // index limits 1, 5 and 20 are plain words here, not read from the calculation, so a changed
    // limit must be edited here too.
    help.lines = {
        "    Spring Design Help File - for Compression Springs",
        "",
        "    Items displayed on Red Background are in error:",
        "    Either\t      Over Safe Stress ",
        "\t or Free Length less than Solid Length",
        "\t or Loaded Length less than Solid Length",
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

} // namespace springcheck::compression
