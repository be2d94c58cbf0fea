// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/definition.h"

namespace springcheck::torsion {

// Builds the definition afresh on each call and returns it by value. The designated initializers
// must stay in the order in which HelpDefinition declares its members, as C++ requires.
form::HelpDefinition HelpWindowDefinition() {
    // Unlike the other two help texts, this one has no line on length or load tolerances.
    form::HelpDefinition help{
        .windowName = "Tors_Help",
        .caption = "Torsion Spring Help Details",
        .place = {552, 1308, 6084, 4476},
        .text = {0, 0, 6132, 4452},
        .exit = {4800, 3960, 732, 372},
    };
    // The four wires named under SAFE Stresses are the ones HasSafeStress accepts, positions 0 to
    // 3 of MaterialCatalogue. Nothing links the two, so a change there has to be repeated in this
    // text by hand.
    help.lines = {
        "    Spring Design Help File - for Torsion Springs",
        "",
        "    Load Angles may be larger or smaller than the Free Angle",
        "      the DIFFERENCE is used in calculating loads",
        "",
        "    Items displayed on Red Background are in error:",
        "    Either\t      Over Safe Stress ",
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
        "",
        "",
        "",
        "\tUSE AS A GUIDE ONLY ",
        "\t\t- Spring Formulae make approximations",
    };
    return help;
}

} // namespace springcheck::torsion
