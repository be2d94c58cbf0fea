// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/finder.h"

#include "checkers/torsion/calc.h"
#include "core/materials.h"
#include "core/numeric_text.h"
#include "designs/design_runner.h"

#include <array>
#include <cmath>
#include <limits>

namespace springcheck::torsion {

namespace {

using designs::Cell;
using designs::Over;
using designs::Quantity;
using designs::RequirementDef;
using designs::Requirements;
using designs::Scores;
using designs::ShownDesign;
using designs::Under;

// The checker's own constants: the bending stress, the rate per revolution, the wire
// length's pi and the weight's.
constexpr double kBending = 10.2;
// With kBending this carries the checker's own formulas into the search: stress is 10.2 * K *
// torque / d^3 and the rate per revolution is E * d^4 / (10.8 * D * N). A change here without the
// same change in the calculation would prune designs that the checker accepts.
constexpr double kRateDivisor = 10.8;
constexpr double kPi = 3.1416;
constexpr double kWeightImperial = 101;
constexpr double kWeightMetric = 0.00616;
// The grid's box: free angles above 0 and up to two turns, and up to 100 active coils (no
// load of a torsion spring bounds its coils: a thicker wire with more coils gives the same
// rate).
constexpr double kMaxFreeAngle = 720;
constexpr double kMaxCoils = 100;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The names are the keys under which Search and Check read the requirements back.
const std::vector<RequirementDef>& Defs() {
    static const std::vector<RequirementDef> defs = [] {
        std::vector<RequirementDef> d = {
            designs::UnitsRequirement(),
            designs::MaterialRequirement(),
            {.name = "TtlLeg", .label = "Total leg len&gth", .quantity = Quantity::Length,
             .typed = true, .meaning = "the total of the leg lengths"},
        };
        // Each call yields a group of definitions for one working point, and the loop flattens
        // both groups into the one list. The ampersands mark access keys, which differ among the
        // labels written out here.
        for (auto&& point : {designs::PointRequirements(1, "LodAng1", "Angle &1", Quantity::Angle,
                                                        "the angle at Load 1", "T&orque 1",
                                                        Quantity::Torque, "the torque at Load 1"),
                             designs::PointRequirements(2, "LodAng2", "Angle &2", Quantity::Angle,
                                                        "the angle at Load 2", "Torqu&e 2",
                                                        Quantity::Torque, "the torque at Load 2")})
            d.insert(d.end(), point.begin(), point.end());
        d.insert(d.end(), {designs::BoreRequirement(), designs::RodRequirement(),
                           {.name = "MaxBdyLen", .label = "Largest bod&y length",
                            .quantity = Quantity::Length,
                            .meaning = "the largest body length (the solid length)"},
                           designs::AllowedStressRequirement()});
        return d;
    }();
    return defs;
}

// The boxes a candidate fills. Those tied to a Variable vary over the grid; the others have no
// grid variable. Outside and inside diameter are left out because wire and mean diameter already
// fix them.
constexpr designs::DesignColumn kDesignColumns[] = {
    {"Units", std::nullopt},
    {"Material", std::nullopt},
    {"TtlLeg", std::nullopt},
    {"WirDia", designs::Variable::Wire},
    {"MenDia", designs::Variable::Mean},
    {"ActCls", designs::Variable::Coils},
    {"FreAng", designs::Variable::Free},
    {"LodAng1", std::nullopt},
    {"LodTl1", std::nullopt},
    {"LodAng2", std::nullopt},
    {"LodTl2", std::nullopt},
};

// Search::cells() pushes its values by position, so its order and count must stay in step with
// this list.
constexpr designs::TableColumn kColumns[] = {
    {"d", Quantity::Length},          {"D", Quantity::Length},       {"OD", Quantity::Length},
    {"ID", Quantity::Length},         {"N", Quantity::None},         {"A0", Quantity::Angle},
    {"Rate per rev", Quantity::Torque},   {"Torque 1", Quantity::Torque}, {"Torque 2", Quantity::Torque},
    {"Stress 2", Quantity::Percent},  {"Body", Quantity::Length},    {"Index", Quantity::None},
    {"Wt/1000 kg", Quantity::None},
};

// The shared limits, then the body length.
enum Limit : std::size_t { kBody = designs::kSharedLimits, kLimitCount };

// One object serves one search. The constructor reads the requirements and material once, wire()
// walks the grid for a single wire size, and the remaining methods judge a design by the values
// the checker shows for it. wire() is const and reports through the sink alone.
class Search final : public designs::SpringSearch {
public:
    Search(const Requirements& r, std::span<const double> wires, const designs::Grid& grid)
        : r_(r), wires_(wires), grid_(grid), shared_(r, "Torque", Quantity::Torque) {
        units_ = r.units();
        metric_ = units_ == Units::Metric;
        material_ = r.material();
        // Without a leg length the weight counts the coils alone; legs_ enters no other formula
        // here.
        legs_ = r.given("TtlLeg") ? r.number("TtlLeg") : 0;
        A1_ = r.number("LodAng1");
        A2_ = r.number("LodAng2");
        maxBody_ = r.number("MaxBdyLen");
        const MaterialValues m = SetMaterial(material_, units_, ModulusColumn::Elasticity);
        modulus_ = m.ModVal;
        density_ = m.RelDen;
        // FillTables writes into a whole TorsState, so a temporary one is filled and its safe
        // stress table copied out.
        TorsState s;
        FillTables(s);
        table_ = s.SafeStressTable;
    }

