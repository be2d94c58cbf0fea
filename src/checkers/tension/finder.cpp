// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/finder.h"

#include "checkers/tension/calc.h"
#include "core/materials.h"
#include "core/numeric_text.h"
#include "designs/design_runner.h"

#include <array>
#include <cmath>
#include <limits>

namespace springcheck::tension {

namespace {

using designs::Cell;
using designs::Over;
using designs::Quantity;
using designs::RequirementDef;
using designs::Requirements;
using designs::Scores;
using designs::ShownDesign;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The checker's stress, weight and loop constants.
constexpr double kStress = 2.5465;
// The weight is per thousand springs in kg in both unit systems, so each system needs its own
// factor.
constexpr double kWeightImperial = 3.165;
constexpr double kWeightMetric = 0.000193;
// Turns a developed loop length into the diameter of a coil of that length: 31.416 counts as 10.
constexpr double kLoopDivisor = 3.1416;

// The working points come from one helper called with 1 and 2. The control names given here are
// the ones that Search and Check ask for, so a renamed control must change in all of them.
const std::vector<RequirementDef>& Defs() {
    static const std::vector<RequirementDef> defs = [] {
        std::vector<RequirementDef> d = {
            designs::UnitsRequirement(),
            designs::MaterialRequirement(),
            {.name = "Loops", .label = "Loo&ps", .typed = true, .meaning = "Half, Full or Dev Len"},
            {.name = "DevLen", .label = "&Dev Len", .quantity = Quantity::Length, .typed = true,
             .meaning = "the developed length of the loops, for Loops Dev Len"},
        };
        for (auto&& point :
             {designs::PointRequirements(1, "LodLn1", "Length &1", Quantity::Length,
                                         "the extended length at Load 1", "L&oad 1", Quantity::Load,
                                         "Load 1, with no allowance for initial tension"),
              designs::PointRequirements(2, "LodLn2", "Length &2", Quantity::Length,
                                         "the extended length at Load 2, longer than at Load 1",
                                         "Lo&ad 2", Quantity::Load,
                                         "Load 2, greater than Load 1, with no allowance for "
                                         "initial tension")})
            d.insert(d.end(), point.begin(), point.end());
        d.insert(d.end(), {designs::BoreRequirement(), designs::AllowedStressRequirement()});
        return d;
    }();
    return defs;
}

// No CoilEntry: every candidate gives its active coils, as the window starts.
constexpr designs::DesignColumn kDesignColumns[] = {
    {"Units", std::nullopt},
    {"Material", std::nullopt},
    {"Loops", std::nullopt},
    {"DevLen", std::nullopt},
    {"WirDia", designs::Variable::Wire},
    {"MenDia", designs::Variable::Mean},
    {"ActCls", designs::Variable::Coils},
    {"FreLng", designs::Variable::Free},
    {"LodLn1", std::nullopt},
    {"LodTl1", std::nullopt},
    {"LodLn2", std::nullopt},
    {"LodTl2", std::nullopt},
};

// Search::cells fills these thirteen columns by position, so a column added or moved here needs
// the same change there.
constexpr designs::TableColumn kColumns[] = {
    {"d", Quantity::Length},         {"D", Quantity::Length},     {"OD", Quantity::Length},
    {"ID", Quantity::Length},        {"n", Quantity::None},       {"L0", Quantity::Length},
    {"Rate", Quantity::Rate},        {"Load 1", Quantity::Load},  {"Load 2", Quantity::Load},
    {"Stress 2", Quantity::Percent}, {"Body", Quantity::Length},  {"Index", Quantity::None},
    {"Wt/1000 kg", Quantity::None},
};

// The shared limits, then the body, close wound, within the free length, which adds the
// loops to it.
enum Limit : std::size_t { kBody = designs::kSharedLimits, kLimitCount };

// Works in two stages. wire() uses closed forms to propose grid positions, and the other methods
// judge a proposed design by what the checker shows for it. The closed forms therefore leave slack
// for rounding: a bound that is too tight would lose good designs. The fields are set in the
// constructor and only read afterwards.
class Search final : public designs::SpringSearch {
public:
    // Keeps a reference to the requirements and a view of the wires, so both must outlive the
    // search; the grid is copied. The state is a temporary, filled only to copy out its safe
    // stress table.
    Search(const Requirements& r, std::span<const double> wires, const designs::Grid& grid)
        : r_(r), wires_(wires), grid_(grid), shared_(r, "Load", Quantity::Load) {
        units_ = r.units();
        metric_ = units_ == Units::Metric;
        material_ = r.material();
        const std::string_view loops = r.control("Loops");
        loops_ = loops == "LopHlf" ? LoopForm::Half
                 : loops == "LopDev" ? LoopForm::DevLen
                                     : LoopForm::Full;
        // A developed length that was not given counts as 0, so the loops then add no weight.
        devLen_ = r.given("DevLen") ? r.number("DevLen") : 0;
        L1_ = r.number("LodLn1");
        L2_ = r.number("LodLn2");
        const MaterialValues m = SetMaterial(material_, units_, ModulusColumn::Rigidity);
        modulus_ = m.ModVal;
        density_ = m.RelDen;
        TensState s;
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

    const Requirements& r_;
    std::span<const double> wires_;
    designs::Grid grid_;
    Units units_ = Units::Imperial;
    bool metric_ = false;
    int material_ = 0;
    LoopForm loops_ = LoopForm::Full;
    double devLen_ = 0;
    designs::SharedLimits shared_;
    double L1_ = 0, L2_ = 0;
    double modulus_ = 0, density_ = 0;
    SafeStressTable table_{};
};

// Walks mean diameters, coils and free lengths for one wire. Positions are whole numbers of grid
// steps, turned into values by one division by 1000, so no error builds up along the grid. In the
// normal search the free lengths go out as whole runs; when seeking misses, each one is measured
// to find the design nearest to the limits.
void Search::wire(std::size_t w, designs::CandidateSink& sink) const {
    const double d = wires_[w];
    // Written as a negation so that a diameter that is not a number is skipped as well.
    if (!(d > 0)) return;
    const bool seeking = sink.seekingMisses();
    int band = 0;
    // The allowed stress may be infinite. The load limit is then infinite too, and the stress
    // score is set to 0 further down.
    const double S = shared_.stressAllowed(SafeStress(table_, material_, d, units_, band));
    const designs::SharedLimits& n_ = shared_;
    // Scales the modulus as the tables hold it: an imperial 115 becomes 11,500,000.
    const double U = metric_ ? 100 : 100000;
    // The tolerances are percentages: a load of 50 with 10 % may lie from 45 to 55.
    const double F1lo = n_.F1 * (1 - n_.t1 / 100), F1hi = n_.F1 * (1 + n_.t1 / 100);
    const double F2lo = n_.F2 * (1 - n_.t2 / 100), F2hi = n_.F2 * (1 + n_.t2 / 100);
    // Pairing the opposite ends of the two bands gives the widest span of rates. Loads of 9 to 11
    // and 18 to 22, one unit of length apart, allow rates from 7 to 13. Overlapping bands make the
    // lower rate negative, which is handled below. Check has made sure that the second length is
    // the greater.
    const double rateLo = (F2lo - F1hi) / (L2_ - L1_);
    const double rateHi = (F2hi - F1lo) / (L2_ - L1_);
    const double meanStep = double(grid_.meanMilli) / 1000;
    const double coilStep = double(grid_.coilMilli) / 1000;
    const double freeStep = double(grid_.freeMilli) / 1000;
    // One step more than an index of 5 to 20 needs at each end, against rounding; the exact test
    // follows in the loop. A wire of 2 with steps of 0.5 gives 19 to 81, where 20 to 80 would do.
    const long k0 = long(std::floor(5 * d / meanStep)) - 1;
    const long k1 = long(std::ceil(20 * d / meanStep)) + 1;
    for (long k = std::max(1L, k0); k <= k1; ++k) {
        const double D = double(k * grid_.meanMilli) / 1000;
        const double C = D / d;
        if (C < 5 || C > 20) continue; // white on red in the checker
        const double OD = D + d;
        const double outside = Over(OD, n_.maxOD);
        if (!seeking && outside > designs::kLimitSlack) continue;
        // The worst excess of a design is at least its outside diameter's, so nothing at this
        // diameter could come nearer than the miss already held.
        if (seeking && outside >= sink.nearestExcess()) continue;
        const double K = (C + 0.2) / (C - 1);
        // Stress is proportional to load, so one factor per diameter serves every coil count and
        // free length. The index is at least 5 here, which keeps the divisor in the correction
        // away from 0.
        const double stressPerLoad = kStress * D * K / (d * d * d);
        const double maxLoad = S / stressPerLoad;
        // The spring must carry at least the low end of Load 2 within the allowed stress. When
        // seeking, an overstressed spring is kept, as its excess is what gets measured.
        if (!seeking && maxLoad < F2lo * (1 - 1e-7)) continue;
        // The rate times the number of coils, so dividing by the coils gives the rate.
        const double A = modulus_ * U * (d * d * d * d) / (8 * (D * D * D));
        // Coils from the rate both loads need; a free length above 0 bounds them where the
        // loads' tolerances leave the rate open below.
        const double leastRate = rateLo > 0 ? rateLo : F1lo / L1_;
        // The highest rate gives the fewest coils. With 100 here, a rate of 13 and steps of 0.25,
        // the start is step 30, or 7.5 coils. Rounding outwards costs little, as a count that
        // cannot give both loads leaves no free length below.
        const double qLo = std::max(1.0, std::floor(A / (rateHi * (1 + 1e-7)) / coilStep));
        double qHi = std::ceil(A / (leastRate * (1 - 1e-7)) / coilStep);
        // The body within the free length, which is shorter than Load 1's length.
        qHi = std::min(qHi, std::ceil((L1_ / d - 1) / coilStep) * (seeking ? 2 : 1) + 1);
        // Turns away spans too long to walk, and spans that are not numbers, before the conversion
        // to whole numbers.
        if (!(qHi - qLo < 1e6)) continue;
        // The loops count as extra coils in the weight: one for half loops, two for full loops, so
        // 10 coils with full loops weigh as 12.
        const double A_ = loops_ == LoopForm::Half ? D : loops_ == LoopForm::Full ? 2 * D
                                                                             : devLen_ / kLoopDivisor;
        for (long q = long(qLo); q <= long(qHi); ++q) {
            const double n = double(q * grid_.coilMilli) / 1000;
            const double R = A / n; // the checker's rate, but for the last digits
            // Free lengths that give both loads: each load is the rate times the extension.
            const double loLoads = std::max(L1_ - F1hi / R, L2_ - F2hi / R);
            // Both loads must hold at once, so the higher of the lower ends and the lower of the
            // upper ends count. With a rate of 2, a length of 60 and a load of 18 to 22, the free
            // length lies from 49 to 51.
            const double hiLoads = std::min(L1_ - F1lo / R, L2_ - F2lo / R);
            // The share of the allowed stress, in percent, that each unit of extension adds.
            const double stressPerLength = R * stressPerLoad / S * 100;
            const double body = d * (n + 1);
            if (!seeking) {
                // A longer free length lowers the load, so the stress limit bounds it from below.
                // Load 1 needs no bound of its own, since its extension is the smaller. An
                // infinite load limit gives minus infinity here and drops out.
                const double lo = std::max({loLoads, L2_ - maxLoad / R, body});
                const designs::ExactBounds exact{.above = 0, .atMost = L1_};
                const double weight = (metric_ ? kWeightMetric : kWeightImperial) * density_ *
                                      d * d * (n * D + A_);
                // The scores as they would be at a free length of 0. Only the stress changes with
                // the free length, and it falls evenly, so the run needs just this start and the
                // slope passed with it.
                const Scores atZero{.weight = weight,
                                                    .solid = body,
                                    .outside = OD,
                                    .stress = std::isfinite(S) ? L2_ * stressPerLength : 0,
                                    .coils = n};
                designs::EmitRuns(sink, w, k, q, grid_.freeMilli, lo, hiLoads, exact, atZero,
                                  std::isfinite(S) ? -stressPerLength : 0);
                continue;
            }
            // The margin widens the range before it is rounded to grid steps, so a free length
            // right on a bound is not lost to the last digits.
            const double first = std::ceil((loLoads - designs::PruneMargin(loLoads)) / freeStep);
            const double last = std::floor((hiLoads + designs::PruneMargin(hiLoads)) / freeStep);
            if (!(last - first < 1e5)) continue;
            for (long m = std::max(1L, long(first)); m <= long(last); ++m) {
                const double L0 = double(m * grid_.freeMilli) / 1000;
                std::array<double, kLimitCount> e{};
                // A value of -1 marks a limit that is not measured here, as in excess().
                e.fill(-1);
                e[designs::kStress1Limit] = Over(R * (L1_ - L0) * stressPerLoad, S);
                e[designs::kStress2Limit] = Over(R * (L2_ - L0) * stressPerLoad, S);
                e[designs::kOutsideLimit] = outside;
                e[kBody] = Over(body, L0);
                std::size_t worst = designs::kStress1Limit;
                for (std::size_t i = designs::kStress1Limit; i < kLimitCount; ++i)
                    if (e[i] > e[worst]) worst = i;
                // Only a miss nearer than the best so far is handed over, as grid positions with
                // its worst limit. Of equal excesses the first limit is named.
                if (e[worst] < sink.nearestExcess()) sink.miss({w, k, q, m}, worst, e[worst]);
            }
        }
    }
}

// Judges by the numbers in the checker's boxes, not by the closed forms of wire(). The limit
// numbers must mean the same here and in words().
double Search::excess(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.excess(shown, limit);
    if (limit == kBody) return Over(value(shown, "BdyLen"), value(shown, "FreLng"));
    return -1;
}

std::string Search::words(const ShownDesign& shown, std::size_t limit) const {
    if (limit < designs::kSharedLimits) return shared_.words(shown, limit);
    if (limit == kBody)
        return "body length " + shown.text("BdyLen") + " > free length " + shown.text("FreLng");
    return {};
}

// The body length takes the place of the solid length in the scores, as it does in wire().
Scores Search::scores(const ShownDesign& shown) const {
    // The box holds the coils; the change handling keeps no number of them.
    return shared_.scores(shown, "BdyLen", ParseNumber(shown.text("ActCls")));
}

// Replaces what the vector held, so the caller can use one vector for many rows.
void Search::cells(const ShownDesign& shown, std::vector<Cell>& out) const {
    out.clear();
    const auto box = [&](std::string_view name) {
        out.push_back({shown.text(name), value(shown, name)});
    };
    for (std::string_view name : {"WirDia", "MenDia", "OutDia", "InsDia"}) box(name);
    out.push_back({shown.text("ActCls"), ParseNumber(shown.text("ActCls"))});
    for (std::string_view name : {"FreLng", "SprRte", "LodLd1", "LodLd2"}) box(name);
    // No box shows this percentage, so the text is made here from the score itself.
    const double stress = scores(shown).stress;
    out.push_back({FormatValue(stress, "##0.0"), stress});
    for (std::string_view name : {"BdyLen", "SprInd", "WgtThs"}) box(name);
}

// The lengths are tested first and end the check if either fails, so that the comparisons never
// add messages about a length already refused. The negated tests also catch values that are not
// numbers. wire() divides by the difference of the two lengths and relies on the second being
// greater.
void Check(const Requirements& r, std::vector<designs::RequirementFault>& faults) {
    const auto fault = [&](std::string_view name, std::string message) {
        faults.push_back({name, std::move(message)});
    };
    for (std::string_view name : {"LodLn1", "LodLn2"})
        if (!(r.number(name) > 0)) fault(name, "{" + std::string(name) + "} must be above 0");
    if (!faults.empty()) return;
    if (!(r.number("LodLn2") > r.number("LodLn1")))
        fault("LodLn2", "{LodLn2} must be longer than {LodLn1}: the spring is longer under the "
                        "greater load");
    if (!(r.number("LodLd2") > r.number("LodLd1")))
        fault("LodLd2", "{LodLd2} must be greater than {LodLd1}");
    if (r.given("DevLen") && !(r.number("DevLen") >= 0)) fault("DevLen", "{DevLen} must be 0 or more");
}

// The search refers to the requirements and wires passed in, which must stay alive as long as it
// does.
std::unique_ptr<designs::SpringSearch> Prepare(const Requirements& r, std::span<const double> wires,
                                               const designs::Grid& grid) {
    return std::make_unique<Search>(r, wires, grid);
}

} // namespace

const designs::SpringFinder& Finder() {
    static const designs::TableFinder finder({.requirements = Defs(),
                                              .designColumns = kDesignColumns,
                                              .imperial = {5, 500, 5},
                                              .metric = {100, 500, 100},
                                              .columns = kColumns,
                                              .check = Check,
                                              .prepare = Prepare});
    return finder;
}

} // namespace springcheck::tension
