// SPDX-License-Identifier: GPL-3.0-or-later
// What a checker tells the search for springs (src/solver): the requirements its form and a
// requirements file ask for, which of its input boxes a candidate sets, the limits a
// solution holds by what the checker itself shows, and closed forms that only prune the grid
// of candidates. A checker's description may have one; a checker without it has no "Find a
// Spring...". Toolkit-free; it names no checker.
#pragma once

#include "core/units.h"
#include "designs/checker_columns.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

class ShownDesign;

// What a number measures, for the words of its unit.
enum class Quantity : unsigned char { None, Length, Load, Torque, Rate, Stress, Angle, Percent };

// "in" or "mm", "lbs" or "N", ...; empty for None.
std::string_view UnitWord(Quantity quantity, Units units);

// One requirement of the form and of a requirements file.
struct RequirementDef {
    std::string_view name;  // the column: "LodLd1", "MaxOutDia"
    std::string_view label; // the form's, with its access key: "Load &1"
    Quantity quantity = Quantity::None;
    bool required = false;
    // A column of the checker's own (Units, Material, Ends, LodLn1, LodTl1): taken as the
    // checker takes it and typed into every candidate as given.
    bool typed = false;
    // The spellings of a choice of the search's own (SafeSolid: Yes, No); none for a number.
    std::vector<std::string_view> choices{};
    // What an empty field stands for; empty: it sets no limit.
    std::string_view fallback{};
    std::string_view meaning{}; // for --help and the form's tips
};

// The grid a candidate lies on, in thousandths of the units' length (of a degree for an
// angle): every text a candidate types is exact.
struct Grid {
    long meanMilli = 0; // mean diameter
    long coilMilli = 0; // active coils
    long freeMilli = 0; // free length or free angle
};

// The candidate's own values, typed into the checker's boxes of these names.
enum class Variable : unsigned char { Wire, Mean, Coils, Free };

struct DesignColumn {
    std::string_view name;            // the checker's input column
    std::optional<Variable> variable; // none: the requirement of the same name, as given
};

// One candidate: its wire size by its place in the stock table, the rest as grid steps.
struct Candidate {
    std::size_t wire = 0;
    long mean = 0;
    long coils = 0;
    long free = 0;
    friend auto operator<=>(const Candidate&, const Candidate&) = default;
};

// The values each objective ranks by (all the less the better): the weight of 1000, the
// solid length, the outside diameter, the stress at Load 2 as a percentage of the stress
// allowed, and the active coils.
struct Scores {
    double weight = 0;
    double solid = 0;
    double outside = 0;
    double stress = 0;
    double coils = 0;
};

// Candidates that differ only in their free step, free0 to free1. `sure`: the closed forms
// find every limit holding with room to spare, so each counts as a solution; else the
// checker judges each one. `first` estimates the scores at free0; along the run only the
// stress changes, by `stressStep` a step.
struct CandidateRun {
    std::size_t wire = 0;
    long mean = 0;
    long coils = 0;
    long free0 = 0;
    long free1 = 0;
    bool sure = false;
    Scores first{};
    double stressStep = 0;
};

// Where the closed forms hand their candidates.
class CandidateSink {
public:
    virtual void run(const CandidateRun& run) = 0;
    // While the nearest misses are sought: each candidate that gives both loads, with the
    // limit it misses most and by how much (relative, see SpringSearch::excess). The least
    // excess told so far for the wire: a worse candidate need not be told.
    virtual bool seekingMisses() const = 0;
    virtual double nearestExcess() const = 0;
    virtual void miss(const Candidate& candidate, std::size_t limit, double excess) = 0;

protected:
    ~CandidateSink() = default;
};

// A cell of the results table: the checker's text and the number it sorts by.
struct Cell {
    std::string text;
    double value = 0;
};

struct TableColumn {
    std::string_view header;
    Quantity quantity = Quantity::None;
};

// What must be said about one requirement: its name and the message.
struct RequirementFault {
    std::string_view requirement;
    std::string message;
};

// A requirement set as given: one text per requirement, by name.
class Requirements {
public:
    Requirements(const CheckerColumns& columns, std::span<const RequirementDef> defs);

