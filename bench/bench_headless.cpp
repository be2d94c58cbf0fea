// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a display, as the batch checker runs it for each design: a fresh
// window, then the design typed in key by key. Against the recalculations alone that the
// same keys cause, so the ratio is the cost of the window's bookkeeping.
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"
#include "core/numeric_text.h"
#include "form/headless_window.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace springcheck;
using Entry = form::DesignEntry;

const std::vector<Entry> kDesign = {
    {"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"},    {"FreLng", "2.25"},
    {"LodLn1", "1.75"},  {"LodTl1", "10"},   {"LodLn2", "1.25"}, {"LodTl2", "5"},
};

void BM_HeadlessOpen(benchmark::State& st) {
    for (auto _ : st) {
        form::HeadlessWindow window(compression::WindowDefinition(),
                                  std::make_unique<compression::CompressionModel>());
        benchmark::DoNotOptimize(window.text("SprInd"));
    }
}
BENCHMARK(BM_HeadlessOpen);

void BM_HeadlessFill(benchmark::State& st) {
    for (auto _ : st) {
        form::HeadlessWindow window(compression::WindowDefinition(),
                                  std::make_unique<compression::CompressionModel>());
        window.fill(kDesign);
        benchmark::DoNotOptimize(window.text("SprInd"));
    }
}
BENCHMARK(BM_HeadlessFill);

// Baseline: one recalculation per key of the same design and one per rewrite, on a model
// fed the values directly.
void BM_HeadlessFillRecalcsOnly(benchmark::State& st) {
    std::size_t keys = 0;
    for (const Entry& e : kDesign) keys += e.text.size() + 1;
    for (auto _ : st) {
        compression::CompressionModel model;
        const bool metric = false, closed = true, ground = true;
        const int material = 0;
        struct Controls final : form::ControlStates {
            const bool *m, *c, *g;
            const int* mat;
            const bool* optionSelected(std::string_view o) const override {
                return o == "MetUni" ? m : o == "EndCls" ? c : o == "EndGnd" ? g : nullptr;
            }
            const int* listPosition(std::string_view) const override { return mat; }
            const std::string* inputText(std::string_view) const override { return nullptr; }
        } controls;
        controls.m = &metric;
        controls.c = &closed;
        controls.g = &ground;
        controls.mat = &material;
        model.bind(controls);
        for (const Entry& e : kDesign) *model.value(e.control) = ParseNumber(e.text);
        for (std::size_t k = 0; k < keys; ++k) benchmark::DoNotOptimize(model.recalc());
    }
}
BENCHMARK(BM_HeadlessFillRecalcsOnly);

} // namespace
