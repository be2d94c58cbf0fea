// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/report.h"
#include "checkers/torsion/model.h"
#include "checkers/torsion/definition.h"

#include "form/control_table.h"

namespace springcheck::torsion {

namespace {

using form::ControlDef;
using form::ControlKind;
using form::kDarkBlue;
using form::kSmallFont;
using namespace form::table;

// Shows at least one decimal and at most three: 5 becomes 5.0, while 4.75 stays 4.75.
constexpr const char* kCoilsMask = "##0.0##";

// Starts from the rows for units and material and appends this window's own. A caption's number
// becomes part of its control name, so Caption(4, ...) is the "Label1(4)" that MakeDefinition ties
// to TtlLeg; renumbering a caption means changing that list too.
std::vector<ControlDef> Controls() {
    std::vector<ControlDef> rows = UnitsAndMaterial();
    rows.insert(
        rows.end(),
        {

            // Inputs with their black caption labels.
            Caption(4, "Total of Leg Lengths", {120, 1920, 1092, 492}),
            Box("TtlLeg", At(1320, 1920)),
            Caption(0, "Wire Dia", {120, 2640, 972, 252}),
            Box("WirDia", At(1320, 2640)),
            Caption(7, "Outside Dia", {120, 3240, 1092, 252}),
            Box("OutDia", At(1320, 3240)),
            Caption(15, "Mean Dia", {120, 3600, 852, 252}),
            Box("MenDia", At(1320, 3600)),
            Caption(17, "Inside Dia", {120, 3960, 1092, 252}),
            Box("InsDia", At(1320, 3960)),
            Caption(18, "No of Coils", {120, 4560, 1212, 252}),
            Box("ActCls", At(1320, 4560)),
            Caption(19, "Free Angle", {120, 5160, 1212, 252}),
            Box("FreAng", At(1320, 5160)),
            Caption(20, "Load Ang 1", {2400, 2640, 1092, 252}),
            Box("LodAng1", At(3480, 2640)),
            Caption(22, "Tol 1 +/- %", {2400, 3600, 1092, 252}),
            Box("LodTl1", At(3480, 3600, 612)),
            Caption(21, "Load Ang 2", {2400, 4200, 1092, 252}),
            Box("LodAng2", At(3480, 4200)),
            Caption(1, "Tol 2 +/- %", {2400, 5160, 1092, 252}),
            Box("LodTl2", At(3480, 5160, 612)),

            // Results with their dark blue caption and unit labels.
            Caption(2, "Spring Index", {2760, 120, 1572, 252}, kDarkBlue),
            {.kind = ControlKind::TextBox,
             .name = "SprInd",
             .at = At(4560, 120),
             .back = form::kWhite},
            Caption(3, "Modulus of Elasticity", {2760, 600, 1812, 252}, kDarkBlue),
            Box("ModEls", At(4560, 600, 1452)),
            BlueLabel("ModUni", "lbs/ sq.in", {6120, 600, 492, 372}),
            Caption(5, "Weight per 1000", {2760, 1560, 1572, 252}, kDarkBlue),
            Box("WgtThs", At(4560, 1560)),
            Caption(8, "Kgs", {5640, 1560, 372, 252}, kDarkBlue, kSmallFont),
            Caption(6, "Spring Rate", {6720, 600, 1092, 252}, kDarkBlue),
            LargeBox("SprRte", At(8040, 600, 972, 420)),
            BlueLabel("SrtUni", "lbs.ins / Rev", {9120, 600, 492, 372}),
            BlueLabel("BdyCls", "Solid Length", {6720, 1080, 1332, 252}, form::kNormalFont),
            Box("SolLen", At(8040, 1080)),
            Caption(9, " Load 1", {7200, 2640, 852, 252}, kDarkBlue),
            Box("LodLd1", At(8040, 2640)),
            BlueLabel("Ld1Uni", "lbs.ins", {9120, 2640, 372, 252}),
            Caption(10, "Stress 1", {7200, 3600, 972, 252}, kDarkBlue),
            Box("LodSt1", At(8040, 3600)),
            BlueLabel("St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}),
            Caption(12, "F/A Tol  for Load Tol 1", {4680, 3600, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd1", At(5760, 3600)),
            Caption(14, "Load 2", {7200, 4200, 732, 252}, kDarkBlue),
            Box("LodLd2", At(8040, 4200)),
            BlueLabel("Ld2Uni", "lbs.ins", {9120, 4200, 372, 252}),
            Caption(16, "Stress 2", {7200, 5160, 852, 252}, kDarkBlue),
            Box("LodSt2", At(8040, 5160)),
            BlueLabel("St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}),
            Caption(13, "F/A Tol for Load Tol 2", {4680, 5208, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd2", At(5760, 5208)),
            Caption(11, "Safe Stress", {6960, 5760, 1092, 252}, kDarkBlue),
            Box("SfeStr", At(8040, 5760)),
            BlueLabel("StrUni", "lbs/ sq in", {9120, 5760, 420, 480}),

            // The rest.
            ErrorLabel(),
            DimensionsLabel(2652),
            RedoButton({5760, 5760, 732, 372}),
            ScreenPrintCaption({120, 5760, 5292, 372}),
            Line("Line4", 2277, 3080, 120, 3080),
            Line("Line5", 2277, 4384, 120, 4384),
            Line("Line7", 2397, 4028, 9468, 4028),
            Line("Line8", 2397, 2488, 9228, 2488),
            Line("Line9", 2397, 5568, 9468, 5568),
        });
    return rows;
}

// Ties the controls to their behaviour by name: the lists below refer to boxes and labels by the
// names given in Controls(), so a renamed control has to be renamed in each list that mentions it,
// and in the report and result table where they use it.
form::CheckerDefinition MakeDefinition() {
    form::CheckerDefinition def;
    def.windowName = "Tors_Form1";
    def.caption = "Torsion Spring Checker";
    def.place = {12, 492, 9588, 6336};
    def.controls = Controls();
    // Inputs come first, in the order a user fills them, with each load angle followed by its
    // tolerance. The results and the redo button come after.
    def.tabOrder = {
        "ImpUni",
        "MetUni",
        "MtlTyp",
        "TtlLeg",
        "WirDia",
        "OutDia",
        "MenDia",
        "InsDia",
        "ActCls",
        "FreAng",
        "LodAng1",
        "LodTl1",
        "LodAng2",
        "LodTl2",
        // Results: reached with the mouse, since leaving LodTl2 returns to the units.
        "SprInd",
        "ModEls",
        "WgtThs",
        "SprRte",
        "SolLen",
        "LodLd1",
        "LodSt1",
        "FltLd1",
        "LodLd2",
        "LodSt2",
        "FltLd2",
        "SfeStr",
        "RedKey",
    };
    // Angles, tolerances and the leg length keep the text as typed.
    def.inputs = {{.box = "TtlLeg"}};
    // Inserted between the leg length and the coils, so that the inputs keep the order in which
    // the window is filled in.
    for (const form::InputDef& diameter : DiameterInputs()) def.inputs.push_back(diameter);
    // The coils are rewritten through their mask, unlike the other boxes in this group. The last
    // tolerance sends the focus back to the units, which closes the round for the next spring.
    def.inputs.insert(def.inputs.end(), {
                                            {.box = "ActCls", .rewriteMask = kCoilsMask},
                                            {.box = "FreAng"},
                                            {.box = "LodAng1"},
                                            {.box = "LodTl1"},
                                            {.box = "LodAng2"},
                                            {.box = "LodTl2", .returnsFocusToUnits = true},
                                        });
    // TorsionModel::bind() looks up "MetUni" by this same name to learn the units, so the two must
    // change together.
    def.imperialOption = "ImpUni";
    def.metricOption = "MetUni";
    // Each row gives a label, its Imperial text and its metric text. The details report copies
    // ModUni, SrtUni, StrUni and Ld1Uni from the window, so a new wording here also reaches the
    // report.
    def.unitCaptions = {
        {"Ld1Uni", "lbs.ins", "N.mm"},
        {"Ld2Uni", "lbs.ins", "N.mm"},
        {"SrtUni", "lbs.ins  / Rev", "N.mm  / Rev"},
        {"St1Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"St2Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"ModUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"StrUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"GenUni", "Dimensions in Inches", "Dimensions in mm"},
    };
    // Each row gives a box, the labels that name it and, where it has one, its unit. The unit is
    // either the common length unit or the name of the label that shows it: the weight points to
    // Label1(8), the "Kgs" caption, and the stresses to labels that follow the units option.
    // Coils, angles, tolerances and the index have no unit entry.
    def.spokenBoxes = {
        {"TtlLeg", {"Label1(4)"}, form::kLengthUnit},
        {"WirDia", {"Label1(0)"}, form::kLengthUnit},
        {"OutDia", {"Label1(7)"}, form::kLengthUnit},
        {"MenDia", {"Label1(15)"}, form::kLengthUnit},
        {"InsDia", {"Label1(17)"}, form::kLengthUnit},
        {"ActCls", {"Label1(18)"}},
        {"FreAng", {"Label1(19)"}},
        {"LodAng1", {"Label1(20)"}},
        {"LodTl1", {"Label1(22)"}},
        {"LodAng2", {"Label1(21)"}},
        {"LodTl2", {"Label1(1)"}},
        {"SprInd", {"Label1(2)"}},
        {"ModEls", {"Label1(3)"}, "ModUni"},
        {"WgtThs", {"Label1(5)"}, "Label1(8)"},
        {"SprRte", {"Label1(6)"}, "SrtUni"},
        {"SolLen", {"BdyCls"}, form::kLengthUnit},
        {"LodLd1", {"Label1(9)"}, "Ld1Uni"},
        {"LodSt1", {"Label1(10)"}, "St1Uni"},
        {"FltLd1", {"Label1(12)"}},
        {"LodLd2", {"Label1(14)"}, "Ld2Uni"},
        {"LodSt2", {"Label1(16)"}, "St2Uni"},
        {"FltLd2", {"Label1(13)"}},
        {"SfeStr", {"Label1(11)"}, "StrUni"},
    };
    // The list that TorsionModel::bind() reads the material position from, under the same name.
    def.materialList = "MtlTyp";
    // The menus appear in this order. The two checker commands name the other checkers by a plain
    // key, and the ampersand in their captions marks the access key.
    def.menus = {
        FileMenu("mnuScreen"),
        HelpCommand(),
        CheckerCommand("mnuComp", "&Compression", "compression"),
        CheckerCommand("mnuTens", "T&ension", "tension"),
        ColorsCommand(),
        DiagramCommand(),
    };
    // The same constant that TorsionModel::buildDetails() passes to the caption prompt, so both
    // start from one text.
    def.defaultCaption = kDefaultCaption;
    def.screenPrintBox = "SprTxt";
    // Holds the same eleven inputs as the tab order but not in the same sequence: both load angles
    // come before both tolerances. A new input box needs an entry here as well as in the tab order
    // and the inputs.
    def.clearOrder = {"TtlLeg", "WirDia",  "OutDia",  "MenDia", "InsDia", "ActCls",
                      "FreAng", "LodAng1", "LodAng2", "LodTl1", "LodTl2"};
    // Lists labels, the frame and the unit options, not the input or result boxes.
    def.colorOrder = {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1", "Ld1Uni",
                      "St1Uni", "Ld2Uni", "St2Uni", "StrUni", "ImpUni", "MetUni"};
    def.help = HelpWindowDefinition();
    return def;
}

} // namespace

// Built on the first call and kept until the program ends, so callers share one definition and may
// hold on to the reference.
const form::CheckerDefinition& WindowDefinition() {
    static const form::CheckerDefinition definition = MakeDefinition();
    return definition;
}

} // namespace springcheck::torsion
