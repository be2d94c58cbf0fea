// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/buckling.h"

#include "core/materials.h"
#include "core/numeric_text.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

namespace springcheck::compression {

namespace {

// Works out whether and where a compression spring buckles, and says so in words. SeatingNu turns
// a seating's name or a number into the coefficient nu. CalcBuckling checks its inputs, gets the
// deflection from BucklingDeflection, and compares the resulting length with the solid length and
// the two loaded lengths. It builds the sentence as it goes and returns as soon as the verdict is
// settled, so fields not reached keep their defaults.
constexpr std::array<SeatingCase, kSeatingCount> kSeating = {{
    {"One end clamped, one free", 2.0,
     "One end is held square on its seat; the other end is free to tilt and move sideways."},
    {"Both ends pivoted", 1.0,
     "Both ends may tilt on their seats, which stay on the spring's axis."},
    {"One end clamped, one pivoted", 0.7,
     "One end is held square on its seat; the other may tilt but stays on the axis."},
    {"Both ends clamped and guided parallel", 0.5,
     "Both ends are held square on seats that stay parallel and on the axis."},
    {"Both ends clamped, one free to move sideways", 1.0,
     "Both ends are held square on parallel seats; one seat may slide sideways."},
}};

// The masks of SolLen and LodLn1, and of LodLd1.
constexpr std::string_view kLengthFormat = "##0.000";
constexpr std::string_view kLoadFormat = "##0.000";

// A length as its box shows it.
double Shown(double length) {
    // Formats and parses back, so lengths are compared at three decimals: 25.4004 and 25.3996 both
    // become 25.400 and count as equal.
    return ParseNumber(FormatValue(length, kLengthFormat));
}

bool SameWords(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

const std::array<SeatingCase, kSeatingCount>& SeatingCases() {
    return kSeating;
}

std::optional<double> SeatingNu(std::string_view text) {
    text = Trim(text);
    for (const SeatingCase& seating : kSeating)
        if (SameWords(text, seating.name)) return seating.nu;
    // The names are tried first. A number must take up the whole text, so 0.7x is refused, not
    // read as 0.7.
    if (text.empty() || NumberLength(text) != text.size()) return std::nullopt;
    const double nu = ParseNumber(text);
    // BucklingDeflection divides by nu, so zero can't be let through.
    if (!std::isfinite(nu) || nu <= 0) return std::nullopt;
    return nu;
}

std::optional<double> BucklingDeflection(double freeLength, double meanDia, double gOverE,
                                         double nu) {
    const double slenderness = std::numbers::pi * meanDia / (nu * freeLength);
    // With G/E = 0.4, D = 10, L0 = 50 and nu = 1 the slenderness is 0.628, the root's argument
    // 0.737 and the deflection about 5.9. With nu = 0.5 the argument is about -0.05, and no
    // deflection buckles the spring.
    const double root = 1 - (1 - gOverE) / (0.5 + gOverE) * slenderness * slenderness;
    // Written as a negation so that NaN is turned away as well.
    if (!(root >= 0)) return std::nullopt;
    return freeLength * 0.5 / (1 - gOverE) * (1 - std::sqrt(root));
}

Buckling CalcBuckling(const CompState& s, Units units, double nu) {
    Buckling b;
    const int material = s.MtlIdx;
    if (material < 0 || material >= kMaterialCount) {
        b.words = "no material chosen";
        return b;
    }
    const Material& m = MaterialCatalogue()[static_cast<std::size_t>(material)];
    // Rigidity must stay below elasticity, as the formula divides by 1 - G/E.
    if (m.rigidity <= 0 || m.elasticity <= 0 || m.rigidity >= m.elasticity) {
        b.words = "no moduli known for " + std::string(m.name);
        return b;
    }
    const double L0 = s.FreLng;
    const double D = s.MenDia;
    // The negated comparisons also catch NaN, which a plain test for zero or less would let pass.
    if (!(L0 > 0) || !(D > 0) || !(nu > 0) || !std::isfinite(L0) || !std::isfinite(D)) {
        b.words = !(D > 0) ? "no mean diameter" : !(L0 > 0) ? "no free length" : "no seating";
        return b;
    }
    const std::optional<double> sK = BucklingDeflection(L0, D, m.rigidity / m.elasticity, nu);
    if (!sK) {
        b.verdict = BucklingVerdict::CannotBuckle;
        b.words = "cannot buckle";
        return b;
    }
    b.deflection = *sK;
    b.length = L0 - *sK;
    const std::string_view lengthUnit = units == Units::Metric ? " mm" : " in";
    const std::string shownLength = FormatValue(b.length, kLengthFormat);
    // Lengths compare as the boxes show them, so that a verdict never says otherwise than
    // the numbers beside it; equal as shown, the point is where it buckles.
    const double bucklingShown = Shown(b.length);
    // Skipped when no solid length is known. A buckling length equal to the solid one, as shown,
    // still counts as buckling.
    if (s.SolLen > 0 && bucklingShown < Shown(s.SolLen)) {
        b.verdict = BucklingVerdict::BeyondSolid;
        b.words = "cannot buckle before solid (it would at " + shownLength +
                  std::string(lengthUnit) + ")";
        return b;
    }
    b.verdict = BucklingVerdict::Buckles;
    b.words = "buckles at " + shownLength + std::string(lengthUnit);
    // Without a usable rate the load stays 0 and the sentence leaves the force out.
    if (s.SprRte > 0 && std::isfinite(s.SprRte)) {
        b.load = s.SprRte * *sK;
        b.words += " under F_K = " + FormatValue(b.load, kLoadFormat) +
                   (units == Units::Metric ? " N" : " lbs");
    }
    const double lengths[] = {s.LodLn1, s.LodLn2};
    for (std::size_t i = 0; i < 2; ++i) {
        // A length that isn't given keeps its point at NotGiven, which leaves it out of the walk
        // below.
        if (!(lengths[i] > 0)) continue;
        const double shown = Shown(lengths[i]);
        b.points[i] = bucklingShown > shown    ? PointBuckling::Beyond
                      : bucklingShown == shown ? PointBuckling::At
                                               : PointBuckling::Safe;
    }
    // The points in the order the spring reaches them as it is pressed: longest first.
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < 2; ++i)
        if (b.points[i] != PointBuckling::NotGiven) reached.push_back(i);
    // Equal lengths keep Load 1 first.
    if (reached.size() == 2 && Shown(lengths[1]) > Shown(lengths[0]))
        std::swap(reached[0], reached[1]);
    const auto name = [](std::size_t i) {
        return i == 0 ? std::string("Load 1") : std::string("Load 2");
    };
    std::optional<std::size_t> lastSafe;
    // Stops at the first point where the spring has buckled. If it buckles at 44.1, with Load 1 at
    // 45 and Load 2 at 40, Load 1 is passed and the words end "before Load 2 (safe to Load 1)".
    for (const std::size_t i : reached) {
        if (!b.buckled(i)) {
            lastSafe = i;
            continue;
        }
        b.words += (b.points[i] == PointBuckling::At ? ", at " : ", before ") + name(i);
        if (lastSafe) b.words += " (safe to " + name(*lastSafe) + ")";
        return b;
    }
    // Each given point is reached before buckling; with no point given, the sentence stays as it
    // is.
    if (lastSafe)
        b.words += ", only beyond " + name(*lastSafe) + " (safe to " + name(*lastSafe) + ")";
    return b;
}

} // namespace springcheck::compression
