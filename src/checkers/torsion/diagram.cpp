// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/diagram.h"

#include "checkers/torsion/results.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>

namespace springcheck::torsion {

namespace {

using diagram::Ink;

// Looked up in the result table, so the diagram writes a torque just as the LodLd1 box does. Load
// 2 and the safe-stress label use it too.
constexpr std::string_view kTorqueMask = form::DiagramMask(kResults, "LodLd1");
constexpr std::string_view kAngleMask = "##0.0##";
constexpr double kBending = 10.2; // stress = 10.2 M K / d^3, as the checker's
// A limit further above the working torques than this would squash them into the floor.
constexpr double kLimitRoom = 2.0;

// Missing inputs are tested before the index because a zero diameter also leaves SprInd at 0; the
// other way round, an empty form would be told that its wire is too thick.
std::string Hint(const TorsState& s) {
    std::vector<std::string_view> missing;
    if (s.WirDia == 0) missing.push_back("wire diameter");
    if (s.MenDia == 0) missing.push_back("coil diameter");
    if (s.ActCls == 0) missing.push_back("active coils");
    if (s.FreAng == 0) missing.push_back("free angle");
    if (!missing.empty())
        return "Type the " + diagram::JoinWords(missing) + " to draw the diagram.";
    if (s.SprInd < 1) return "ERROR: the wire is thicker than the mean diameter.";
    return "The design's numbers are beyond what can be drawn.";
}

} // namespace

// Works on a state that RecalcSpring has already filled and computes no torque or stress of the
// working points itself. The points and the safe-stress limit are added first, since they decide
// how far the axes reach; the rate line comes last because it needs the final width.
diagram::Content BuildDiagram(const TorsState& s, const TorsOptions& options) {
    const bool metric = options.units == Units::Metric;
    const std::string torque = metric ? "N.mm" : "lbs.ins";
    const auto loaded = [&](std::string_view what, double value) {
        return std::string(what) + ": " + FormatValue(value, kTorqueMask) + " " + torque;
    };
    diagram::Content c;
    c.title = "Torque against angle";
    c.x.title = "Angle turned from the free angle (degrees)";
    c.y.title = "Torque (" + torque + ")";

    // A zero rate also covers a missing wire diameter, mean diameter or coil count, as
    // RecalcSpring then leaves SprRte at 0. The content goes back with its titles and a hint but
    // no points or lines.
    if (s.SprRte == 0 || s.FreAng == 0 || s.SprInd < 1) {
        c.hint = Hint(s);
        return c;
    }
    const double perDegree = s.SprRte / 360;
    double xHigh = 0;
    double yHigh = 0;
    struct Working {
        const char* name;
        const char* bar;
        double angle, tolerance, torque, stress;
    };
    for (const Working& w :
         {Working{"Load 1", "Tolerance 1", s.LodAng1, s.LodTl1, s.LodLd1, s.LodSt1},
          Working{"Load 2", "Tolerance 2", s.LodAng2, s.LodTl2, s.LodLd2, s.LodSt2}}) {
        // An angle of 0 means not given, as in ComputePoint.
        if (w.angle == 0) continue;
        // With a free angle of 180, loaded angles of 120 and 240 both give 60: the direction of
        // turning is dropped, as it is for the torque.
        const double turned = std::abs(s.FreAng - w.angle);
        // The same test as overSafe in CalcStress, so the dot and the stress box agree. A safe
        // stress of 0 means none is available and flags nothing.
        const bool error = s.SfeStr != 0 && w.stress > s.SfeStr;
        const diagram::Reach reach = diagram::AddWorkingPoint(
            c, w.name, w.bar, turned, w.torque, w.tolerance, error,
            loaded(w.name, w.torque) + " at " + FormatValue(turned, kAngleMask) + "\xC2\xB0");
        xHigh = std::max(xHigh, turned);
        yHigh = std::max(yHigh, reach.high);
    }

    // CalcStress solved for the torque: M = S d^3 / (10.2 K). With d = 0.08 and D = 0.72, C is 9
    // and K is 9 / 8.25 = 1.091; a safe stress of 200000 then gives a torque of about 9.20. K is
    // the divisor, hence the check that it is above 0.
    if (s.SfeStr != 0 && s.StrFct > 0) {
        const double safe = s.SfeStr * std::pow(s.WirDia, 3) / (kBending * s.StrFct);
        if (std::isfinite(safe) && safe > 0) {
            // With no point turned away from the free angle there is nothing to squash, so the
            // limit is drawn at any height. Otherwise it may reach twice the highest point: for a
            // yHigh of 5, a limit of 10 is drawn and one of 10.5 becomes a note.
            if (xHigh == 0 || safe <= kLimitRoom * yHigh) {
                c.lines.push_back({"Safe stress", 0, safe, 0, safe, Ink::Limit, true,
                                   loaded("Safe stress", safe)});
                yHigh = std::max(yHigh, safe);
                // Widens the angle axis to where the rate line meets the limit.
                if (perDegree > 0) xHigh = std::max(xHigh, safe / perDegree);
            } else {
                c.notes.push_back("The safe stress is reached at " +
                                  FormatValue(safe, kTorqueMask) + " " + torque +
                                  ", above the scale.");
            }
        }
    }
    if (xHigh == 0) xHigh = 360; // no working angle and no limit: one turn
    // The rate line ends at the right edge, so the torque axis must reach its end: 0.1 per degree
    // over 60 degrees needs at least 6.
    if (perDegree > 0) yHigh = std::max(yHigh, perDegree * xHigh);
    // The limit line was added with a right end of 0 because the width was not yet settled.
    for (diagram::Line& line : c.lines) line.x2 = xHigh;
    c.lines.insert(c.lines.begin(),
                   {"Rate", 0, 0, xHigh, perDegree * xHigh, Ink::Curve, false, {}});
    // The horizontal axis counts from the free angle, so this point sits at the origin and only
    // its label gives the angle itself.
    c.points.insert(c.points.begin(),
                    {"Free angle", 0, 0, Ink::Point,
                     "Free angle: " + FormatValue(s.FreAng, kAngleMask) + "\xC2\xB0"});
    c.x.low = 0;
    c.x.high = xHigh;
    c.y.low = 0;
    c.y.high = yHigh;
    return c;
}

// Lists the inputs that shape the spring, in the chosen units. The loaded angles are left out, as
// the diagram shows them as points.
std::string DiagramDesign(const TorsState& s, const TorsOptions& options) {
    const bool metric = options.units == Units::Metric;
    const std::string_view length = metric ? "mm" : "in";
    return diagram::DesignLine(options.material, metric,
                               {{"d", s.WirDia, "##0.000", length},
                                {"D", s.MenDia, "##0.000", length},
                                {"n", s.ActCls, "##0.0##", {}},
                                {"free angle", s.FreAng, kAngleMask, "\xC2\xB0"},
                                {"legs", s.TtlLeg, "##0.000", length}},
                               {});
}

// Built by the lambda on the first call and kept for the program's life. Here the text area ends
// at 4980, above the exit button at 5040.
const form::HelpDefinition& DiagramHelp() {
    static const form::HelpDefinition help = [] {
        form::HelpDefinition h{
            .windowName = "Tors_DiagramHelp",
            .caption = "Torsion Spring Diagram Help",
            .place = {600, 1200, 8400, 5400},
            .text = {0, 0, 8400, 4980},
            .exit = {7560, 5040, 732, 300},
        };
        h.lines = {
            "    The torque diagram - Torsion Springs",
            "",
            "    Torque against the angle turned from the free angle. Each point's",
            "    label gives its torque and the angle turned.",
            "",
            "    Marks",
            "\tSolid line\tthe spring rate: the torque grows by the rate for each",
            "\t\tturn (a three hundred and sixtieth of it for each degree)",
            "\tDot\ta point: the free angle, Load 1 and Load 2",
            "\tRed dot\tover the safe stress, as the checker shows it white on red",
            "\tGreen bar\tthe torque tolerance of a working point (+/- %)",
            "\tOrange dashes\tthe torque at the safe stress",
        };
        // The key help from DiagramHelpKeys() goes after this diagram's own lines.
        for (std::string_view line : diagram::DiagramHelpKeys()) h.lines.push_back(line);
        return h;
    }();
    return help;
}

} // namespace springcheck::torsion
