// SPDX-License-Identifier: GPL-3.0-or-later
// Buckling of a compression spring under axial load: the deflection at which it buckles for
// the way its ends are seated, from G and E of its material, its mean diameter and its free
// length. Toolkit-free; the load diagram and the batch checker show it.
#pragma once

#include "checkers/compression/calc.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace springcheck::compression {

// How the spring's ends are held, with its seating coefficient nu.
struct SeatingCase {
    std::string_view name;    // plain words, as the chooser lists it
    double nu = 0;            // seating coefficient
    std::string_view tooltip; // what the ends do, in a sentence
};

inline constexpr std::size_t kSeatingCount = 5;
// Both ends clamped and guided parallel.
inline constexpr std::size_t kDefaultSeating = 3;

// In the chooser's order.
const std::array<SeatingCase, kSeatingCount>& SeatingCases();

// The seating a text names: a case's name (case and blanks around it ignored) or a number
// that is a positive nu. nullopt for anything else.
std::optional<double> SeatingNu(std::string_view text);

enum class BucklingVerdict : unsigned char {
    NotComputable, // something the formula needs is missing
    CannotBuckle,  // the root's argument is negative: no deflection buckles it
    BeyondSolid,   // it would buckle only shorter than solid, which it cannot reach
    BeforeLoad1,   // the buckling length is at or above loaded length 1
    BeforeLoad2,   // between the two loaded lengths, at or above loaded length 2
    BeyondLoad2,   // shorter than both loaded lengths: safe to Load 2
    Buckles,       // no loaded length given to compare with
};

struct Buckling {
    BucklingVerdict verdict = BucklingVerdict::NotComputable;
    double deflection = 0; // s_K, only when it can buckle
    double length = 0;     // L0 - s_K
    std::string words;     // "cannot buckle", "buckles at 1.825 in, before Load 1", ...
    // True when it buckles before reaching loaded length 2 (or length 1 when no 2 is given).
    bool beforeLoad2() const {
        return verdict == BucklingVerdict::BeforeLoad1 || verdict == BucklingVerdict::BeforeLoad2;
    }
};

// s_K = L0 * 0.5 / (1 - G/E) * [1 - sqrt(1 - (1 - G/E) / (0.5 + G/E) * (pi D / (nu L0))^2)].
// nullopt when the root's argument is negative. Needs 0 < G/E < 1, nu > 0, L0 > 0.
std::optional<double> BucklingDeflection(double freeLength, double meanDia, double gOverE,
                                         double nu);

// The buckling of the spring in state: its material from the catalogue (MtlIdx), D and L0,
// the loaded lengths and the solid length of the last recalculation. Lengths in the words
// carry the units' length ("in" or "mm").
Buckling CalcBuckling(const CompState& state, Units units, double nu);

} // namespace springcheck::compression
