// SPDX-License-Identifier: GPL-3.0-or-later
// What the search's tests share: random requirement sets of each checker, made from a design
// of the grid that the checker itself judges (so many have solutions, and some none), a
// small stock table for them, and a brute-force enumeration of the grid that asks the
// checker about every candidate near the loads, with no closed form of the search's own.
#pragma once

#include "checkers/all_checkers.h"
#include "core/numeric_text.h"
#include "designs/design_runner.h"
#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace springcheck::solver::testing {

using designs::Candidate;

inline const designs::CheckerDescription& Checker(std::string_view id) {
    return *checkers::FindChecker(id);
}

// A count the environment may change: the sanitizer tree runs fewer.
inline std::size_t CountFromEnvironment(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::size_t(std::strtoull(text, nullptr, 10));
}

// How a checker's free value moves its two loads, for the brute force: the load at a
// working point is the rate times the distance from the free value (the checker's own
// definition of a load), in one direction for compression, the other for tension, either
// for torsion (per revolution).
enum class Travel { Shorter, Longer, Angle };

struct Kind {
    std::string_view id;
    Travel travel;
    std::string_view position1, position2; // the working points' boxes
    std::string_view free;                 // the free length or angle
};

inline const Kind kCompression{"compression", Travel::Shorter, "LodLn1", "LodLn2", "FreLng"};
inline const Kind kTension{"tension", Travel::Longer, "LodLn1", "LodLn2", "FreLng"};
inline const Kind kTorsion{"torsion", Travel::Angle, "LodAng1", "LodAng2", "FreAng"};

// The torsion grid's box: the largest free angle and the most active coils.
inline constexpr double kMaxFreeAngle = 720;
inline constexpr double kMaxTorsionCoils = 100;

inline const Kind* const kKinds[] = {&kCompression, &kTension, &kTorsion};

struct Case {
    designs::Requirements requirements;
    WireTable wires;
};

// Texts of a number as a person would type a requirement.
inline std::string Text(double value, int decimals) {
    std::string mask = "0.";
    mask.append(std::size_t(decimals), '0');
    if (decimals == 0) mask = "0";
    return FormatValue(value, mask);
}

