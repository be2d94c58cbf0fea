// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/report.h"
#include "checkers/tension/definition.h"
#include "checkers/tension/model.h"

#include "form/control_table.h"

namespace springcheck::tension {

namespace {

using form::ChangeKind;
using form::ControlDef;
using form::ControlKind;
using form::kDarkBlue;
using form::kNormalFont;
using form::kSmallFont;
using namespace form::table;

// Mask for the three length inputs, FreLng, LodLn1 and LodLn2. It asks for three decimals every
// time, so these boxes read like the length results, which use the same mask in results.h.
constexpr const char* kLengthMask = "##0.000";
// Mask for ActCls alone. Only the first decimal is required and two more are optional, which suits
// both things the box can hold: a count such as 6.0 and a body length such as 1.125.
constexpr const char* kCoilsMask = "##0.0##";

constexpr form::ColorValue kDevLenTint = 0x0FFF00;

// The two fixed notes that the loads beside them carry no initial tension.
constexpr const char* kNoInitialTension = "No Allowance Made      for Initial Tension";

// A unit label whose outline the mouse can drag; the drop does nothing.
ControlDef DraggedUnit(std::string_view name, std::string_view caption, form::TwipRect at) {
    // Starts from a plain BlueLabel and changes the one flag, so colour, font and unit switching
    // stay those of the other unit labels. ModUni and St1Uni are built this way; St2Uni and StrUni
    // carry the same unit but are plain labels.
    ControlDef label = BlueLabel(name, caption, at);
    label.dragOutline = true;
    return label;
}

// A result box with fixed colours of its own.
ControlDef ColouredBox(std::string_view name, form::TwipRect at, std::optional<form::ColorValue> fore) {
    // The background is white for each of these boxes, while fore is the caller's choice. SprInd
    // passes nullopt and so sets no text colour here; IniTmi and IniTmx ask for black. Fields not
    // named in the initializer keep the defaults of ControlDef.
    return {.kind = ControlKind::TextBox, .name = name, .at = at, .fore = fore, .back = form::kWhite};
}

// Builds the window's rows in drawing order: a later row lies above an earlier one where they
// overlap, so moving a row can hide a box behind a frame or note. Positions are left, top, width
// and height in twips (1440 to the inch). An option that names a frame is placed relative to it:
// LopHlf at 120, 240 in Frame2 at 120, 1320 lands at 240, 1560 in the window.
std::vector<ControlDef> Controls() {
    std::vector<ControlDef> rows = UnitsAndMaterial();
    // The names given here are the keys that MakeDefinition's tables use, and the compiler can't
    // check them: a renamed control has to be renamed in each table that mentions it. The number
    // opening a Caption is its key too, since Caption(11, ...) is what spokenBoxes calls
    // "Label1(11)". The numbers 0 to 31 are each used once and follow no order on screen, so a new
    // caption needs a number of its own and the present ones can't be renumbered alone.
    rows.insert(
        rows.end(),
        {
            Frame("Frame2", "Loops", {120, 1320, 2400, 1212}),
            Option("LopHlf", "Half ", {120, 240, 972, 252}, "Frame2"),
            Option("LopFll", "Full", {120, 480, 972, 252}, "Frame2", true),
            Option("LopDev", "Dev Len", {120, 720, 1092, 252}, "Frame2"),
            // Inside Frame2's area without belonging to it: after the frame, so drawn above it.
            Box("DevLen", At(1320, 2040)),

            // Inputs with their black caption labels.
            Caption(0, "Wire Dia", {120, 2640, 972, 252}),
            Box("WirDia", At(1320, 2640)),
            Caption(11, "Outside Dia", {120, 3240, 1092, 252}),
            Box("OutDia", At(1320, 3240)),
            Caption(19, "Mean Dia", {120, 3600, 852, 252}),
            Box("MenDia", At(1320, 3600)),
            Caption(25, "Inside Dia", {120, 3960, 1092, 252}),
            Box("InsDia", At(1320, 3960)),
            {.kind = ControlKind::Frame,
             .name = "Frame3",
             .at = {120, 4560, 1212, 732},
             .spokenName = "Coil entry"},
            Option("BodLen", "Body Ln", {120, 120, 1092, 252}, "Frame3"),
            Option("NumCls", "No Coils", {120, 360, 1092, 372}, "Frame3", true),
            Box("ActCls", At(1320, 4680)),
            Caption(27, "Free Length", {120, 5400, 1212, 252}),
            Box("FreLng", At(1320, 5400)),
            Caption(28, "Load Len 1", {2400, 2640, 1092, 252}),
            Box("LodLn1", At(3480, 2640)),
            Caption(30, "Tol 1 +/- %", {2400, 3600, 1092, 252}),
            Box("LodTl1", At(3480, 3600, 612)),
            Caption(29, "Load Len 2", {2400, 4200, 1092, 252}),
            Box("LodLn2", At(3480, 4200)),
            Caption(1, "Tol 2 +/- %", {2400, 5160, 1092, 252}),
            Box("LodTl2", At(3480, 5160, 612)),

            // Results with their dark blue caption and unit labels.
            Caption(2, "Spring Index", {2760, 120, 1572, 252}, kDarkBlue),
            ColouredBox("SprInd", At(4560, 120), std::nullopt),
            Caption(4, "Modulus of Rigidity", {2760, 600, 1812, 252}, kDarkBlue),
            Box("ModRig", At(4560, 600, 1452)),
            DraggedUnit("ModUni", "lbs/ sq.in", {6120, 600, 492, 372}),
            Caption(9, "Weight per 1000", {2760, 1080, 1572, 252}, kDarkBlue),
            Box("WgtThs", At(4560, 1080)),
            Caption(12, "Kgs", {5640, 1080, 372, 252}, kDarkBlue, kSmallFont),
            Caption(5, "Limits on possible Initial Tension", {2760, 1560, 1332, 732}, kDarkBlue),
            Caption(3, "Min", {4080, 1560, 372, 252}, kDarkBlue),
            ColouredBox("IniTmi", At(4560, 1560), form::kBlack),
            BlueLabel("IntLab", " lbs", {5640, 1920, 492, 252}),
            Caption(26, "Max", {4080, 2160, 492, 252}, kDarkBlue),
            ColouredBox("IniTmx", At(4560, 2040), form::kBlack),
            Caption(10, "Spring Rate", {6720, 600, 1092, 252}, kDarkBlue),
            LargeBox("SprRte", At(8040, 600, 972, 420)),
            BlueLabel("SrtUni", "lbs/in", {9120, 600, 492, 252}),
            BlueLabel("BdyCls", "Body Length", {6720, 1080, 1332, 252}, kNormalFont),
            Box("BdyLen", At(8040, 1080)),
            Caption(7, "Max Load for Safe Stress", {6720, 1560, 1212, 372}, kDarkBlue, kSmallFont),
            Box("MxsLod", At(8040, 1560)),
            BlueLabel("SldUni", "lbs", {9120, 1560, 492, 252}),
            Caption(8, "Max Loaded Len for Safe Stress", {6720, 2040, 1332, 372}, kDarkBlue,
                    kSmallFont),
            Box("MxsLen", At(8040, 2040)),
            BlueLabel("SstUni", "", {9120, 2040, 492, 372}),
            Caption(22, "BS Load Tol Ld 1   (A - G1)", {4680, 2640, 972, 372}, kDarkBlue,
                    kSmallFont),
            Box("BstLt1", At(5760, 2640)),
            BlueLabel("BS1Uni", "lbs", {6840, 2640, 252, 252}),
            Caption(21, "BS Ld Tol as % Ld 1", {4680, 3120, 852, 372}, kDarkBlue, kSmallFont),
            Box("BstLp1", At(5760, 3120)),
            Caption(16, "F/L Tol  for Load Tol 1", {4680, 3600, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd1", At(5760, 3600)),
            // The notes come before the load and stress boxes whose edges they overlap.
            Caption(6, kNoInitialTension, {7080, 3000, 1932, 612}, form::kRed),
            Caption(31, kNoInitialTension, {7080, 4560, 1932, 612}, form::kRed),
            Caption(13, " Load 1", {7200, 2640, 852, 252}, kDarkBlue),
            Box("LodLd1", At(8040, 2640)),
            BlueLabel("Ld1Uni", "lbs", {9120, 2640, 372, 252}),
            Caption(14, "Stress 1", {7200, 3600, 972, 252}, kDarkBlue),
            Box("LodSt1", At(8040, 3600)),
            DraggedUnit("St1Uni", "lbs/ sq.in", {9120, 3600, 492, 372}),
            Caption(23, "BS Load Tol Ld1  (A - G1)", {4680, 4200, 972, 372}, kDarkBlue, kSmallFont),
            Box("BstLt2", At(5760, 4200)),
            BlueLabel("Bs2Uni", "lbs", {6840, 4200, 252, 252}),
            Caption(24, "BS Ld Tol as % Ld 2", {4680, 4680, 852, 372}, kDarkBlue, kSmallFont),
            Box("BstLp2", At(5760, 4680)),
            Caption(17, "F/L Tol for Load Tol 2", {4680, 5208, 852, 372}, kDarkBlue, kSmallFont),
            Box("FltLd2", At(5760, 5208)),
            Caption(18, "Load 2", {7200, 4200, 732, 252}, kDarkBlue),
            Box("LodLd2", At(8040, 4200)),
            BlueLabel("Ld2Uni", "lbs", {9120, 4200, 372, 252}),
            Caption(20, "Stress 2", {7200, 5160, 852, 252}, kDarkBlue),
            Box("LodSt2", At(8040, 5160)),
            BlueLabel("St2Uni", "lbs/ sq.in", {9120, 5160, 492, 372}),
            Caption(15, "Safe Stress", {6960, 5880, 1212, 252}, kDarkBlue),
            Box("SfeStr", At(8040, 5880)),
            BlueLabel("StrUni", "lbs/ sq in", {9120, 5880, 420, 480}),

            // The rest.
            ErrorLabel(),
            DimensionsLabel(2772),
            RedoButton({5760, 5880, 732, 372}),
            ScreenPrintCaption({120, 5880, 5292, 372}),
            Line("Line4", 2280, 3120, 120, 3120),
            Line("Line5", 2280, 4440, 120, 4440),
            Line("Line7", 2400, 4080, 9480, 4080),
            Line("Line8", 2640, 2520, 9240, 2520),
            Line("Line9", 2400, 5640, 9480, 5640),
        });
    return rows;
}

// Gathers the window in one value: the controls first, then tables that refer to them by name.
// Some of those names, such as ImpUni, MtlTyp, GenUni and RedKey, have no literal row in
// Controls(), because the shared helper functions supply them.
form::CheckerDefinition MakeDefinition() {
    form::CheckerDefinition def;
    def.windowName = "Tens_Form1";
    def.caption = "Tension Spring Checker";
    def.place = {-12, 480, 9588, 6348};
    def.controls = Controls();
    // Runs in the same sequence as the rows of Controls(), with the units and material in front.
    // The inputs stand together ahead of the results, so tabbing through a design doesn't stop at
    // a result box. A box added to Controls() needs its place here as well.
    def.tabOrder = {
        "ImpUni",
        "MetUni",
        "MtlTyp",
        "LopHlf",
        "LopFll",
        "LopDev",
        "DevLen",
        "WirDia",
        "OutDia",
        "MenDia",
        "InsDia",
        "BodLen",
        "NumCls",
        "ActCls",
        "FreLng",
        "LodLn1",
        "LodTl1",
        "LodLn2",
        "LodTl2",
        // Results: reached with the mouse, since leaving LodTl2 returns to the units.
        "SprInd",
        "ModRig",
        "WgtThs",
        "IniTmi",
        "IniTmx",
        "SprRte",
        "BdyLen",
        "MxsLod",
        "MxsLen",
        "BstLt1",
        "BstLp1",
        "FltLd1",
        "LodLd1",
        "LodSt1",
        "BstLt2",
        "BstLp2",
        "FltLd2",
        "LodLd2",
        "LodSt2",
        "SfeStr",
        "RedKey",
    };
    // The inputs are put together in three steps to keep them in tab order: DevLen, then the
    // diameter rows that come from DiameterInputs(), then the boxes from ActCls on.
    def.inputs = {{.box = "DevLen"}};
    for (const form::InputDef& diameter : DiameterInputs()) def.inputs.push_back(diameter);
    // A box without a rewriteMask, such as the two tolerances, names no format for its text.
    // LodTl2 is the last input, and its returnsFocusToUnits closes the loop back to the top of
    // tabOrder, ready for the next design.
    def.inputs.insert(
        def.inputs.end(),
        {
            // The box holds coils or a body length and stores no value, so it is rewritten
            // from its own text.
            {.box = "ActCls", .change = ChangeKind::RecalcOnly, .rewriteMask = kCoilsMask},
            {.box = "FreLng", .rewriteMask = kLengthMask},
            {.box = "LodLn1", .rewriteMask = kLengthMask},
            {.box = "LodTl1"},
            {.box = "LodLn2", .rewriteMask = kLengthMask},
            {.box = "LodTl2", .returnsFocusToUnits = true},
        });
    // Of the three loop options only LopDev has a box that goes with it, so LopHlf and LopFll need
    // no link.
    def.optionLinks = {
        {.option = "LopDev", .box = "DevLen", .focusTint = kDevLenTint, .parsesOnClick = true},
    };
    // These two options select between the text columns of unitCaptions: control, imperial text,
    // metric text. SrtUni, for example, goes from "lbs/in" to "N/mm". The captions given in
    // Controls() are only starting texts and may be spelled differently. The "Kgs" caption beside
    // WgtThs is left out because the weight is in kg under both systems.
    def.imperialOption = "ImpUni";
    def.metricOption = "MetUni";
    // SstUni has no text and never changes.
    def.unitCaptions = {
        {"SldUni", "lbs", "N"},
        {"Ld1Uni", "lbs", "N"},
        {"Ld2Uni", "lbs", "N"},
        {"BS1Uni", "lbs", "N"},
        {"Bs2Uni", "lbs", "N"},
        {"IntLab", "lbs", "N"},
        {"SrtUni", "lbs/in", "N/mm"},
        {"St1Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"St2Uni", "lbs/ sq.in.", "N/ sq.mm."},
        {"ModUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"StrUni", "lbs/ sq.in.", "N/ sq.mm."},
        {"GenUni", "Dimensions in Inches", "Dimensions in mm"},
    };
    // Each row gives a box, the controls whose texts name it, and where its unit comes from: a
    // label's name, or kLengthUnit for lengths. Two names are read as a pair, so IniTmi combines
    // the "Limits on possible Initial Tension" caption with "Min". ActCls has no caption and takes
    // Frame3, whose spokenName is "Coil entry"; it has no unit because it may hold coils or a
    // length. Percentages and the index have none either.
    def.spokenBoxes = {
        {"DevLen", {"LopDev"}, form::kLengthUnit},
        {"WirDia", {"Label1(0)"}, form::kLengthUnit},
        {"OutDia", {"Label1(11)"}, form::kLengthUnit},
        {"MenDia", {"Label1(19)"}, form::kLengthUnit},
        {"InsDia", {"Label1(25)"}, form::kLengthUnit},
        {"ActCls", {"Frame3"}},
        {"FreLng", {"Label1(27)"}, form::kLengthUnit},
        {"LodLn1", {"Label1(28)"}, form::kLengthUnit},
        {"LodTl1", {"Label1(30)"}},
        {"LodLn2", {"Label1(29)"}, form::kLengthUnit},
        {"LodTl2", {"Label1(1)"}},
        {"SprInd", {"Label1(2)"}},
        {"ModRig", {"Label1(4)"}, "ModUni"},
        {"WgtThs", {"Label1(9)"}, "Label1(12)"},
        {"IniTmi", {"Label1(5)", "Label1(3)"}, "IntLab"},
        {"IniTmx", {"Label1(5)", "Label1(26)"}, "IntLab"},
        {"SprRte", {"Label1(10)"}, "SrtUni"},
        {"BdyLen", {"BdyCls"}, form::kLengthUnit},
        {"MxsLod", {"Label1(7)"}, "SldUni"},
        {"MxsLen", {"Label1(8)"}, form::kLengthUnit},
        {"BstLt1", {"Label1(22)"}, "BS1Uni"},
        {"BstLp1", {"Label1(21)"}},
        {"FltLd1", {"Label1(16)"}, form::kLengthUnit},
        {"LodLd1", {"Label1(13)"}, "Ld1Uni"},
        {"LodSt1", {"Label1(14)"}, "St1Uni"},
        {"BstLt2", {"Label1(23)"}, "Bs2Uni"},
        {"BstLp2", {"Label1(24)"}},
        {"FltLd2", {"Label1(17)"}, form::kLengthUnit},
        {"LodLd2", {"Label1(18)"}, "Ld2Uni"},
        {"LodSt2", {"Label1(20)"}, "St2Uni"},
        {"SfeStr", {"Label1(15)"}, "StrUni"},
    };
    def.materialList = "MtlTyp";
    // The checker commands lead to the two other spring types; the tension checker has no entry
    // for itself. The ampersand marks the menu's access key.
    def.menus = {
        FileMenu("mnuScreen"),
        HelpCommand(),
        CheckerCommand("mnuComp", "&Compression", "compression"),
        CheckerCommand("mnuTors", "&Torsion", "torsion"),
        ColorsCommand(),
        DiagramCommand(),
    };
    def.defaultCaption = kDefaultCaption;
    def.screenPrintBox = "SprTxt";
    // All eleven inputs plus BdyLen, the one result in the list. The order is not the tab order:
    // both load lengths come before both tolerances.
    def.clearOrder = {"DevLen", "WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                      "BdyLen", "FreLng", "LodLn1", "LodLn2", "LodTl1", "LodTl2"};
    // Covers the frames, the options and the labels built with BlueLabel or DraggedUnit, along
    // with ErrLab and GenUni. The numbered captions and the text boxes are not in it. A new unit
    // label has to be added here to be coloured with the rest.
    def.colorOrder = {"BdyCls", "ErrLab", "GenUni", "ModUni", "SrtUni", "Frame1", "Frame2",
                      "Frame3", "Ld1Uni", "St1Uni", "BS1Uni", "Bs2Uni", "Ld2Uni", "St2Uni",
                      "BS1Uni", "Bs2Uni", "StrUni", "ImpUni", "MetUni", "BodLen", "NumCls",
                      "SldUni", "SstUni", "LopHlf", "LopFll", "LopDev", "IntLab"};
    def.help = HelpWindowDefinition();
    return def;
}

} // namespace

// The definition is built on the first call and shared by all later ones. The reference stays
// valid until the program ends, so callers may keep it, but they can't change what it refers to.
const form::CheckerDefinition& WindowDefinition() {
    static const form::CheckerDefinition definition = MakeDefinition();
    return definition;
}

} // namespace springcheck::tension
