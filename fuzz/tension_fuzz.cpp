// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker's recalculation and details report on any typed texts, option
// choices and material positions (see checker_fuzz.h for the input).
// Options line: units "I"/"M", material "-", "0" to "9", "a", "b", loops "H"/"F"/"D" (half,
// full, developed length), coils "N"/"B" (number of coils, body length), then "R"/"T".
#include "checkers/tension/calc.h"
#include "checkers/tension/definition.h"
#include "checkers/tension/model.h"
#include "checkers/tension/report.h"
#include "checkers/tension/results.h"

#include "checker_fuzz.h"

namespace {

using namespace springcheck;
using namespace springcheck::tension;

struct TensionTraits {
    using State = TensState;
    using Options = TensOptions;
    static constexpr std::string_view kName = "tension";
    static constexpr std::string_view kModulusBox = "ModRig";
    static constexpr std::string_view kDefaultCaption = tension::kDefaultCaption;

    static const auto& Inputs() { return InputFields(); }
    static void FillTables(State& s) { tension::FillTables(s); }
    static RecalcOutput Recalc(State& s, const Options& o) { return RecalcSpring(s, o); }
    static std::string Report(const WindowSnapshot& shown, const Options& o, const State& s,
                              std::string_view caption, std::string_view when) {
        return DetailsReport(shown, o, s, caption, when);
    }

    static void ReadOptions(std::string_view line, Options& o) {
        o.units = fuzz::Choice(line, 0, "IM") == 0 ? Units::Imperial : Units::Metric;
        o.material = fuzz::MaterialChoice(line, 1);
        static constexpr LoopForm kLoops[] = {LoopForm::Half, LoopForm::Full, LoopForm::DevLen};
        o.loops = kLoops[fuzz::Choice(line, 2, "HFD")];
        o.coils = fuzz::Choice(line, 3, "NB") == 0 ? CoilMode::NumCls : CoilMode::BodLen;
    }
    // The coil box: its text is read by every recalculation itself.
    static void SetText(Options& o, std::string_view, std::string text) {
        o.actClsText = std::move(text);
    }
    static Units UnitsOf(const Options& o) { return o.units; }
    static int MaterialOf(const Options& o) { return o.material; }
    static std::size_t ReportLines(const Options& o) { return o.units == Units::Metric ? 42 : 39; }

    static std::string_view InputMask(std::string_view) { return "##0.000"; }

    static const auto& Results() { return kResults; }

    static bool CheckSpecialText(std::string_view, std::string_view) { return false; }

    static bool KnownCaption(std::string_view label, std::string_view text) {
        if (label == "ErrLab") return text.empty() || text == "ERROR";
        if (label == "BdyCls") return text == "Body Len" || text == "No Coils";
        return false;
    }

    // The window's own unit captions, as the report reads them from it.
    static const auto& UnitCaptions() { return WindowDefinition().unitCaptions; }

    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.DevLen, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.ActCls,
                s.BdyLen, s.LopAlw, s.SfeStr, s.SprInd, s.StrFct, s.IniTmi, s.IniTmx,
                s.SprRte, s.WgtThs, s.MxsLod, s.MxsLen, s.LodLd1, s.LodSt1, s.FltLd1,
                s.BstLt1, s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckerRun<TensionTraits>().Run(data, size);
    return 0;
}
