// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/columns.h"

#include "checkers/torsion/definition.h"
#include "checkers/torsion/finder.h"
#include "checkers/torsion/model.h"

namespace springcheck::torsion {

namespace {

// The worked examples, both in Carbon Steel.
constexpr std::string_view kExample =
    "Units,Material,TtlLeg,WirDia,MenDia,ActCls,FreAng,LodAng1,LodTl1,LodAng2,LodTl2\n"
    "Imperial,Carbon Steel,2,0.08,0.72,6,180,120,10,90,10\n"
    "Metric,Carbon Steel,50,2,18,6,180,120,10,90,10\n";

std::unique_ptr<form::CheckerModel> MakeModel() {
    return std::make_unique<TorsionModel>();
}

// The value each result box shows before its mask rounds it; the modulus box shows the
// modulus in the unit its caption names (" x 10M", " x 10K").
constexpr std::pair<std::string_view, double TorsState::*> kResultValues[] = {
    {"WgtThs", &TorsState::WgtThs},
    {"SolLen", &TorsState::SolLen},
    {"SfeStr", &TorsState::SfeStr},
    {"SprRte", &TorsState::SprRte},
    {"SprInd", &TorsState::SprInd},
    {"LodLd1", &TorsState::LodLd1},
    {"LodSt1", &TorsState::LodSt1},
    {"FltLd1", &TorsState::FltLd1},
    {"LodLd2", &TorsState::LodLd2},
    {"LodSt2", &TorsState::LodSt2},
    {"FltLd2", &TorsState::FltLd2},
};

std::optional<double> ResultValue(form::CheckerModel& model, std::string_view box) {
    if (box == "ModEls") return static_cast<TorsionModel&>(model).state().ModVal / 10;
    return designs::ValueOf<TorsionModel>(model, box, kResultValues);
}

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
                {"SprInd", "spring index"},
                {"ModEls", "modulus of elasticity"},
                {"WgtThs", "weight per 1000, kg"},
                {"SprRte", "spring rate, per revolution"},
                {"SolLen", "solid length"},
                {"LodLd1", "load 1 (torque)"},
                {"LodSt1", "stress 1"},
                {"FltLd1", "free-angle tolerance for load tolerance 1"},
                {"LodLd2", "load 2 (torque)"},
                {"LodSt2", "stress 2"},
                {"FltLd2", "free-angle tolerance for load tolerance 2"},
                {"SfeStr", "safe stress"},
            },
        .example = kExample,
        .resultValue = ResultValue,
        // A working point's marks wait for its loaded length; the solid marks for the free
        // length.
        .marksKeptWhileEmpty =
            {
                {"LodSt1", "LodAng1"},
                {"LodSt2", "LodAng2"},
            },
        .finder = Finder,
    };
}

} // namespace

const designs::CheckerDescription& Description() {
    static const designs::CheckerDescription checker = Describe();
    return checker;
}

} // namespace springcheck::torsion
