// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/finder.h"

#include "checkers/compression/buckling.h"
#include "checkers/compression/calc.h"
#include "checkers/compression/model.h"
#include "core/materials.h"
#include "core/numeric_text.h"
#include "designs/design_runner.h"

#include <array>
#include <cmath>
#include <limits>
#include <atomic>
#include <vector>

namespace springcheck::compression {

namespace {

using designs::Cell;
using designs::Quantity;
using designs::RequirementDef;
using designs::Requirements;
using designs::Scores;
using designs::ShownDesign;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The checker's stress constant (CalcStress) and its weight constants.
constexpr double kStress = 2.5465;
constexpr double kWeightImperial = 3.165;
constexpr double kWeightMetric = 0.000193;

// The position of a name here is the number that r.choice("Seating") returns, and the Search
// constructor uses it to index SeatingCases(), so both must keep the same order.
std::vector<std::string_view> SeatingNames() {
    std::vector<std::string_view> names;
    for (const SeatingCase& seating : SeatingCases()) names.push_back(seating.name);
    return names;
}

// The list is built once, on the first call, because the seating names come from a function and
// cannot be constant. The static outlives the finder's use of it.
const std::vector<RequirementDef>& Defs() {
    static const std::vector<RequirementDef> defs = [] {
        std::vector<RequirementDef> d = {
            designs::UnitsRequirement(),
            designs::MaterialRequirement(),
            {.name = "Ends", .label = "&Ends", .typed = true, .meaning = "Closed or Open"},
            {.name = "Grinding", .label = "&Grinding", .typed = true, .meaning = "Ground or Unground"},
        };
        // Each PointRequirements call yields several definitions for one working point, and they
        // are spliced in here so that the points stand between the ends and the bore.
        for (auto&& point : {designs::PointRequirements(1, "LodLn1", "Length &1", Quantity::Length,
                                                        "the length at Load 1", "L&oad 1",
                                                        Quantity::Load, "Load 1"),
                             designs::PointRequirements(2, "LodLn2", "Length &2", Quantity::Length,
                                                        "the length at Load 2, shorter than at Load 1",
                                                        "Lo&ad 2", Quantity::Load,
                                                        "Load 2, greater than Load 1")})
            d.insert(d.end(), point.begin(), point.end());
        d.insert(d.end(), {
            designs::BoreRequirement(),
            designs::RodRequirement(),
            {.name = "SolGap", .label = "Least ga&p to solid at Load 2", .quantity = Quantity::Length,
             .fallback = "0", .meaning = "the least gap between Load 2's length and the solid length"},
            {.name = "SafeSolid", .label = "Safe &when solid", .choices = {"Yes", "No"},
             .fallback = "Yes", .meaning = "Yes: the solid stress is within the safe stress too"},
            {.name = "Seating", .label = "&Seating (no buckling before Load 2)",
             .choices = SeatingNames(),
             .meaning = "keeps only designs that cannot buckle before Load 2 so seated"},
            {.name = "MinIndex", .label = "Least inde&x", .fallback = "5",
             .meaning = "the least spring index"},
            {.name = "MaxIndex", .label = "Greatest in&dex", .fallback = "20",
             .meaning = "the greatest spring index"},
            designs::AllowedStressRequirement(),
        });
        return d;
    }();
    return defs;
}

// A column with a Variable is one of the four that the search steps through; those with nullopt
// are fixed before the grid is walked. The four match the w, k, q and m of a candidate.
constexpr designs::DesignColumn kDesignColumns[] = {
    {"Units", std::nullopt},
    {"Material", std::nullopt},
    {"Ends", std::nullopt},
    {"Grinding", std::nullopt},
    {"WirDia", designs::Variable::Wire},
    {"MenDia", designs::Variable::Mean},
    {"ActCls", designs::Variable::Coils},
    {"FreLng", designs::Variable::Free},
    {"LodLn1", std::nullopt},
    {"LodTl1", std::nullopt},
    {"LodLn2", std::nullopt},
    {"LodTl2", std::nullopt},
};

// Search::cells pushes its fifteen cells in exactly this order, so a column added, moved or
// removed here needs the same change there.
constexpr designs::TableColumn kColumns[] = {
    {"d", Quantity::Length},         {"D", Quantity::Length},      {"OD", Quantity::Length},
    {"ID", Quantity::Length},        {"n", Quantity::None},        {"L0", Quantity::Length},
    {"Rate", Quantity::Rate},        {"Load 1", Quantity::Load},   {"Load 2", Quantity::Load},
    {"Stress 2", Quantity::Percent}, {"Solid", Quantity::Length},  {"Gap", Quantity::Length},
    {"Index", Quantity::None},       {"Wt/1000 kg", Quantity::None}, {"Buckles", Quantity::None},
};

// The limits, in the order of SpringSearch::excess: the shared ones, then the checker's.
enum Limit : std::size_t {
    // Numbering goes on from the shared limits, so one index serves both sets: excess() and
    // words() send anything below kSharedLimits to shared_ and handle the rest themselves.
    kSolidStress = designs::kSharedLimits,
    kSolid,
    kLeastIndex,
    kGreatestIndex,
    kBuckling,
    kLimitCount,
};

using designs::Over;
using designs::Under;

// Searches one wire at a time over mean diameter, active coils and free length. The constructor
// turns the requirements into plain numbers, wire() prunes the grid with closed forms and hands
// candidates to the sink, and the other overrides judge a design from the boxes the checker shows
// for it. The closed forms carry small margins so that rounding does not drop a design the checker
// would accept.
class Search final : public designs::SpringSearch {
public:
    // Keeps a reference to the requirements and a span over the wires, so both must outlive the
    // search.
    Search(const Requirements& r, std::span<const double> wires, const designs::Grid& grid)
        : r_(r), wires_(wires), grid_(grid), shared_(r, "Load", Quantity::Load) {
        units_ = r.units();
        metric_ = units_ == Units::Metric;
        material_ = r.material();
        closed_ = r.control("Ends") != "EndOpn";
        ground_ = r.control("Grinding") != "EndUng";
        L1_ = r.number("LodLn1");
        L2_ = r.number("LodLn2");
        gap_ = r.number("SolGap");
        safeSolid_ = r.choice("SafeSolid") == 0;
        minIndex_ = r.number("MinIndex");
        maxIndex_ = r.number("MaxIndex");
        // A negative choice means that no seating was asked; nu_ then stays 0, which turns off
        // every buckling test below.
        if (const int seating = r.choice("Seating"); seating >= 0)
            nu_ = SeatingCases()[std::size_t(seating)].nu;
        // Half a unit of the third decimal is taken off because of rounding: with Load 2's length
        // at 1.25 the bound is 1.2495, and a buckling length of 1.2496, shown as 1.250, counts as
        // reaching Load 2.
        bucklesAt_ = ParseNumber(FormatValue(L2_, "##0.000")) - 0.0005;
        const MaterialValues m = SetMaterial(material_, units_, ModulusColumn::Rigidity);
        modulus_ = m.ModVal;
        density_ = m.RelDen;
        // The state is only a vehicle for FillTables; the safe stress table is copied out of it
        // and the rest is dropped.
        CompState s;
        FillTables(s);
        table_ = s.SafeStressTable;
        const Material& catalogue = MaterialCatalogue()[std::size_t(material_)];
        // Without usable moduli the ratio stays 0, and bucklingLength() then sets no bound. The
        // test also keeps the ratio below 1, which the square root in bucklingLength() needs.
        if (catalogue.rigidity > 0 && catalogue.elasticity > catalogue.rigidity)
            gOverE_ = double(catalogue.rigidity) / catalogue.elasticity;
        double widest = 0;
        for (const double d : wires_) widest = std::max(widest, d);
        // One slot for each mean diameter step up to index 20 on the widest wire, with 3 spare for
        // the rounding and the extra step in wire(). When a very fine grid would need a million
        // slots or more, none are made and wire() computes each bound afresh.
        const double steps = 20 * widest * 1000 / double(grid_.meanMilli) + 3;
        if (nu_ != 0 && steps < 1e6) {
            buckles_ = std::vector<std::atomic<double>>(std::size_t(steps));
            // The value -1 marks a step not yet computed; a real bound is positive or infinite.
            for (std::atomic<double>& b : buckles_) b.store(-1, std::memory_order_relaxed);
        }
    }

