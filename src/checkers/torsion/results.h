// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's result boxes, in the order a recalculation writes them: the window's
// texts, the batch checker's result columns, their help and --values, the load diagram's
// masks and the fuzz targets all take them from here. Toolkit-free.
#pragma once

#include "checkers/torsion/calc.h"
#include "form/result_table.h"

namespace springcheck::torsion {

inline constexpr form::ResultRow<TorsState> kResults[] = {
    form::ModulusRow("ModEls", &TorsState::ModVal, "modulus of elasticity"),
    {"WgtThs", "#,##0.000", &TorsState::WgtThs, "weight per 1000, kg"},
    {"SolLen", "##0.000", &TorsState::SolLen, "solid length"},
    {"SfeStr", "###,###", &TorsState::SfeStr, "safe stress"},
    {"SprRte", "##,##0.000", &TorsState::SprRte, "spring rate, per revolution"},
    {"SprInd", "#0.00", &TorsState::SprInd, "spring index"},
    // Torques in the diagram.
    {.box = "LodLd1",
     .mask = "##0.000",
     .member = &TorsState::LodLd1,
     .meaning = "load 1 (torque)",
     .diagram = true},
    {"LodSt1", "###,###", &TorsState::LodSt1, "stress 1"},
    {"FltLd1", "##0.000", &TorsState::FltLd1, "free-angle tolerance for load tolerance 1"},
    {"LodLd2", "##0.000", &TorsState::LodLd2, "load 2 (torque)"},
    {"LodSt2", "###,###", &TorsState::LodSt2, "stress 2"},
    {"FltLd2", "##0.000", &TorsState::FltLd2, "free-angle tolerance for load tolerance 2"},
};

} // namespace springcheck::torsion
