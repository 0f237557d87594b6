// AnalyzeCorpus over a million distinct words; items are words.
#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge {
namespace {

void BM_AnalyzeCorpus(benchmark::State& state) {
    // The corpus is built before the timed loop, so its cost stays out of the result; the fixed
    // seed gives both benchmarks the same words.
    const WordList words = bench::MakeCorpus(static_cast<std::size_t>(state.range(0)), 1);
    NameModel model;
    for (auto _ : state) {
        AnalyzeCorpus(model, words);
        benchmark::DoNotOptimize(model.FollowOrder);
    }
    // Counts words over all iterations: 3 passes over 1,000,000 words give 3,000,000 items,
    // reported as a rate.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.Size()));
    state.counters["words"] = static_cast<double>(words.Size());
}
BENCHMARK(BM_AnalyzeCorpus)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same analysis, also learning the counts of the natural composition style.
void BM_AnalyzeCorpusWithNaturalCounts(benchmark::State& state) {
    const WordList words = bench::MakeCorpus(static_cast<std::size_t>(state.range(0)), 1);
    // Whatever a first call to Words() has to prepare is done here, ahead of the timing.
    words.Words();
    NameModel model;
    NaturalCounts natural;
    for (auto _ : state) {
        AnalyzeCorpus(model, natural, words);
        benchmark::DoNotOptimize(model.FollowOrder);
        benchmark::DoNotOptimize(natural.WordLengths);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.Size()));
    state.counters["words"] = static_cast<double>(words.Size());
}
// The argument reaches MakeCorpus through state.range(0) and must stay within 44^4 = 3,748,096, or
// prefixes repeat.
BENCHMARK(BM_AnalyzeCorpusWithNaturalCounts)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanaforge
