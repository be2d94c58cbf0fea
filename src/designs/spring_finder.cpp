// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/spring_finder.h"

#include "designs/design_runner.h"

#include "core/materials.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace springcheck::designs {

namespace {

// Turns the texts of a search's requirements into numbers and choices, checks them, and measures
// designs against them. Requirements holds the texts; TableFinder::check runs CheckShared and then
// the table's own check. SharedLimits takes the numbers out once, after which excess() measures a
// shown design against one limit and words() tells the same limit in text. EmitRuns passes the
// lengths worth trying to a sink as runs of steps. This empty string lets Requirements::text
// return a reference for an unknown name.
const std::string kNone;

} // namespace

std::string_view UnitWord(Quantity quantity, Units units) {
    const bool metric = units == Units::Metric;
    switch (quantity) {
    case Quantity::None:
        return {};
    case Quantity::Length:
        return metric ? "mm" : "in";
    case Quantity::Load:
        return metric ? "N" : "lbs";
    case Quantity::Torque:
        return metric ? "N.mm" : "lbs.ins";
    case Quantity::Rate:
        return metric ? "N/mm" : "lbs/in";
    case Quantity::Stress:
        return metric ? "N/sq.mm." : "lbs/sq.in.";
    case Quantity::Angle:
        return "deg";
    case Quantity::Percent:
        return "%";
    }
    return {};
}

// texts_ runs parallel to defs_: the text of a requirement has the index of its definition, and
// starts empty, which means not given.
Requirements::Requirements(const CheckerColumns& columns, std::span<const RequirementDef> defs)
    : columns_(columns), defs_(defs), texts_(defs.size()) {}

const RequirementDef* Requirements::def(std::string_view name) const {
    for (const RequirementDef& d : defs_)
        if (d.name == name) return &d;
    return nullptr;
}

// A name that matches no definition changes nothing. The text is stored trimmed, so one of blanks
// alone counts as not given.
void Requirements::set(std::string_view name, std::string_view text) {
    for (std::size_t k = 0; k < defs_.size(); ++k)
        if (SameName(defs_[k].name, name)) texts_[k].assign(Trimmed(text));
}

const std::string& Requirements::text(std::string_view name) const {
    for (std::size_t k = 0; k < defs_.size(); ++k)
        if (defs_[k].name == name) return texts_[k];
    return kNone;
}

// The given text comes first, then the definition's fallback; an unknown name, or one with neither
// text, gives kNoLimit.
double Requirements::number(std::string_view name) const {
    const RequirementDef* d = def(name);
    if (d == nullptr) return kNoLimit;
    const std::string& given = text(name);
    const std::string_view shown = given.empty() ? d->fallback : std::string_view(given);
    return shown.empty() ? kNoLimit : ParseNumber(shown);
}

// The index of the chosen entry, or -1 when there is none. A typed requirement is looked up in the
// checker's column of the same name, where a blank means the startup choice; another one is looked
// up in its definition's own choices, where a blank means the fallback.
int Requirements::choice(std::string_view name) const {
    const RequirementDef* d = def(name);
    if (d == nullptr) return -1;
    const std::string& given = text(name);
    if (d->typed) {
        const Column* column = columns_.find(name);
        if (column == nullptr || column->kind == ColumnKind::Box) return -1;
        if (given.empty()) return column->startup;
        const Choice* choice = CheckerColumns::choose(*column, given);
        // The choice points into column->choices, so the distance from its start is the index.
        return choice == nullptr ? -1 : int(choice - column->choices.data());
    }
    const std::string_view shown = given.empty() ? d->fallback : std::string_view(given);
    for (std::size_t k = 0; k < d->choices.size(); ++k)
        if (SameName(d->choices[k], shown)) return int(k);
    return -1;
}