// A random requirement set: a design of the grid typed into the checker, its loads (moved a
// little) as the loads wanted, tolerances of 1 to 7 %, and now and then each limit of the
// form around the design's own value. `wires` is the stock table the design takes its wire
// from; `small` keeps three neighbouring sizes of it.
inline Case RandomCase(const Solver& solver, const Kind& kind, std::mt19937_64& random,
                       bool small) {
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto chance = [&](double p) { return uniform(0, 1) < p; };
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const bool metric = chance(0.5);
    const Units units = metric ? Units::Metric : Units::Imperial;
    designs::Requirements r = solver.requirements();
    r.set("Units", metric ? "Metric" : "Imperial");
    static const char* const kMaterials[] = {"Carbon Steel", "Music Wire", "S301 Stainless",
                                             "S302/305 Stainless", "Phosphor Bronze"};
    const std::size_t material = chance(0.85) ? pick(4) : 4;
    r.set("Material", kMaterials[material]);
    if (material == 4) r.set("AllowedStress", metric ? "500" : "75000");
    else if (chance(0.1)) r.set("AllowedStress", metric ? Text(uniform(400, 900), 0) : Text(uniform(60000, 130000), 0));

    const WireTable& shipped = ShippedWires(units);
    // Wires of the middle of the table, where grids stay small enough for a brute force.
    const std::size_t lo = metric ? 12 : 20, hi = metric ? 27 : 50;
    const std::size_t at = lo + pick(hi - lo);
    WireTable wires{.source = "test", .texts = {}};
    if (small) {
        for (std::size_t k = at - 1; k <= at + 1; ++k) wires.texts.push_back(shipped.texts[k]);
    } else {
        wires = shipped;
    }
    const double d = solver.wireValue(shipped.texts[at]);
    const designs::Grid grid = solver.finder().grid(units);
    const long mean = long(std::round(uniform(6, 14) * d * 1000 / double(grid.meanMilli)));
    const long coils = long(std::round(uniform(4, 14) * 1000 / double(grid.coilMilli)));
    const double D = double(mean * grid.meanMilli) / 1000;
    const double n = double(coils * grid.coilMilli) / 1000;
    const double tol1 = std::round(uniform(1, 7)), tol2 = std::round(uniform(1, 7));
    r.set("LodTl1", Text(tol1, 0));
    r.set("LodTl2", Text(tol2, 0));

    // The free value and the two working points, by kind.
    long free = 0;
    double p1 = 0, p2 = 0;
    if (kind.travel == Travel::Angle) {
        free = long(std::round(uniform(130, 270) * 1000 / double(grid.freeMilli)));
        const double A0 = double(free * grid.freeMilli) / 1000;
        p1 = std::round(A0 - uniform(20, 60));
        p2 = std::round(p1 - uniform(20, 60));
        r.set("TtlLeg", metric ? Text(uniform(20, 80), 0) : Text(uniform(1, 3), 1));
    } else {
        const double body = d * (n + 2);
        const double L0 = kind.travel == Travel::Shorter ? body * uniform(1.6, 3) : body * 1.2;
        free = long(std::round(L0 * 1000 / double(grid.freeMilli)));
        const double x = double(free * grid.freeMilli) / 1000;
        const int decimals = metric ? 1 : 3;
        if (kind.travel == Travel::Shorter) {
            const double travel = x - body;
            p1 = std::stod(Text(x - travel * uniform(0.15, 0.4), decimals));
            p2 = std::stod(Text(x - travel * uniform(0.5, 0.85), decimals));
        } else {
            p1 = std::stod(Text(x * uniform(1.05, 1.25), decimals));
            p2 = std::stod(Text(p1 * uniform(1.1, 1.4), decimals));
        }
    }
    r.set(kind.position1, FormatValue(p1));
    r.set(kind.position2, FormatValue(p2));
    // Its loads, by the checker.
    const std::vector<std::string> row =
        solver.row(r, WireTable{.source = "", .texts = {shipped.texts[at]}}, {0, mean, coils, free});
    const designs::ShownDesign& shown = solver.show(row);
    const double F1 = shown.value("LodLd1").value_or(0) * uniform(0.97, 1.03);
    const double F2 = shown.value("LodLd2").value_or(0) * uniform(0.97, 1.03);
    r.set("LodLd1", Text(F1, 3));
    r.set("LodLd2", Text(F2, 3));
    // A stress allowed near the design's own now and then, so that the stress limits bind.
    if (material != 4 && chance(0.35))
        r.set("AllowedStress", Text(shown.value("LodSt2").value_or(0) * uniform(0.9, 1.15), 0));
    // And now and then one so low that no design may meet it.
    if (material != 4 && chance(0.08))
        r.set("AllowedStress", Text(shown.value("LodSt2").value_or(0) * uniform(0.3, 0.6), 0));
    const double OD = D + d, ID = D - d;
    if (chance(0.3)) r.set("MaxOutDia", Text(OD * uniform(0.85, 1.2), 3));
    if (chance(0.2) && kind.travel != Travel::Longer) r.set("MinInsDia", Text(ID * uniform(0.8, 1.1), 3));
    // A rod and a bore always leave room between them.
    if (r.given("MinInsDia") && r.given("MaxOutDia") && !(r.number("MinInsDia") < r.number("MaxOutDia")))
        r.set("MinInsDia", "");
    if (kind.travel == Travel::Shorter) {
        if (chance(0.2)) r.set("SolGap", Text((p2 - d * n) * uniform(0, 0.5), metric ? 1 : 3));
        if (chance(0.5)) r.set("SafeSolid", "No");
        if (chance(0.2)) {
            static const char* const kSeating[] = {"Both ends pivoted",
                                                   "Both ends clamped and guided parallel",
                                                   "One end clamped, one free"};
            r.set("Seating", kSeating[pick(3)]);
        }
        if (chance(0.15)) r.set("MinIndex", Text(uniform(5, 9), 1));
        if (chance(0.15)) r.set("MaxIndex", Text(uniform(9, 20), 1));
        if (chance(0.4)) r.set("Ends", chance(0.5) ? "Open" : "Closed");
        if (chance(0.4)) r.set("Grinding", chance(0.5) ? "Unground" : "Ground");
    }
    if (kind.travel == Travel::Longer && chance(0.4))
        r.set("Loops", chance(0.5) ? "Half" : "Full");
    if (kind.travel == Travel::Angle && chance(0.3))
        r.set("MaxBdyLen", Text(d * (n + 1) * uniform(0.9, 1.3), 3));
    return {std::move(r), std::move(wires)};
}

