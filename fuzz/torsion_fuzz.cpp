// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's recalculation and details report on any typed texts, option
// choices and material positions (see checker_fuzz.h for the input).
// Options line: units "I"/"M", material "-", "0" to "9", "a", "b", two bytes unused, then
// "R"/"T".
#include "checkers/torsion/calc.h"
#include "checkers/torsion/definition.h"
#include "checkers/torsion/model.h"
#include "checkers/torsion/report.h"
#include "checkers/torsion/results.h"

#include "checker_fuzz.h"

namespace {

using namespace springcheck;
using namespace springcheck::torsion;

struct TorsionTraits {
    using State = TorsState;
    using Options = TorsOptions;
    static constexpr std::string_view kName = "torsion";
    static constexpr std::string_view kModulusBox = "ModEls";
    static constexpr std::string_view kDefaultCaption = torsion::kDefaultCaption;

    static const auto& Inputs() { return InputFields(); }
    static void FillTables(State& s) { torsion::FillTables(s); }
    static RecalcOutput Recalc(State& s, const Options& o) { return RecalcSpring(s, o); }
    static std::string Report(const WindowSnapshot& shown, const Options& o, const State& s,
                              std::string_view caption, std::string_view when) {
        return DetailsReport(shown, o, s, caption, when);
    }

    // Bytes 2 and 3 are skipped, and byte 4 is read by CheckerRun. "Ma--T" gives Metric, material
    // 10 and texts kept as typed.
    static void ReadOptions(std::string_view line, Options& o) {
        o.units = fuzz::Choice(line, 0, "IM") == 0 ? Units::Imperial : Units::Metric;
        o.material = fuzz::MaterialChoice(line, 1);
    }
    // Called only for an input field whose value pointer is null; the text then leaves the options
    // unchanged.
    static void SetText(Options&, std::string_view, std::string) {}
    static Units UnitsOf(const Options& o) { return o.units; }
    static int MaterialOf(const Options& o) { return o.material; }
    // The same lines in both unit systems.
    static std::size_t ReportLines(const Options&) { return 36; }

    static std::string_view InputMask(std::string_view box) {
        return box == "ActCls" ? "##0.0##" : "##0.000";
    }

    static const auto& Results() { return kResults; }

    // False sends the text on to the mask lookup, so every result box but ModEls needs an entry in
    // ResultMasks.
    static bool CheckSpecialText(std::string_view, std::string_view) { return false; }

    static bool KnownCaption(std::string_view label, std::string_view text) {
        return label == "ErrLab" && (text.empty() || text == "ERROR");
    }

    // The window's own unit captions, as the report reads them from it.
    static const auto& UnitCaptions() { return WindowDefinition().unitCaptions; }

    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia,  s.OutDia, s.MenDia,  s.InsDia, s.ActCls, s.TtlLeg, s.FreAng,
                s.LodAng1, s.LodTl1, s.LodAng2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen,
                s.SfeStr,  s.WgtThs, s.SprInd,  s.StrFct, s.SprRte, s.SolLen, s.LodLd1,
                s.LodSt1,  s.FltLd1, s.LodLd2,  s.LodSt2, s.FltLd2};
    }
};

} // namespace

// A new CheckerRun for each input keeps state and options from carrying over, while function-local
// statics such as the mask table last for the whole process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckerRun<TorsionTraits>().Run(data, size);
    return 0;
}
