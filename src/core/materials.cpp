// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/materials.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/numeric_text.h"

namespace springcheck {

const std::array<Material, kMaterialCount>& MaterialCatalogue() {
    // Moduli in units of 100,000 lbs/sq.in.; density relative to carbon steel = 100.
    static const std::array<Material, kMaterialCount> catalogue{{
        {"Carbon Steel", 115, 300, 100},
        {"Music Wire", 115, 300, 100},
        {"S301 Stainless", 110, 280, 103},
        {"S302/305 Stainless", 102, 280, 103},
        {"Brass", 55, 150, 110},
        {"Beryllium Copper", 67, 173, 106},
        {"Phosphor Bronze", 63, 150, 113},
        {"Inconel", 110, 290, 108},
        {"Nimonic", 121, 319, 105},
        {"Nichrome", 95, 275, 103},
        {"Aluminium", 0, 0, 33},
        {"Nickel Silver", 100, 280, 109},
    }};
    return catalogue;
}

namespace {

// SetMaterial's numbers, and the modulus box's text from them.
MaterialValues MaterialNumbers(int position, Units units, ModulusColumn column) {
    MaterialValues v;
    if (position >= 0 && position < kMaterialCount) {
        const Material& m = MaterialCatalogue()[static_cast<std::size_t>(position)];
        v.ModCat = column == ModulusColumn::Rigidity ? m.rigidity : m.elasticity;
        v.RelDen = m.relDen;
    }
    v.ModVal = units == Units::Imperial ? v.ModCat : kKsiToNmm2 * v.ModCat;
    return v;
}

std::string ModulusText(double modVal, Units units) {
    return FormatValue(modVal / 10) + (units == Units::Imperial ? " x 10M" : " x 10K");
}

} // namespace

MaterialValues SetMaterial(int position, Units units, ModulusColumn column) {
    MaterialValues v = MaterialNumbers(position, units, column);
    // The text of every material (and of none) in each column and unit system, written once:
    // every recalculation sets one.
    constexpr int kKinds = 4; // columns times unit systems
    static const auto kTexts = [] {
        std::array<std::string, (kMaterialCount + 1) * kKinds> texts;
        for (int p = 0; p <= kMaterialCount; ++p)
            for (const ModulusColumn c : {ModulusColumn::Rigidity, ModulusColumn::Elasticity})
                for (const Units u : {Units::Imperial, Units::Metric})
                    texts[std::size_t(p * kKinds + int(c) * 2 + int(u))] =
                        ModulusText(MaterialNumbers(p, u, c).ModVal, u);
        return texts;
    }();
    const int p = position >= 0 && position < kMaterialCount ? position : kMaterialCount;
    v.modulusText = kTexts[std::size_t(p * kKinds + int(column) * 2 + int(units))];
    return v;
}

double ModulusNumber(double modVal, Units units) {
    // The text's own digits, shifted by the power its caption names: exact, where the
    // product of two doubles would not be.
    const std::string digits = FormatValue(modVal / 10) + (units == Units::Imperial ? "e6" : "e3");
    return std::strtod(digits.c_str(), nullptr);
}

int FindDiaBand(double wireDia, Units units) {
    static constexpr double kLimits[] = {0.01, 0.02, 0.04, 0.07, 0.1, 0.18, 0.3};
    const double w = units == Units::Imperial ? wireDia : wireDia / kMmPerInch;
    int band = 0;
    // A wire of 0.1 in passes five limits, since 0.1 < 0.1 is false, and lands in band 5; from 0.3
    // in upwards it is 7, the last table row.
    for (double limit : kLimits) {
        if (w < limit) break;
        ++band;
    }
    return band;
}

bool HasSafeStress(int mtlIdx) {
    return mtlIdx >= 0 && mtlIdx < 4;
}

double SafeStress(const SafeStressTable& table, int mtlIdx, double wireDia, Units units,
                  int& band) {
    if (!HasSafeStress(mtlIdx) || wireDia == 0) return 0;
    band = FindDiaBand(wireDia, units);
    const double entry = table[static_cast<std::size_t>(band)][static_cast<std::size_t>(mtlIdx)];
    return units == Units::Imperial ? entry * 1000 : entry * kKsiToNmm2;
}

} // namespace springcheck