// Every solution of the grid near the loads, by the checker: for each wire and mean
// diameter in and around the index range the checker allows, its rate for one coil read
// from the checker, then for every coil count whose rate gives free values for both loads,
// every free value of the grid within three steps of them typed into the checker and
// judged. The search's own closed forms play no part.
// `visit` sees each candidate with what the checker shows; it gives the number of designs
// asked of the checker.
template <class Visit>
std::size_t ForEachNearLoads(const Solver& solver, const Kind& kind, const designs::Requirements& r,
                             const WireTable& wires, Visit visit) {
    std::vector<double> values;
    for (const std::string& t : wires.texts) values.push_back(solver.wireValue(t));
    const Units units = r.units();
    const designs::Grid grid = solver.finder().grid(units);
    const double meanStep = double(grid.meanMilli) / 1000, freeStep = double(grid.freeMilli) / 1000;
    const double coilStep = double(grid.coilMilli) / 1000;
    const double P1 = r.number(kind.position1), P2 = r.number(kind.position2);
    const double F1 = r.number("LodLd1"), F2 = r.number("LodLd2");
    const double t1 = r.number("LodTl1"), t2 = r.number("LodTl2");
    const auto window = [&](double R, double P, double F, double t, std::vector<double>& ends) {
        const double lo = F * (1 - t / 100), hi = F * (1 + t / 100);
        const double scale = kind.travel == Travel::Angle ? 360 / R : 1 / R;
        switch (kind.travel) {
        case Travel::Shorter:
            ends = {P + lo * scale, P + hi * scale};
            break;
        case Travel::Longer:
            ends = {P - hi * scale, P - lo * scale};
            break;
        case Travel::Angle:
            ends = {P + lo * scale, P + hi * scale, P - hi * scale, P - lo * scale};
            break;
        }
    };
    std::size_t count = 0;
    for (std::size_t w = 0; w < wires.texts.size(); ++w) {
        const double d = values[w];
        for (long k = long(std::floor(4.9 * d / meanStep)); k <= long(std::ceil(20.1 * d / meanStep)); ++k) {
            if (k <= 0) continue;
            const long one = long(std::lround(1 / coilStep));
            ++count;
            const designs::ShownDesign& probe = solver.show(solver.row(r, wires, {w, k, one, long(std::lround(std::max(P1, P2) * 2 / freeStep)) + 1}));
            const double R1 = probe.value("SprRte").value_or(0); // the rate of one coil
            if (!(R1 > 0)) continue;
            for (long q = 1;; ++q) {
                const double R = R1 / (double(q) * coilStep);
                std::vector<double> a, b;
                window(R, P1, F1, t1, a);
                window(R, P2, F2, t2, b);
                // Free values within three steps of both loads' windows.
                std::set<long> steps;
                const auto add = [&](double lo, double hi) {
                    for (long m = long(std::floor(lo / freeStep)) - 3; m <= long(std::ceil(hi / freeStep)) + 3; ++m)
                        steps.insert(m);
                };
                for (std::size_t i = 0; i < a.size(); i += 2)
                    for (std::size_t j = 0; j < b.size(); j += 2) {
                        const double lo = std::max(a[i], b[j]), hi = std::min(a[i + 1], b[j + 1]);
                        if (lo <= hi + 3 * freeStep) add(std::min(lo, hi), std::max(lo, hi));
                    }
                for (long m : steps) {
                    // The grid's free values: above 0, free angles up to two turns.
                    if (m <= 0) continue;
                    if (kind.travel == Travel::Angle && double(m) * freeStep > kMaxFreeAngle) continue;
                    ++count;
                    const Candidate c{w, k, q, m};
                    visit(c, solver.show(solver.row(r, wires, c)));
                }
                // Past every solution for good: the coils alone longer than Load 2's length
                // (the solid length is never shorter), or both loads' free values off the
                // grid's positive side (tension; torsion up to two turns).
                const double n = double(q) * coilStep;
                if (kind.travel == Travel::Shorter && n * d > std::min(P1, P2)) break;
                if (kind.travel == Travel::Longer && std::max(a[1], b[1]) < freeStep) break;
                if (kind.travel == Travel::Angle && std::min(a[0], b[0]) > kMaxFreeAngle &&
                    std::max(a[3], b[3]) < freeStep)
                    break;
                if (kind.travel == Travel::Angle && double(q + 1) * coilStep > kMaxTorsionCoils) break;
                if (q > 4000) break;
            }
        }
    }
    return count;
}

inline std::set<Candidate> BruteForce(const Solver& solver, const Kind& kind,
                                      const designs::Requirements& r, const WireTable& wires,
                                      std::size_t* asked = nullptr) {
    std::vector<double> values;
    for (const std::string& t : wires.texts) values.push_back(solver.wireValue(t));
    const std::unique_ptr<designs::SpringSearch> search = solver.finder().prepare(r, values);
    std::set<Candidate> found;
    const std::size_t count =
        ForEachNearLoads(solver, kind, r, wires, [&](const Candidate& c, const designs::ShownDesign& shown) {
            if (Solver::IsSolution(*search, shown)) found.insert(c);
        });
    if (asked != nullptr) *asked = count;
    return found;
}

} // namespace springcheck::solver::testing
