// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/columns.h"

#include "checkers/torsion/definition.h"
#include "checkers/torsion/model.h"
#include "checkers/torsion/results.h"

namespace springcheck::torsion {

namespace {

// The worked examples, both in Carbon Steel.
constexpr std::string_view kExample =
    "Units,Material,TtlLeg,WirDia,MenDia,ActCls,FreAng,LodAng1,LodTl1,LodAng2,LodTl2\n"
    "Imperial,Carbon Steel,2,0.08,0.72,6,180,120,10,90,10\n"
    "Metric,Carbon Steel,50,2,18,6,180,120,10,90,10\n";

// Each call makes a fresh model that the caller owns, so two users of the description never share
// a design's state.
std::unique_ptr<form::CheckerModel> MakeModel() {
    return std::make_unique<TorsionModel>();
}

// The definition and the model maker are handed over as functions, so describing the checker
// builds neither. The meanings cover all eleven input boxes; kExample leaves out OutDia and
// InsDia, which the calculation doesn't read. The marksKeptWhileEmpty pairs mirror ComputePoint:
// with a loaded angle of 0 it returns Mark::Keep for that point's stress box.
designs::CheckerDescription Describe() {
    return {
        .id = kWindowId,
        .definition = WindowDefinition,
        .makeModel = MakeModel,
        .optionColumns = {},
        .meanings =
            {
                {"TtlLeg", "total of the leg lengths"},
                {"WirDia", "wire diameter"},
                {"OutDia", "outside diameter"},
                {"MenDia", "mean diameter"},
                {"InsDia", "inside diameter"},
                {"ActCls", "number of coils"},
                {"FreAng", "free angle, degrees"},
                {"LodAng1", "loaded angle 1, degrees"},
                {"LodTl1", "load tolerance 1, +/- %"},
                {"LodAng2", "loaded angle 2, degrees"},
                {"LodTl2", "load tolerance 2, +/- %"},
            },
        .results = designs::ResultsOf<TorsionModel, kResults>(),
        .example = kExample,
        // A working point's marks wait for its loaded length; the solid marks for the free
        // length.
        .marksKeptWhileEmpty =
            {
                {"LodSt1", "LodAng1"},
                {"LodSt2", "LodAng2"},
            },
    };
}

} // namespace

// Built once, on the first call; every caller gets the same object.
const designs::CheckerDescription& Description() {
    static const designs::CheckerDescription checker = Describe();
    return checker;
}

} // namespace springcheck::torsion
