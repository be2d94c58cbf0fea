// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text runs on every keystroke for every result box: against std::to_chars
// writing the same doubles into a std::string.
#include "core/numeric_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using springcheck::FormatValue;
using springcheck::ParseNumber;

constexpr std::string_view kTypicalTexts[] = {
    "0.025",   "1.25", "12.5", "150",       "0.5",    "2e-3",  " 1 250", "-3.75",
    "12.5 mm", "",     "8",    "1234.5678", "0.0625", "30000", "7.",     ".375",
};

// Results of typical magnitude: wire diameters to loads and stresses, both signs rare.
const std::vector<double>& TypicalValues() {
    // Built once, on the first call, by the lambda invoked in place. Later callers get the same
    // vector, so the mask, general and to_chars benchmarks all format the same numbers.
    static const std::vector<double> values = [] {
        // The fixed seed makes the generator repeat its sequence on every run, which keeps timings
        // of separate runs comparable.
        std::mt19937_64 gen(7);
        std::uniform_real_distribution<double> exponent(-3.0, 5.0);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::vector<double> v(1000);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The floor turns the exponent into a whole number from -3 to 4, so sizes run from
            // 0.001 to just under 100000. A mantissa of 2.5 with an exponent of -1.4 gives 2.5 *
            // 10^-2 = 0.025.
            v[i] = mantissa(gen) * std::pow(10.0, std::floor(exponent(gen)));
            // Indexes 0, 10, 20 and so on turn negative: 100 of the 1000 values.
            if (i % 10 == 0) v[i] = -v[i];
        }
        return v;
    }();
    return values;
}

void BM_ParseNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(kTypicalTexts[i]));
        // Wraps after the last text, so the reported time is an average over the whole mix, the
        // empty text included.
        i = (i + 1) % std::size(kTypicalTexts);
    }
}
BENCHMARK(BM_ParseNumber);

// Takes a mask besides the state, so it is registered once per mask further down.
void BM_FormatValue(benchmark::State& state, std::string_view mask) {
    const auto& values = TypicalValues();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatValue(values[i], mask);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % values.size();
    }
}

void BM_FormatGeneral(benchmark::State& state) {
    const auto& values = TypicalValues();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatValue(values[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_ToCharsBaseline(benchmark::State& state) {
    const auto& values = TypicalValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // Ample room: the longest text here is a sign, six digits, the point and three decimals.
        // to_chars writes no terminating null, so the string is built from the end pointer.
        char buf[64];
        const auto end =
            std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::fixed, 3).ptr;
        std::string text(buf, end);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToCharsBaseline);

// The initialiser runs before main, for its side effect of registering; the constant itself
// carries no information.
const bool kMasksRegistered = [] {
    for (const char* mask : {"##0.000", "##0.0##", "#,##0.000", "##,##0.000", "###,###", "##,###",
                             "#0.00", "##0.00", "#0.###"}) {
        // The view stays valid when the benchmark runs later, because each mask is a string
        // literal.
        benchmark::RegisterBenchmark((std::string("BM_FormatValue/") + mask).c_str(),
                                     BM_FormatValue, std::string_view(mask));
    }
    return true;
}();

} // namespace
