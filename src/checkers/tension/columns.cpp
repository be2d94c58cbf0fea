// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/columns.h"

#include "checkers/tension/definition.h"
#include "checkers/tension/finder.h"
#include "checkers/tension/model.h"

namespace springcheck::tension {

namespace {

// The worked examples: Imperial in Music Wire with full loops and the number of coils;
// Metric in Carbon Steel with half loops and the body length.
constexpr std::string_view kExample =
    "Units,Material,Loops,CoilEntry,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
    "Imperial,Music Wire,Full,No Coils,0.062,0.5,20,1.75,2.25,10,2.75,5\n"
    "Metric,Carbon Steel,Half,Body Ln,1.6,12,40,60,75,10,90,8\n";

std::unique_ptr<form::CheckerModel> MakeModel() {
    return std::make_unique<TensionModel>();
}

// The value each result box shows before its mask rounds it; the modulus box shows the
// modulus in the unit its caption names (" x 10M", " x 10K").
constexpr std::pair<std::string_view, double TensState::*> kResultValues[] = {
    {"BdyLen", &TensState::BdyLen},
    {"WgtThs", &TensState::WgtThs},
    {"SfeStr", &TensState::SfeStr},
    {"MxsLen", &TensState::MxsLen},
    {"SprRte", &TensState::SprRte},
    {"SprInd", &TensState::SprInd},
    {"MxsLod", &TensState::MxsLod},
    {"LodLd1", &TensState::LodLd1},
    {"LodSt1", &TensState::LodSt1},
    {"FltLd1", &TensState::FltLd1},
    {"BstLt1", &TensState::BstLt1},
    {"BstLp1", &TensState::BstLp1},
    {"LodLd2", &TensState::LodLd2},
    {"LodSt2", &TensState::LodSt2},
    {"FltLd2", &TensState::FltLd2},
    {"BstLt2", &TensState::BstLt2},
    {"BstLp2", &TensState::BstLp2},
    {"IniTmi", &TensState::IniTmi},
    {"IniTmx", &TensState::IniTmx},
};

std::optional<double> ResultValue(form::CheckerModel& model, std::string_view box) {
    if (box == "ModRig") return static_cast<TensionModel&>(model).state().ModVal / 10;
    return designs::ValueOf<TensionModel>(model, box, kResultValues);
}

designs::CheckerDescription Describe() {
    return {
        .id = kWindowId,
        .definition = WindowDefinition,
        .makeModel = MakeModel,
        .optionColumns = {{"Loops", {"LopHlf", "LopFll", "LopDev"}},
                          {"CoilEntry", {"BodLen", "NumCls"}}},
        .meanings =
            {
                {"DevLen", "developed length of the loops (Loops Dev Len)"},
                {"WirDia", "wire diameter"},
                {"OutDia", "outside diameter"},
                {"MenDia", "mean diameter"},
                {"InsDia", "inside diameter"},
                {"ActCls", "number of coils, or with CoilEntry Body Ln the body length"},
                {"FreLng", "free length"},
                {"LodLn1", "loaded length 1"},
                {"LodTl1", "load tolerance 1, +/- %"},
                {"LodLn2", "loaded length 2"},
                {"LodTl2", "load tolerance 2, +/- %"},
                {"SprInd", "spring index"},
                {"ModRig", "modulus of rigidity"},
                {"WgtThs", "weight per 1000, kg"},
                {"IniTmi", "lowest possible initial tension"},
                {"IniTmx", "highest possible initial tension"},
                {"SprRte", "spring rate"},
                {"BdyLen", "body length, or with CoilEntry Body Ln the number of coils"},
                {"MxsLod", "largest load for the safe stress"},
                {"MxsLen", "largest loaded length for the safe stress"},
                {"BstLt1", "BS load tolerance at load 1 (Metric)"},
                {"BstLp1", "BS load tolerance as % of load 1 (Metric)"},
                {"FltLd1", "free-length tolerance for load tolerance 1"},
                {"LodLd1", "load 1"},
                {"LodSt1", "stress 1"},
                {"BstLt2", "BS load tolerance at load 2 (Metric)"},
                {"BstLp2", "BS load tolerance as % of load 2 (Metric)"},
                {"FltLd2", "free-length tolerance for load tolerance 2"},
                {"LodLd2", "load 2"},
                {"LodSt2", "stress 2"},
                {"SfeStr", "safe stress"},
            },
        .example = kExample,
        .resultValue = ResultValue,
        // A working point's marks wait for its loaded length; the solid marks for the free
        // length.
        .marksKeptWhileEmpty =
            {
                {"LodLn1", "LodLn1"},
                {"LodSt1", "LodLn1"},
                {"LodLn2", "LodLn2"},
                {"LodSt2", "LodLn2"},
            },
        .finder = Finder,
    };
}

} // namespace

const designs::CheckerDescription& Description() {
    static const designs::CheckerDescription checker = Describe();
    return checker;
}

} // namespace springcheck::tension
