// Fuzzes the engine with inputs far longer than the fuzzer's own, so that
// work which grows faster than its input shows as a time-out (tools/fuzz-smoke
// gives every input a few seconds). The fuzzer's bytes are a recipe:
//
//   byte 0      the shape
//   bytes 1-2   the size
//   rest        the material
//
// Shape 0: the material repeated to 64 KiB .. 4 MiB (the size a power of two). From katakana
// material that is one long run; the fast scanner must store the reference scanner's words, and the
// conversions must stay within their size bounds. Shape 1: 64 Ki .. 3 Mi distinct runs, numbers
// spelled in the material's bytes, merged from one run set into another: every run must come out
// once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/KatakanaScanner.h"
#include "scan/RunSet.h"
#include "text/HenkanJ.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

void LongRepeat(std::string_view material, unsigned sizeChoice) {
    if (material.empty()) material = "\xB1";
    const std::size_t size = std::size_t{64 * 1024} << (sizeChoice % 7);
    std::string text;
    text.reserve(size);
    while (text.size() < size) text.append(material.substr(0, size - text.size()));

    Check(ToFullWidthKatakana(text).size() <= 2 * text.size());
    Check(ToHalfWidth(text).size() <= text.size());

    WordList referenceCorpus, referenceFile;
    ScanBytes(text, referenceCorpus, referenceFile);
    ScanOptions options;
    options.threads = 1;
    options.chunks = 2;
    options.minChunkBytes = 1;
    MemorySource source(text);
    RunSet runs;
    CollectRuns(source, options, runs);
    WordList corpus, fileWords;
    StoreRuns(runs, corpus, fileWords);
    Check(corpus.Words() == referenceCorpus.Words());
}

// The distinct bytes of material, or the letters ｱ..ﾜ when it has fewer
// than two.
std::string Alphabet(std::string_view material) {
    std::string letters;
    for (const char c : material) {
        if (letters.find(c) == std::string::npos) letters += c;
    }
    if (letters.size() >= 2) return letters;
    letters.clear();
    for (int b = 0xB1; b <= 0xDC; ++b) letters += static_cast<char>(b);
    return letters;
}

// Adds the runs first .. last - 1, each its number spelled in the letters
// with digits enough for bound, so that sets added with one bound overlap
// exactly where their numbers do.
void AddRuns(RunSet& set, const std::string& letters, std::uint32_t first, std::uint32_t last,
             std::uint32_t bound) {
    std::size_t digits = 1;
    for (std::uint64_t reach = letters.size(); reach < bound; reach *= letters.size()) ++digits;
    std::string run(digits, '\0');
    for (std::uint32_t i = first; i < last; ++i) {
        std::uint32_t n = i;
        for (char& digit : run) {
            digit = letters[n % letters.size()];
            n /= static_cast<std::uint32_t>(letters.size());
        }
        set.Insert(run);
    }
}

// count runs merged into an empty set, then a few more that overlap them
// merged in too: every run must be there once.
void ManyRuns(std::string_view material, std::uint32_t count) {
    const std::string letters = Alphabet(material);
    const std::uint32_t bound = count + count / 16;
    RunSet runs;
    AddRuns(runs, letters, 0, count, bound);
    RunSet merged;
    merged.InsertAll(runs);
    Check(merged.Size() == count);

    RunSet more;
    AddRuns(more, letters, count - count / 16, bound, bound);
    merged.InsertAll(std::move(more));
    std::size_t visited = 0;
    merged.ForEach([&](std::string_view) { ++visited; });
    Check(merged.Size() == count + count / 16 && visited == merged.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::string_view material(reinterpret_cast<const char*>(data + 3), size - 3);
    const unsigned sizeChoice = data[1] | data[2] << 8;
    if (data[0] % 2 == 0) {
        LongRepeat(material, sizeChoice);
    } else {
        ManyRuns(material, 65536 * (1 + sizeChoice % 48));
    }
    return 0;
}