    void wire(std::size_t w, designs::CandidateSink& sink) const override;
    std::size_t limitCount() const override { return kLimitCount; }
    double excess(const ShownDesign& shown, std::size_t limit) const override;
    std::string words(const ShownDesign& shown, std::size_t limit) const override;
    bool mayShowRed(std::string_view) const override { return false; }
    Scores scores(const ShownDesign& shown) const override;
    void cells(const ShownDesign& shown, std::vector<Cell>& out) const override;

private:
    // A box without a number counts as 0.
    double value(const ShownDesign& shown, std::string_view box) const {
        return shown.value(box).value_or(0);
    }

    // Held by reference, as wires_ is a view: the requirements and the wire list must outlive this
    // object.
    const Requirements& r_;
    std::span<const double> wires_;
    designs::Grid grid_;
    Units units_ = Units::Imperial;
    bool metric_ = false;
    int material_ = 0;
    double legs_ = 0;
    designs::SharedLimits shared_;
    double A1_ = 0, A2_ = 0, maxBody_ = 0;
    double modulus_ = 0, density_ = 0;
    SafeStressTable table_{};
};

// Works in two modes. Normally it solves for the range of free angles that meets both torques and
// the stress, and emits it as a run. When the sink seeks misses, it drops the stress cap and the
// hard limits, scores single grid points by their worst excess and reports those nearer than the
// nearest so far.
void Search::wire(std::size_t w, designs::CandidateSink& sink) const {
    const double d = wires_[w];
    if (!(d > 0)) return;
    const bool seeking = sink.seekingMisses();
    int band = 0;
    const double S = shared_.stressAllowed(SafeStress(table_, material_, d, units_, band));
    const designs::SharedLimits& n_ = shared_;
    // Scales the tabulated modulus to working units: the Imperial value 300 for carbon steel
    // becomes 300 * 100000 = 30,000,000.
    const double f = metric_ ? 100 : 100000;
    // The tolerances are percentages of the torque: 10 with a tolerance of 5 gives 9.5 to 10.5.
    const double M1lo = n_.F1 * (1 - n_.t1 / 100), M1hi = n_.F1 * (1 + n_.t1 / 100);
    const double M2lo = n_.F2 * (1 - n_.t2 / 100), M2hi = n_.F2 * (1 + n_.t2 / 100);
    // The rate both torques need: at most what lets the two angles' windows meet, at least
    // what keeps the free angle within the grid.
    const double rateHi = 360 * (M1hi + M2hi) / std::fabs(A1_ - A2_);
    // The farthest the free angle can lie from each load angle inside the grid. For a load angle
    // of 90 that is max(720 - 90, 90) = 630 degrees, so a lowest torque of 9.5 needs a rate of at
    // least 360 * 9.5 / 630, about 5.43 per revolution.
    const double span1 = std::max(kMaxFreeAngle - A1_, A1_), span2 = std::max(kMaxFreeAngle - A2_, A2_);
    const double rateLo = std::max(360 * M1lo / span1, 360 * M2lo / span2);
    const double meanStep = double(grid_.meanMilli) / 1000;
    const double coilStep = double(grid_.coilMilli) / 1000;
    const double freeStep = double(grid_.freeMilli) / 1000;
    // Bounds for an index of 5 to 20, with a spare step at each end against rounding. With d =
    // 0.125 and a step of 0.005, k runs from about 124 to 501; k = 124 gives D = 0.62 and an index
    // of 4.96, which the exact test below drops.
    const long k0 = long(std::floor(5 * d / meanStep)) - 1;
    const long k1 = long(std::ceil(20 * d / meanStep)) + 1;
    for (long k = std::max(1L, k0); k <= k1; ++k) {
        // Multiplying whole thousandths and dividing last keeps rounding from building up over the
        // steps: k = 125 at 5 thousandths is 625 / 1000 = 0.625.
        const double D = double(k * grid_.meanMilli) / 1000;
        const double C = D / d;
        if (C < 5 || C > 20) continue; // white on red in the checker
        const double OD = D + d, ID = D - d;
        const double diameters = std::max(Over(OD, n_.maxOD), Under(ID, n_.minID));
        if (!seeking && diameters > designs::kLimitSlack) continue;
        // The diameters do not depend on coils or free angle, so a mean diameter already this far
        // out cannot give a nearer miss.
        if (seeking && diameters >= sink.nearestExcess()) continue;
        // The stress factor for the wire's curvature. The index test above keeps the divisor at
        // 4.25 or more; K falls from about 1.18 at index 5 to about 1.04 at index 20.
        const double K = C / (C - 0.75);
        const double stressPerTorque = kBending * K / (d * d * d);
        const double maxTorque = S / stressPerTorque;
        // Both points must reach at least the low end of their torque windows, so the larger low
        // end decides. The small factor keeps borderline designs in.
        if (!seeking && maxTorque < std::max(M1lo, M2lo) * (1 - 1e-7)) continue;
        // The rate times the number of coils, constant for this wire and mean diameter, so
        // dividing by a rate gives coils and dividing by coils gives the rate.
        const double A = f * modulus_ * (d * d * d * d) / (kRateDivisor * D);
        // The highest rate gives the fewest coils, and the rounding goes outward at both ends.
        // With A = 100, rates from 5 to 20 and a coil step of 0.25, q runs from 19 to 81, which is
        // 4.75 to 20.25 coils.
        const double qLo = std::max(1.0, std::floor(A / (rateHi * (1 + 1e-7)) / coilStep));
        const double qHi = std::min(std::ceil(A / (rateLo * (1 - 1e-7)) / coilStep),
                                    std::floor(kMaxCoils / coilStep));
        // Negated so that a NaN is skipped too, before the bounds are converted to whole numbers.
        if (!(qHi - qLo < 1e6)) continue;
        for (long q = long(qLo); q <= long(qHi); ++q) {
            const double N = double(q * grid_.coilMilli) / 1000;
            const double R = A / N; // the checker's rate, but for the last digits
            const double body = d * (N + 1);
            const double bodyExcess = Over(body, maxBody_);
            if (!seeking && bodyExcess > designs::kLimitSlack) break; // more coils, longer
            // Each torque is the rate per degree times the angle from the free angle, on
            // either side of it: a window of distances per point, capped by the stress.
            const double perDegree = R / 360;
            // While misses are sought the stress may exceed S, since that excess is one of the
            // things measured.
            const double cap = seeking ? std::numeric_limits<double>::infinity() : maxTorque / perDegree;
            // Torques become distances in degrees: at 0.1 per degree, 9.5 to 10.5 is 95 to 105
            // degrees from the load angle.
            const double a1 = M1lo / perDegree, b1 = std::min(M1hi / perDegree, cap);
            const double a2 = M2lo / perDegree, b2 = std::min(M2hi / perDegree, cap);
            const double stressPerDegree = perDegree * stressPerTorque / S * 100;
            const double weight = (metric_ ? kWeightMetric : kWeightImperial) * d * d *
                                  (kPi * N * D + legs_) * density_ / 100;
            // The free angle may lie above (1) or below (-1) each load angle, which makes four
            // cases.
            for (const int side1 : {1, -1})
                for (const int side2 : {1, -1}) {
                    // Intersects the two windows. With load angles 90 and 180 and distances of 95
                    // to 105 and 9.5 to 10.5, both on the upper side, 185 to 195 meets 189.5 to
                    // 190.5 and leaves 189.5 to 190.5.
                    const double lo = std::max(side1 > 0 ? A1_ + a1 : A1_ - b1,
                                               side2 > 0 ? A2_ + a2 : A2_ - b2);
                    const double hi = std::min(side1 > 0 ? A1_ + b1 : A1_ - a1,
                                               side2 > 0 ? A2_ + b2 : A2_ - a2);
                    if (!seeking) {
                        // Stress 2 is linear in the free angle, so a run needs its value at angle
                        // 0 and its slope. With A2 = 180, the upper side and 0.5 % per degree, it
                        // starts at -90 and reaches 5 at a free angle of 190. The other scores are
                        // constant along the run.
                        const Scores atZero{.weight = weight,
                                            .solid = body,
                                            .outside = OD,
                                            .stress = std::isfinite(S) ? -side2 * A2_ * stressPerDegree : 0,
                                            .coils = N};
                        designs::EmitRuns(sink, w, k, q, grid_.freeMilli, lo, hi,
                                          {.above = 0, .atMost = kMaxFreeAngle}, atZero,
                                          std::isfinite(S) ? side2 * stressPerDegree : 0);
                        continue;
                    }
                    // Repeated for each side because the nearest excess can shrink as misses are
                    // reported.
                    if (std::max(diameters, bodyExcess) >= sink.nearestExcess()) continue;
                    const double first = std::max(1.0, std::ceil((lo - designs::PruneMargin(lo)) / freeStep));
                    const double last = std::min(kMaxFreeAngle / freeStep,
                                                 std::floor((hi + designs::PruneMargin(hi)) / freeStep));
                    if (!(last - first < 1e5)) continue;
                    for (long m = long(first); m <= long(last); ++m) {
                        const double A0 = double(m * grid_.freeMilli) / 1000;
                        std::array<double, kLimitCount> e{};
                        // Limits not measured below stay at -1. The torques are already held to
                        // their windows by lo and hi, so the worst limit is sought from the first
                        // stress limit on.
                        e.fill(-1);
                        e[designs::kStress1Limit] =
                            Over(std::fabs(A0 - A1_) * perDegree * stressPerTorque, S);
                        e[designs::kStress2Limit] =
                            Over(std::fabs(A0 - A2_) * perDegree * stressPerTorque, S);
                        e[designs::kOutsideLimit] = Over(OD, n_.maxOD);
                        e[designs::kInsideLimit] = Under(ID, n_.minID);
                        e[kBody] = bodyExcess;
                        std::size_t worst = designs::kStress1Limit;
                        for (std::size_t i = designs::kStress1Limit; i < kLimitCount; ++i)
                            if (e[i] > e[worst]) worst = i;
                        // Strictly less, so a tie keeps the earlier miss.
                        if (e[worst] < sink.nearestExcess()) sink.miss({w, k, q, m}, worst, e[worst]);
                    }
                }
        }
    }
}

// Judges the numbers in the checker's boxes, not the unrounded ones from wire(). A limit number
// outside the known range gives -1, the value wire() uses for a limit it has not measured.
double Search::excess(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.excess(shown, limit);
    if (limit == kBody) return Over(value(shown, "SolLen"), maxBody_);
    return -1;
}

std::string Search::words(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.words(shown, limit);
    if (limit == kBody) return "body length " + shown.text("SolLen") + " > " + r_.text("MaxBdyLen");
    return {};
}

Scores Search::scores(const ShownDesign& shown) const {
    return shared_.scores(shown, "SolLen", value(shown, "ActCls"));
}

void Search::cells(const ShownDesign& shown, std::vector<Cell>& out) const {
    out.clear();
    const auto box = [&](std::string_view name) {
        out.push_back({shown.text(name), value(shown, name)});
    };
    for (std::string_view name : {"WirDia", "MenDia", "OutDia", "InsDia", "ActCls", "FreAng",
                                  "SprRte", "LodLd1", "LodLd2"})
        box(name);
    // The checker has no box for this percentage, so it comes from the scores and is formatted
    // here.
    const double stress = scores(shown).stress;
    out.push_back({FormatValue(stress, "##0.0"), stress});
    for (std::string_view name : {"SolLen", "SprInd", "WgtThs"}) box(name);
}

void Check(const Requirements& r, std::vector<designs::RequirementFault>& faults) {
    const auto fault = [&](std::string_view name, std::string message) {
        faults.push_back({name, std::move(message)});
    };
    // Written as a negated range so that NaN fails as well; 0 and 720 themselves are refused.
    for (std::string_view name : {"LodAng1", "LodAng2"})
        if (!(r.number(name) > 0 && r.number(name) < kMaxFreeAngle))
            fault(name, "{" + std::string(name) + "} must be above 0 and below " +
                            FormatValue(kMaxFreeAngle));
    // Faults already in the list also end the check here, so the tests below run on usable angles.
    if (!faults.empty()) return;
    // Equal angles would make wire() divide by zero in its highest rate.
    if (r.number("LodAng1") == r.number("LodAng2"))
        fault("LodAng2", "{LodAng2} must differ from {LodAng1}");
    if (r.given("MaxBdyLen") && !(r.number("MaxBdyLen") > 0))
        fault("MaxBdyLen", "{MaxBdyLen} must be above 0");
    // Zero is accepted for the legs, while the body length above must be positive; either may be
    // left out.
    if (r.given("TtlLeg") && !(r.number("TtlLeg") >= 0)) fault("TtlLeg", "{TtlLeg} must be 0 or more");
}

std::unique_ptr<designs::SpringSearch> Prepare(const Requirements& r, std::span<const double> wires,
                                               const designs::Grid& grid) {
    return std::make_unique<Search>(r, wires, grid);
}

} // namespace

const designs::SpringFinder& Finder() {
    static const designs::TableFinder finder({.requirements = Defs(),
                                              .designColumns = kDesignColumns,
                                              .imperial = {5, 250, 500},
                                              .metric = {100, 250, 500},
                                              .columns = kColumns,
                                              .check = Check,
                                              .prepare = Prepare});
    return finder;
}

} // namespace springcheck::torsion
