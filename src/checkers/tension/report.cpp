// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/report.h"

#include "core/numeric_text.h"
#include "core/one_line_text.h"

#include <initializer_list>

namespace springcheck::tension {

namespace {

// The labels differ in width, so the number of tabs after each one is chosen to bring the values
// into line. A longer label may need one tab fewer.
constexpr std::string_view kTab = "\t";
constexpr std::string_view kTab2 = "\t\t";
constexpr std::string_view kTab3 = "\t\t\t";
constexpr std::string_view kGap = "    ";

} // namespace

// The texts and the remarks come from two sources, so the snapshot and the state must belong to
// the same recalculation, or a remark may contradict the number beside it.
std::string DetailsReport(const WindowSnapshot& shown, const TensOptions& options,
                          const TensState& state, std::string_view caption,
                          std::string_view dateTime) {
    caption = FirstLine(caption); // a caption is one line, whatever the prompt gave
    const bool metric = options.units == Units::Metric;
    const std::string_view lenUnit = metric ? "    mm." : "    in.";
    std::string text;
    text.reserve(1200);
    // Joins the parts and ends the line; an empty list gives a blank line. The parts are copied at
    // once, so they need to last only for the call.
    const auto line = [&text](std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) text += part;
        text += kCrLf;
    };
    const auto box = [&shown](std::string_view name) { return shown.text(name); };

    std::string_view loops;
    // Stays empty for half and full loops, so one output line serves all three forms.
    std::string_view devLen;
    switch (options.loops) {
    case LoopForm::Half:
        loops = "Half Loops";
        break;
    case LoopForm::Full:
        loops = "Full Loops";
        break;
    case LoopForm::DevLen:
        loops = "Developed Length:\t";
        devLen = box("DevLen");
        break;
    }

    // The remarks read the numbers, not the texts, so an empty box counts as 0.
    const bool shortLength = state.LodLn1 < state.FreLng || state.LodLn2 < state.FreLng;
    // One load over the limit is enough for the remark, and a stress equal to the safe stress does
    // not count as over.
    const bool overSafe = state.LodSt1 > state.SfeStr || state.LodSt2 > state.SfeStr;
    const double index = state.SprInd;
    // An index of 0 means there is none yet, so it brings no remark about the wire. An index of
    // 0.8 brings both remarks, while 5 and 20 themselves bring neither.
    const bool wireTooThick = index < 1 && index != 0;
    const bool indexOutside = index < 5 || index > 20;

    line({kTab2, caption});
    line({"\t\t\t\t\t\t\t\t\t", dateTime});
    line({"Units:", kTab3, metric ? "Metric" : "Imperial"});
    line({});
    line({"Material:", kTab2, box("MtlTyp")});
    line({kTab3, "Modulus of Rigidity", kTab, box("ModRig"), kGap, box("ModUni")});
    line({});
    line({"Loops:", kTab3, loops, devLen});
    line({});
    line({"Wire Dia:", kTab2, box("WirDia"), lenUnit});
    line({});
    line({"Outside Dia:", kTab2, box("OutDia"), lenUnit});
    line({"Mean Dia:", kTab2, box("MenDia"), lenUnit});
    line({"Inside Dia:", kTab2, box("InsDia"), lenUnit});
    line({});
    line({"Active Coils:", kTab2, box("ActCls")});
    line({});
    line({"Body Length:", kTab2, box("BdyLen")});
    line({});
    line({"Spring Rate", kTab2, box("SprRte"), kGap, box("SrtUni")});
    line({});
    line({"Free Length:", kTab2, box("FreLng"), lenUnit});
    line({});
    line({"Safe Stress:", kTab2, box("SfeStr"), kGap, box("StrUni")});
    line({});
    line({"\t\t\t\tLoad 1", kTab2, "Load 2"});
    // The remark is an empty string when it does not apply, so the number of lines never depends
    // on it.
    line({"Loaded Length:", kTab2, box("LodLn1"), kTab2, box("LodLn2"), lenUnit,
          shortLength ? "  Ld Len 1 or 2 < Free Length" : ""});
    line({"Load at L/Length:", kTab2, box("LodLd1"), kTab2, box("LodLd2"), kGap, box("Ld1Uni")});
    line({"Stress at L/Len:", kTab2, box("LodSt1"), kTab2, box("LodSt2"), kGap, box("StrUni"),
          overSafe ? "  Strs for Ld 1 or 2 > Safe Strs" : ""});
    line({"Given Tolerance:", kTab2, box("LodTl1"), kTab2, box("LodTl2"), "    +/- %"});
    line({"  F/L Tol for Tol:", kTab2, box("FltLd1"), kTab2, box("FltLd2"), lenUnit});
    line({});
    // The blank line belongs to this block; outside it, the Imperial report would have two blank
    // lines in a row.
    if (metric) {
        line({"BS Load Tol (A-G1):", kTab2, box("BstLt1"), kTab2, box("BstLt2"), "    +/- ",
              box("Ld1Uni")});
        line({"BS Ld Tol as %", kTab2, box("BstLp1"), kTab2, box("BstLp2"), "    %"});
        line({});
    }
    line({"Max Load for Safe Stress:", kTab3, box("MxsLod"), kGap, box("SldUni")});
    line({"Max Loaded Length for Safe Stress:", kTab2, box("MxsLen"), lenUnit});
    line({});
    line({"Spring Index:", kTab2, box("SprInd"), wireTooThick ? "    Mean Dia NOT > Wire Dia" : "",
          indexOutside ? "    Index < 5 or > 20" : ""});
    line({});
    // Kilograms in both unit systems, so the unit is fixed here.
    line({"Weight/1,000:", kTab2, box("WgtThs"), "    Kgs."});
    line({});
    return text;
}

} // namespace springcheck::tension
