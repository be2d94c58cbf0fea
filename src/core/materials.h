// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve spring materials and the eight wire-size bands that all checkers share.
#pragma once

#include "core/units.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace springcheck {

inline constexpr int kMaterialCount = 12;
inline constexpr double kKsiToNmm2 = 6.896; // thousands of lbs/sq.in. -> N/sq.mm.
inline constexpr double kMmPerInch = 25.39; // the program's own factor for the bands

struct Material {
    std::string_view name;
    double rigidity;   // ModCat of the compression and tension checkers
    double elasticity; // ModCat of the torsion checker
    double relDen;     // carbon steel = 100
};

// In list order: the position is MtlIdx.
const std::array<Material, kMaterialCount>& MaterialCatalogue();

enum class ModulusColumn { Rigidity, Elasticity };

// What SetMaterial puts into a checker's state and its modulus box.
struct MaterialValues {
    double ModCat = 999; // values used when no entry is selected
    double ModVal = 999;
    double RelDen = 0;
    std::string modulusText; // e.g. "11.5 x 10M"
};

// position -1 (no entry selected) gives the no-selection values.
MaterialValues SetMaterial(int position, Units units, ModulusColumn column);

// The number that a modulus text stands for, in the units' own unit: "11.5 x 10M" is
// 11500000 (lbs/sq.in.), "79.304 x 10K" is 79304 (N/sq.mm.), from the ModVal it is written
// from.
double ModulusNumber(double modVal, Units units);

// Band 0..7 of a wire diameter; limits belong to the band above (strict less-than).
int FindDiaBand(double wireDia, Units units);

// 8 bands by the first 4 materials, in thousands of lbs/sq.in.
using SafeStressTable = std::array<std::array<std::int16_t, 4>, 8>;

// True for the materials the safe-stress tables have a column for (positions 0 to 3).
bool HasSafeStress(int mtlIdx);

// Safe stress for the material and wire size, or 0 when none is available
// (materials 4 to 11, or no wire diameter). Sets band only when it looks one up.
double SafeStress(const SafeStressTable& table, int mtlIdx, double wireDia, Units units, int& band);

} // namespace springcheck
