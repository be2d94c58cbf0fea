// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/spring_finder.h"

#include "core/materials.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace springcheck::designs {

namespace {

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

Requirements::Requirements(const CheckerColumns& columns, std::span<const RequirementDef> defs)
    : columns_(columns), defs_(defs), texts_(defs.size()) {}

const RequirementDef* Requirements::def(std::string_view name) const {
    for (const RequirementDef& d : defs_)
        if (d.name == name) return &d;
    return nullptr;
}

void Requirements::set(std::string_view name, std::string_view text) {
    for (std::size_t k = 0; k < defs_.size(); ++k)
        if (SameName(defs_[k].name, name)) texts_[k].assign(Trimmed(text));
}

const std::string& Requirements::text(std::string_view name) const {
    for (std::size_t k = 0; k < defs_.size(); ++k)
        if (defs_[k].name == name) return texts_[k];
    return kNone;
}

double Requirements::number(std::string_view name) const {
    const RequirementDef* d = def(name);
    if (d == nullptr) return kNoLimit;
    const std::string& given = text(name);
    const std::string_view shown = given.empty() ? d->fallback : std::string_view(given);
    return shown.empty() ? kNoLimit : ParseNumber(shown);
}

int Requirements::choice(std::string_view name) const {
    const RequirementDef* d = def(name);
    if (d == nullptr) return -1;
    const std::string& given = text(name);
    if (d->typed) {
        const Column* column = columns_.find(name);
        if (column == nullptr || column->kind == ColumnKind::Box) return -1;
        if (given.empty()) return column->startup;
        const Choice* choice = CheckerColumns::choose(*column, given);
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
    if (column == nullptr || k < 0 || std::size_t(k) >= column->choices.size()) return {};
    return column->choices[std::size_t(k)].control;
}

Units Requirements::units() const {
    return control("Units") == columns_.definition().metricOption ? Units::Metric
                                                                 : Units::Imperial;
}

int Requirements::material() const {
    const Column* column = columns_.find("Material");
    const int k = choice("Material");
    if (column == nullptr || k < 0 || std::size_t(k) >= column->choices.size()) return 0;
    return column->choices[std::size_t(k)].position;
}

double PruneMargin(double value) {
    return 1e-7 * std::max(std::fabs(value), 1e-3);
}

void EmitRuns(CandidateSink& sink, std::size_t wire, long mean, long coils, long freeMilli,
              double lo, double hi, const ExactBounds& exact, const Scores& atZero,
              double stressPerUnit) {
    if (!(lo <= hi + PruneMargin(hi)) || !std::isfinite(lo) || !std::isfinite(hi)) return;
    const double step = double(freeMilli) / 1000;
    const double first = std::floor((lo - PruneMargin(lo)) / step);
    const double last = std::ceil((hi + PruneMargin(hi)) / step);
    // A window of more steps than any table of designs holds is no window of the grid.
    if (!(last - first < 1e7)) return;
    // Out of the window, within its margin of an end (the checker decides), or inside.
    enum class Kind { Out, Unsure, Sure };
    const auto kind = [&](long m) {
        const double v = double(m * freeMilli) / 1000;
        const double margin = PruneMargin(v);
        if (!exact.holds(v) || v < lo - margin || v > hi + margin) return Kind::Out;
        return v > lo + margin && v < hi - margin ? Kind::Sure : Kind::Unsure;
    };
    const auto emit = [&](long from, long to, bool sure) {
        if (to < from) return;
        const double v0 = double(from * freeMilli) / 1000;
        CandidateRun run{.wire = wire, .mean = mean, .coils = coils, .free0 = from, .free1 = to,
                         .sure = sure, .first = atZero};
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
        for (int k = 0; k < 64; ++k, at += by) {
            if (at == end + by || kind(at) != past) return at;
        }
        return std::nullopt;
    };
    const long from = long(first), to = long(last);
    const std::optional<long> a = next(from, to, 1, Kind::Out);
    if (!a) return every(from, to);
    if (*a > to) return;
    const std::optional<long> z = next(to, *a, -1, Kind::Out);
    if (!z) return every(*a, to);
    const std::optional<long> b = next(*a, *z, 1, Kind::Unsure);
    const std::optional<long> y = next(*z, *a, -1, Kind::Unsure);
    if (!b || !y) return every(*a, *z);
    if (*b > *z) return emit(*a, *z, false);
    if (kind(*b) != Kind::Sure || kind(*y) != Kind::Sure) return every(*a, *z);
    emit(*a, *b - 1, false);
    emit(*b, *y, true);
    emit(*y + 1, *z, false);
}

void CheckAllowedStress(const Requirements& r, std::vector<RequirementFault>& faults) {
    if (r.given("AllowedStress") && !(r.number("AllowedStress") > 0))
        faults.push_back({"AllowedStress", "{AllowedStress} must be above 0"});
    const int material = r.material();
    if (!HasSafeStress(material) && !r.given("AllowedStress") && material >= 0 &&
        material < kMaterialCount)
        faults.push_back({"AllowedStress",
                          "the checker has no safe stress for " +
                              std::string(MaterialCatalogue()[std::size_t(material)].name) +
                              ": give {AllowedStress}, or the stress cannot be judged"});
}

double StressAllowed(double safe, double allowed) {
    double limit = safe > 0 ? safe : std::numeric_limits<double>::infinity();
    if (!std::isnan(allowed)) limit = std::min(limit, allowed);
    return limit;
}

std::string StressWords(std::string_view what, double stress, double safe, double allowed) {
    const double limit = StressAllowed(safe, allowed);
    return std::string(what) + " is " + FormatValue(stress / limit * 100, "##0") +
           (limit < safe || safe == 0 ? " % of the stress allowed" : " % of safe");
}

double LoadExcess(double load, double wanted, double tolerancePercent) {
    if (!(wanted != 0)) return std::fabs(load) > 0 ? 1 : 0;
    const double allowed = std::fabs(wanted) * tolerancePercent / 100;
    return (std::fabs(load - wanted) - allowed) / std::fabs(wanted);
}

std::string LoadWords(std::string_view label, const std::string& shown, std::string_view unit,
                      const std::string& wanted, const std::string& tolerance) {
    return std::string(label) + " is " + shown + " " + std::string(unit) + ", not within " +
           wanted + " +/- " + (tolerance.empty() ? std::string("0") : tolerance) + " %";
}

} // namespace springcheck::designs
