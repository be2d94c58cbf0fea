// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/report.h"

#include "core/numeric_text.h"
#include "core/one_line_text.h"

#include <initializer_list>

namespace springcheck::torsion {

namespace {

// The leading spaces set each note off from the text it directly follows on its line.
constexpr std::string_view kNote1 = "  Strs for Ld 1 or 2 > Safe Strs";
constexpr std::string_view kNote2 = "    Mean Dia NOT > Wire Dia";
constexpr std::string_view kNote3 = "    Index < 5 or > 20";

} // namespace

// Prints the box texts as the window shows them but decides the notes from the unrounded state. An
// index of 4.996 therefore prints as 5.00 and still carries the index note.
std::string DetailsReport(const WindowSnapshot& shown, const TorsOptions& options,
                          const TorsState& state, std::string_view caption,
                          std::string_view dateTime) {
    caption = FirstLine(caption); // a caption is one line, whatever the prompt gave
    const bool imperial = options.units == Units::Imperial;
    const std::string_view u = imperial ? "    in." : "    mm.";
    const std::string_view nl = kCrLf;
    const double S = state.SfeStr;
    const double C = state.SprInd;

    // No test that a safe stress exists: with S = 0 any positive stress is over it.
    const std::string_view note1 = state.LodSt1 > S || state.LodSt2 > S ? kNote1 : "";
    // An index of 0 means none was computed, so it does not count as a mean diameter below the
    // wire's. An index of 0.5 gets both this note and the next.
    const std::string_view note2 = C < 1 && C != 0 ? kNote2 : "";
    // Also when no index was computed (C = 0).
    const std::string_view note3 = C < 5 || C > 20 ? kNote3 : "";

    std::string t;
    t.reserve(1024);
    // Adds no line end itself: each call passes nl where a line stops, twice for a blank line
    // after it. The pieces are copied into t at once, so views of short-lived text are fine.
    const auto line = [&t](std::initializer_list<std::string_view> pieces) {
        for (std::string_view p : pieces) t += p;
    };
    const auto box = [&shown](std::string_view control) { return shown.text(control); };

    // From here on the order of the calls is the layout of the report, and the tabs do the column
    // alignment.
    line({"\t\t", caption, nl});
    line({"\t\t\t\t\t\t\t\t\t", dateTime, nl});
    line({"Units:\t\t\t", imperial ? "Imperial" : "Metric", nl, nl});
    line({"Material:\t\t", box("MtlTyp"), nl});
    line({"\t\t\tModulus of Elasticity\t", box("ModEls"), "    ", box("ModUni"), nl, nl});
    line({"Wire Dia:\t\t", box("WirDia"), u, nl, nl});
    line({"Outside Dia:\t\t", box("OutDia"), u, nl});
    line({"Mean Dia:\t\t", box("MenDia"), u, nl});
    line({"Inside Dia:\t\t", box("InsDia"), u, nl, nl});
    line({"Active Coils:\t\t", box("ActCls"), nl, nl});
    line({"Spring Rate\t\t", box("SprRte"), "    ", box("SrtUni"), nl, nl});
    line({"Free Angle:\t\t", box("FreAng"), "     Degrees", nl, nl});
    line({"Safe Stress:\t\t", box("SfeStr"), "    ", box("StrUni"), nl, nl});
    line({"\t\t\t\tLoad 1\t\tLoad 2", nl});
    line({"Loaded Angle:\t\t\t", box("LodAng1"), "\t\t", box("LodAng2"), "     Degrees", nl});
    // One unit label serves both torques, and the safe-stress label both stresses.
    line({"Load at L/Angle:\t\t", box("LodLd1"), "\t\t", box("LodLd2"), "    ", box("Ld1Uni"), nl});
    // The stress note comes after the unit label and vanishes when empty, leaving the line
    // otherwise unchanged.
    line({"Stress at L/Ang:\t\t", box("LodSt1"), "\t\t", box("LodSt2"), "    ", box("StrUni"),
          note1, nl});
    line({"Given Tolerance:\t\t", box("LodTl1"), "\t\t", box("LodTl2"), "    +/- %", nl});
    line({"  F/A Tol for Tol:\t\t", box("FltLd1"), "\t\t", box("FltLd2"), "     Degrees", nl, nl});
    line({"Solid Length:\t\t", box("SolLen"), u, nl, nl});
    // Both index notes can stand here together, since an index below 1 is also below 5.
    line({"Spring Index:\t\t", box("SprInd"), note2, note3, nl, nl});
    line({"Total Legs Len:\t\t", box("TtlLeg"), u, nl, nl});
    line({"Weight/1,000:\t\t", box("WgtThs"), "    Kgs.", nl, nl});
    return t;
}

} // namespace springcheck::torsion
