// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/tension/calc.h"

#include "checkers/tension/results.h"
#include "core/numeric_text.h"

#include <cmath>

namespace springcheck::tension {

namespace {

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

constexpr IniTensionTable kIniTmi = {200, 180, 160, 140, 130, 110, 100, 90, 80, 70, 65, 60, 50, 0};
constexpr IniTensionTable kIniTmx = {300, 270, 240, 220, 190, 180, 160,
                                     150, 130, 120, 110, 100, 90,  0};

constexpr double kStressConst = 2.5465;   // stress = 2.5465 F D K / d^3
constexpr double kIniTensionConst = 2.55; // the initial-tension tables use their own constant
constexpr double kIniTensionMetric = 0.006944;
constexpr double kLoopDivisor = 3.1416;
constexpr double kWeightImperial = 3.165;  // kg per 1000 springs, inches
constexpr double kWeightMetric = 0.000193; // kg per 1000 springs, mm

// Nearest whole number, halves to the even neighbour; written out so that the table
// position does not depend on the floating-point rounding mode.
int RoundHalfEven(double x) {
    double whole = std::floor(x);
    const double rest = x - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

Mark MarkFor(bool error) {
    return error ? Mark::Error : Mark::Normal;
}

// One working point's results.
struct WorkingPoint {
    double load = 0;
    double stress = 0;
    double fltTol = 0;
    double bsTol = 0;
    double bsPercent = 0;
    Mark lengthMark = Mark::Keep;
    Mark stressMark = Mark::Keep;
};

// Called with d != 0 and L0 != 0, after SfeStr and StrFct are set.
WorkingPoint CalcPoint(const TensState& s, double R, double C, Units units, double length,
                       double tolerance) {
    WorkingPoint p;
    if (length == 0) return p; // colours of the point's boxes are left as they are
    const double L0 = s.FreLng;
    const double extension = length - L0;
    p.fltTol = tolerance != 0 ? extension * tolerance / 100 : 0;
    p.load = R * extension;
    p.lengthMark = MarkFor(length < L0);
    const StressResult stress = CalcStress(s, p.load);
    p.stress = stress.stress;
    p.stressMark = MarkFor(stress.overSafe);
    if (units == Units::Metric) {
        p.bsTol = R * (40 * extension + (L0 + 10) * (C + 25)) / 2000;
        p.bsPercent = p.load != 0 ? 100 * p.bsTol / p.load : 0;
    }
    return p;
}

} // namespace

StressResult CalcStress(const TensState& state, double load) {
    const double d = state.WirDia;
    StressResult r;
    r.stress = kStressConst * load * state.MenDia * state.StrFct / (d * d * d);
    r.overSafe = state.SfeStr != 0 && r.stress > state.SfeStr;
    return r;
}

void FillTables(TensState& state) {
    state.SafeStressTable = kSafeStress;
    state.IniTmiTable = kIniTmi;
    state.IniTmxTable = kIniTmx;
}

RecalcOutput RecalcSpring(TensState& s, const TensOptions& options) {
    const bool metric = options.units == Units::Metric;
    const double d = s.WirDia;
    const double D = s.MenDia;

    // Material.
    const MaterialValues material =
        SetMaterial(options.material, options.units, ModulusColumn::Rigidity);
    s.ModCat = material.ModCat;
    s.ModVal = material.ModVal;
    s.RelDen = material.RelDen;
    s.MtlIdx = options.material;

    // Safe stress; no list entry (-1) has none.
    double S = 0;
    if (s.MtlIdx >= 0) S = SafeStress(s.SafeStressTable, s.MtlIdx, d, options.units, s.DiaBand);

    // Spring index and stress factor.
    double C = 0;
    double K = 0;
    if (D != 0 && d != 0) {
        C = D / d;
        K = C != 1 ? (C + 0.2) / (C - 1) : 0;
    }
    s.SfeStr = S;
    s.StrFct = K;

    // Initial-tension limits. Positions outside the tables (2.49 < C < 2.5 rounds to -1)
    // give no limits.
    double iniMin = 0;
    double iniMax = 0;
    if (C > 2.49 && C < 16) {
        const int p = RoundHalfEven(C - 3);
        if (p >= 0 && p < kIniTensionPositions) {
            const double d3 = d * d * d;
            iniMin = s.IniTmiTable[p] * 100.0 * d3 / (kIniTensionConst * D);
            iniMax = s.IniTmxTable[p] * 100.0 * d3 / (kIniTensionConst * D);
            if (metric) {
                iniMin *= kIniTensionMetric;
                iniMax *= kIniTensionMetric;
            }
        }
    }

    // Coils and body length.
    const double actText = ParseNumber(options.actClsText);
    double n = 0;
    double bodyShown = 0;
    if (options.coils == CoilMode::NumCls) {
        n = actText;
        if (d != 0) bodyShown = d * (n + 1);
    } else if (d != 0) {
        n = actText / d - 1;
        bodyShown = n;
    }
    // A body length too large to show is left blank; where the box shows the number of
    // coils, that number is as not given.
    bool bodyInRange = true;
    if (!InRange({bodyShown})) {
        bodyInRange = false;
        bodyShown = 0;
        if (options.coils == CoilMode::BodLen) n = 0;
    }
    // An index too large to show means the diameters are out of proportion: as not given.
    const bool indexInRange = InRange({C});
    if (!indexInRange) C = K = 0;
    s.StrFct = K;

    double R = 0, W = 0, A = s.LopAlw, maxLoad = 0, maxLen = 0;
    WorkingPoint p1;
    WorkingPoint p2;
    const bool computable = d != 0 && D != 0 && n != 0 && indexInRange;
    if (computable) {
        const double U = metric ? 100 : 100000;
        R = s.ModVal * U * (d * d * d * d) / (8 * n * (D * D * D));
        switch (options.loops) {
        case LoopForm::Half:
            A = D;
            break;
        case LoopForm::Full:
            A = 2 * D;
            break;
        case LoopForm::DevLen:
            A = s.DevLen / kLoopDivisor;
            break;
        }
        W = (metric ? kWeightMetric : kWeightImperial) * s.RelDen * d * d * (n * D + A);

        const double L0 = s.FreLng;
        if (L0 != 0) {
            // At C = 1 exactly K is 0: no load reaches the safe stress, so none is shown;
            // with modulus 0 (R = 0) the spring never extends, so the length is L0.
            maxLoad = K != 0 ? S * d * d * d / (kStressConst * D * K) : 0;
            maxLen = R != 0 ? L0 + maxLoad / R : L0;
            p1 = CalcPoint(s, R, C, options.units, s.LodLn1, s.LodTl1);
            p2 = CalcPoint(s, R, C, options.units, s.LodLn2, s.LodTl2);
        }
    }

    // Each result was computed from the full values of the others; one that overflowed or
    // is too large to show takes its trapped value alone, and the others stay.
    TrapUnshowable({&iniMin, &iniMax, &R, &A, &W, &maxLoad, &maxLen, &p1.load, &p1.stress,
                    &p1.fltTol, &p1.bsTol, &p1.bsPercent, &p2.load, &p2.stress, &p2.fltTol,
                    &p2.bsTol, &p2.bsPercent});
    if (!computable) {
        R = W = maxLoad = maxLen = iniMin = iniMax = 0;
        A = s.LopAlw;
        p1 = WorkingPoint{};
        p2 = WorkingPoint{};
    }

    s.SprInd = C;
    s.StrFct = K;
    s.IniTmi = iniMin;
    s.IniTmx = iniMax;
    s.ActCls = n;
    s.BdyLen = bodyShown;
    s.SprRte = R;
    s.LopAlw = A;
    s.WgtThs = W;
    s.MxsLod = maxLoad;
    s.MxsLen = maxLen;
    s.LodLd1 = p1.load;
    s.LodSt1 = p1.stress;
    s.FltLd1 = p1.fltTol;
    s.BstLt1 = p1.bsTol;
    s.BstLp1 = p1.bsPercent;
    s.LodLd2 = p2.load;
    s.LodSt2 = p2.stress;
    s.FltLd2 = p2.fltTol;
    s.BstLt2 = p2.bsTol;
    s.BstLp2 = p2.bsPercent;

    RecalcOutput out;
    const bool wireTooThick = C < 1 && C != 0;
    out.beep = wireTooThick;
    out.captions.reserve(2);
    out.captions.push_back({"ErrLab", wireTooThick ? "ERROR" : ""});
    out.captions.push_back({"BdyCls", options.coils == CoilMode::NumCls ? "Body Len" : "No Coils"});

    out.marks = {
        {"SprInd", MarkFor((C < 5 || C > 20) && C != 0)},
        {"LodLn1", p1.lengthMark},
        {"LodSt1", p1.stressMark},
        {"LodLn2", p2.lengthMark},
        {"LodSt2", p2.stressMark},
    };

    static constexpr std::string_view kBodyMask = form::MaskOf(kResults, "BdyLen");
    form::AppendResultTexts(
        out.texts, kResults, s,
        {{"ModRig", material.modulusText},
         {"BdyLen", d != 0 && bodyInRange ? FormatValue(bodyShown, kBodyMask) : std::string()}});
    return out;
}

const std::array<InputField, kInputCount>& InputFields() {
    static const std::array<InputField, kInputCount> fields = {{
        {"DevLen", &TensState::DevLen},
        {"WirDia", &TensState::WirDia},
        {"OutDia", &TensState::OutDia},
        {"MenDia", &TensState::MenDia},
        {"InsDia", &TensState::InsDia},
        {"ActCls", nullptr}, // RecalcSpring parses the box text itself
        {"FreLng", &TensState::FreLng},
        {"LodLn1", &TensState::LodLn1},
        {"LodTl1", &TensState::LodTl1},
        {"LodLn2", &TensState::LodLn2},
        {"LodTl2", &TensState::LodTl2},
    }};
    return fields;
}

} // namespace springcheck::tension