std::string_view Requirements::control(std::string_view name) const {
    const Column* column = columns_.find(name);
    const int k = choice(name);
    // For a requirement that is not typed, choice() counts in the definition's list and not in the
    // column's, so the index is tested against the column before use.
    if (column == nullptr || k < 0 || std::size_t(k) >= column->choices.size()) return {};
    return column->choices[std::size_t(k)].control;
}

// Whatever does not match the metric option's control counts as imperial.
Units Requirements::units() const {
    return control("Units") == columns_.definition().metricOption ? Units::Metric
                                                                 : Units::Imperial;
}

// Gives the choice's position, which CheckShared uses as the index into MaterialCatalogue(), and
// not its index in the column. Without a readable choice it is 0.
int Requirements::material() const {
    const Column* column = columns_.find("Material");
    const int k = choice("Material");
    if (column == nullptr || k < 0 || std::size_t(k) >= column->choices.size()) return 0;
    return column->choices[std::size_t(k)].position;
}

// One part in ten million of the value, but never below 1e-10, so that a bound at or near 0 still
// has a margin: 2 gives 2e-7, and 0 gives 1e-10.
double PruneMargin(double value) {
    return 1e-7 * std::max(std::fabs(value), 1e-3);
}

// Sends the multiples of freeMilli / 1000 that lie in [lo, hi] and within `exact` to the sink,
// joined into runs of one kind. For lo = 2, hi = 2.5 and freeMilli = 125, with `exact` holding
// them all, steps 15 to 21 are looked at: 16 (2.000) and 20 (2.500) lie on the ends and go out as
// unsure, 17 to 19 go out as one sure run, and 15 and 21 are dropped.
void EmitRuns(CandidateSink& sink, std::size_t wire, long mean, long coils, long freeMilli,
              double lo, double hi, const ExactBounds& exact, const Scores& atZero,
              double stressPerUnit) {
    // Written as a negation so that a NaN bound also returns here, before anything is cast to
    // long.
    if (!(lo <= hi + PruneMargin(hi)) || !std::isfinite(lo) || !std::isfinite(hi)) return;
    const double step = double(freeMilli) / 1000;
    // The margin and the rounding outwards may take in a step too many at either end but do not
    // lose one; kind() sorts out the extra ones.
    const double first = std::floor((lo - PruneMargin(lo)) / step);
    const double last = std::ceil((hi + PruneMargin(hi)) / step);
    // A window of more steps than any table of designs holds is no window of the grid.
    if (!(last - first < 1e7)) return;
    // Out of the window, within its margin of an end (the checker decides), or inside.
    enum class Kind { Out, Unsure, Sure };
    const auto kind = [&](long m) {
        // The product is taken in whole thousandths and divided once, so that no rounding error
        // builds up from step to step: step 17 of 125 is 2125 / 1000.
        const double v = double(m * freeMilli) / 1000;
        const double margin = PruneMargin(v);
        if (!exact.holds(v) || v < lo - margin || v > hi + margin) return Kind::Out;
        return v > lo + margin && v < hi - margin ? Kind::Sure : Kind::Unsure;
    };
    const auto emit = [&](long from, long to, bool sure) {
        // An empty interval sends nothing, which lets the last three calls go without tests of
        // their own.
        if (to < from) return;
        const double v0 = double(from * freeMilli) / 1000;
        CandidateRun run{.wire = wire, .mean = mean, .coils = coils, .free0 = from, .free1 = to,
                         .sure = sure, .first = atZero};
        // The stress is linear in the length, so a run needs only its first value and the change
        // per step. With stressPerUnit = 40 and steps of 0.125, a run from 2.125 starts 85 above
        // atZero.stress and rises by 5 a step.
        run.first.stress = atZero.stress + stressPerUnit * v0;
        run.stressStep = stressPerUnit * step;
        sink.run(run);
    };
    // Each kind is an interval of steps, the sure one inside the rest (each bound is one
    // comparison): out, unsure, sure, unsure, out. Only the few steps at its ends are
    // classed one by one; where an end lies deeper, every step is.
    const auto every = [&](long from, long to) {
        for (long m = from; m <= to; ++m)
            if (const Kind k = kind(m); k != Kind::Out) emit(m, m, k == Kind::Sure);
    };
    // The first step from `at` towards `end` whose kind is not `past`; `end` + by where all
    // are; nullopt past 64 steps.
    const auto next = [&](long at, long end, long by, Kind past) -> std::optional<long> {
        // The test against `end` + by comes before kind(), so no step beyond `end` is classed.
        for (int k = 0; k < 64; ++k, at += by) {
            if (at == end + by || kind(at) != past) return at;
        }
        return std::nullopt;
    };
    const long from = long(first), to = long(last);
    const std::optional<long> a = next(from, to, 1, Kind::Out);
    if (!a) return every(from, to);
    if (*a > to) return;
    // Searching back only as far as *a is enough, since that step is known not to be out.
    const std::optional<long> z = next(to, *a, -1, Kind::Out);
    if (!z) return every(*a, to);
    const std::optional<long> b = next(*a, *z, 1, Kind::Unsure);
    const std::optional<long> y = next(*z, *a, -1, Kind::Unsure);
    if (!b || !y) return every(*a, *z);
    // No step differs from unsure, so the whole interval is one unsure run.
    if (*b > *z) return emit(*a, *z, false);
    // A step found here that is not sure means the kinds do not nest as expected, so each step is
    // classed by itself.
    if (kind(*b) != Kind::Sure || kind(*y) != Kind::Sure) return every(*a, *z);
    // The runs go out in rising order without overlap. The first is empty when *a itself is sure,
    // the last when *z is.
    emit(*a, *b - 1, false);
    emit(*b, *y, true);
    emit(*y + 1, *z, false);
}

