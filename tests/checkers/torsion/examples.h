// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's worked examples as the window holds them once every value was
// typed: tables filled, inputs in tab order. The tests and the benchmarks start from these.
#pragma once

#include "checkers/torsion/calc.h"

namespace springcheck::torsion::examples {

// A window after its load step: the tables filled, nothing typed yet.
struct Example {
    TorsState state;
    TorsOptions options;

    Example() { FillTables(state); }
};

// Carbon Steel, legs 2, d 0.08, D 0.72, N 6, A0 180, A1 120, A2 90, t1 = t2 = 10 (inches).
inline Example Imperial() {
    Example e;
    e.state.TtlLeg = 2;
    e.state.WirDia = 0.08;
    e.state.OutDia = 0.8;
    e.state.MenDia = 0.72;
    e.state.InsDia = 0.64;
    e.state.ActCls = 6;
    e.state.FreAng = 180;
    e.state.LodAng1 = 120;
    e.state.LodTl1 = 10;
    e.state.LodAng2 = 90;
    e.state.LodTl2 = 10;
    return e;
}

// Carbon Steel, legs 50, d 2, D 18, N 6, the same angles and tolerances (millimetres).
inline Example Metric() {
    Example e;
    e.options.units = Units::Metric;
    e.state.TtlLeg = 50;
    e.state.WirDia = 2;
    e.state.OutDia = 20;
    e.state.MenDia = 18;
    e.state.InsDia = 16;
    e.state.ActCls = 6;
    e.state.FreAng = 180;
    e.state.LodAng1 = 120;
    e.state.LodTl1 = 10;
    e.state.LodAng2 = 90;
    e.state.LodTl2 = 10;
    return e;
}

} // namespace springcheck::torsion::examples
