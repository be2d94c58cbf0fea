// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/diagram.h"

#include "checkers/compression/buckling.h"
#include "checkers/compression/results.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>

namespace springcheck::compression {

namespace {

using diagram::Ink;

// The boxes' own masks: lengths as SolLen, loads as LodLd1.
constexpr std::string_view kLengthMask = form::DiagramMask(kResults, "SolLen");
constexpr std::string_view kLoadMask = form::DiagramMask(kResults, "LodLd1");
// A limit further above the working loads than this would squash them into the floor.
constexpr double kLimitRoom = 2.0;

struct Units {
    std::string_view length;
    std::string_view load;
};

std::string Loaded(std::string_view what, double load, const Units& u) {
    return std::string(what) + ": " + FormatValue(load, kLoadMask) + " " + std::string(u.load);
}

// What is missing for a spring that is not computable, as the hint says it.
std::string Hint(const CompState& s) {
    std::vector<std::string_view> missing;
    if (s.WirDia == 0) missing.push_back("wire diameter");
    if (s.MenDia == 0) missing.push_back("coil diameter");
    if (s.ActCls == 0) missing.push_back("active coils");
    if (s.FreLng == 0) missing.push_back("free length");
    if (!missing.empty())
        return "Type the " + diagram::JoinWords(missing) + " to draw the diagram.";
    if (s.SprInd < 1) return "ERROR: the wire is thicker than the mean diameter.";
    return "The design's numbers are beyond what can be drawn.";
}

} // namespace

diagram::Content BuildDiagram(const CompState& s, const CompOptions& options,
                              std::string_view seating, double nu) {
    const bool metric = options.units == springcheck::Units::Metric;
    const Units u{metric ? "mm" : "in", metric ? "N" : "lbs"};
    diagram::Content c;
    c.title = "Load against length";
    c.x.title = "Length (" + std::string(u.length) + ")";
    c.x.reversed = true;
    c.x.mask = {};
    c.y.title = "Load (" + std::string(u.load) + ")";

    const double L0 = s.FreLng;
    const bool computable = s.SprRte != 0 && L0 != 0 && s.SprInd >= 1;
    if (!computable) {
        c.hint = Hint(s);
        return c;
    }
    const double Ls = s.SolLen;
    const bool over = s.SfeStr != 0;
    const auto overSafe = [&](double stress) { return over && stress > s.SfeStr; };

    double xLow = std::min(L0, Ls);
    double xHigh = std::max(L0, Ls);
    double yLow = std::min(0.0, s.SolLod);
    double yHigh = std::max(0.0, s.SolLod);

    c.lines.push_back({"Rate", L0, 0, Ls, s.SolLod, Ink::Curve, false, {}});
    c.points.push_back(
        {"Free length", L0, 0, L0 <= Ls ? Ink::Error : Ink::Point,
         "Free length: " + FormatValue(L0, kLengthMask) + " " + std::string(u.length)});
    c.points.push_back({"Solid", Ls, s.SolLod, overSafe(s.SolStr) ? Ink::Error : Ink::Point,
                        Loaded("Solid", s.SolLod, u)});

    struct Working {
        const char* name;
        const char* bar;
        double length, tolerance, load, stress;
    };
    for (const Working& w :
         {Working{"Load 1", "Tolerance 1", s.LodLn1, s.LodTl1, s.LodLd1, s.LodSt1},
          Working{"Load 2", "Tolerance 2", s.LodLn2, s.LodTl2, s.LodLd2, s.LodSt2}}) {
        if (w.length == 0) continue;
        const bool error = w.length > L0 || w.length < Ls || overSafe(w.stress);
        const diagram::Reach reach = diagram::AddWorkingPoint(
            c, w.name, w.bar, w.length, w.load, w.tolerance, error, Loaded(w.name, w.load, u));
        xLow = std::min(xLow, w.length);
        xHigh = std::max(xHigh, w.length);
        yLow = std::min(yLow, reach.low);
        yHigh = std::max(yHigh, reach.high);
    }

    // The load at which the stress reaches the safe stress.
    if (over && s.StrFct > 0) {
        const double safeLoad = s.SfeStr * std::pow(s.WirDia, 3) / (2.5465 * s.MenDia * s.StrFct);
        if (std::isfinite(safeLoad) && safeLoad > 0) {
            if (safeLoad <= kLimitRoom * std::max(yHigh, 0.0)) {
                c.lines.push_back({"Safe stress", xHigh, safeLoad, xLow, safeLoad, Ink::Limit, true,
                                   Loaded("Safe stress", safeLoad, u)});
                yHigh = std::max(yHigh, safeLoad);
            } else {
                c.notes.push_back("The safe stress is reached at " +
                                  FormatValue(safeLoad, kLoadMask) + " " + std::string(u.load) +
                                  ", above the scale.");
            }
        }
    }

    const Buckling b = CalcBuckling(s, options.units, nu);
    // "Buckling with both ends pivoted (nu = 1): buckles at 1.825 in, before Load 1."
    std::string how(seating);
    if (!how.empty() && how[0] >= 'A' && how[0] <= 'Z') how[0] = char(how[0] - 'A' + 'a');
    c.notes.push_back("Buckling with " + how + " (\xCE\xBD = " + FormatValue(nu) + "): " + b.words +
                      ".");
    if (b.verdict != BucklingVerdict::NotComputable && b.verdict != BucklingVerdict::CannotBuckle &&
        b.verdict != BucklingVerdict::BeyondSolid) {
        xLow = std::min(xLow, b.length);
        c.lines.push_back(
            {"Buckling", b.length, yLow, b.length, yHigh, Ink::Buckling, true,
             "Buckling: " + FormatValue(b.length, kLengthMask) + " " + std::string(u.length)});
    }
    // The buckling line spans the loads; the limit line spans the lengths.
    for (diagram::Line& line : c.lines) {
        if (line.name == "Safe stress") {
            line.x1 = xHigh;
            line.x2 = xLow;
        }
    }
    c.x.low = xLow;
    c.x.high = xHigh;
    c.y.low = yLow;
    c.y.high = yHigh;
    return c;
}

} // namespace springcheck::compression
