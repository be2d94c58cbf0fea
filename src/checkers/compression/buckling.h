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
    Buckles,       // it buckles at its buckling length: each working point says where
};

// One working point against the buckling length, on the lengths as the boxes show them
// (##0.000): the verdict never contradicts the numbers printed beside it.
enum class PointBuckling : unsigned char {
    NotGiven, // no loaded length, or nothing to compare with
    Safe,     // longer than the buckling length: reached before it buckles
    At,       // equal as shown: it buckles as it reaches the point
    Beyond,   // shorter: it buckles before it reaches the point
};

struct Buckling {
    BucklingVerdict verdict = BucklingVerdict::NotComputable;
    double deflection = 0;                 // s_K, only when it can buckle
    double length = 0;                     // L0 - s_K
    double load = 0;                       // F_K = the rate times s_K
    std::array<PointBuckling, 2> points{}; // Load 1's and Load 2's, each on its own length
    std::string words; // "cannot buckle", "buckles at 1.825 in under F_K = 4.567 lbs, ..."

    // True when the point (0: Load 1, 1: Load 2) lies at or beyond the buckling length.
    bool buckled(std::size_t point) const {
        return points[point] == PointBuckling::At || points[point] == PointBuckling::Beyond;
    }
    // True when it buckles by the time it reaches loaded length 2 (or length 1 when no 2 is
    // given), whatever the order of the two lengths.
    bool beforeLoad2() const {
        return points[1] != PointBuckling::NotGiven ? buckled(1) : buckled(0);
    }
};

// s_K = L0 * 0.5 / (1 - G/E) * [1 - sqrt(1 - (1 - G/E) / (0.5 + G/E) * (pi D / (nu L0))^2)].
// nullopt when the root's argument is negative. Needs 0 < G/E < 1, nu > 0, L0 > 0.
std::optional<double> BucklingDeflection(double freeLength, double meanDia, double gOverE,
                                         double nu);

// The buckling of the spring in state: its material from the catalogue (MtlIdx), D and L0,
// the rate, the loaded lengths and the solid length of the last recalculation. Lengths and
// loads in the words carry the units' ("in" or "mm", "lbs" or "N").
Buckling CalcBuckling(const CompState& state, Units units, double nu);

} // namespace springcheck::compression
