// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/report.h"

#include "core/numeric_text.h"
#include "core/one_line_text.h"

#include <initializer_list>

namespace springcheck::compression {

namespace {

// Appends one line from its pieces; every line ends in CR LF.
class Lines {
public:
    // Room for a typical report, so that the text seldom has to move while it grows; a longer one
    // still fits.
    Lines() { text_.reserve(1400); }

    // The pieces are joined without separators, so the callers put in their own tabs and spaces.
    // They are copied at once and need to live only for the call.
    void add(std::initializer_list<std::string_view> parts) {
        for (std::string_view p : parts) text_ += p;
        text_ += kCrLf;
    }
    void empty() { text_ += kCrLf; }
    // Moves the text out, so it is to be called once, after the last line.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// Gives the remark or nothing. An empty piece leaves its line unchanged, so the report can add
// every remark without a test.
std::string_view If(bool condition, std::string_view text) {
    return condition ? text : "";
}

} // namespace

// Builds the whole text top to bottom. The values are the texts as the window showed them; the
// state serves only for the remarks and the options for the units and ends.
std::string DetailsReport(const WindowSnapshot& shown, const CompOptions& options,
                          const CompState& state, std::string_view caption,
                          std::string_view dateTime) {
    caption = FirstLine(caption); // a caption is one line, whatever the prompt gave
    const bool metric = options.units == Units::Metric;
    // The leading spaces belong to the suffix, since add() puts nothing between pieces.
    const std::string_view u = metric ? "    mm." : "    in.";
    const auto t = [&shown](std::string_view name) { return shown.text(name); };

    // The remarks read the numbers, not the texts, and deliberately differ from the colours.
    const std::string_view remarkA =
        If(state.FreLng <= state.SolLen, "    Free Length NOT > Solid");
    // One loaded length below solid is enough, and the remark does not say which.
    const std::string_view remarkB =
        If(state.LodLn1 < state.SolLen || state.LodLn2 < state.SolLen, "  Ld Len 1 or 2 < Solid");
    const std::string_view remarkC = If(state.LodSt1 > state.SfeStr || state.LodSt2 > state.SfeStr,
                                        "  Strs for Ld 1 or 2 > Safe Strs");
    const std::string_view remarkD =
        If(state.SolStr > state.SfeStr, "    Solid Stress  > Safe Stress");
    // An index of 0 gets no remark here, as there is then no ratio of diameters to judge.
    const std::string_view remarkE =
        If(state.SprInd < 1 && state.SprInd != 0, "    Mean Dia NOT > Wire Dia");
    // Can stand beside the remark before it: an index of 0.8 brings both, one of 3 only this one,
    // and one of exactly 5 or 20 neither.
    const std::string_view remarkF =
        If(state.SprInd < 5 || state.SprInd > 20, "    Index < 5 or > 20");

    Lines out;
    out.add({"\t\t", caption});
    out.add({"\t\t\t\t\t\t\t\t\t", dateTime});
    out.add({"Units:\t\t\t", metric ? "Metric" : "Imperial"});
    out.empty();
    out.add({"Material:\t\t", t("MtlTyp")});
    out.add({"\t\t\tModulus of Rigidity\t", t("ModRig"), "    ", t("ModUni")});
    out.empty();
    out.add({"Ends:\t\t\t", options.closed ? "Closed" : "Open", "\t and\t",
             options.ground ? "Ground" : "Unground"});
    out.empty();
    out.add({"Wire Dia:\t\t", t("WirDia"), u});
    out.empty();
    out.add({"Outside Dia:\t\t", t("OutDia"), u});
    out.add({"Mean Dia:\t\t", t("MenDia"), u});
    out.add({"Inside Dia:\t\t", t("InsDia"), u});
    out.empty();
    out.add({"Active Coils:\t\t", t("ActCls")});
    out.empty();
    out.add({"Spring Rate\t\t", t("SprRte"), "    ", t("SrtUni")});
    out.empty();
    out.add({"Free Length:\t\t", t("FreLng"), u, remarkA});
    out.empty();
    // These rows appear only in metric units; the blank line goes with them so that an imperial
    // report shows no double gap.
    if (metric) {
        out.add({"BS F/L Tol(Grp A):\t", t("BssFln"), u});
        out.empty();
    }
    out.add({"Safe Stress:\t\t", t("SfeStr"), "    ", t("StrUni")});
    out.empty();
    // Heads the two columns of the rows that follow, whose tabs are set to line up under it. In
    // those rows the unit and any remark come once, after the second value.
    out.add({"\t\t\t\tLoad 1\t\tLoad 2"});
    out.add({"Loaded Length:\t\t", t("LodLn1"), "\t\t", t("LodLn2"), u, remarkB});
    out.add({"Load at L/Length:\t\t", t("LodLd1"), "\t\t", t("LodLd2"), "    ", t("Ld1Uni")});
    out.add(
        {"Stress at L/Len:\t\t", t("LodSt1"), "\t\t", t("LodSt2"), "    ", t("StrUni"), remarkC});
    out.add({"Given Tolerance:\t\t", t("LodTl1"), "\t\t", t("LodTl2"), "    +/- %"});
    out.add({"  F/L Tol for Tol:\t\t", t("FltLd1"), "\t\t", t("FltLd2"), u});
    out.empty();
    // The tolerance is given first as a load and then as a percentage, again for metric only.
    if (metric) {
        out.add(
            {"BS Load Tol (A-G1):\t\t", t("BstLt1"), "\t\t", t("BstLt2"), "    +/- ", t("Ld1Uni")});
        out.add({"BS Ld Tol as %\t\t", t("BstLp1"), "\t\t", t("BstLp2"), "    %"});
        out.empty();
    }
    out.add({"Solid Length:\t\t", t("SolLen"), u});
    out.add({"Solid Load:\t\t", t("SolLod"), "    ", t("SldUni")});
    out.add({"Solid Stress:\t\t", t("SolStr"), "    ", t("StrUni"), remarkD});
    out.empty();
    out.add({"Spring Index:\t\t", t("SprInd"), remarkE, remarkF});
    out.empty();
    // The unit is fixed text, the same in both unit systems, unlike the lengths and loads above.
    out.add({"Weight/1,000:\t\t", t("WgtThs"), "    Kgs."});
    out.empty();
    out.add({"Nat Frequency:\t", t("NatFrq"), "    c/s"});
    out.add({"Tangle Factor:\t\t", t("TngFct")});
    return out.take();
}

} // namespace springcheck::compression
