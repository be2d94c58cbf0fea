// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/calc.h"

#include "checkers/compression/results.h"
#include "core/numeric_text.h"

#include <cmath>

namespace springcheck::compression {

namespace {

using namespace std::string_view_literals;

constexpr springcheck::SafeStressTable kSafeStress = {{
    {156, 171, 141, 141},
    {144, 157, 135, 135},
    {131, 142, 126, 126},
    {117, 129, 113, 113},
    {113, 122, 104, 104},
    {102, 110, 98, 98},
    {90, 103, 72, 72},
    {80, 95, 55, 55},
}};

constexpr std::array<InputField, kInputCount> kInputFields = {{
    {"WirDia"sv, &CompState::WirDia},
    {"OutDia"sv, &CompState::OutDia},
    {"MenDia"sv, &CompState::MenDia},
    {"InsDia"sv, &CompState::InsDia},
    {"ActCls"sv, &CompState::ActCls},
    {"FreLng"sv, &CompState::FreLng},
    {"LodLn1"sv, &CompState::LodLn1},
    {"LodTl1"sv, &CompState::LodTl1},
    {"LodLn2"sv, &CompState::LodLn2},
    {"LodTl2"sv, &CompState::LodTl2},
}};

// Arithmetic that records the first fault as the floating-point unit would flag it, instead
// of carrying inf or NaN into a result. The unit's own flags are not reliable under
// optimisation, so every operation checks its operands and its result.
class FaultTrap {
public:
    ArithFault fault() const { return fault_; }

    double add(double a, double b) { return check(a, b, a + b); }
    double sub(double a, double b) { return check(a, b, a - b); }
    double mul(double a, double b) { return check(a, b, a * b); }
    double div(double a, double b) {
        if (fault_ == ArithFault::None && b == 0 && !std::isnan(a)) {
            fault_ = a == 0 ? ArithFault::Overflow : ArithFault::DivisionByZero;
        }
        return check(a, b, a / b);
    }

    // The trapped value: 0 after a fault. An infinite input that ran through every step
    // without a flag, or a result too large for a box (a gap that comes out as a rounding
    // residue in place of 0), still cannot be shown, and counts as an overflow.
    double result(double r) {
        if (fault_ == ArithFault::None && !InRange({r})) fault_ = ArithFault::Overflow;
        return fault_ == ArithFault::None ? r : 0;
    }

private:
    double check(double a, double b, double r) {
        if (fault_ != ArithFault::None) return 0;
        if (std::isnan(r)) {
            fault_ = ArithFault::Invalid; // inf x 0, inf - inf, inf / inf, a NaN operand
        } else if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) {
            fault_ = ArithFault::Overflow;
        }
        return fault_ == ArithFault::None ? r : 0;
    }

    ArithFault fault_ = ArithFault::None;
};

std::string_view TangleClass(double t) {
    if (t <= 0) return "None";
    if (t <= 1) return "Low";
    if (t <= 1.5) return "Medium";
    return "High";
}

Mark ErrorIf(bool condition) {
    return condition ? Mark::Error : Mark::Normal;
}

// Results that the not-computable step sets to 0 (SprRte to BssFln, tangle included).
void ZeroSpringResults(CompState& s) {
    s.SprRte = s.NatFrq = s.SolLen = s.WgtThs = 0;
    s.SolLod = s.SolStr = s.TngFct = 0;
    s.LodLd1 = s.LodLd2 = s.LodSt1 = s.LodSt2 = s.FltLd1 = s.FltLd2 = 0;
    s.BstLt1 = s.BstLp1 = s.BstLt2 = s.BstLp2 = s.BssFln = 0;
}

// Results that a missing free length sets to 0.
void ZeroLengthResults(CompState& s) {
    s.SolLod = s.SolStr = s.TngFct = 0;
    s.LodLd1 = s.LodLd2 = s.LodSt1 = s.LodSt2 = s.FltLd1 = s.FltLd2 = 0;
    s.BstLt1 = s.BstLp1 = s.BstLt2 = s.BstLp2 = s.BssFln = 0;
}

struct PointMarks {
    Mark length = Mark::Keep;
    Mark stress = Mark::Keep;
};

// One working point at loaded length len (needs L0 != 0).
PointMarks WorkingPoint(const CompState& s, bool metric, double len, double tol, double& load,
                        double& stress, double& fltTol, double& bsTol, double& bsPercent) {
    if (len == 0) {
        load = stress = fltTol = bsTol = bsPercent = 0;
        return {};
    }
    const double L0 = s.FreLng;
    const double R = s.SprRte;
    fltTol = tol != 0 ? (L0 - len) * tol / 100 : 0;
    load = R * (L0 - len);
    PointMarks marks;
    marks.length = ErrorIf(len > L0 || len < s.SolLen);
    const StressResult st = CalcStress(s, load);
    stress = st.stress;
    marks.stress = ErrorIf(st.overSafe);
    if (metric) {
        bsTol = R * ((L0 + 10) * (s.SprInd + 25) + 40 * (L0 - len)) / 2000;
        bsPercent = load != 0 ? 100 * bsTol / load : 0;
    } else {
        bsTol = bsPercent = 0;
    }
    return marks;
}

} // namespace

void FillTables(CompState& state) {
    state.SafeStressTable = kSafeStress;
}

const std::array<InputField, kInputCount>& InputFields() {
    return kInputFields;
}

