// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/report.h"
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"

#include "form/control_table.h"

namespace springcheck::compression {

namespace {

using form::ControlDef;
using form::ControlKind;
using form::kDarkBlue;
using form::kSmallFont;
using namespace form::table;

// Builds the compression window as plain data: control rows, tab order, input rules, unit
// captions, spoken labels, menus and help. MakeDefinition takes the rows from Controls and fills
// tables that refer back to them by name, so the strings are the links between the parts. A
// misspelt or renamed control still compiles, and a rename must be followed through each table
// that mentions it. WindowDefinition runs the build once and hands out that one constant object.
constexpr const char* kLengthMask = "##0.000";
// A 0 in a mask is a digit written even when it is zero, a # one that is dropped: 12 coils become
// "12.0" and 7.125 stay "7.125", while kLengthMask pads a length of 12 to "12.000".
constexpr const char* kCoilsMask = "##0.0##";

// Places are left, top, width and height, and an option's place counts from its frame: EndCls at
// 120, 240 in Frame2 at 120, 1320 lands at 240, 1560 in the window. So the options of Frame2 and
// Frame4 can share coordinates. Line takes two end points instead: Line4 runs from x 2280 back to
// 120 at height 3120.
std::vector<ControlDef> Controls() {
    std::vector<ControlDef> rows = UnitsAndMaterial();
    // The number given to Caption is the index in the Label1(n) names of spokenBoxes, so it
    // identifies the label and need not follow the layout: 30 and 31 are the units beside the
    // results captioned 12 and 13. Renumbering one means changing spokenBoxes too. SprInd and
    // TngFct are written out in full to set their own back colour. BdyCls captions SolLen under a
    // name of its own, where the other boxes have a numbered caption.
    rows.insert(
        rows.end(),
        {
            Frame("Frame2", "Ends", {120, 1320, 2400, 612}),
            Option("EndCls", "Closed", {120, 240, 972, 252}, "Frame2", true),
            Option("EndOpn", "Open", {1200, 240, 972, 252}, "Frame2"),
            Frame("Frame4", "", {120, 1800, 2400, 612}, "Grinding"),
            Option("EndGnd", "Ground", {120, 240, 972, 252}, "Frame4", true),
            Option("EndUng", "Unground", {1200, 240, 1212, 252}, "Frame4"),

            // Inputs with their black caption labels.
            Caption(0, "Wire Dia", {120, 2640, 972, 252}),
            Box("WirDia", At(1320, 2640)),
            Caption(1, "Outside Dia", {120, 3240, 1092, 252}),
            Box("OutDia", At(1320, 3240)),
            Caption(2, "Mean Dia", {120, 3600, 852, 252}),
            Box("MenDia", At(1320, 3600)),
            Caption(3, "Inside Dia", {120, 3960, 1092, 252}),
            Box("InsDia", At(1320, 3960)),
            Caption(4, "No of Coils", {120, 4560, 1212, 252}),
            Box("ActCls", At(1320, 4560)),
            Caption(5, "Free Length", {120, 5040, 1212, 252}),
            Box("FreLng", At(1320, 5040)),
            Caption(6, "Load Len 1", {2400, 2640, 1092, 252}),
            Box("LodLn1", At(3480, 2640)),
            Caption(7, "Tol 1 +/- %", {2400, 3600, 1092, 252}),
            Box("LodTl1", At(3480, 3600, 612)),
            Caption(8, "Load Len 2", {2400, 4200, 1092, 252}),
            Box("LodLn2", At(3480, 4200)),
            Caption(9, "Tol 2 +/- %", {2400, 5160, 1092, 252}),
            Box("LodTl2", At(3480, 5160, 612)),

            // Results with their dark blue caption and unit labels.
            Caption(10, "Spring Index", {2760, 120, 1572, 252}, kDarkBlue),
            {.kind = ControlKind::TextBox,
             .name = "SprInd",
             .at = At(4560, 120),
             .back = form::kWhite},
            Caption(11, "Modulus of Rigidity", {2760, 600, 1812, 252}, kDarkBlue),
            Box("ModRig", At(4560, 600, 1452)),
            BlueLabel("ModUni", "lbs/ sq.in", {6120, 600, 492, 372}),
            Caption(12, "Natural Frequency", {2760, 1080, 1692, 252}, kDarkBlue),
            Box("NatFrq", At(4560, 1080)),
            Caption(30, "c/s", {5640, 1080, 372, 252}, kDarkBlue, kSmallFont),
            Caption(13, "Weight per 1000", {2760, 1560, 1572, 252}, kDarkBlue),
            Box("WgtThs", At(4560, 1560)),
            Caption(31, "Kgs", {5640, 1560, 372, 252}, kDarkBlue, kSmallFont),
            Caption(14, "Tangl Factor", {2760, 2040, 1212, 252}, kDarkBlue),
            {.kind = ControlKind::TextBox,
             .name = "TngFct",
             .at = At(4560, 2040, 1452),
             .fore = form::kBlack,
             .back = form::kWhite},
            Caption(15, "Spring Rate", {6720, 600, 1092, 252}, kDarkBlue),
            LargeBox("SprRte", At(8040, 600, 972, 420)),
            BlueLabel("SrtUni", "lbs/in", {9120, 600, 492, 252}),
            BlueLabel("BdyCls", "Solid Length", {6720, 1080, 1332, 252}, form::kNormalFont),
            Box("SolLen", At(8040, 1080)),
            Caption(16, "Solid Load", {6720, 1560, 1212, 372}, kDarkBlue),
            Box("SolLod", At(8040, 1560)),
            BlueLabel("SldUni", "lbs", {9120, 1560, 492, 252}),
            Caption(17, "Solid Stress", {6720, 2040, 1332, 372}, kDarkBlue),
            Box("SolStr", At(8040, 2040)),
            BlueLabel("SstUni", "lbs/    sq in", {9120, 2040, 492, 372}),
            Caption(18, " Load 1", {7200, 2640, 852, 252}, kDarkBlue),
            Box("LodLd1", At(8040, 2640)),
            BlueLabel("Ld1Uni", "lbs", {9120, 2640, 372, 252}),
            Caption(19, "Stress 1", {7200, 3600, 972, 252}, kDarkBlue),
            Box("LodSt1", At(8040, 3600)),
            BlueLabel("St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}),
            Caption(20, "Load 2", {7200, 4200, 732, 252}, kDarkBlue),
            Box("LodLd2", At(8040, 4200)),
            BlueLabel("Ld2Uni", "lbs", {9120, 4200, 372, 252}),
            Caption(21, "Stress 2", {7200, 5160, 852, 252}, kDarkBlue),
            Box("LodSt2", At(8040, 5160)),
            BlueLabel("St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}),
            Caption(22, "Safe Stress", {6960, 5880, 1092, 252}, kDarkBlue),
            Box("SfeStr", At(8040, 5880)),
            BlueLabel("StrUni", "lbs/ sq in", {9120, 5760, 420, 480}),
            Caption(23, "BS Load Tol Ld 1   (A - G1)", {4680, 2640, 972, 372}, kDarkBlue,
                    kSmallFont),
            Box("BstLt1", At(5760, 2640)),
            BlueLabel("BS1Uni", "lbs", {6840, 2640, 252, 252}),
            Caption(24, "BS Ld Tol as % Ld 1", {4680, 3120, 852, 372}, kDarkBlue, kSmallFont),
            Box("BstLp1", At(5760, 3120)),
            Caption(25, "F/L Tol  for Load Tol 1", {4680, 3600, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd1", At(5760, 3600)),
            Caption(26, "BS Load Tol Ld1  (A - G1)", {4680, 4200, 972, 372}, kDarkBlue, kSmallFont),
            Box("BstLt2", At(5760, 4200)),
            BlueLabel("Bs2Uni", "lbs", {6840, 4200, 252, 252}),
            Caption(27, "BS Ld Tol as % Ld 2", {4680, 4680, 852, 372}, kDarkBlue, kSmallFont),
            Box("BstLp2", At(5760, 4680)),
            Caption(28, "F/L Tol for Load Tol 2", {4680, 5208, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd2", At(5760, 5208)),
            Caption(29, "BS Free Len Tol   (Grp A) ", {240, 5520, 972, 492}, kDarkBlue, kSmallFont),
            Box("BssFln", At(1320, 5520)),

            // The rest.
            ErrorLabel(),
            DimensionsLabel(2652),
            RedoButton({5880, 5880, 732, 372}),
            ScreenPrintCaption({120, 6000, 5532, 360}, form::kBlack),
            Line("Line8", 2400, 2520, 9240, 2520),
            Line("Line7", 2400, 4080, 9480, 4080),
            Line("Line9", 2400, 5640, 9480, 5640),
            Line("Line4", 2280, 3120, 120, 3120),
            Line("Line5", 2280, 4440, 120, 4440),
        });
    return rows;
}

form::CheckerDefinition MakeDefinition() {
    form::CheckerDefinition def;
    def.windowName = "Comp_Form1";
    def.caption = "Compression Spring Checker";
    def.place = {12, 492, 9588, 6324};
    def.controls = Controls();
    // The results follow the window's layout, not kResults, whose order is that of a
    // recalculation. All 21 boxes of kResults appear here, so a result added there needs a row in
    // Controls and a place in this list as well.
    def.tabOrder = {
        "ImpUni",
        "MetUni",
        "MtlTyp",
        "EndCls",
        "EndOpn",
        "EndGnd",
        "EndUng",
        "WirDia",
        "OutDia",
        "MenDia",
        "InsDia",
        "ActCls",
        "FreLng",
        "LodLn1",
        "LodTl1",
        "LodLn2",
        "LodTl2",
        // Results: reached with the mouse, since leaving LodTl2 returns to the units.
        "SprInd",
        "ModRig",
        "NatFrq",
        "WgtThs",
        "TngFct",
        "SprRte",
        "SolLen",
        "SolLod",
        "SolStr",
        "LodLd1",
        "LodSt1",
        "LodLd2",
        "LodSt2",
        "SfeStr",
        "BstLt1",
        "BstLp1",
        "FltLd1",
        "BstLt2",
        "BstLp2",
        "FltLd2",
        "BssFln",
        "RedKey",
    };
    def.inputs = DiameterInputs();
    // Appended after the diameters, as in tabOrder. The lengths share one mask and the coil count
    // has its own; the two tolerance percentages name none. LodTl2 is the last input, so leaving
    // it goes back to the units instead of on to the results.
    def.inputs.insert(def.inputs.end(), {
                                            {.box = "ActCls", .rewriteMask = kCoilsMask},
                                            {.box = "FreLng", .rewriteMask = kLengthMask},
                                            {.box = "LodLn1", .rewriteMask = kLengthMask},
                                            {.box = "LodTl1"},
                                            {.box = "LodLn2", .rewriteMask = kLengthMask},
                                            {.box = "LodTl2", .returnsFocusToUnits = true},
                                        });
    def.imperialOption = "ImpUni";
    def.metricOption = "MetUni";
    // Each row is a label, its Imperial text and its Metric text. The "c/s" and "Kgs" captions
    // have no row because those units are the same in both systems. GenUni speaks for the lengths,
    // which have no unit label beside them.
    def.unitCaptions = {
        {"SldUni", "lbs", "N"},
        {"Ld1Uni", "lbs", "N"},
        {"Ld2Uni", "lbs", "N"},
        {"BS1Uni", "lbs", "N"},
        {"Bs2Uni", "lbs", "N"},
        {"SrtUni", "lbs/in", "N/mm"},
        {"St1Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"St2Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"ModUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"StrUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"SstUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"GenUni", "Dimensions in Inches", "Dimensions in mm"},
    };
    // Each row ties a box to its caption label and, where it has one, its unit. The unit is a
    // label's name and not its text: LodLd1 refers to Ld1Uni, which reads "lbs" or "N" by the
    // chosen units. Lengths use form::kLengthUnit instead. Boxes without a third entry hold a
    // count, a ratio or a percentage, such as ActCls, SprInd and BstLp1.
    def.spokenBoxes = {
        {"WirDia", {"Label1(0)"}, form::kLengthUnit},
        {"OutDia", {"Label1(1)"}, form::kLengthUnit},
        {"MenDia", {"Label1(2)"}, form::kLengthUnit},
        {"InsDia", {"Label1(3)"}, form::kLengthUnit},
        {"ActCls", {"Label1(4)"}},
        {"FreLng", {"Label1(5)"}, form::kLengthUnit},
        {"LodLn1", {"Label1(6)"}, form::kLengthUnit},
        {"LodTl1", {"Label1(7)"}},
        {"LodLn2", {"Label1(8)"}, form::kLengthUnit},
        {"LodTl2", {"Label1(9)"}},
        {"SprInd", {"Label1(10)"}},
        {"ModRig", {"Label1(11)"}, "ModUni"},
        {"NatFrq", {"Label1(12)"}, "Label1(30)"},
        {"WgtThs", {"Label1(13)"}, "Label1(31)"},
        {"TngFct", {"Label1(14)"}},
        {"SprRte", {"Label1(15)"}, "SrtUni"},
        {"SolLen", {"BdyCls"}, form::kLengthUnit},
        {"SolLod", {"Label1(16)"}, "SldUni"},
        {"SolStr", {"Label1(17)"}, "SstUni"},
        {"LodLd1", {"Label1(18)"}, "Ld1Uni"},
        {"LodSt1", {"Label1(19)"}, "St1Uni"},
        {"LodLd2", {"Label1(20)"}, "Ld2Uni"},
        {"LodSt2", {"Label1(21)"}, "St2Uni"},
        {"SfeStr", {"Label1(22)"}, "StrUni"},
        {"BstLt1", {"Label1(23)"}, "BS1Uni"},
        {"BstLp1", {"Label1(24)"}},
        {"FltLd1", {"Label1(25)"}, form::kLengthUnit},
        {"BstLt2", {"Label1(26)"}, "Bs2Uni"},
        {"BstLp2", {"Label1(27)"}},
        {"FltLd2", {"Label1(28)"}, form::kLengthUnit},
        {"BssFln", {"Label1(29)"}, form::kLengthUnit},
    };
    def.materialList = "MtlTyp";
    // The & marks a menu entry's access key. Tension takes E because Torsion already has T; a new
    // entry needs a letter of its own.
    def.menus = {
        FileMenu("MnuScrprnt", "Ctrl+A"),
        HelpCommand(),
        CheckerCommand("mnuTorsion", "&Torsion", "torsion"),
        CheckerCommand("mnuTension", "T&ension", "tension"),
        ColorsCommand(),
        DiagramCommand(),
    };
    def.defaultCaption = kDefaultCaption;
    def.screenPrintBox = "SprTxt";
    // The same ten boxes that tabOrder lists as typed inputs, but with both load lengths ahead of
    // both tolerances, where tabbing goes length, tolerance, length, tolerance.
    def.clearOrder = {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                      "FreLng", "LodLn1", "LodLn2", "LodTl1", "LodTl2"};
    // Holds labels, frames and option buttons, but no text boxes and no numbered captions. All
    // twelve labels of unitCaptions are present, so a new unit label belongs in both lists.
    def.colorOrder = {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1",
                      "Frame2", "Frame4", "Ld1Uni", "St1Uni", "BS1Uni", "Bs2Uni",
                      "Ld2Uni", "St2Uni", "StrUni", "ImpUni", "MetUni", "SldUni",
                      "SstUni", "EndCls", "EndOpn", "EndGnd", "EndUng"};
    def.help = HelpWindowDefinition();
    return def;
}

} // namespace

const form::CheckerDefinition& WindowDefinition() {
    // A function-local static is built on the first call, once even with several threads, and not
    // at program start, so other static objects may call this while they are being set up. Callers
    // can keep the reference instead of copying the tables.
    static const form::CheckerDefinition definition = MakeDefinition();
    return definition;
}

} // namespace springcheck::compression
