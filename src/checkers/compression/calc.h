// SPDX-License-Identifier: GPL-3.0-or-later
// The compression spring's recalculation: every result of the compression window from the
// numbers of its state record and its option buttons. Toolkit-free; the window writes the
// returned texts, colour marks and caption back into its controls.
#pragma once

#include "core/materials.h"
#include "form/recalc_output.h"
#include "core/units.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace springcheck::compression {

// Everything the compression window knows. A value that belongs to a box carries the
// box's name; 0 means "not given" in every guard.
struct CompState {
    // Inputs, in tab order.
    double WirDia = 0; // d
    double OutDia = 0; // OD, typed or derived by the interlock
    double MenDia = 0; // D
    double InsDia = 0; // ID, not used by the calculation
    double ActCls = 0; // n, need not be whole
    double FreLng = 0; // L0
    double LodLn1 = 0; // L1
    double LodTl1 = 0; // t1, +/- per cent
    double LodLn2 = 0; // L2
    double LodTl2 = 0; // t2, +/- per cent

    // Material values, rewritten at the start of every recalculation.
    int MtlIdx = 0; // list position, -1 when no entry is selected
    double ModCat = 0;
    double ModVal = 0; // G
    double RelDen = 0; // rho
    int DiaBand = 0;   // set only while a safe stress is looked up

    // Results.
    double SfeStr = 0; // S, 0 = none available
    double SprInd = 0; // C
    double StrFct = 0; // K, not shown
    double SprRte = 0; // R
    double NatFrq = 0; // f
    double SolCls = 0; // Ns, not shown; kept when the spring is not computable
    double SolLen = 0; // Ls
    double SolLod = 0;
    double SolStr = 0;
    double WgtThs = 0; // W, kg per 1000 springs
    double TngFct = 0; // T
    std::string TngCls;
    double LodLd1 = 0; // F1
    double LodSt1 = 0;
    double FltLd1 = 0;
    double BstLt1 = 0;
    double BstLp1 = 0;
    double LodLd2 = 0; // F2
    double LodSt2 = 0;
    double FltLd2 = 0;
    double BstLt2 = 0;
    double BstLp2 = 0;
    double BssFln = 0;

    // Thousands of lbs/sq.in. by wire-size band and material 0..3; zero until FillTables.
    springcheck::SafeStressTable SafeStressTable{};
};

// What the option buttons and the material list say.
struct CompOptions {
    Units units = Units::Imperial;
    int material = 0;   // MtlTyp list position, -1 when no entry is selected
    bool closed = true; // EndCls, else EndOpn
    bool ground = true; // EndGnd, else EndUng
};

// Fills the compression safe-stress table; the window's load step calls it once.
void FillTables(CompState& state);

// Runs every step of the recalculation: fills the results of state and returns the text of
// every result box in the order of kResults (results.h), the marks of SprInd, FreLng,
// SolStr, LodLn1, LodSt1, LodLn2 and LodSt2 (Keep where their step was skipped), the
// caption of ErrLab and the beep.
RecalcOutput RecalcSpring(CompState& state, const CompOptions& options);

struct StressResult {
    double stress = 0;
    bool overSafe = false; // SfeStr != 0 and stress > SfeStr
};

// 2.5465 x load x D x K / d^3 from MenDia, StrFct and WirDia of state; needs d != 0.
StressResult CalcStress(const CompState& state, double load);

// The arithmetic faults that the tangle formula traps.
enum class ArithFault {
    None,
    DivisionByZero,
    Overflow, // a result beyond the double range, and also 0 / 0
    Invalid,  // e.g. inf x 0 or inf - inf
};

// Sets TngFct and TngCls; needs n, D, d and L0 non-zero. A fault gives TngFct = 0 and
// the class of 0 ("None"); the fault is returned so callers can tell why. A factor too
// large to show counts as an overflow.
ArithFault CalcTangle(CompState& state, const CompOptions& options);

// An input box and the state value its change handling writes.
struct InputField {
    std::string_view box;
    double CompState::*value;
};

inline constexpr std::size_t kInputCount = 10;

// The input boxes in tab order.
const std::array<InputField, kInputCount>& InputFields();

} // namespace springcheck::compression
