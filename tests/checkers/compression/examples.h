// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker's worked examples as the window holds them once every value was
// typed and each box lost focus: tables filled, the outside and inside diameters set from
// the mean by the interlock. The tests and the benchmarks start from these.
#pragma once

#include "checkers/compression/calc.h"

namespace springcheck::compression::examples {

// A window after its load step: the tables filled, nothing typed yet.
struct Example {
    CompState state;
    CompOptions options;

    Example() { FillTables(state); }
};

// d 0.062, D 0.55 (OD by the interlock), n 9, L0 2.25, L1 1.75, L2 1.25, t1 10, t2 5.
inline Example Imperial() {
    Example e;
    e.state.WirDia = 0.062;
    e.state.MenDia = 0.55;
    e.state.OutDia = e.state.MenDia + e.state.WirDia;
    e.state.InsDia = e.state.MenDia - e.state.WirDia;
    e.state.ActCls = 9;
    e.state.FreLng = 2.25;
    e.state.LodLn1 = 1.75;
    e.state.LodLn2 = 1.25;
    e.state.LodTl1 = 10;
    e.state.LodTl2 = 5;
    return e;
}

// d 1.8, D 14.5, n 7, L0 55, L1 45, L2 35, t1 10, t2 8, Music Wire.
inline Example Metric() {
    Example e;
    e.options.units = Units::Metric;
    e.options.material = 1;
    e.state.WirDia = 1.8;
    e.state.MenDia = 14.5;
    e.state.OutDia = e.state.MenDia + e.state.WirDia;
    e.state.InsDia = e.state.MenDia - e.state.WirDia;
    e.state.ActCls = 7;
    e.state.FreLng = 55;
    e.state.LodLn1 = 45;
    e.state.LodLn2 = 35;
    e.state.LodTl1 = 10;
    e.state.LodTl2 = 8;
    return e;
}

} // namespace springcheck::compression::examples
