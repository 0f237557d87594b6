// Fuzzes the fast scanner against the reference scanner: on every input both
// store the same words, whether the fast one reads it through buffers of any
// size, in chunks (of equal sizes on one thread, or on two threads taking
// chunks that shrink towards the end), or in pieces of irregular sizes,
// with each width of block classification (the widest the processor has,
// AVX2, SSE2, scalar). Every path looks short runs up among the runs kept
// lately first; an input's few runs keep that lookup at its smallest size,
// where runs often meet in one set.
//
// Input: one byte choosing the buffer size, one byte choosing the chunks
// and the piece sizes, then the file's bytes. A second byte with its bit 6
// set takes the fast scanner's runs from 6 to 41 bytes on as long runs,
// converted as they are scanned: such inputs take the path of long runs
// with runs of every shape, cut by the buffers and pieces anywhere, and
// words from long runs meet the same words from short runs. With the second
// byte 0xFF, the file is its bytes repeated to just over
// RunSet::WordRunBytes instead, so that katakana bytes make a run as long
// as a long run of a real file. Such an input takes tens of times as long
// as a short one, so only one input in 256 is repeated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/KatakanaScanner.h"
#include "scan/RunSet.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameWords(const WordList& a, const WordList& b) { return a.Words() == b.Words(); }

void CheckChunks(std::string_view file, const ScanOptions& options, const WordList& referenceCorpus,
                 const WordList& referenceFile) {
    WordList corpus, fileWords;
    MemorySource source(file);
    RunSet runs;
    CollectRuns(source, options, runs);
    StoreRuns(runs, corpus, fileWords);
    Check(SameWords(corpus, referenceCorpus));
    Check(SameWords(fileWords, referenceFile));
}

// Pieces of irregular sizes from a small generator seeded by the input.
void CheckPieces(std::string_view file, unsigned seed, const ScanOptions& options,
                 const WordList& referenceCorpus) {
    RunSet runs;
    // Unless the long runs are short, the size of the input stays unknown,
    // as it is for a pipe; a long run then gets room for a megabyte.
    const std::uint64_t expectedBytes =
        options.wordRunBytes < RunSet::WordRunBytes ? file.size() : 0;
    FastScanner scanner(runs, expectedBytes, options.blockWidth, options.wordRunBytes);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t at = 0; at < file.size();) {
        state = state * 1103515245u + 12345u;
        const std::size_t piece = 1 + (state >> 16) % 97;
        scanner.Feed(file.substr(at, piece));
        at += piece;
    }
    scanner.Finish();
    WordList pieceCorpus, pieceFile;
    StoreRuns(runs, pieceCorpus, pieceFile);
    Check(SameWords(pieceCorpus, referenceCorpus));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned bufferChoice = data[0];
    const unsigned shapeChoice = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string repeated;
    if (shapeChoice == 0xFF && !bytes.empty()) {
        while (repeated.size() <= RunSet::WordRunBytes) repeated += bytes;
    }
    const std::string_view file = repeated.empty() ? bytes : repeated;

    WordList referenceCorpus, referenceFile;
    ScanBytes(file, referenceCorpus, referenceFile);

    ScanOptions options;
    options.bufferSize = bufferChoice < 128 ? bufferChoice + 1 : 64 * (bufferChoice - 126);
    // Chunks 0 on two threads: chunks that shrink towards the end, down to
    // 16 bytes.
    options.chunks = shapeChoice % 6;
    options.threads = options.chunks == 0 ? 2 : 1;
    options.minChunkBytes = options.chunks == 0 ? 16 : 1;
    if (shapeChoice != 0xFF && (shapeChoice & 0x40) != 0) {
        options.wordRunBytes = 6 + (shapeChoice >> 3 & 7) * 5;
    }
    for (const ScanBlockWidth width : {ScanBlockWidth::Widest, ScanBlockWidth::Avx2,
                                       ScanBlockWidth::Sse2, ScanBlockWidth::Scalar}) {
        options.blockWidth = width;
        CheckChunks(file, options, referenceCorpus, referenceFile);
        CheckPieces(file, shapeChoice, options, referenceCorpus);
    }
    return 0;
}
