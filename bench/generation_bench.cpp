// GenerateName in each style, 100,000 names per iteration from a model learned from a
// synthetic corpus; items are names. Then the same as a batch without
// conditions, as both programs compose names (ComposeBatch). The synthetic words spread their
// letters evenly, so the pickers' scans run long (about 46 draws a letter): a harder case than text
// whose letter pairs cluster.
#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "generate/NameBatch.h"
#include "generate/NameComposer.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge {
namespace {

constexpr int NamesPerIteration = 100'000;

struct Learned {
    NameModel model;
    NaturalCounts natural;
};

const Learned& LearnedModel() {
    static const Learned learned = [] {
        Learned result;
        AnalyzeCorpus(result.model, result.natural, bench::MakeCorpus(20'000, 2));
        return result;
    }();
    return learned;
}

enum class Lengths { UpToModelMax, UpTo14, Fixed14 };

GenerationOptions OptionsFor(Lengths lengths) {
    GenerationOptions options;  // variable length up to the model's maximum
    if (lengths == Lengths::UpTo14) {
        options.maxLengthSource = MaxLengthSource::Custom;
        options.customMaxLength = MaxNameLength;
    } else if (lengths == Lengths::Fixed14) {
        options.lengthMode = LengthMode::Fixed;
        options.fixedLength = MaxNameLength;
    }
    return options;
}

void BM_GenerateName(benchmark::State& state, Lengths lengths, ComposeStyle style) {
    const Learned& learned = LearnedModel();
    GenerationOptions options = OptionsFor(lengths);
    options.composeStyle = style;
    const int maxLength = RunMaxLength(options, learned.model);
    MersenneRandom random(12345);
    for (auto _ : state) {
        for (int i = 0; i < NamesPerIteration; ++i) {
            benchmark::DoNotOptimize(
                GenerateName(learned.model, learned.natural, options, maxLength, random));
        }
    }
    state.SetItemsProcessed(state.iterations() * NamesPerIteration);
}
BENCHMARK_CAPTURE(BM_GenerateName, up_to_model_max, Lengths::UpToModelMax, ComposeStyle::Standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateName, up_to_14, Lengths::UpTo14, ComposeStyle::Standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateName, fixed_14, Lengths::Fixed14, ComposeStyle::Standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateName, natural_up_to_model_max, Lengths::UpToModelMax,
                  ComposeStyle::Natural)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateName, natural_fixed_14, Lengths::Fixed14, ComposeStyle::Natural)
    ->Unit(benchmark::kMillisecond);

void BM_ComposeBatch(benchmark::State& state, Lengths lengths) {
    const Learned& learned = LearnedModel();
    const GenerationOptions options = OptionsFor(lengths);
    const NameConditions none;
    const WordList noWords;
    MersenneRandom random(12345);
    for (auto _ : state) {
        ComposeBatch(learned.model, options, none, noWords, NamesPerIteration, random,
                     [](const std::string& name) {
                         benchmark::DoNotOptimize(name.data());
                         return true;
                     });
    }
    state.SetItemsProcessed(state.iterations() * NamesPerIteration);
}
BENCHMARK_CAPTURE(BM_ComposeBatch, up_to_model_max, Lengths::UpToModelMax)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComposeBatch, up_to_14, Lengths::UpTo14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComposeBatch, fixed_14, Lengths::Fixed14)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanaforge
