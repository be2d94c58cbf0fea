// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker's result boxes, in the order a recalculation writes them: the window's
// texts, the batch checker's result columns, their help and --values, the load diagram's
// masks and the fuzz targets all take them from here. Toolkit-free.
#pragma once

#include "checkers/tension/calc.h"
#include "form/result_table.h"

namespace springcheck::tension {

inline constexpr form::ResultRow<TensState> kResults[] = {
    form::ModulusRow("ModRig", &TensState::ModVal, "modulus of rigidity"),
    // Empty without a wire diameter, or for a length too large to show.
    {.box = "BdyLen",
     .mask = "##0.000",
     .member = &TensState::BdyLen,
     .meaning = "body length, or with CoilEntry Body Ln the number of coils",
     .text = form::ResultText::MaskedOrEmpty},
    {"WgtThs", "#,##0.000", &TensState::WgtThs, "weight per 1000, kg"},
    {"SfeStr", "###,###", &TensState::SfeStr, "safe stress"},
    // Lengths in the diagram.
    {.box = "MxsLen",
     .mask = "##0.000",
     .member = &TensState::MxsLen,
     .meaning = "largest loaded length for the safe stress",
     .diagram = true},
    {"SprRte", "##,##0.000", &TensState::SprRte, "spring rate"},
    {"SprInd", "#0.00", &TensState::SprInd, "spring index"},
    {"MxsLod", "##0.000", &TensState::MxsLod, "largest load for the safe stress"},
    // Loads in the diagram.
    {.box = "LodLd1",
     .mask = "##0.000",
     .member = &TensState::LodLd1,
     .meaning = "load 1",
     .diagram = true},
    {"LodSt1", "###,###", &TensState::LodSt1, "stress 1"},
    {"FltLd1", "##0.000", &TensState::FltLd1, "free-length tolerance for load tolerance 1"},
    {"BstLt1", "##,##0.000", &TensState::BstLt1, "BS load tolerance at load 1 (Metric)"},
    {"BstLp1", "##0.00", &TensState::BstLp1, "BS load tolerance as % of load 1 (Metric)"},
    {"LodLd2", "##0.000", &TensState::LodLd2, "load 2"},
    {"LodSt2", "###,###", &TensState::LodSt2, "stress 2"},
    {"FltLd2", "##0.000", &TensState::FltLd2, "free-length tolerance for load tolerance 2"},
    {"BstLt2", "##,##0.000", &TensState::BstLt2, "BS load tolerance at load 2 (Metric)"},
    {"BstLp2", "##0.00", &TensState::BstLp2, "BS load tolerance as % of load 2 (Metric)"},
    {"IniTmi", "##0.000", &TensState::IniTmi, "lowest possible initial tension"},
    {"IniTmx", "##0.000", &TensState::IniTmx, "highest possible initial tension"},
};

} // namespace springcheck::tension
