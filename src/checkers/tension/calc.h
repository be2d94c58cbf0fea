// SPDX-License-Identifier: GPL-3.0-or-later
// The tension (extension) spring checker's recalculation: every result box, its colours,
// the "ERROR" label and the body-length / number-of-coils pair. Toolkit-free.
#pragma once

#include "core/materials.h"
#include "form/recalc_output.h"
#include "core/units.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace springcheck::tension {

// Initial-tension stress by table position p (spring index 3 + p), in hundreds of
// lbs/sq.in.; the last position serves no index and holds 0.
inline constexpr int kIniTensionPositions = 14;
using IniTensionTable = std::array<std::int16_t, kIniTensionPositions>;

enum class LoopForm { Half, Full, DevLen };
// NumCls: ActCls holds the number of coils; BodLen: it holds the body length.
enum class CoilMode { NumCls, BodLen };

// What the option buttons, the material list and the ActCls box say.
struct TensOptions {
    Units units = Units::Imperial;
    int material = 0; // MtlTyp position; -1 when no entry is selected
    LoopForm loops = LoopForm::Full;
    CoilMode coils = CoilMode::NumCls;
    // The text of ActCls: parsed by every recalculation, because it is read as a number of
    // coils or as a body length depending on the coil mode.
    std::string actClsText;
};

struct TensState {
    // Inputs, stored by the boxes' change handling.
    double WirDia = 0;
    double OutDia = 0;
    double MenDia = 0;
    double InsDia = 0;
    double DevLen = 0; // developed loop length, read when the Dev Len option is clicked
    double FreLng = 0;
    double LodLn1 = 0;
    double LodTl1 = 0;
    double LodLn2 = 0;
    double LodTl2 = 0;

    // Material values, rewritten by every recalculation.
    int MtlIdx = 0;
    double ModCat = 0;
    double ModVal = 0;
    double RelDen = 0;
    int DiaBand = 0; // set only while a safe stress is looked up

    // Coils and loops, derived by the recalculation.
    double ActCls = 0; // number of active coils n
    double BdyLen = 0; // what the BdyLen box shows: d x (n + 1), or n in Body Ln mode
    double LopAlw = 0; // loop allowance; kept when the spring is not computable

    // Results.
    double SfeStr = 0;
    double SprInd = 0;
    double StrFct = 0;
    double IniTmi = 0;
    double IniTmx = 0;
    double SprRte = 0;
    double WgtThs = 0;
    double MxsLod = 0;
    double MxsLen = 0;
    double LodLd1 = 0;
    double LodSt1 = 0;
    double FltLd1 = 0;
    double BstLt1 = 0;
    double BstLp1 = 0;
    double LodLd2 = 0;
    double LodSt2 = 0;
    double FltLd2 = 0;
    double BstLt2 = 0;
    double BstLp2 = 0;

    // Filled by FillTables once the window has loaded; zero until then.
    springcheck::SafeStressTable SafeStressTable{};
    IniTensionTable IniTmiTable{};
    IniTensionTable IniTmxTable{};
};

// Puts the safe-stress and initial-tension tables into the state.
void FillTables(TensState& state);

// Recalculates every result from the state's inputs and the options; fills the results into
// the state and returns what the window writes: the text of every result box in the order
// of kResults (results.h); captions "ErrLab" and "BdyCls"; marks of SprInd, LodLn1, LodSt1,
// LodLn2, LodSt2.
RecalcOutput RecalcSpring(TensState& state, const TensOptions& options);

struct StressResult {
    double stress = 0;
    bool overSafe = false; // SfeStr != 0 and stress > SfeStr
};

// 2.5465 x load x D x K / d^3 from MenDia, StrFct and WirDia of state; needs d != 0.
StressResult CalcStress(const TensState& state, double load);

// An input box and the state value its change handling stores.
struct InputField {
    std::string_view box;
    double TensState::*value;
};

inline constexpr std::size_t kInputCount = 11;

// The input boxes in tab order. ActCls has value nullptr: its change handling stores
// nothing, since RecalcSpring reads the box text itself (TensOptions::actClsText).
const std::array<InputField, kInputCount>& InputFields();

} // namespace springcheck::tension
