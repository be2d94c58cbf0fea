/*
 * Supplies the text of the compression help window, one entry for each line. The views point at
 * string literals, so they stay valid after the returned vector is gone.
 */
#include "compression/window.h"

namespace springcheck::compression {

std::vector<std::string_view> HelpLines() {
    // The wires listed must agree with HasSafeStress, which accepts material positions 0 to 3;
    // nothing checks this text against it.
    return {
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
}

} // namespace springcheck::compression
