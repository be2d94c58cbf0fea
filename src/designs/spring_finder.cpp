// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/spring_finder.h"

#include "core/materials.h"
#include "core/numeric_text.h"

#include <algorithm>
#include <cmath>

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
    enum class Kind { Out, Sure, Unsure };
    CandidateRun run{.wire = wire, .mean = mean, .coils = coils};
    Kind open = Kind::Out;
    const auto close = [&] {
        if (open != Kind::Out) {
            run.sure = open == Kind::Sure;
            const double v0 = double(run.free0 * freeMilli) / 1000;
            run.first = atZero;
            run.first.stress = atZero.stress + stressPerUnit * v0;
            run.stressStep = stressPerUnit * step;
            sink.run(run);
        }
        open = Kind::Out;
    };
    for (long m = long(first); m <= long(last); ++m) {
        const double v = double(m * freeMilli) / 1000;
        const double margin = PruneMargin(v);
        Kind kind = Kind::Out;
        if (exact.holds(v) && v >= lo - margin && v <= hi + margin)
            kind = v > lo + margin && v < hi - margin ? Kind::Sure : Kind::Unsure;
        if (kind != open) {
            close();
            open = kind;
            run.free0 = m;
        }
        run.free1 = m;
    }
    close();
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
