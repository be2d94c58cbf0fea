// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one tension recalculation (formatting included) and of one details report.
#include "checkers/tension/calc.h"
#include "checkers/tension/examples.h"
#include "checkers/tension/report.h"

#include <benchmark/benchmark.h>

namespace {

using namespace springcheck;
using namespace springcheck::tension;

void BM_TensionRecalc(benchmark::State& bench) {
    // Copies made once, outside the timing; the loop keeps passing the same state on from one
    // recalculation to the next.
    auto [state, options] = examples::Imperial();
    for (auto _ : bench) {
        RecalcOutput out = RecalcSpring(state, options);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TensionRecalc);

void BM_TensionReport(benchmark::State& bench) {
    auto [state, options] = examples::Imperial();
    // Needed before the loop for two things: the result texts copied into the snapshot, and the
    // state that the report is given.
    const RecalcOutput out = RecalcSpring(state, options);
    WindowSnapshot shown;
    for (const BoxText& t : out.texts) shown.texts[std::string(t.box)] = t.text;
    shown.texts["MtlTyp"] = "Music Wire";
    // The inputs are written after the results, so they replace a result text of the same name.
    // The diameters agree with each other: 0.562 outside less the 0.062 wire is 0.500 mean, and
    // less the wire again is 0.438 inside.
    shown.texts["WirDia"] = "0.062";
    shown.texts["OutDia"] = "0.562";
    shown.texts["MenDia"] = "0.500";
    shown.texts["InsDia"] = "0.438";
    shown.texts["ActCls"] = "20.0";
    shown.texts["FreLng"] = "1.750";
    shown.texts["LodLn1"] = "2.250";
    shown.texts["LodLn2"] = "2.750";
    shown.texts["LodTl1"] = "10";
    shown.texts["LodTl2"] = "5";
    shown.texts["ModUni"] = "lbs/ sq.in";
    shown.texts["SrtUni"] = "lbs/in";
    shown.texts["StrUni"] = "lbs/ sq in";
    shown.texts["Ld1Uni"] = "lbs";
    shown.texts["SldUni"] = "lbs";
    for (auto _ : bench) {
        // The snapshot and the time text are fixed, so each iteration asks for the same report.
        std::string text =
            DetailsReport(shown, options, state, kDefaultCaption, "20/12/2026 10:15:00");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TensionReport);

} // namespace
