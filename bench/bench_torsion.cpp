// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker's work per keystroke (one recalculation with its texts) and per
// report.
#include "checkers/torsion/calc.h"
#include "checkers/torsion/examples.h"
#include "checkers/torsion/report.h"

#include <benchmark/benchmark.h>

namespace {

using namespace springcheck;
using namespace springcheck::torsion;

void BM_TorsionRecalc(benchmark::State& bm) {
    // Set up once; the loop measures repeated recalculation of this one state, not the loading of
    // the example.
    TorsState s = examples::Imperial().state;
    const TorsOptions options;
    for (auto _ : bm) {
        RecalcOutput out = RecalcSpring(s, options);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TorsionRecalc);

void BM_TorsionReport(benchmark::State& bm) {
    TorsState s = examples::Imperial().state;
    const TorsOptions options;
    const RecalcOutput out = RecalcSpring(s, options);
    WindowSnapshot shown;
    // This assignment replaces the whole map, so it has to come before the results are added. The
    // diameters fit together: 0.800 less the 0.080 wire is 0.720, and less the wire again is
    // 0.640.
    shown.texts = {{"TtlLeg", "2"},          {"WirDia", "0.080"},
                   {"OutDia", "0.800"},      {"MenDia", "0.720"},
                   {"InsDia", "0.640"},      {"ActCls", "6.0"},
                   {"FreAng", "180"},        {"LodAng1", "120"},
                   {"LodTl1", "10"},         {"LodAng2", "90"},
                   {"LodTl2", "10"},         {"MtlTyp", "Carbon Steel"},
                   {"ModUni", "lbs/ sq.in"}, {"SrtUni", "lbs.ins / Rev"},
                   {"StrUni", "lbs/ sq in"}, {"Ld1Uni", "lbs.ins"}};
    // emplace leaves an existing key alone, so an input typed above keeps its text even if the
    // output holds a box of the same name.
    for (const BoxText& t : out.texts) shown.texts.emplace(t.box, t.text);
    for (auto _ : bm) {
        // Only building the report is timed; the recalculation and the snapshot are done before
        // the loop.
        std::string text = DetailsReport(shown, options, s, kDefaultCaption, "20/12/2026 02:40:00");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TorsionReport);

} // namespace