    void wire(std::size_t w, designs::CandidateSink& sink) const override;

    std::size_t limitCount() const override { return kLimitCount; }
    double excess(const ShownDesign& shown, std::size_t limit) const override;
    std::string words(const ShownDesign& shown, std::size_t limit) const override;
    // When the solid stress need not be safe, the checker may still colour that box red, and this
    // lets such a design through. No other box is excused.
    bool mayShowRed(std::string_view box) const override {
        return !safeSolid_ && box == "SolStr";
    }
    Scores scores(const ShownDesign& shown) const override;
    void cells(const ShownDesign& shown, std::vector<Cell>& out) const override;

private:
    double allowedStress(double safe) const { return shared_.stressAllowed(safe); }
    // An empty or unreadable box counts as 0, so the callers need no separate case for it.
    double value(const ShownDesign& shown, std::string_view box) const {
        return shown.value(box).value_or(0);
    }
    // The least free length at which it buckles before Load 2, for a mean diameter; infinite
    // where it never does.
    double bucklingLength(double D) const;
    // The cast relies on the shown design's model being a CompressionModel. The verdict comes from
    // the state of that model's last recalculation.
    Buckling buckling(const ShownDesign& shown) const {
        return CalcBuckling(static_cast<CompressionModel&>(shown.model()).state(), units_,
                            nu_);
    }

