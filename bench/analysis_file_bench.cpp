// Saving and loading the analysis file of a 250,000-word corpus; loading
// includes every check, the analysis of the words again among them. Loading
// reads the words of the layout the program writes straight from the bytes;
// the whole JSON document's reading is measured beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "BenchCorpus.h"
#include "model/AnalysisFile.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge {
namespace {

constexpr std::size_t CorpusWords = 250'000;

Analysis BenchAnalysis() {
    Analysis analysis;
    analysis.words = bench::MakeCorpus(CorpusWords, 1);
    analysis.inputFiles = {"corpus.txt"};
    AnalyzeCorpus(analysis.model, analysis.words);
    return analysis;
}

std::string BenchFile() { return "/tmp/kanaforge-bench-" + std::to_string(::getpid()) + ".kfa"; }

void BM_SaveAnalysisFile(benchmark::State& state) {
    const Analysis analysis = BenchAnalysis();
    const std::string file = BenchFile();
    for (auto _ : state) WriteAnalysisFile(file, analysis);
    state.counters["words"] = static_cast<double>(analysis.words.Size());
    state.counters["bytes"] = static_cast<double>(FormatAnalysisText(analysis).size());
    std::remove(file.c_str());
}
BENCHMARK(BM_SaveAnalysisFile)->Unit(benchmark::kMillisecond);

void BM_LoadAnalysisFile(benchmark::State& state) {
    const std::string file = BenchFile();
    WriteAnalysisFile(file, BenchAnalysis());
    for (auto _ : state) {
        const Analysis analysis = ReadAnalysisFile(file);
        benchmark::DoNotOptimize(analysis.model.FollowOrder);
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_LoadAnalysisFile)->Unit(benchmark::kMillisecond);

// The same bytes through the whole JSON document, the way a file that strays
// from the written layout is read.
void BM_ParseAnalysisDocument(benchmark::State& state) {
    const std::string text = FormatAnalysisText(BenchAnalysis());
    for (auto _ : state) {
        const Analysis analysis = detail::ParseAnalysisDocument(text);
        benchmark::DoNotOptimize(analysis.model.FollowOrder);
    }
}
BENCHMARK(BM_ParseAnalysisDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanaforge
