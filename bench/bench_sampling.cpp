// Cost of one listed number (drawn, formatted, appended with its line break) and of a whole
// 99,999-line text, for each kind. Goals: 30 ns per uniform line, 60 ns per Gaussian line.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sampling/draw.h"
#include "sampling/format.h"
#include "sampling/random_source.h"
#include "sampling/request.h"

namespace {

using sampling::SampleKind;
using sampling::SamplePlan;

constexpr std::int64_t kFullCount = 99'999; // the count field's five digits

const SamplePlan kDie{SampleKind::Uniform, 1, 6, kFullCount};
const SamplePlan kWide{SampleKind::Uniform, 0, 999'999'999'999, kFullCount};
const SamplePlan kGaussian{SampleKind::Gaussian, 0, 0, kFullCount};

// One line per iteration, appended to a text that is emptied (keeping its capacity) every 4096
// lines, as the window's text grows.
void BM_Line(benchmark::State& state, const SamplePlan& plan) {
    sampling::RandomSource source(12345);
    std::string text;
    text.reserve(4096 * 32);
    std::int64_t lines = 0;
    for (auto _ : state) {
        if (++lines % 4096 == 0) {
            text.clear();
        }
        sampling::AppendSampleLine(plan, source, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole text of a 99,999-line run, built from an empty string: the string's growth (and the
// fresh memory it touches) is counted too.
void BM_Text(benchmark::State& state, const SamplePlan& plan) {
    sampling::RandomSource source(12345);
    for (auto _ : state) {
        std::string text;
        for (std::int64_t i = 0; i < plan.count; ++i) {
            sampling::AppendSampleLine(plan, source, text);
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * plan.count);
}

// The same text written into a string that keeps its capacity from one run to the next.
void BM_TextReused(benchmark::State& state, const SamplePlan& plan) {
    sampling::RandomSource source(12345);
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (std::int64_t i = 0; i < plan.count; ++i) {
            sampling::AppendSampleLine(plan, source, text);
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * plan.count);
}

void BM_InRange(benchmark::State& state) {
    sampling::RandomSource source(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.InRange(1, 6));
    }
}

void BM_Gaussian(benchmark::State& state) {
    sampling::RandomSource source(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.Gaussian());
    }
}

void BM_FormatGaussian(benchmark::State& state) {
    sampling::RandomSource source(12345);
    std::vector<double> values(4096);
    for (double& value : values) {
        value = source.Gaussian();
    }
    std::string text;
    text.reserve(64);
    std::size_t i = 0;
    for (auto _ : state) {
        text.clear();
        sampling::AppendGaussian(text, values[i++ % values.size()]);
        benchmark::DoNotOptimize(text.data());
    }
}

BENCHMARK_CAPTURE(BM_Line, uniform_1_6, kDie);
BENCHMARK_CAPTURE(BM_Line, uniform_0_1e12, kWide);
BENCHMARK_CAPTURE(BM_Line, gaussian, kGaussian);
BENCHMARK_CAPTURE(BM_Text, uniform_1_6_99999_lines, kDie)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Text, gaussian_99999_lines, kGaussian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextReused, uniform_1_6_99999_lines, kDie)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextReused, gaussian_99999_lines, kGaussian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InRange);
BENCHMARK(BM_Gaussian);
BENCHMARK(BM_FormatGaussian);

} // namespace

BENCHMARK_MAIN();
