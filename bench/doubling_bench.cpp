// Growth of the scan with its input: the bytes of a file in memory to the
// sorted corpus word list (what `kanaforge-cli words` does before it prints),
// on one thread, for inputs that double from one step to the next:
//
//   BM_SingleRun/N       one katakana run of N bytes, nothing else
//   BM_DistinctWords/N   N distinct katakana words, one a line
//   BM_OrdinaryText/N    N bytes of Japanese prose, to compare the longest
//                        run with
//
// Every doubling should cost at most a little over twice the time. Each
// repetition is timed as a run of the program would be, on memory that the
// process has not touched yet: a run of the program gets every block it
// allocates fresh from the system. By default glibc's allocator raises its
// threshold for mapping a block of its own each time it frees such a
// block, and then keeps the freed pages of one repetition for the next at
// some sizes and not at others, so that the steps would be timed with and
// without the cost of fresh pages by chance. The threshold is therefore
// fixed at its first value: every block of 128 KiB or more is mapped anew.
// The steps stop at 4 MiB and a million words unless --full is given, which
// takes them to 256 MiB and 16 million words (about 2 GB of memory).
// bench/run prints the ratios.
//
// Right before each repetition the memory it will take is touched once and
// given back (BackMemory), unless --cold is given. A virtual machine that
// reports the pages its guest frees to the host (virtio-balloon's free page
// reporting, as on the machines of the README's figures) makes the first
// write to such a page cost the host's backing of it, 1 to 2 ms a MiB
// against 0.03 ms for a page the guest's kernel only clears; and whether a
// repetition pays it depends on how many seconds ago the memory was last
// freed, so that a step would be timed with or without it by chance. Pages
// touched and freed just before come back through the kernel's free lists
// still backed: the repetition then pays for fresh pages what a run of the
// program pays on a machine that keeps its memory, their clearing.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/RunSet.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;

// Half-width katakana from ｦ to ﾟ over and over: letters, small letters,
// ｰ and both marks, so the run's conversion joins and splits marks.
std::string SingleRun(std::size_t bytes) {
    std::string run(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i) run[i] = static_cast<char>(0xA6 + i % 58);
    return run;
}

// count distinct five-letter words of ｱ..ﾜ, one a line with CR LF. Word i
// spells i times an odd number not divisible by 11, modulo 44^5, in base
// 44: distinct, and in no particular order.
std::string DistinctWords(std::size_t count) {
    constexpr std::uint64_t Letters = 44;
    constexpr std::uint64_t Words = Letters * Letters * Letters * Letters * Letters;
    constexpr std::uint64_t Step = 2654435761u;
    std::string text;
    text.reserve(count * 7);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t n = i * Step % Words;
        for (int d = 0; d < 5; ++d, n /= Letters) text += static_cast<char>(0xB1 + n % Letters);
        text += "\r\n";
    }
    return text;
}

// Lines of two-byte kanji and hiragana, ASCII words, punctuation and
// katakana words (full and half width) from a vocabulary of a few thousand,
// like a manual or a novel. A megabyte of it is repeated to the size asked.
std::string OrdinaryText(std::size_t bytes) {
    std::mt19937 random(42);
    const auto pick = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    const auto twoByte = [](std::string& out, unsigned lead, unsigned trail) {
        out += static_cast<char>(lead);
        out += static_cast<char>(trail);
    };
    std::string block;
    std::size_t lineStart = 0;
    while (block.size() < static_cast<std::size_t>(MiB)) {
        switch (pick(6)) {
            case 0:  // a katakana word from the vocabulary: its number picks its letters
            case 1: {
                unsigned word = pick(4000);
                const unsigned length = 2 + word % 5;
                const bool half = word % 5 == 0;
                for (unsigned k = 0; k < length; ++k, word = word * 7 + 3) {
                    if (half) {
                        block += static_cast<char>(0xB1 + word % 44);
                    } else {
                        twoByte(block, 0x83, 0x40 + word % 0x50);
                    }
                }
                break;
            }
            case 2:  // ASCII
                for (unsigned k = 0, n = 2 + pick(7); k < n; ++k)
                    block += static_cast<char>('a' + pick(26));
                block += ' ';
                break;
            case 3:  // 、 or 。
                twoByte(block, 0x81, 0x41 + pick(2));
                break;
            default:  // hiragana and kanji
                for (unsigned k = 0, n = 2 + pick(8); k < n; ++k) {
                    if (pick(2) == 0) {
                        twoByte(block, 0x82, 0x9F + pick(83));
                    } else {
                        twoByte(block, 0x88 + pick(8), 0x40 + pick(0x3F));
                    }
                }
        }
        if (block.size() - lineStart > 70) {
            block += "\r\n";
            lineStart = block.size();
        }
    }
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes) text.append(block, 0, std::min(block.size(), bytes - text.size()));
    return text;
}

bool coldMemory = false;  // --cold: no BackMemory before a repetition

// Touches bytes of fresh memory, a page at a time, and gives them back.
void BackMemory(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    madvise(block, bytes, MADV_HUGEPAGE);
    auto* page = static_cast<volatile char*>(block);
    for (std::size_t offset = 0; offset < bytes; offset += 4096) page[offset] = 1;
    munmap(block, bytes);
}

// memoryPerInputByte: about how many bytes of memory a repetition takes
// for each byte of its input, at most.
void ScanToWordList(benchmark::State& state, std::string (*make)(std::size_t),
                    std::size_t memoryPerInputByte) {
    const std::string input = make(static_cast<std::size_t>(state.range(0)));
    ScanOptions options;
    options.threads = 1;
    std::size_t words = 0;
    for (auto _ : state) {
        if (!coldMemory) {
            state.PauseTiming();
            BackMemory(memoryPerInputByte * input.size());
            state.ResumeTiming();
        }
        // One list, as the command line keeps.
        WordList corpusWords;
        MemorySource source(input);
        RunSet runs;
        CollectRuns(source, options, runs);
        StoreRuns(std::move(runs), corpusWords, corpusWords);
        words = corpusWords.Words().size();
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
    state.counters["words"] = static_cast<double>(words);
}

void Register(bool full) {
    const std::int64_t longestRun = full ? 256 * MiB : 4 * MiB;
    const std::int64_t mostWords = full ? 16'000'000 : 1'000'000;
    // A run's word takes twice the run; a distinct word of seven bytes
    // about a hundred bytes on its way into the sorted list.
    auto* run = benchmark::RegisterBenchmark("BM_SingleRun", ScanToWordList, SingleRun, 3);
    for (std::int64_t n = 64 * KiB; n <= longestRun; n *= 2) run->Arg(n);
    auto* words =
        benchmark::RegisterBenchmark("BM_DistinctWords", ScanToWordList, DistinctWords, 16);
    for (std::int64_t n = 250'000; n <= mostWords; n *= 2) words->Arg(n);
    auto* text = benchmark::RegisterBenchmark("BM_OrdinaryText", ScanToWordList, OrdinaryText, 1);
    text->Arg(longestRun);
    for (auto* bench : {run, words, text}) bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace
}  // namespace kanaforge

int main(int argc, char** argv) {
    bool full = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0) {
            full = true;
        } else if (std::strcmp(argv[i], "--cold") == 0) {
            kanaforge::coldMemory = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kanaforge::Register(full);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