// The lower of the two stresses. A `safe` of 0 or less means there is none, and a NaN `allowed` is
// passed over; with neither, the limit is infinite and no finite stress exceeds it.
double StressAllowed(double safe, double allowed) {
    double limit = safe > 0 ? safe : std::numeric_limits<double>::infinity();
    if (!std::isnan(allowed)) limit = std::min(limit, allowed);
    return limit;
}

// The percentage is of the limit that applies, and the ending names it: a stress of 88000 with
// safe 100000 and allowed 80000 is "110 % of the stress allowed". With an allowed stress at or
// above a safe one it reads "% of safe".
std::string StressWords(std::string_view what, double stress, double safe, double allowed) {
    const double limit = StressAllowed(safe, allowed);
    return std::string(what) + " is " + FormatValue(stress / limit * 100, "##0") +
           (limit < safe || safe == 0 ? " % of the stress allowed" : " % of safe");
}

// How far the load lies beyond its tolerance, as a fraction of the wanted load; 0 or less is
// within. For 100 wanted at 5 %, a load of 107 gives 0.02 and one of 103 gives -0.02.
double LoadExcess(double load, double wanted, double tolerancePercent) {
    // With 0 wanted there is nothing to divide by, so a load other than 0 counts as a full excess
    // of 1.
    if (!(wanted != 0)) return std::fabs(load) > 0 ? 1 : 0;
    const double allowed = std::fabs(wanted) * tolerancePercent / 100;
    return (std::fabs(load - wanted) - allowed) / std::fabs(wanted);
}

// Being typed, it is resolved through the checker's "Units" column, and Requirements::units()
// reads it by this name.
RequirementDef UnitsRequirement() {
    return {.name = "Units", .label = "&Units", .typed = true, .meaning = "Imperial or Metric"};
}

RequirementDef MaterialRequirement() {
    return {.name = "Material", .label = "&Material", .typed = true, .meaning = "the material"};
}

