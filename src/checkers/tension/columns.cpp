// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/columns.h"

#include "checkers/tension/definition.h"
#include "checkers/tension/model.h"
#include "checkers/tension/results.h"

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
            },
        .results = designs::ResultsOf<TensionModel, kResults>(),
        .example = kExample,
        // A working point's marks wait for its loaded length; the solid marks for the free
        // length.
        .marksKeptWhileEmpty =
            {
                {"LodLn1", "LodLn1"},
                {"LodSt1", "LodLn1"},
                {"LodLn2", "LodLn2"},
                {"LodSt2", "LodLn2"},
            },
    };
}

} // namespace

const designs::CheckerDescription& Description() {
    static const designs::CheckerDescription checker = Describe();
    return checker;
}

} // namespace springcheck::tension