    void set(std::string_view name, std::string_view text);
    // As given, trimmed; the empty text for no such requirement.
    const std::string& text(std::string_view name) const;
    bool given(std::string_view name) const { return !text(name).empty(); }
    // The number given, or its fallback's; NaN where it sets no limit.
    double number(std::string_view name) const;
    // The choice a requirement names, by its place among the column's choices (the
    // checker's for a typed one, else its own), its fallback's or the window's start-up
    // choice where empty; -1 when it names none.
    int choice(std::string_view name) const;
    // The control a typed choice selects ("EndOpn"), or the empty text.
    std::string_view control(std::string_view name) const;
    Units units() const;
    int material() const; // the list position

    const CheckerColumns& columns() const { return columns_; }
    std::span<const RequirementDef> defs() const { return defs_; }
    const RequirementDef* def(std::string_view name) const;

private:
    const CheckerColumns& columns_;
    std::span<const RequirementDef> defs_;
    std::vector<std::string> texts_;
};

// The closed forms and the judgement of one requirement set, read once.
class SpringSearch {
public:
    virtual ~SpringSearch() = default;

    // Every candidate of the wire size that could be a solution, by closed forms that may
    // err only towards telling too many; while misses are sought, those that give both loads.
    virtual void wire(std::size_t wire, CandidateSink& sink) const = 0;

    // The limits a solution holds, by the checker's own values; the first two are the loads
    // within their tolerances.
    virtual std::size_t limitCount() const = 0;
    // How far the shown design misses the limit, relative to what it allows: at most 0 where
    // it holds.
    virtual double excess(const ShownDesign& shown, std::size_t limit) const = 0;
    // The miss in words, with the checker's texts: "stress at Load 2 is 112 % of safe".
    virtual std::string words(const ShownDesign& shown, std::size_t limit) const = 0;
    // A box a solution may show white on red (the solid stress where "safe when solid" is
    // off).
    virtual bool mayShowRed(std::string_view box) const = 0;

    virtual Scores scores(const ShownDesign& shown) const = 0;
    // The results table's row, in the finder's columns().
    virtual void cells(const ShownDesign& shown, std::vector<Cell>& out) const = 0;
};

// A checker's part of the search for springs.
class SpringFinder {
public:
    virtual ~SpringFinder() = default;

    // In the form's order.
    virtual std::span<const RequirementDef> requirements() const = 0;
    // The columns of a candidate's row, in the checker's tab order.
    virtual std::span<const DesignColumn> designColumns() const = 0;
    virtual Grid grid(Units units) const = 0;
    // The results table's columns.
    virtual std::span<const TableColumn> columns() const = 0;

    // What is wrong with requirements whose numbers and choices read: a limit that no design
    // can meet, a material without a safe stress and none allowed.
    virtual std::vector<RequirementFault> check(const Requirements& requirements) const = 0;
    // The search for requirements that check, over the stock table's wire diameters (as the
    // checker reads their texts); both must outlive it.
    virtual std::unique_ptr<SpringSearch> prepare(const Requirements& requirements,
                                                  std::span<const double> wires) const = 0;
};

// How far a value lies over (under) its bound, relative to the bound: at most 0 where it
// holds; -1 where the bound is kNoLimit. One formula for the closed forms and for the
// checker's values, so that the two agree to the last digit on the same numbers.
inline double Over(double value, double bound) {
    return bound != bound ? -1 : (value - bound) / (bound < 0 ? -bound : bound);
}
inline double Under(double value, double bound) {
    return bound != bound ? -1 : (bound - value) / (bound < 0 ? -bound : bound);
}

// The stress a limit compares with: the checker's safe stress, or the one allowed where it
// is given and less; infinite where neither is.
double StressAllowed(double safe, double allowed);
// "stress at Load 2 is 112 % of safe" (or "of the stress allowed").
std::string StressWords(std::string_view what, double stress, double safe, double allowed);

// How far a load misses its requirement: |load - wanted| beyond the tolerance, relative to
// the load wanted. The same for every checker.
double LoadExcess(double load, double wanted, double tolerancePercent);

// ---------------------------------------------------------------------------------------
// What every checker's part shares: the requirements of units, material, two working points
// (a position, a load and its tolerance each), the bore, the rod and the stress allowed,
// and the limits behind them.

RequirementDef UnitsRequirement();
RequirementDef MaterialRequirement();
// A working point's three: its position (LodLn1 or LodAng1, typed into the checker), its
// load LodLd1 and its tolerance LodTl1; `point` is 1 or 2. The texts must outlive them.
std::vector<RequirementDef> PointRequirements(int point, std::string_view position,
                                              std::string_view positionLabel,
                                              Quantity positionQuantity,
                                              std::string_view positionMeaning,
                                              std::string_view loadLabel, Quantity loadQuantity,
                                              std::string_view loadMeaning);
