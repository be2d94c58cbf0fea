// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion spring's recalculation: every result of the torsion window from the numbers
// of its state record and its option buttons. Toolkit-free; the window writes the returned
// texts, colour marks and caption back into its controls.
#pragma once

#include "core/materials.h"
#include "form/recalc_output.h"
#include "core/units.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace springcheck::torsion {

// Everything the torsion window knows. A value that belongs to a box carries the box's
// name; 0 means "not given" in every guard.
struct TorsState {
    // Inputs.
    double WirDia = 0;  // d
    double OutDia = 0;  // typed or derived by the interlock; not used by the calculation
    double MenDia = 0;  // D
    double InsDia = 0;  // typed or derived by the interlock; not used by the calculation
    double ActCls = 0;  // N, need not be whole
    double TtlLeg = 0;  // Lg, both legs together; enters the weight only
    double FreAng = 0;  // A0, degrees
    double LodAng1 = 0; // A1
    double LodTl1 = 0;  // t1, +/- per cent
    double LodAng2 = 0; // A2
    double LodTl2 = 0;  // t2, +/- per cent

    // Material values, rewritten at the start of every recalculation.
    int MtlIdx = 0; // list position, -1 when no entry is selected
    double ModCat = 0;
    double ModVal = 0; // E
    double RelDen = 0; // rho
    int DiaBand = 0;   // set only while a safe stress is looked up

    // Results.
    double SfeStr = 0; // S, 0 = none available
    double WgtThs = 0; // W, kg per 1000 springs
    double SprInd = 0; // C
    double StrFct = 0; // K, not shown
    double SprRte = 0; // R, torque per revolution
    double SolLen = 0;
    double LodLd1 = 0; // M1, torque at A1
    double LodSt1 = 0; // bending stress at M1
    double FltLd1 = 0; // FA1; rewritten by every recalculation and read by nothing else
    double LodLd2 = 0; // M2
    double LodSt2 = 0;
    double FltLd2 = 0; // FA2; as FltLd1

    // Thousands of lbs/sq.in. by wire-size band and material 0..3; zero until FillTables.
    springcheck::SafeStressTable SafeStressTable{};
};

// What the option buttons and the material list say.
struct TorsOptions {
    Units units = Units::Imperial;
    int material = 0; // MtlTyp list position, -1 when no entry is selected
};

// Fills the torsion safe-stress table; the window's load step calls it once.
void FillTables(TorsState& state);

// Runs every step of the recalculation: fills the results of state and returns the text of
// every result box in the order of kResults (results.h), the marks of SprInd, LodSt1 and
// LodSt2 (Keep where their step was skipped), the caption of ErrLab and the beep.
RecalcOutput RecalcSpring(TorsState& state, const TorsOptions& options);

struct StressResult {
    double stress = 0;
    bool overSafe = false; // SfeStr != 0 and stress > SfeStr
};

// Bending stress 10.2 x torque x K / d^3 from StrFct and WirDia of state; needs d != 0.
StressResult CalcStress(const TorsState& state, double torque);

// An input box and the state value its change handling writes.
struct InputField {
    std::string_view box;
    double TorsState::*value;
};

inline constexpr std::size_t kInputCount = 11;

// The input boxes in tab order.
const std::array<InputField, kInputCount>& InputFields();

} // namespace springcheck::torsion
