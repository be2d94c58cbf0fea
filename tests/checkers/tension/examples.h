// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker's worked examples as the window holds them once every value was
// typed: tables filled, the coil box's text as typed. The tests and the benchmarks start
// from these.
#pragma once

#include "checkers/tension/calc.h"

namespace springcheck::tension::examples {

// A window after its load step: the tables filled, nothing typed yet.
struct Example {
    TensState state;
    TensOptions options;

    Example() { FillTables(state); }
};

// Music Wire, No Coils, Full loops, d 0.062, D 0.5, 20 coils, L0 1.75, L1 2.25, L2 2.75.
inline Example Imperial() {
    Example e;
    e.options.material = 1;
    e.state.WirDia = 0.062;
    e.state.MenDia = 0.5;
    e.state.OutDia = 0.562;
    e.state.InsDia = 0.438;
    e.options.actClsText = "20";
    e.state.FreLng = 1.75;
    e.state.LodLn1 = 2.25;
    e.state.LodLn2 = 2.75;
    e.state.LodTl1 = 10;
    e.state.LodTl2 = 5;
    return e;
}

// Carbon Steel, Body Ln, Half loops, d 1.6, D 12, body length 40, L0 60, L1 75, L2 90.
inline Example Metric() {
    Example e;
    e.options.units = Units::Metric;
    e.options.material = 0;
    e.options.coils = CoilMode::BodLen;
    e.options.loops = LoopForm::Half;
    e.state.WirDia = 1.6;
    e.state.MenDia = 12;
    e.state.OutDia = 13.6;
    e.state.InsDia = 10.4;
    e.options.actClsText = "40";
    e.state.FreLng = 60;
    e.state.LodLn1 = 75;
    e.state.LodLn2 = 90;
    e.state.LodTl1 = 10;
    e.state.LodTl2 = 8;
    return e;
}

} // namespace springcheck::tension::examples
