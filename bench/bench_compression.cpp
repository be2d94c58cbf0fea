// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/calc.h"
#include "checkers/compression/examples.h"
#include "checkers/compression/report.h"
#include "core/numeric_text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace springcheck;
using namespace springcheck::compression;

// Baseline: the twenty mask formats that a recalculation writes, with no arithmetic.
void BM_CompressionFormatOnly(benchmark::State& st) {
    CompState s = examples::Imperial().state;
    // Run once for its effect on the state: the returned output is dropped, and the numbers to
    // format are read from the state afterwards, so this call must come before the array is built.
    RecalcSpring(s, CompOptions{});
    const double values[] = {s.WgtThs, s.SolLen, s.SfeStr, s.SolStr, s.SprRte, s.SprInd, s.NatFrq,
                             s.SolLod, s.TngFct, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1, s.BstLp1,
                             s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2, s.BssFln};
    for (auto _ : st) {
        // One iteration is all twenty calls, so its time compares directly with one iteration of
        // BM_CompressionRecalc.
        for (double v : values) benchmark::DoNotOptimize(FormatValue(v, "##0.000"));
    }
}
BENCHMARK(BM_CompressionFormatOnly);

void BM_CompressionRecalc(benchmark::State& st) {
    CompState s = examples::Imperial().state;
    const CompOptions options;
    for (auto _ : st) {
        // The state is not reset between iterations, so each recalculation starts from what the
        // one before left in it.
        RecalcOutput out = RecalcSpring(s, options);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CompressionRecalc);

void BM_CompressionReport(benchmark::State& st) {
    CompState s = examples::Imperial().state;
    const CompOptions options{Units::Metric, 1, true, true};
    const RecalcOutput out = RecalcSpring(s, options);
    WindowSnapshot shown;
    // Result texts go in first. The inputs and unit labels below assign through operator[], so
    // where a name occurs twice the later text wins.
    for (const BoxText& t : out.texts) shown.texts[std::string(t.box)] = t.text;
    for (const InputField& f : InputFields()) shown.texts[std::string(f.box)] = "0.000";
    for (const char* label : {"SldUni", "Ld1Uni", "SrtUni", "ModUni", "StrUni"})
        shown.texts[label] = "N/ sq.mm.";
    shown.texts["MtlTyp"] = "Music Wire";
    for (auto _ : st) {
        std::string text = DetailsReport(shown, options, s, kDefaultCaption, "20/12/2026 02:40:00");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CompressionReport);

} // namespace
