// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker's recalculation and details report on any typed texts, option
// choices and material positions (see checker_fuzz.h for the input).
// Options line: units "I"/"M", material "-", "0" to "9", "a", "b", ends "C"/"O",
// grinding "G"/"U", then "R"/"T".
#include "checkers/compression/calc.h"
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"
#include "checkers/compression/report.h"
#include "checkers/compression/results.h"

#include "checker_fuzz.h"

namespace {

using namespace springcheck;
using namespace springcheck::compression;

// Plugs the compression checker into CheckerRun through static members alone; the run owns the
// state and options and passes them in. A recalculation updates the state and returns texts and
// captions, which are then checked against the result table and the rules here. The modulus box is
// tested first, then CheckSpecialText, and what that declines needs a masked row.
struct CompressionTraits {
    using State = CompState;
    using Options = CompOptions;
    static constexpr std::string_view kName = "compression";
    static constexpr std::string_view kModulusBox = "ModRig";
    static constexpr std::string_view kDefaultCaption = compression::kDefaultCaption;

    static const auto& Inputs() { return InputFields(); }
    static void FillTables(State& s) { compression::FillTables(s); }
    static RecalcOutput Recalc(State& s, const Options& o) { return RecalcSpring(s, o); }
    static std::string Report(const WindowSnapshot& shown, const Options& o, const State& s,
                              std::string_view caption, std::string_view when) {
        return DetailsReport(shown, o, s, caption, when);
    }

    // A byte past the end of the line counts as choice 0, so an empty line means Imperial, no
    // material, closed and ground. "MbOU" gives Metric, material 11, open and unground.
    static void ReadOptions(std::string_view line, Options& o) {
        o.units = fuzz::Choice(line, 0, "IM") == 0 ? Units::Imperial : Units::Metric;
        o.material = fuzz::MaterialChoice(line, 1);
        o.closed = fuzz::Choice(line, 2, "CO") == 0;
        o.ground = fuzz::Choice(line, 3, "GU") == 0;
    }
    // Called for an input field without a value member; its typed text still reaches the report
    // through the shown boxes.
    static void SetText(Options&, std::string_view, std::string) {}
    static Units UnitsOf(const Options& o) { return o.units; }
    static int MaterialOf(const Options& o) { return o.material; }
    // CheckReport wants this exact count, so a line added to or dropped from the report must be
    // matched here.
    static std::size_t ReportLines(const Options& o) { return o.units == Units::Metric ? 45 : 40; }

    static std::string_view InputMask(std::string_view box) {
        return box == "ActCls" ? "##0.0##" : "##0.000";
    }

    static const auto& Results() { return kResults; }

    // The tangle factor: its number under its row's mask, " - ", then its class.
    static bool CheckSpecialText(std::string_view box, std::string_view text) {
        // False hands the box on to the ordinary mask check.
        if (box != "TngFct") return false;
        // In "1.250 - Low" the separator is at 5, so the number is "1.250" and the class starts at
        // 8. A leading minus sign has no space before it and cannot match.
        const std::size_t dash = text.find(" - ");
        fuzz::Require(dash != std::string_view::npos, "a tangle text without \" - \"", text);
        fuzz::CheckNumberText(box, text.substr(0, dash), form::MaskOf(kResults, "TngFct"));
        const std::string_view cls = text.substr(dash + 3);
        fuzz::Require(cls.empty() || cls == " " || cls == "None" || cls == "Low" ||
                          cls == "Medium" || cls == "High",
                      "a tangle class that is no class", text);
        return true;
    }

    static bool KnownCaption(std::string_view label, std::string_view text) {
        return label == "ErrLab" && (text.empty() || text == "ERROR");
    }

    // The window's own unit captions, as the report reads them from it.
    static const auto& UnitCaptions() { return WindowDefinition().unitCaptions; }

    // Listed by hand: a number left out here escapes the finite check after each recalculation.
    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.SfeStr,
                s.SprInd, s.StrFct, s.SprRte, s.NatFrq, s.SolCls, s.SolLen, s.SolLod,
                s.SolStr, s.WgtThs, s.TngFct, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1,
                s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2, s.BssFln};
    }
};

} // namespace

// Each input gets a new run, so no state or options carry over; a broken invariant traps instead
// of returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckerRun<CompressionTraits>().Run(data, size);
    return 0;
}