// The position, load and tolerance of one load point. Any `point` other than 1 gives the names of
// the second. CheckShared and SharedLimits read the loads and tolerances by these names, so a
// change here must be made there too.
std::vector<RequirementDef> PointRequirements(int point, std::string_view position,
                                              std::string_view positionLabel,
                                              Quantity positionQuantity,
                                              std::string_view positionMeaning,
                                              std::string_view loadLabel, Quantity loadQuantity,
                                              std::string_view loadMeaning) {
    const bool first = point == 1;
    return {
        {.name = position, .label = positionLabel, .quantity = positionQuantity,
         .required = true, .typed = true, .meaning = positionMeaning},
        {.name = first ? "LodLd1" : "LodLd2", .label = loadLabel, .quantity = loadQuantity,
         .required = true, .meaning = loadMeaning},
        {.name = first ? "LodTl1" : "LodTl2", .label = first ? "Tol 1 +/- %" : "Tol 2 +/- %",
         .quantity = Quantity::Percent, .required = true, .typed = true,
         .meaning = first ? "the tolerance of Load 1, +/- %" : "the tolerance of Load 2, +/- %"},
    };
}

// Optional and without a fallback: left blank, it reads as kNoLimit.
RequirementDef BoreRequirement() {
    return {.name = "MaxOutDia", .label = "Largest outside dia (&bore)", .quantity = Quantity::Length,
            .meaning = "the largest outside diameter: the bore it works in"};
}

RequirementDef RodRequirement() {
    return {.name = "MinInsDia", .label = "Smallest inside dia (&rod)", .quantity = Quantity::Length,
            .meaning = "the smallest inside diameter: the rod it works over"};
}

// Not marked as required, because only the material decides whether it is needed; CheckShared asks
// for it then.
RequirementDef AllowedStressRequirement() {
    return {.name = "AllowedStress", .label = "Allowed s&tress", .quantity = Quantity::Stress,
            .meaning = "the stress allowed: needed for a material without a safe stress"};
}

// Collects all the faults it finds instead of stopping at the first. Names in braces stand for
// requirements inside a message. The comparisons are negated so that a NaN counts as a fault.
void CheckShared(const Requirements& r, std::vector<RequirementFault>& faults) {
    const auto fault = [&](std::string_view name, std::string message) {
        faults.push_back({name, std::move(message)});
    };
    for (std::string_view name : {"LodLd1", "LodLd2"})
        if (!(r.number(name) > 0)) fault(name, "{" + std::string(name) + "} must be above 0");
    for (std::string_view name : {"LodTl1", "LodTl2"})
        if (!(r.number(name) >= 0 && r.number(name) < 100))
            fault(name, "{" + std::string(name) + "} must be from 0 to below 100");
    // These are optional, so they are judged only where the finder defines them and a text is
    // given.
    for (std::string_view name : {"MaxOutDia", "MinInsDia", "AllowedStress"})
        if (r.def(name) != nullptr && r.given(name) && !(r.number(name) > 0))
            fault(name, "{" + std::string(name) + "} must be above 0");
    const double od = r.number("MaxOutDia"), id = r.number("MinInsDia");
    // The inside diameter must be strictly smaller: with both at 1, no room is left for the wire.
    if (od > 0 && id > 0 && !(id < od))
        fault("MinInsDia", "no design can meet {MinInsDia} " + r.text("MinInsDia") +
                               " and {MaxOutDia} " + r.text("MaxOutDia") +
                               ": no coil fits between them");
    const int material = r.material();
    if (!HasSafeStress(material) && !r.given("AllowedStress") && material >= 0 &&
        material < kMaterialCount)
        fault("AllowedStress", "the checker has no safe stress for " +
                                   std::string(MaterialCatalogue()[std::size_t(material)].name) +
                                   ": give {AllowedStress}, or the stress cannot be judged");
}

// The numbers are read once here, so that excess() need not parse text for every design; words()
// goes back to the requirements to quote them as they were given.
SharedLimits::SharedLimits(const Requirements& r, std::string_view label, Quantity quantity)
    : requirements(r), units(r.units()), F1(r.number("LodLd1")), t1(r.number("LodTl1")),
      F2(r.number("LodLd2")), t2(r.number("LodTl2")), maxOD(r.number("MaxOutDia")),
      minID(r.number("MinInsDia")), allowed(r.number("AllowedStress")), loadLabel(label),
      loadQuantity(quantity) {}