StressResult CalcStress(const CompState& state, double load) {
    StressResult r;
    r.stress = 2.5465 * load * state.MenDia * state.StrFct / std::pow(state.WirDia, 3);
    r.overSafe = state.SfeStr != 0 && r.stress > state.SfeStr;
    return r;
}

ArithFault CalcTangle(CompState& state, const CompOptions& options) {
    const double n = state.ActCls;
    const double d = state.WirDia;
    FaultTrap x;
    const double nt = x.add(n, options.closed ? 3 : 1);
    const double lPrime = options.ground ? x.add(state.FreLng, d) : state.FreLng;
    const double g = x.div(x.sub(lPrime, x.mul(nt, d)), n);
    const double q = x.div(g, d);
    const double u = x.sub(1, x.div(d, g));
    const double v = x.mul(x.sub(x.div(state.OutDia, d), 1.5), u);
    const double t = x.div(v, q);
    state.TngFct = x.result(t);
    state.TngCls = TangleClass(state.TngFct);
    return x.fault();
}

RecalcOutput RecalcSpring(CompState& s, const CompOptions& options) {
    const bool metric = options.units == Units::Metric;

    // Material and modulus box.
    const MaterialValues material =
        SetMaterial(options.material, options.units, ModulusColumn::Rigidity);
    s.ModCat = material.ModCat;
    s.ModVal = material.ModVal;
    s.RelDen = material.RelDen;
    s.MtlIdx = options.material;

    const double d = s.WirDia;
    const double D = s.MenDia;
    const double n = s.ActCls;
    const double L0 = s.FreLng;

    // Safe stress; none for materials 4 to 11, without a wire diameter or without a selection.
    s.SfeStr = SafeStress(s.SafeStressTable, s.MtlIdx, d, options.units, s.DiaBand);

    // Spring index and stress factor. An index beyond what a box can show means the
    // diameters are out of proportion: treat it as not given.
    double C = 0;
    double K = 0;
    if (D != 0 && d != 0) {
        C = D / d;
        K = C != 1 ? (C + 0.2) / (C - 1) : 0;
    }
    const bool indexInRange = InRange({C});
    if (!indexInRange) C = K = 0;
    s.SprInd = C;
    s.StrFct = K;

    RecalcOutput out;
    out.beep = C < 1 && C != 0;
    const Mark indexMark = ErrorIf((C < 5 || C > 20) && C != 0);
    PointMarks solid; // FreLng (length) and SolStr (stress)
    PointMarks point1;
    PointMarks point2;

    const bool computable = n != 0 && D != 0 && d != 0 && indexInRange;
    if (computable) {
        const double U = metric ? 100 : 100000;
        s.SprRte = s.ModVal * U * std::pow(d, 4) / (8 * n * std::pow(D, 3));
        s.NatFrq = 4 * 3510 * d / (n * std::pow(D, 2));
        double ns = n + (options.closed ? 2.5 : 1);
        if (options.ground) ns -= 1;
        s.SolCls = ns;
        const double nw = options.ground ? ns : ns - 1;
        const double k = metric ? 0.000193 : 3.165;
        s.WgtThs = k * s.RelDen * std::pow(d, 2) * D * nw;
        s.SolLen = d * ns;

        if (L0 == 0) {
            ZeroLengthResults(s);
            s.TngCls = " ";
        } else {
            solid.length = ErrorIf(L0 <= s.SolLen);
            s.SolLod = s.SprRte * (L0 - s.SolLen);
            const StressResult st = CalcStress(s, s.SolLod);
            s.SolStr = st.stress;
            solid.stress = ErrorIf(st.overSafe);
            CalcTangle(s, options);
            s.BssFln = metric ? (L0 + 10) * (C + 25) / 2000 : 0;
            point1 = WorkingPoint(s, metric, s.LodLn1, s.LodTl1, s.LodLd1, s.LodSt1, s.FltLd1,
                                  s.BstLt1, s.BstLp1);
            point2 = WorkingPoint(s, metric, s.LodLn2, s.LodTl2, s.LodLd2, s.LodSt2, s.FltLd2,
                                  s.BstLt2, s.BstLp2);
        }

        // Each result was computed from the full values of the others; one that overflowed
        // or is too large to show takes its trapped value alone, and the others stay.
        TrapUnshowable({&s.SprRte, &s.NatFrq, &s.SolLen, &s.SolLod, &s.SolStr, &s.WgtThs,
                        &s.LodLd1, &s.LodSt1, &s.FltLd1, &s.BstLt1, &s.BstLp1, &s.LodLd2,
                        &s.LodSt2, &s.FltLd2, &s.BstLt2, &s.BstLp2, &s.BssFln});
    } else {
        ZeroSpringResults(s);
        s.TngCls.clear();
    }

    out.captions.push_back({"ErrLab"sv, out.beep ? "ERROR" : ""});
    out.marks = {
        {"SprInd"sv, indexMark},     {"FreLng"sv, solid.length},  {"SolStr"sv, solid.stress},
        {"LodLn1"sv, point1.length}, {"LodSt1"sv, point1.stress}, {"LodLn2"sv, point2.length},
        {"LodSt2"sv, point2.stress},
    };

    static constexpr std::string_view kTangleMask = form::MaskOf(kResults, "TngFct");
    form::AppendResultTexts(out.texts, kResults, s,
                            {{"ModRig"sv, material.modulusText},
                             {"TngFct"sv, FormatValue(s.TngFct, kTangleMask) + " - " + s.TngCls}});
    return out;
}

} // namespace springcheck::compression
