// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/diagram.h"

#include "checkers/tension/results.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>

namespace springcheck::tension {

namespace {

using diagram::Ink;

// The boxes' own mask for loads (MxsLod and IniTmi among them), as LodLd1.
constexpr std::string_view kLoadMask = form::DiagramMask(kResults, "LodLd1");

// Says why BuildDiagram has nothing to draw. All missing boxes are named in one sentence, and the
// index is judged only when none is missing, so an unfilled box is never reported as a wire that
// is too thick. The last sentence takes what remains, such as a rate of 0 with every box filled.
std::string Hint(const TensState& s, const TensOptions& options) {
    std::vector<std::string_view> missing;
    if (s.WirDia == 0) missing.push_back("wire diameter");
    if (s.MenDia == 0) missing.push_back("coil diameter");
    // In body-length mode the coils are derived from the text, and no text still derives -1.
    if (ParseNumber(options.actClsText) == 0)
        missing.push_back(options.coils == CoilMode::NumCls ? "active coils" : "body length");
    if (s.FreLng == 0) missing.push_back("free length");
    if (!missing.empty())
        return "Type the " + diagram::JoinWords(missing) + " to draw the diagram.";
    if (s.SprInd < 1) return "ERROR: the wire is thicker than the mean diameter.";
    return "The design's numbers are beyond what can be drawn.";
}

} // namespace

// Returns only the titles and a hint when the design cannot be drawn. Otherwise each mark widens
// the running ranges as it is added, and the axes are set from them at the end, so a new mark must
// widen them too or it may fall outside the picture.
diagram::Content BuildDiagram(const TensState& s, const TensOptions& options) {
    const bool metric = options.units == Units::Metric;
    const std::string length = metric ? "mm" : "in";
    const std::string load = metric ? "N" : "lbs";
    diagram::Content c;
    c.title = "Load against length";
    c.x.title = "Length (" + length + ")";
    c.y.title = "Load (" + load + ")";
    c.travel = {"Extension from the free length (" + length + ")", s.FreLng, 1, {}};

    const double L0 = s.FreLng;
    // Hint explains these same conditions, so a condition added here needs its own sentence there.
    if (s.SprRte == 0 || L0 == 0 || s.SprInd < 1) {
        c.hint = Hint(s, options);
        return c;
    }
    const double R = s.SprRte;
    double xLow = L0;
    double xHigh = L0;
    double yLow = 0;
    // The vertical range starts at no load and reaches at least the top of the initial tension
    // band; a negative limit is held at 0.
    double yHigh = std::max(0.0, s.IniTmx);

    const auto atLength = [&](std::string_view what, double at, double value) {
        return diagram::LengthAndLoad(what, at, length, value, load);
    };
    c.points.push_back({"Free length", L0, 0, Ink::Point, atLength("Free length", L0, 0)});
    // The line follows the checker, which makes no allowance for initial tension: the picture
    // says so under it, and names the band beside it.
    if (s.IniTmx > 0) {
        // The band stands upright at the free length, from the lower to the upper limit. Only the
        // upper limit is tested, so a lower limit of 0 still gives a band.
        c.bars.push_back(
            {"Initial tension", L0, s.IniTmi, s.IniTmx, Ink::Tolerance, "Initial tension"});
        c.notes.push_back("The line is the checker's loads, with no allowance for initial "
                          "tension; the band at the free length is the initial tension the "
                          "coiling can give (" +
                          FormatValue(s.IniTmi, kLoadMask) + " to " +
                          FormatValue(s.IniTmx, kLoadMask) + " " + load +
                          "), which a spring wound with it carries on top at every length.");
    } else {
        c.notes.push_back("The line is the checker's loads, with no allowance for initial "
                          "tension.");
    }

    // A safe stress of 0 means there is none to compare with, so the limit point is left out.
    const bool limited = s.SfeStr != 0 && s.MxsLod > 0;
    if (limited) {
        c.points.push_back({"Safe stress", s.MxsLen, s.MxsLod, Ink::Limit,
                            atLength("Safe stress", s.MxsLen, s.MxsLod)});
        xHigh = std::max(xHigh, s.MxsLen);
        yHigh = std::max(yHigh, s.MxsLod);
    }

    struct Working {
        const char* name;
        const char* bar;
        double length, tolerance, load, stress;
    };
    for (const Working& w :
         {Working{"Load 1", "Tolerance 1", s.LodLn1, s.LodTl1, s.LodLd1, s.LodSt1},
          Working{"Load 2", "Tolerance 2", s.LodLn2, s.LodTl2, s.LodLd2, s.LodSt2}}) {
        // A length of 0 counts as not given: this point is skipped and the other one is still
        // drawn.
        if (w.length == 0) continue;
        // A load exactly at the safe stress, or a length equal to the free length, is no error.
        // Without the test for 0, any stress would count as too high when no safe stress is known.
        const bool error = w.length < L0 || (s.SfeStr != 0 && w.stress > s.SfeStr);
        const diagram::Reach reach = diagram::AddWorkingPoint(
            c, w.name, w.bar, w.length, w.load, w.tolerance, error,
            atLength(w.name, w.length, w.load));
        // A length shorter than free moves the left edge below the free length, which the rate
        // line then follows. The vertical range takes the reach and not the bare load, to leave
        // room for the tolerance bar.
        xLow = std::min(xLow, w.length);
        xHigh = std::max(xHigh, w.length);
        yLow = std::min(yLow, reach.low);
        yHigh = std::max(yHigh, reach.high);
    }
    // The low end is never above the free length nor the high end below it, so equal ends mean
    // that both are the free length. A free length of 50 then shows 50 to 55, where the axis would
    // otherwise have no width.
    if (xHigh == xLow) {
        // Nothing beyond the free length: show the first tenth of it stretched.
        xHigh = L0 * 1.1;
    }
    // The rate line over every length shown, through the free length at no load.
    c.lines.insert(c.lines.begin(),
                   {"Rate", xLow, R * (xLow - L0), xHigh, R * (xHigh - L0), Ink::Curve, false, {}});
    // The line's own ends must fit as well: with a free length of 50, a rate of 2 and a shortest
    // length of 45, the line starts at a load of -10.
    yLow = std::min(yLow, R * (xLow - L0));
    yHigh = std::max(yHigh, R * (xHigh - L0));
    c.x.low = xLow;
    c.x.high = xHigh;
    c.y.low = yLow;
    c.y.high = yHigh;
    return c;
}

// The coils come from the state and not from the typed text, so in body-length mode the line gives
// the derived number of coils.
std::string DiagramDesign(const TensState& s, const TensOptions& options) {
    const bool metric = options.units == Units::Metric;
    const std::string_view length = metric ? "mm" : "in";
    const std::string_view loops = options.loops == LoopForm::Half   ? "half loops"
                                   : options.loops == LoopForm::Full ? "full loops"
                                                                     : "developed loop length";
    return diagram::DesignLine(options.material, metric,
                               {{"d", s.WirDia, "##0.000", length},
                                {"D", s.MenDia, "##0.000", length},
                                {"n", s.ActCls, "##0.0##", {}},
                                {"L0", s.FreLng, "##0.000", length}},
                               loops);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const form::HelpDefinition& DiagramHelp() {
    static const form::HelpDefinition help = [] {
        // The sizes depend on one another: the text ends at 5580, and the exit button below it
        // runs from 5640 to 5940, within the window's 6000.
        form::HelpDefinition h{
            .windowName = "Tens_DiagramHelp",
            .caption = "Tension Spring Diagram Help",
            .place = {600, 1200, 8400, 6000},
            .text = {0, 0, 8400, 5580},
            .exit = {7560, 5640, 732, 300},
        };
        h.lines = {
            "    The load diagram - Tension Springs",
            "",
            "    Load against length, from the free length at the left out to the",
            "    longest working length; the scale along the top is the extension from",
            "    the free length. Each point's label gives its length and its load.",
            "",
            "    Marks",
            "\tSolid line\tthe spring rate. It starts at no load at the free length:",
            "\t\tthe checker's loads make no allowance for initial tension",
            "\tGreen band\tat the free length: the initial tension the coiling can",
            "\t\twind in (its limits). A spring wound with it carries that much",
            "\t\tmore load at every length than the line shows",
            "\tDot\ta point: the free length, Load 1 and Load 2",
            "\tRed dot\tshorter than free or over the safe stress, as the checker",
            "\t\tshows it white on red",
            "\tGreen bar\tthe load tolerance of a working point (+/- %)",
            "\tOrange dot\tthe largest load and length for the safe stress",
        };
        // The keys common to the diagrams follow this checker's own marks.
        for (std::string_view line : diagram::DiagramHelpKeys()) h.lines.push_back(line);
        return h;
    }();
    return help;
}

} // namespace springcheck::tension