namespace {

// A box without a value counts as 0; for the safe stress, StressAllowed takes that as none.
double Value(const ShownDesign& shown, std::string_view box) {
    return shown.value(box).value_or(0);
}

} // namespace

// Measures one limit, with the load cases positive when the load is out of tolerance. A number
// that is no shared limit gives -1, which reads as met. The cases must stay in step with those of
// words().
double SharedLimits::excess(const ShownDesign& shown, std::size_t limit) const {
    const double S = stressAllowed(Value(shown, "SfeStr"));
    switch (SharedLimit(limit)) {
    case kLoad1Limit:
        return LoadExcess(Value(shown, "LodLd1"), F1, t1);
    case kLoad2Limit:
        return LoadExcess(Value(shown, "LodLd2"), F2, t2);
    case kStress1Limit:
        return Over(Value(shown, "LodSt1"), S);
    case kStress2Limit:
        return Over(Value(shown, "LodSt2"), S);
    case kOutsideLimit:
        return Over(Value(shown, "OutDia"), maxOD);
    case kInsideLimit:
        return Under(Value(shown, "InsDia"), minID);
    case kSharedLimits:
        break;
    }
    return -1;
}

std::string SharedLimits::words(const ShownDesign& shown, std::size_t limit) const {
    const Requirements& r = requirements;
    const double safe = Value(shown, "SfeStr");
    // "Load 2 is 15.000 lbs, not within 14.185 +/- 5 %", from the checker's text of the load.
    const auto load = [&](int point) {
        const std::string k = std::to_string(point);
        const std::string& tolerance = r.text("LodTl" + k);
        // A blank tolerance is written as "0", so that the sentence never has a gap before the
        // percent sign.
        return std::string(loadLabel) + " " + k + " is " + shown.text("LodLd" + k) + " " +
               std::string(UnitWord(loadQuantity, units)) + ", not within " + r.text("LodLd" + k) +
               " +/- " + (tolerance.empty() ? std::string("0") : tolerance) + " %";
    };
    switch (SharedLimit(limit)) {
    case kLoad1Limit:
        return load(1);
    case kLoad2Limit:
        return load(2);
    case kStress1Limit:
        return StressWords("stress at Load 1", Value(shown, "LodSt1"), safe, allowed);
    case kStress2Limit:
        return StressWords("stress at Load 2", Value(shown, "LodSt2"), safe, allowed);
    case kOutsideLimit:
        return "outside diameter " + shown.text("OutDia") + " > " + r.text("MaxOutDia");
    case kInsideLimit:
        return "inside diameter " + shown.text("InsDia") + " < " + r.text("MinInsDia");
    case kSharedLimits:
        break;
    }
    return {};
}

// `solidBox` names the box that holds the solid size, as the caller chooses it, and `coils` is
// passed through. The stress is the one at Load 2 in percent of the limit: 45000 against 90000
// scores 50. Without a limit it is 0, so that it does not depend on a division by infinity.
Scores SharedLimits::scores(const ShownDesign& shown, std::string_view solidBox, double coils) const {
    const double S = stressAllowed(Value(shown, "SfeStr"));
    return {.weight = Value(shown, "WgtThs"),
            .solid = Value(shown, solidBox),
            .outside = Value(shown, "OutDia"),
            .stress = std::isfinite(S) ? Value(shown, "LodSt2") / S * 100 : 0,
            .coils = coils};
}

std::vector<RequirementFault> TableFinder::check(const Requirements& requirements) const {
    std::vector<RequirementFault> faults;
    CheckShared(requirements, faults);
    // The table's own check runs only once the shared ones have passed, so it can count on loads
    // above 0 and tolerances from 0 to below 100.
    if (faults.empty()) t_.check(requirements, faults);
    return faults;
}

} // namespace springcheck::designs
