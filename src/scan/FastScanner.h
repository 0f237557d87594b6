// The fast katakana scanner: the same runs as KatakanaScanner (by the rules
// of ScanRules.h), found 64 bytes at a time.
//
// It works on whole blocks of the file, a stretch of blocks at a time. For
// each block it classifies every byte at once (AVX-512, AVX2 or SSE2 on
// x86-64, chosen when the scanner is made; a scalar loop elsewhere and at
// block ends), works out which bytes are second bytes of two-byte
// characters from the lengths of the stretches of lead-byte values, and
// from those masks, without a branch, the bytes where runs begin and end,
// whose positions it writes down. Only then, with the whole stretch
// classified, does it take the runs between those positions one after the
// other. A run is always a contiguous byte range of the file, so it is
// hashed in place into a RunSet, after a look into the short runs put there
// lately (RecentRuns), which holds most runs of a text; only a run that
// crosses the end of a fed block is copied. The runs are converted and
// filtered once, at the end, by StoreRuns: the distinct runs of a big file
// are few. A run of RunSet::WordRunBytes or more (by default) is the
// exception: it is converted as it is scanned (LongRunWord), and its word
// goes into the RunSet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "scan/CarriedRun.h"
#include "scan/LongRunWord.h"
#include "scan/RecentRuns.h"
#include "scan/RunSet.h"
#include "scan/ScanBlockWidth.h"
#include "text/WordList.h"

namespace kanaforge {

class FastScanner {
public:
    // Collects into runs every raw katakana run that may make a word, a
    // run of wordRunBytes or more as its word.
    // expectedBytes, when known, is about how many bytes will be fed in
    // all; 0 when unknown. It only sizes the storage of long runs. width
    // caps the classification; the processor may cap it further. runs must
    // keep every run the scanner put in it while the scanner is in use.
    // wordRunBytes sets the length from which a run is converted as it is
    // scanned (no less than twice detail::MinStoredWordBytes); tests and fuzzers
    // make it short, so that short inputs take that path. recentRunSets
    // caps the table of the runs kept lately (a power of two).
    explicit FastScanner(RunSet& runs, std::uint64_t expectedBytes = 0,
                         ScanBlockWidth width = ScanBlockWidth::Widest,
                         std::size_t wordRunBytes = RunSet::WordRunBytes,
                         std::size_t recentRunSets = RecentRuns::MostSets);

    // The classification in use: none (one byte at a time), SSE2, AVX2 or
    // AVX-512.
    enum class Blocks { None, Sse2, Avx2, Avx512 };
    Blocks BlocksInUse() const { return blocks_; }

    // Scans the next bytes of the file; blocks may split lines, runs and
    // two-byte characters anywhere. Bytes from a 0x1A on are ignored.
    void Feed(std::string_view bytes);
    // The file ends: ends its last run. Unless a 0x1A ended it, Feed may
    // then begin another file, into the same runs.
    void Finish();
    // True once a 0x1A has ended the file.
    bool AtEndOfFile() const { return endOfFile_; }

private:
    struct Cursor;

    void ScanBlocks(Cursor& cursor);
    template <auto Classify, auto WritePositions>
    void ScanBlocksWith(Cursor& cursor);
    void ScanBlocksAvx2(Cursor& cursor);
    void ScanBlocksAvx512(Cursor& cursor);
    void ScanScalar(Cursor& cursor);
    void TakeRuns(Cursor& cursor, std::size_t first, std::span<const std::uint32_t> at);
    void StartRun(Cursor& cursor, std::size_t at);
    void EndRun(Cursor& cursor, std::size_t at);
    void KeepRun(std::string_view run);
    void KeepNewShortRun(std::string_view run, const RecentRuns::Key& key);
    void KeepCarriedRun();
    void Carry(std::string_view piece);
    std::size_t ExpectedRunBytes(std::size_t piece) const;

    RunSet& runs_;
    RunBatch waiting_;   // runs of the block being fed, on their way into runs_
    RecentRuns recent_;  // the short runs put into runs_ lately
    Blocks blocks_;
    CarriedRun carried_;             // the active run's bytes from earlier blocks
    LongRunWord longWord_;           // the active run's word, once the run is long
    bool runActive_ = false;         // a run goes on from the previous block
    unsigned char pendingLead_ = 0;  // a lead byte waiting for its second byte
    bool endOfFile_ = false;
    std::uint64_t expectedBytes_;
    std::uint64_t fedBytes_ = 0;
    std::size_t wordRunBytes_;  // a run this long is converted as it is scanned
    // The longest run that is looked up in recent_ without more ado: no
    // longer than recent_ holds, and shorter than wordRunBytes_.
    std::size_t shortRunBytes_;
};

// Stores each run as the reference scanner stores its runs (StoreRun of
// ScanRules.h), then sorts both lists. fileWords may be corpusWords itself,
// for a caller that keeps one list: each word is then converted and stored
// once. Given runs to take, the words of long runs are moved into the lists
// instead of copied.
void StoreRuns(const RunSet& runs, WordList& corpusWords, WordList& fileWords);
void StoreRuns(RunSet&& runs, WordList& corpusWords, WordList& fileWords);
// StoreRuns without the sorting.
void StoreRunsUnsorted(const RunSet& runs, WordList& corpusWords, WordList& fileWords);
void StoreRunsUnsorted(RunSet&& runs, WordList& corpusWords, WordList& fileWords);

// Calls collect(RunSet&) and stores the runs it gathered as StoreRuns does,
// also when it throws: the words found before a read failure stay in the
// lists, and the failure goes on to the caller. The runs are let go before
// the lists are sorted, so that the two never take memory at once.
template <typename Collect>
void CollectAndStoreRuns(Collect collect, WordList& corpusWords, WordList& fileWords) {
    RunSet runs;
    std::exception_ptr failure;
    try {
        collect(runs);
    } catch (...) {
        failure = std::current_exception();
    }
    StoreRunsUnsorted(std::move(runs), corpusWords, fileWords);
    runs = RunSet();
    corpusWords.Sort();
    fileWords.Sort();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kanaforge
