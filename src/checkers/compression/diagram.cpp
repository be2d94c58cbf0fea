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

// Inside this namespace the name hides the enum springcheck::Units, which is why the functions
// below spell that one out in full.
struct Units {
    std::string_view length;
    std::string_view load;
};

std::string Loaded(std::string_view what, double load, const Units& u) {
    return std::string(what) + ": " + FormatValue(load, kLoadMask) + " " + std::string(u.load);
}

std::string AtLength(std::string_view what, double length, double load, const Units& u) {
    return diagram::LengthAndLoad(what, length, u.length, load, u.load);
}

// What is missing for a spring that is not computable, as the hint says it.
std::string Hint(const CompState& s) {
    // Gathers every missing input, so one hint can name them all. 0 stands for "not given", as in
    // RecalcSpring.
    std::vector<std::string_view> missing;
    if (s.WirDia == 0) missing.push_back("wire diameter");
    if (s.MenDia == 0) missing.push_back("coil diameter");
    if (s.ActCls == 0) missing.push_back("active coils");
    if (s.FreLng == 0) missing.push_back("free length");
    if (!missing.empty())
        return "Type the " + diagram::JoinWords(missing) + " to draw the diagram.";
    // Must come after the list above: a missing diameter also leaves SprInd at 0, and the hint
    // would then blame the wire thickness.
    if (s.SprInd < 1) return "ERROR: the wire is thicker than the mean diameter.";
    // With all four inputs present and an index of at least 1, only a rate of 0 leads here, for
    // example one that was too large to show and took its trapped value.
    return "The design's numbers are beyond what can be drawn.";
}

} // namespace

// Draws from results already in the state and recalculates none of them, so RecalcSpring must have
// run on s with the same options. The axis limits start from the free and solid points and widen
// as items are added. Steps that use a limit therefore depend on their place in the order.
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
    // Deflection runs against length, hence the start at FreLng and the factor -1: with L0 = 2.25,
    // a length of 1.75 is a deflection of 0.5.
    c.travel = {"Deflection from the free length (" + std::string(u.length) + ")", s.FreLng, -1,
                {}};

    const double L0 = s.FreLng;
    // Stricter than RecalcSpring, which still computes results for an index below 1 and only
    // beeps. The rate stands in for n, D and d, since it is set to 0 when one of them is missing.
    const bool computable = s.SprRte != 0 && L0 != 0 && s.SprInd >= 1;
    if (!computable) {
        c.hint = Hint(s);
        return c;
    }
    const double Ls = s.SolLen;
    const bool over = s.SfeStr != 0;
    // A SfeStr of 0 means that no safe stress is available, so no stress counts as over it.
    const auto overSafe = [&](double stress) { return over && stress > s.SfeStr; };

    // The free length can be shorter than solid. The solid load R x (L0 - Ls) is then negative, so
    // both axes take their limits by min and max rather than by a fixed order.
    double xLow = std::min(L0, Ls);
    double xHigh = std::max(L0, Ls);
    double yLow = std::min(0.0, s.SolLod);
    double yHigh = std::max(0.0, s.SolLod);

    // The load is R x (L0 - length), a straight line, so its two ends are enough.
    c.lines.push_back({"Rate", L0, 0, Ls, s.SolLod, Ink::Curve, false, {}});
    c.points.push_back({"Free length", L0, 0, L0 <= Ls ? Ink::Error : Ink::Point,
                        AtLength("Free length", L0, 0, u)});
    c.points.push_back({"Solid", Ls, s.SolLod, overSafe(s.SolStr) ? Ink::Error : Ink::Point,
                        AtLength("Solid", Ls, s.SolLod, u)});
    // Each working point against the buckling length on its own, as the words decide it.
    const Buckling b = CalcBuckling(s, options.units, nu);

    struct Working {
        const char* name;
        const char* bar;
        double length, tolerance, load, stress;
        bool buckled;
    };
    for (const Working& w :
         {Working{"Load 1", "Tolerance 1", s.LodLn1, s.LodTl1, s.LodLd1, s.LodSt1, b.buckled(0)},
          Working{"Load 2", "Tolerance 2", s.LodLn2, s.LodTl2, s.LodLd2, s.LodSt2,
                  b.buckled(1)}}) {
        // A length of 0 is a point not given; drawing it would stretch the length axis down to 0.
        if (w.length == 0) continue;
        // The same limits as the marks of WorkingPoint in calc.cpp, worked out again because the
        // marks are not part of the state. Change both together, or the dot and its box will
        // disagree.
        const bool error = w.length > L0 || w.length < Ls || overSafe(w.stress);
        const diagram::Reach reach = diagram::AddWorkingPoint(
            c, w.name, w.bar, w.length, w.load, w.tolerance, error,
            AtLength(w.name, w.length, w.load, u) + (w.buckled ? " (buckles)" : ""));
        // Relies on AddWorkingPoint having put this point last in c.points.
        c.points.back().buckled = w.buckled;
        xLow = std::min(xLow, w.length);
        xHigh = std::max(xHigh, w.length);
        yLow = std::min(yLow, reach.low);
        yHigh = std::max(yHigh, reach.high);
    }

    // The load at which the stress reaches the safe stress.
    if (over && s.StrFct > 0) {
        // CalcStress solved for the load. With d = 0.062 and D = 0.55, C is 8.87 and K about
        // 1.1525, so a SfeStr of 100000 is reached at about 14.8. An index of exactly 1 gives K =
        // 0, which the guard above keeps out of the division.
        const double safeLoad = s.SfeStr * std::pow(s.WirDia, 3) / (2.5465 * s.MenDia * s.StrFct);
        if (std::isfinite(safeLoad) && safeLoad > 0) {
            // Needs the solid load and both working points in yHigh first. If the highest load is
            // 30, a safe load of 60 is still drawn, while 61 only gets a note.
            if (safeLoad <= kLimitRoom * std::max(yHigh, 0.0)) {
                c.lines.push_back({"Safe stress", xHigh, safeLoad, xLow, safeLoad, Ink::Limit, true,
                                   Loaded("Safe stress", safeLoad, u)});
                // Raised before the buckling line is added, because that line takes yHigh as its
                // end.
                yHigh = std::max(yHigh, safeLoad);
            } else {
                c.notes.push_back("The safe stress is reached at " +
                                  FormatValue(safeLoad, kLoadMask) + " " + std::string(u.load) +
                                  ", above the scale.");
            }
        }
    }

    // "Buckling with both ends pivoted (nu = 1): buckles at 1.825 in, before Load 1."
    std::string how(seating);
    // The seating's name lands in mid-sentence, so a leading ASCII capital is lowered.
    if (!how.empty() && how[0] >= 'A' && how[0] <= 'Z') how[0] = char(how[0] - 'A' + 'a');
    c.notes.push_back("Buckling with " + how + " (\xCE\xBD = " + FormatValue(nu) + "): " + b.words +
                      ".");
    // BeyondSolid does have a buckling length, which AppendBuckling writes to its column, but here
    // it gets only the note and does not widen the axis.
    if (b.verdict != BucklingVerdict::NotComputable && b.verdict != BucklingVerdict::CannotBuckle &&
        b.verdict != BucklingVerdict::BeyondSolid) {
        xLow = std::min(xLow, b.length);
        std::string label =
            "Buckling: " + FormatValue(b.length, kLengthMask) + " " + std::string(u.length);
        if (b.load > 0) label += ", F_K = " + FormatValue(b.load, kLoadMask) + " " + std::string(u.load);
        // The load limits are final by now; a later step that changed them would leave this line
        // too short.
        c.lines.push_back(
            {"Buckling", b.length, yLow, b.length, yHigh, Ink::Buckling, true, std::move(label)});
    }
    // The buckling line spans the loads; the limit line spans the lengths.
    for (diagram::Line& line : c.lines) {
        // The buckling length may have lowered xLow since this line was added, so its ends are set
        // again. It is found by its name, which must match the text given where it was added.
        if (line.name == "Safe stress") {
            line.x1 = xHigh;
            line.x2 = xLow;
        }
    }
    // Low and high stay in numeric order; the reversed flag alone puts the free length at the
    // left.
    c.x.low = xLow;
    c.x.high = xHigh;
    c.y.low = yLow;
    c.y.high = yHigh;
    return c;
}

// Sums up the design in one line, ending for example in "closed, ground ends; seated both ends
// pivoted (ν = 1)".
std::string DiagramDesign(const CompState& s, const CompOptions& options,
                          std::string_view seating, double nu) {
    const bool metric = options.units == springcheck::Units::Metric;
    const std::string_view length = metric ? "mm" : "in";
    std::string more = std::string(options.closed ? "closed" : "open") + ", " +
                       (options.ground ? "ground" : "unground") + " ends; seated ";
    std::string how(seating);
    if (!how.empty() && how[0] >= 'A' && how[0] <= 'Z') how[0] = char(how[0] - 'A' + 'a');
    more += how + " (\xCE\xBD = " + FormatValue(nu) + ")";
    return diagram::DesignLine(options.material, metric,
                               {{"d", s.WirDia, kLengthMask, length},
                                {"D", s.MenDia, kLengthMask, length},
                                {"n", s.ActCls, "##0.0##", {}},
                                {"L0", s.FreLng, kLengthMask, length}},
                               more);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const form::HelpDefinition& DiagramHelp() {
    // The help's lines are views of these strings, so the rows are static too and are built before
    // the help. As locals they would leave the views dangling.
    static const std::vector<std::string> seatings = [] {
        std::vector<std::string> out;
        for (const SeatingCase& c : SeatingCases())
            out.push_back("\t" + std::string(c.name) + "\t\xCE\xBD = " + FormatValue(c.nu));
        return out;
    }();
    static const form::HelpDefinition help = [] {
        form::HelpDefinition h{
            .windowName = "Comp_DiagramHelp",
            .caption = "Compression Spring Diagram Help",
            .place = {600, 1200, 8400, 6600},
            .text = {0, 0, 8400, 6180},
            .exit = {7560, 6240, 732, 300},
        };
        h.lines = {
            "    The load diagram - Compression Springs",
            "",
            "    Load against length, from the free length at the left down to solid at",
            "    the right; the scale along the top is the deflection from the free",
            "    length. Each point's label gives its length and its load.",
            "",
            "    Marks",
            "\tSolid line\tthe spring rate: the load grows by the rate for each unit",
            "\t\tof deflection",
            "\tDot\ta point: the free length, Load 1, Load 2 and solid",
            "\tRed dot\tpast solid, longer than free or over the safe stress, as the",
            "\t\tchecker shows it white on red",
            "\tRinged dot\ta working point at or past the buckling length (buckles)",
            "\tGreen bar\tthe load tolerance of a working point (+/- %)",
            "\tOrange dashes\tthe load at the safe stress",
            "\tPurple dashes\tthe buckling length, with the buckling load F_K",
            "",
            "    Seating: how the spring's ends are held, and its coefficient \xCE\xBD",
        };
        // The rows come from SeatingCases(), so a seating added there shows up here without a
        // change to the text.
        for (const std::string& line : seatings) h.lines.push_back(line);
        for (std::string_view line : {
                 std::string_view(""),
                 std::string_view("    Buckling"),
                 std::string_view("    A slender spring pressed between its seats can bow out sideways"),
                 std::string_view("    before it reaches solid. It does so at the deflection s_K, the"),
                 std::string_view("    buckling length L0 - s_K, under the buckling load F_K = rate x s_K."),
                 std::string_view("    s_K follows from L0, the mean diameter, G/E of the material and \xCE\xBD:"),
                 std::string_view("    ends that are held better (a smaller \xCE\xBD) let it go further."),
                 std::string_view("    A working point at or past the buckling length is reached only after"),
                 std::string_view("    the spring has buckled: it then needs a guide (a rod inside or a"),
                 std::string_view("    tube outside), better seats, or a less slender design (a larger"),
                 std::string_view("    mean diameter or a shorter free length). \"at Load 2\" says that the"),
                 std::string_view("    two lengths are the same as the boxes show them. \"cannot buckle\""),
                 std::string_view("    means no deflection buckles it with these ends."),
             })
            h.lines.push_back(line);
        for (std::string_view line : diagram::DiagramHelpKeys()) h.lines.push_back(line);
        return h;
    }();
    return help;
}

} // namespace springcheck::compression