RequirementDef BoreRequirement();
RequirementDef RodRequirement();
RequirementDef AllowedStressRequirement();

// The faults of those: loads above 0, tolerances from 0 to below 100, a bore and a rod above
// 0 with room between them, the stress allowed.
void CheckShared(const Requirements& requirements, std::vector<RequirementFault>& faults);

// The shared limits, first in every search's list.
enum SharedLimit : std::size_t {
    kLoad1Limit,
    kLoad2Limit,
    kStress1Limit,
    kStress2Limit,
    kOutsideLimit,
    kInsideLimit,
    kSharedLimits,
};

// The shared requirements read once, and their limits by the checker's values: the loads
// in LodLd1 and LodLd2, the stresses in LodSt1 and LodSt2 against the safe stress SfeStr
// (or the one allowed), the diameters in OutDia and InsDia.
struct SharedLimits {
    explicit SharedLimits(const Requirements& requirements, std::string_view loadLabel,
                          Quantity loadQuantity);
    double stressAllowed(double safe) const { return StressAllowed(safe, allowed); }
    double excess(const ShownDesign& shown, std::size_t limit) const;
    std::string words(const ShownDesign& shown, std::size_t limit) const;
    // The scores by the checker's values, the solid length from that box.
    Scores scores(const ShownDesign& shown, std::string_view solidBox, double coils) const;

    const Requirements& requirements;
    Units units;
    double F1, t1, F2, t2, maxOD, minID, allowed;
    std::string_view loadLabel; // "Load" or "Torque"
    Quantity loadQuantity;
};

// A finder made of its tables and two functions, as each checker's is.
struct FinderTables {
    std::span<const RequirementDef> requirements;
    std::span<const DesignColumn> designColumns;
    Grid imperial;
    Grid metric;
    std::span<const TableColumn> columns;
    // Faults beyond the shared ones, which CheckShared adds first.
    void (*check)(const Requirements& requirements, std::vector<RequirementFault>& faults);
    std::unique_ptr<SpringSearch> (*prepare)(const Requirements& requirements,
                                             std::span<const double> wires, const Grid& grid);
};

class TableFinder final : public SpringFinder {
public:
    explicit TableFinder(FinderTables tables) : t_(tables) {}
    std::span<const RequirementDef> requirements() const override { return t_.requirements; }
    std::span<const DesignColumn> designColumns() const override { return t_.designColumns; }
    Grid grid(Units units) const override { return units == Units::Metric ? t_.metric : t_.imperial; }
    std::span<const TableColumn> columns() const override { return t_.columns; }
    std::vector<RequirementFault> check(const Requirements& requirements) const override;
    std::unique_ptr<SpringSearch> prepare(const Requirements& requirements,
                                          std::span<const double> wires) const override {
        return t_.prepare(requirements, wires, grid(requirements.units()));
    }

private:
    FinderTables t_;
};

// The bounds on a free value that a checker's own rules set exactly (a free length above the
// solid length, say), compared as the checker compares them.
struct ExactBounds {
    double above = -std::numeric_limits<double>::infinity();  // value > above
    double atLeast = -std::numeric_limits<double>::infinity(); // value >= atLeast
    double atMost = std::numeric_limits<double>::infinity();   // value <= atMost
    bool holds(double value) const { return value > above && value >= atLeast && value <= atMost; }
};

// Hands on the free steps of one mean diameter and coil count whose value (the step times
// the grid's freeMilli, in thousandths) lies in [lo, hi] of the closed forms and within the
// exact bounds: sure where it lies inside by more than the closed forms' margin, unsure (for
// the checker) within it of an end. The scores hold at the free value 0, but the stress,
// which rises by `stressPerUnit` per unit of the free value.
void EmitRuns(CandidateSink& sink, std::size_t wire, long mean, long coils, long freeMilli,
              double lo, double hi, const ExactBounds& exact, const Scores& atZero,
              double stressPerUnit);

// The margin of the closed forms at a value: wider than the last digits in which they may
// differ from the checker, and than the room every limit grants.
double PruneMargin(double value);

// The relative room every limit grants: a value on its bound, to the last digits a double
// carries, holds. The closed forms keep a wider margin than this where they may differ
// from the checker in the last digits.
inline constexpr double kLimitSlack = 1e-9;

// A requirement number that sets no limit.
inline constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();

} // namespace springcheck::designs
