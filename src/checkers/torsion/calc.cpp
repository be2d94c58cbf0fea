// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/calc.h"

#include "checkers/torsion/results.h"
#include "core/numeric_text.h"

#include <cmath>

namespace springcheck::torsion {

namespace {

using namespace std::string_view_literals;

// Thousands of lbs/sq.in. by wire-size band (rows) and material 0..3 (columns). Music wire
// is higher in band 1 than in band 0: that is the table, not a typo.
constexpr springcheck::SafeStressTable kSafeStress{{
    {170, 202, 190, 190},
    {164, 211, 178, 178},
    {148, 190, 163, 163},
    {140, 173, 147, 147},
    {127, 162, 140, 140},
    {113, 146, 119, 119},
    {102, 135, 97, 97},
    {90, 125, 76, 76},
}};

// The program's own constants: 3.1416 rather than pi for the wire length, 10.2 rather
// than 32/pi for the bending stress, and 10.8 in the rate per revolution.
constexpr double kPi = 3.1416;
constexpr double kBending = 10.2;
constexpr double kRateDivisor = 10.8;

// One working point: torque, stress and free-angle tolerance, and the stress box's mark.
struct WorkingPoint {
    double torque = 0;
    double stress = 0;
    double tolerance = 0;
    Mark mark = Mark::Keep;
};

WorkingPoint ComputePoint(const TorsState& s, double loadAngle, double tolerance) {
    WorkingPoint p;
    if (loadAngle == 0) return p; // not given: zeros, the stress box keeps its colours
    // Only the distance from the free angle counts, in either direction.
    const double sweep = s.FreAng - loadAngle;
    p.tolerance = tolerance != 0 ? std::fabs(sweep * tolerance / 100) : 0;
    p.torque = std::fabs(sweep * s.SprRte / 360);
    const StressResult st = CalcStress(s, p.torque);
    p.stress = st.stress;
    p.mark = st.overSafe ? Mark::Error : Mark::Normal;
    return p;
}

} // namespace

void FillTables(TorsState& state) {
    state.SafeStressTable = kSafeStress;
}

StressResult CalcStress(const TorsState& state, double torque) {
    const double d = state.WirDia;
    StressResult r;
    r.stress = kBending * torque * state.StrFct / (d * d * d);
    r.overSafe = state.SfeStr != 0 && r.stress > state.SfeStr;
    return r;
}

RecalcOutput RecalcSpring(TorsState& state, const TorsOptions& options) {
    TorsState& s = state;
    const bool imperial = options.units == Units::Imperial;
    const double d = s.WirDia;
    const double D = s.MenDia;
    const double N = s.ActCls;

    // Material.
    MaterialValues material =
        SetMaterial(options.material, options.units, ModulusColumn::Elasticity);
    s.ModCat = material.ModCat;
    s.ModVal = material.ModVal;
    s.RelDen = material.RelDen;
    s.MtlIdx = options.material;

    // Safe stress. SafeStress gives 0 for no selection, materials 4 on and d = 0.
    s.SfeStr = SafeStress(s.SafeStressTable, s.MtlIdx, d, options.units, s.DiaBand);

    // Weight: the coils' wire plus the legs.
    s.WgtThs = 0;
    if (d != 0) {
        const double k = imperial ? 101 : 0.00616;
        s.WgtThs = k * d * d * (kPi * N * D + s.TtlLeg) * s.RelDen / 100;
        TrapUnshowable({&s.WgtThs});
    }

    // Index.
    s.SprInd = 0;
    s.StrFct = 0;
    if (D != 0 && d != 0) {
        s.SprInd = D / d;
        s.StrFct = s.SprInd != 0.75 ? s.SprInd / (s.SprInd - 0.75) : 0;
    }

    // Rate, solid length and working points.
    s.SprRte = 0;
    s.SolLen = 0;
    WorkingPoint p1;
    WorkingPoint p2;
    // An index too large to show means the diameters are out of proportion: as not given.
    const bool indexInRange = InRange({s.SprInd});
    if (!indexInRange) {
        s.SprInd = 0;
        s.StrFct = 0;
    }
    if (d != 0 && D != 0 && N != 0 && indexInRange) {
        const double f = imperial ? 100000 : 100;
        s.SprRte = f * s.ModVal * (d * d * d * d) / (kRateDivisor * N * D);
        s.SolLen = d * (N + 1);
        if (s.FreAng != 0) {
            p1 = ComputePoint(s, s.LodAng1, s.LodTl1);
            p2 = ComputePoint(s, s.LodAng2, s.LodTl2);
        }
    }

    // Each result was computed from the full values of the others; one that overflowed or
    // is too large to show takes its trapped value alone, and the others stay.
    TrapUnshowable({&s.SprRte, &s.SolLen, &p1.torque, &p1.stress, &p1.tolerance, &p2.torque,
                    &p2.stress, &p2.tolerance});
    s.LodLd1 = p1.torque;
    s.LodSt1 = p1.stress;
    s.FltLd1 = p1.tolerance;
    s.LodLd2 = p2.torque;
    s.LodSt2 = p2.stress;
    s.FltLd2 = p2.tolerance;

    RecalcOutput out;
    // Error label: the wire is thicker than the mean diameter.
    const double C = s.SprInd;
    const bool wireTooThick = C < 1 && C != 0;
    out.captions.push_back({"ErrLab"sv, wireTooThick ? "ERROR" : ""});
    out.beep = wireTooThick;

    // Index colour.
    out.marks.push_back({"SprInd"sv, (C < 5 || C > 20) && C != 0 ? Mark::Error : Mark::Normal});
    out.marks.push_back({"LodSt1"sv, p1.mark});
    out.marks.push_back({"LodSt2"sv, p2.mark});

    form::AppendResultTexts(out.texts, kResults, s,
                            {{"ModEls"sv, std::move(material.modulusText)}});
    return out;
}

const std::array<InputField, kInputCount>& InputFields() {
    static constexpr std::array<InputField, kInputCount> fields{{
        {"TtlLeg", &TorsState::TtlLeg},
        {"WirDia", &TorsState::WirDia},
        {"OutDia", &TorsState::OutDia},
        {"MenDia", &TorsState::MenDia},
        {"InsDia", &TorsState::InsDia},
        {"ActCls", &TorsState::ActCls},
        {"FreAng", &TorsState::FreAng},
        {"LodAng1", &TorsState::LodAng1},
        {"LodTl1", &TorsState::LodTl1},
        {"LodAng2", &TorsState::LodAng2},
        {"LodTl2", &TorsState::LodTl2},
    }};
    return fields;
}

} // namespace springcheck::torsion
