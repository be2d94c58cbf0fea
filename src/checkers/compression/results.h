// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker's result boxes, in the order a recalculation writes them: the
// window's texts, the batch checker's result columns, their help and --values, the load
// diagram's masks and the fuzz targets all take them from here. Toolkit-free.
#pragma once

#include "checkers/compression/calc.h"
#include "form/result_table.h"

namespace springcheck::compression {

inline constexpr form::ResultRow<CompState> kResults[] = {
    form::ModulusRow("ModRig", &CompState::ModVal, "modulus of rigidity"),
    {"WgtThs", "#,##0.000", &CompState::WgtThs, "weight per 1000, kg"},
    // Lengths in the diagram.
    {.box = "SolLen",
     .mask = "##0.000",
     .member = &CompState::SolLen,
     .meaning = "solid length",
     .diagram = true},
    {"SfeStr", "###,###", &CompState::SfeStr, "safe stress"},
    {"SolStr", "###,###", &CompState::SolStr, "solid stress"},
    {"SprRte", "##,##0.000", &CompState::SprRte, "spring rate"},
    {"SprInd", "#0.00", &CompState::SprInd, "spring index"},
    {"NatFrq", "##,###", &CompState::NatFrq, "natural frequency, c/s"},
    {"SolLod", "##,##0.000", &CompState::SolLod, "solid load"},
    // The factor under its mask, " - ", then its class: "1.919 - High".
    {.box = "TngFct",
     .mask = "#0.###",
     .member = &CompState::TngFct,
     .meaning = "tangle factor",
     .text = form::ResultText::Own},
    // Loads in the diagram.
    {.box = "LodLd1",
     .mask = "##0.000",
     .member = &CompState::LodLd1,
     .meaning = "load 1",
     .diagram = true},
    {"LodSt1", "###,###", &CompState::LodSt1, "stress 1"},
    {"FltLd1", "##0.000", &CompState::FltLd1, "free-length tolerance for load tolerance 1"},
    {"BstLt1", "##,##0.000", &CompState::BstLt1, "BS load tolerance at load 1 (Metric)"},
    {"BstLp1", "##0.00", &CompState::BstLp1, "BS load tolerance as % of load 1 (Metric)"},
    {"LodLd2", "##0.000", &CompState::LodLd2, "load 2"},
    {"LodSt2", "###,###", &CompState::LodSt2, "stress 2"},
    {"FltLd2", "##0.000", &CompState::FltLd2, "free-length tolerance for load tolerance 2"},
    {"BstLt2", "##,##0.000", &CompState::BstLt2, "BS load tolerance at load 2 (Metric)"},
    {"BstLp2", "##0.00", &CompState::BstLp2, "BS load tolerance as % of load 2 (Metric)"},
    {"BssFln", "##0.000", &CompState::BssFln, "BS free-length tolerance, group A (Metric)"},
};

} // namespace springcheck::compression