    const Requirements& r_;
    std::span<const double> wires_;
    designs::Grid grid_;
    Units units_ = Units::Imperial;
    bool metric_ = false;
    int material_ = 0;
    bool closed_ = true, ground_ = true, safeSolid_ = true;
    designs::SharedLimits shared_;
    double L1_ = 0, L2_ = 0, gap_ = 0, minIndex_ = 5, maxIndex_ = 20;
    double nu_ = 0; // 0: no seating asked
    // The least buckling length that the checker takes as reaching Load 2: it compares the
    // two as its boxes show them, in "##0.000".
    double bucklesAt_ = 0;
    // gOverE_ is the modulus of rigidity over that of elasticity; 0 means that the catalogue gives
    // no usable pair.
    double modulus_ = 0, density_ = 0, gOverE_ = 0;
    SafeStressTable table_{};
    // The buckling bound by mean diameter's grid step, computed once for every wire; the
    // wires are searched side by side, and two that compute one step store the same value.
    mutable std::vector<std::atomic<double>> buckles_;
};

// Finds by bisection the free length whose buckling length just reaches bucklesAt_. A free length
// that cannot buckle counts as minus infinity, so it never reaches the bound.
double Search::bucklingLength(double D) const {
    if (nu_ == 0 || gOverE_ == 0) return kInfinity;
    const auto length = [&](double L0) {
        const std::optional<double> sK = BucklingDeflection(L0, D, gOverE_, nu_);
        return sK ? L0 - *sK : -kInfinity;
    };
    // Below the least free length that can buckle at all it cannot; above it the buckling
    // length rises with the free length.
    const double b = (1 - gOverE_) / (0.5 + gOverE_);
    // The factor just above 1 keeps rounding from putting the start below the limit. For a ratio
    // of 0.4, b is 0.6 / 0.9 = 0.667, so with nu 1 and D 10 the search starts at a free length of
    // about 25.65.
    double lo = 3.141592653589793 * D * std::sqrt(b) / nu_ * (1 + 1e-12);
    if (length(lo) >= bucklesAt_) return lo;
    // Doubling brackets the answer. From here length(lo) stays below bucklesAt_, while hi is the
    // side that reaches it, unless the doubling stopped at its cap.
    double hi = 2 * lo;
    while (length(hi) < bucklesAt_ && hi < 1e12) hi *= 2;
    // Stops at a relative width of 1e-13; the cap of 200 halvings ends the loop even if rounding
    // keeps the width from shrinking that far.
    for (int k = 0; k < 200 && hi - lo > 1e-13 * hi; ++k) {
        const double mid = (lo + hi) / 2;
        (length(mid) >= bucklesAt_ ? hi : lo) = mid;
    }
    return hi;
}

// Walks mean diameter, then coils, then free length. In the normal mode it prunes whatever breaks
// a limit and emits runs of free lengths; when the sink seeks misses it keeps designs that break
// limits and reports those nearer than the best so far.
void Search::wire(std::size_t w, designs::CandidateSink& sink) const {
    const double d = wires_[w];
    // Written as a negation so that a NaN diameter is refused too.
    if (!(d > 0)) return;
    const long meanMilli = grid_.meanMilli;
    const long coilMilli = grid_.coilMilli;
    const long freeMilli = grid_.freeMilli;
    const bool seeking = sink.seekingMisses();
    int band = 0;
    const double S = allowedStress(SafeStress(table_, material_, d, units_, band));
    const double U = metric_ ? 100 : 100000;
    const designs::SharedLimits& n_ = shared_;
    // The loads with their percentage tolerances: 100 with 5 % gives 95 to 105.
    const double F1lo = n_.F1 * (1 - n_.t1 / 100), F1hi = n_.F1 * (1 + n_.t1 / 100);
    const double F2lo = n_.F2 * (1 - n_.t2 / 100), F2hi = n_.F2 * (1 + n_.t2 / 100);
    // The flattest and steepest rates that can join the two load ranges. With 95 to 105 at Load 1,
    // 190 to 210 at Load 2 and lengths 10 apart, the rate lies between 85 / 10 = 8.5 and 115 / 10
    // = 11.5. Overlapping ranges make rateLo zero or negative. Check() refuses equal or reversed
    // lengths, which would spoil the division.
    const double rateLo = (F2lo - F1hi) / (L1_ - L2_);
    const double rateHi = (F2hi - F1lo) / (L1_ - L2_);
    // Coils that the solid length counts beyond the active ones: 1.5 for closed and ground ends,
    // 2.5 for closed and unground, 0 or 1 for open. It must agree with ns in the coil loop.
    const double coilsOffset = (closed_ ? 2.5 : 1) - (ground_ ? 1 : 0);
    const double leastC = std::max(5.0, minIndex_), greatestC = std::min(20.0, maxIndex_);
    const double meanStep = double(meanMilli) / 1000;
    // One step is added at either end against rounding, and the index tests in the loop decide.
    // For d 2, a step of 0.5 and a least index of 5, k0 is 19; its D of 9.5 gives index 4.75 and
    // is skipped, and 20 is the first to pass.
    const long k0 = long(std::floor(leastC * d / meanStep)) - 1;
    const long k1 = long(std::ceil(greatestC * d / meanStep)) + 1;
    for (long k = std::max(1L, k0); k <= k1; ++k) {
        // Taken from a whole number of thousandths each time, so no error builds up from step to
        // step.
        const double D = double(k * meanMilli) / 1000;
        const double C = D / d;
        // The checker shows an index outside 5 to 20 white on red.
        if (C < 5 || C > 20) continue;
        if (Under(C, minIndex_) > designs::kLimitSlack || Over(C, maxIndex_) > designs::kLimitSlack)
            continue;
        const double OD = D + d;
        const double ID = D - d;
        const double diameters = std::max(Over(OD, n_.maxOD), Under(ID, n_.minID));
        if (!seeking && diameters > designs::kLimitSlack) continue;
        // A design's excess is that of its worst limit, so a diameter already as bad as the
        // nearest miss cannot lead to a nearer one.
        if (seeking && diameters >= sink.nearestExcess()) continue;
        // The stress correction for the curvature: index 8 gives 8.2 / 7 = 1.171. The index is at
        // least 5 here, so the divisor cannot be 0.
        const double K = (C + 0.2) / (C - 1);
        const double stressPerLoad = kStress * D * K / std::pow(d, 3);
        // The load at which the wire reaches the allowed stress. It drops wires too weak for the
        // lowest Load 2 here, then bounds the coils from below and the free length from above.
        const double maxLoad = S / stressPerLoad;
        if (!seeking && maxLoad < F2lo * (1 - 1e-7)) continue;
        // The rate times the number of coils, so that A / n is the rate and A / rate the coils.
        const double A = modulus_ * U * std::pow(d, 4) / (8 * std::pow(D, 3));
        // Coils from the rate the loads need, and the solid length below Load 2.
        double qLo = std::floor(A / (rateHi * (1 + 1e-7)) * 1000 / double(coilMilli));
        double qHi = rateLo > 0 ? std::ceil(A / (rateLo * (1 - 1e-7)) * 1000 / double(coilMilli))
                                : kInfinity;
        // The most active coils whose solid length leaves the gap: for L2 30, gap 2, d 2 and
        // closed, ground ends it is 28 / 2 - 1.5 = 12.5.
        const double solidCoils = (L2_ - gap_) / d - coilsOffset;
        // In the normal mode this also makes an infinite qHi finite. Misses may lie beyond solid,
        // so there an unbounded range is cut at about twice these coils instead.
        if (!seeking) qHi = std::min(qHi, std::ceil(solidCoils * 1000 / double(coilMilli)) + 1);
        else if (!(qHi < kInfinity)) qHi = std::ceil(std::max(solidCoils, 1.0) * 2000 / double(coilMilli)) + 4;
        // The stress at Load 2 within the safe stress leaves a free length for Load 1 only
        // at a rate low enough: so at least this many coils.
        if (!seeking && maxLoad > F1lo && std::isfinite(maxLoad))
            qLo = std::max(qLo, std::floor(A * (L1_ - L2_) / (maxLoad - F1lo) * (1 - 1e-7) *
                                           1000 / double(coilMilli)));
        // At least one step, so that n is above 0 and the rate finite.
        qLo = std::max(qLo, 1.0);
        // Skips a range too long to walk, and also an infinite or NaN one, which could not be
        // turned into a long.
        if (!(qHi - qLo < 1e6)) continue;
        double threshold = kInfinity;
        if (nu_ != 0) {
            if (std::size_t(k) < buckles_.size()) {
                std::atomic<double>& known = buckles_[std::size_t(k)];
                threshold = known.load(std::memory_order_relaxed);
                // Relaxed order is enough: the number is the whole result, and no other data is
                // published through it.
                if (threshold < 0) known.store(threshold = bucklingLength(D), std::memory_order_relaxed);
            } else {
                threshold = bucklingLength(D);
            }
        }
        for (long q = long(qLo); q <= long(qHi); ++q) {
            const double n = double(q * coilMilli) / 1000;
            // The rate as the checker's formula gives it, but for the last digits: the
            // margins of the closed forms cover them.
            const double R = A / n;
            // The solid length exactly as the checker computes it.
            double ns = n + (closed_ ? 2.5 : 1);
            // Must follow the same rule as coilsOffset, or the coil bounds above would not fit the
            // solid length tested here.
            if (ground_) ns -= 1;
            const double Ls = d * ns;
            // The checker shows a loaded length below solid white on red.
            if (!seeking && (L2_ < Ls || L1_ < Ls)) break;
            // The same scaling as in excess(), so that a miss found here ranks as the shown design
            // will.
            const double solid = Over(Ls, L2_ - gap_) * (L2_ - gap_) / L2_;
            if (!seeking && solid > designs::kLimitSlack) break; // more coils only add to it
            // Grinding does not change the weight: closed ends give n + 1.5 either way and open
            // ends n, because ns has already lost one coil when ground.
            const double nw = ground_ ? ns : ns - 1;
            const double weight = (metric_ ? kWeightMetric : kWeightImperial) * density_ * d * d *
                                  D * nw;
            // Free lengths that give both loads.
            const double loLoads = std::max(L1_ + F1lo / R, L2_ + F2lo / R);
            const double hiLoads = std::min(L1_ + F1hi / R, L2_ + F2hi / R);
            const double stressPerLength = R * stressPerLoad / S * 100; // % per unit of L0
            if (!seeking) {
                double hi = std::min(hiLoads, L2_ + maxLoad / R);
                // The spring is deflected further at solid than at Load 2, so this cap is the
                // tighter one when the solid stress must be safe.
                if (safeSolid_) hi = std::min(hi, Ls + maxLoad / R);
                // The buckling length's bound is of the closed forms: unsure near it.
                hi = std::min(hi, threshold);
                const designs::ExactBounds exact{.above = Ls, .atLeast = L1_};
                // The scores at a free length of 0, from which EmitRuns goes on with the slope
                // passed last. Stress at Load 2 is (L0 - L2_) times that slope, hence the negative
                // start; the other scores do not depend on the free length.
                const Scores atZero{.weight = weight,
                                    .solid = Ls,
                                    .outside = OD,
                                    .stress = std::isfinite(S) ? -L2_ * stressPerLength : 0,
                                    .coils = n};
                designs::EmitRuns(sink, w, k, q, freeMilli, loLoads, hi, exact, atZero,
                                  std::isfinite(S) ? stressPerLength : 0);
                continue;
            }
            // The nearest misses: every limit's excess for each free length giving both loads.
            const double atCoils = std::max(diameters, solid);
            if (atCoils >= sink.nearestExcess()) continue;
            const double step = double(freeMilli) / 1000;
            // Whole grid steps inside the widened range: 49.5 to 50.5 with a step of 0.25 gives m
            // from 198 to 202.
            const double first = std::ceil((loLoads - designs::PruneMargin(loLoads)) / step);
            const double last = std::floor((hiLoads + designs::PruneMargin(hiLoads)) / step);
            if (!(last - first < 1e5)) continue;
            for (long m = long(first); m <= long(last); ++m) {
                const double L0 = double(m * freeMilli) / 1000;
                std::array<double, kLimitCount> e{};
                // A limit that was not asked keeps -1 and so does not outrank one that is broken.
                // The two index limits stay there because the diameter loop has already dropped
                // such designs.
                e.fill(-1);
                e[designs::kStress1Limit] = Over(R * (L0 - L1_) * stressPerLoad, S);
                e[designs::kStress2Limit] = Over(R * (L0 - L2_) * stressPerLoad, S);
                if (safeSolid_) e[kSolidStress] = Over(R * (L0 - Ls) * stressPerLoad, S);
                e[kSolid] = solid;
                e[designs::kOutsideLimit] = Over(OD, n_.maxOD);
                e[designs::kInsideLimit] = Under(ID, n_.minID);
                if (nu_ != 0 && gOverE_ != 0)
                    if (const std::optional<double> sK = BucklingDeflection(L0, D, gOverE_, nu_))
                        e[kBuckling] = (L0 - *sK - bucklesAt_) / L2_ + 1e-6;
                std::size_t worst = 0;
                for (std::size_t i = 1; i < kLimitCount; ++i)
                    if (e[i] > e[worst]) worst = i;
                // The strict comparison keeps the earlier design when two are equally near.
                if (e[worst] < sink.nearestExcess())
                    sink.miss({w, k, q, m}, worst, e[worst]);
            }
        }
    }
}

// Judges a design by the checker's own figures rather than the closed forms. Above 0 means broken,
// and -1 stands for a limit that was not asked or does not apply.
double Search::excess(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.excess(shown, limit);
    const double S = allowedStress(value(shown, "SfeStr"));
    switch (Limit(limit)) {
    case kSolidStress:
        return safeSolid_ ? Over(value(shown, "SolStr"), S) : -1;
    case kSolid:
        return Over(value(shown, "SolLen"), L2_ - gap_) * (L2_ - gap_) / L2_;
    case kLeastIndex:
        return Under(value(shown, "SprInd"), minIndex_);
    case kGreatestIndex:
        return Over(value(shown, "SprInd"), maxIndex_);
    case kBuckling: {
        if (nu_ == 0) return -1;
        const Buckling b = buckling(shown);
        // The floor of 0 and the added 1e-6 keep the result positive even when the buckling length
        // only just reaches Load 2, so the design cannot pass as meeting the limit.
        if (b.beforeLoad2()) return std::max((b.length - bucklesAt_) / L2_, 0.0) + 1e-6;
        if (b.verdict == BucklingVerdict::Buckles) return (b.length - bucklesAt_) / L2_;
        return -1;
    }
    case kLimitCount:
        break;
    }
    return -1;
}

// Puts a broken limit into words with the texts that the boxes show, so that the message agrees
// with what the user sees in the checker.
std::string Search::words(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.words(shown, limit);
    switch (Limit(limit)) {
    case kSolidStress:
        return designs::StressWords("solid stress", value(shown, "SolStr"), value(shown, "SfeStr"),
                                    shared_.allowed);
    case kSolid:
        return "solid length " + shown.text("SolLen") + " > Load 2 length " +
               shown.text("LodLn2") + (gap_ > 0 ? " less the gap " + r_.text("SolGap") : "");
    case kLeastIndex:
        return "index " + shown.text("SprInd") + " < " + FormatValue(minIndex_);
    case kGreatestIndex:
        return "index " + shown.text("SprInd") + " > " + FormatValue(maxIndex_);
    case kBuckling:
        return buckling(shown).words;
    case kLimitCount:
        break;
    }
    return {};
}

Scores Search::scores(const ShownDesign& shown) const {
    return shared_.scores(shown, "SolLen", value(shown, "ActCls"));
}

// Fills one table row in the order of kColumns. Each cell pairs the text with its number; the gap
// and the stress share have no box of their own and are formatted here.
void Search::cells(const ShownDesign& shown, std::vector<Cell>& out) const {
    out.clear();
    const auto box = [&](std::string_view name) {
        out.push_back({shown.text(name), value(shown, name)});
    };
    for (std::string_view name : {"WirDia", "MenDia", "OutDia", "InsDia", "ActCls", "FreLng",
                                  "SprRte", "LodLd1", "LodLd2"})
        box(name);
    const double stress = scores(shown).stress;
    out.push_back({FormatValue(stress, "##0.0"), stress});
    box("SolLen");
    const double gap = value(shown, "LodLn2") - value(shown, "SolLen");
    out.push_back({FormatValue(gap, "##0.000"), gap});
    box("SprInd");
    box("WgtThs");
    // The blank cell keeps the row as long as the table is wide when no seating was asked.
    if (nu_ == 0) {
        out.push_back({"", 0});
    } else {
        const bool buckles = buckling(shown).beforeLoad2();
        out.push_back({buckles ? "Yes" : "No", buckles ? 1.0 : 0.0});
    }
}

// Refuses requirements that no design could meet, before any search. The tests are written as
// negations so that NaN fails them too.
void Check(const Requirements& r, std::vector<designs::RequirementFault>& faults) {
    const auto fault = [&](std::string_view name, std::string message) {
        faults.push_back({name, std::move(message)});
    };
    const double L1 = r.number("LodLn1"), L2 = r.number("LodLn2");
    for (std::string_view name : {"LodLn1", "LodLn2"})
        if (!(r.number(name) > 0)) fault(name, "{" + std::string(name) + "} must be above 0");
    // The comparisons below make sense only for positive lengths, so the first faults are reported
    // alone.
    if (!faults.empty()) return;
    if (!(L2 < L1))
        fault("LodLn2", "{LodLn2} must be shorter than {LodLn1}: the spring is shorter under "
                        "the greater load");
    if (!(r.number("LodLd2") > r.number("LodLd1"))) fault("LodLd2", "{LodLd2} must be greater than {LodLd1}");
    const double gap = r.number("SolGap");
    if (!(gap >= 0)) fault("SolGap", "{SolGap} must be 0 or more");
    else if (!(gap < L2))
        fault("SolGap", "no design can meet {SolGap} " + r.text("SolGap") +
                            ": it leaves no room below {LodLn2}");
    // Besides a reversed range this refuses one that lies wholly outside 5 to 20, such as 22 to
    // 30. The fault goes to the least index if the user gave it, otherwise to the greatest.
    const double least = r.number("MinIndex"), greatest = r.number("MaxIndex");
    if (!(least <= greatest) || !(least <= 20) || !(greatest >= 5))
        fault(r.given("MinIndex") ? "MinIndex" : "MaxIndex",
              "no design can meet the index from " + FormatValue(least) + " to " +
                  FormatValue(greatest) +
                  ": the checker shows an index outside 5 to 20 white on red");
}

std::unique_ptr<designs::SpringSearch> Prepare(const Requirements& r, std::span<const double> wires,
                                               const designs::Grid& grid) {
    return std::make_unique<Search>(r, wires, grid);
}

} // namespace

// Built on the first call and shared from then on. Check and Prepare are handed over as functions,
// so each search gets its own Search object.
const designs::SpringFinder& Finder() {
    static const designs::TableFinder finder({.requirements = Defs(),
                                              .designColumns = kDesignColumns,
                                              .imperial = {5, 250, 5},
                                              .metric = {100, 250, 100},
                                              .columns = kColumns,
                                              .check = Check,
                                              .prepare = Prepare});
    return finder;
}

} // namespace springcheck::compression
