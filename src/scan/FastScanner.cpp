#include "scan/FastScanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "scan/ScanRules.h"
#include "text/ByteBlocks.h"
#include "text/HenkanJ.h"
#include "text/ShiftJis.h"

namespace kanaforge {

using detail::CarriageReturn;
using detail::EndOfFileMark;

// The block being fed: its bytes, the end that is scanned (cut short by a
// 0x1A), the next position to look at (always the start of a character) and
// where the active run began in this block.
struct FastScanner::Cursor {
    const unsigned char* bytes;
    std::size_t end;
    std::size_t pos;
    std::size_t runStart;
    bool endOfFileSeen;
};

void FastScanner::Feed(std::string_view block) {
    if (endOfFile_ || block.empty()) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    Cursor cursor{bytes, block.size(), 0, 0, false};

    // The second byte of a character begun by the previous block.
    if (pendingLead_ != 0) {
        const unsigned char lead = pendingLead_;
        const unsigned char second = bytes[0];
        pendingLead_ = 0;
        if (second == EndOfFileMark) {
            cursor.end = 0;
            cursor.endOfFileSeen = true;
        } else if (second == CarriageReturn) {
            EndRun(cursor, 0);  // the lead byte ends its line alone
        } else if (detail::IsRunPair(lead, second)) {
            if (!runActive_) carried_.Clear();
            runActive_ = true;
            const auto leadByte = static_cast<char>(lead);
            Carry(std::string_view(&leadByte, 1));
            cursor.pos = 1;
        } else {
            EndRun(cursor, 0);
            cursor.pos = 1;
        }
    }

    if (!cursor.endOfFileSeen) ScanBlocks(cursor);
    if (!cursor.endOfFileSeen) ScanScalar(cursor);

    if (cursor.endOfFileSeen) {
        pendingLead_ = 0;
        EndRun(cursor, cursor.end);
        endOfFile_ = true;
    } else if (runActive_) {
        const std::size_t runEnd = cursor.end - (pendingLead_ != 0 ? 1 : 0);
        Carry(std::string_view(reinterpret_cast<const char*>(bytes) + cursor.runStart,
                               runEnd - cursor.runStart));
    }
    waiting_.File();  // the runs waiting lie in block
    fedBytes_ += block.size();
}

// A run carried across blocks is gathered in carried_ until it comes to
// wordRunBytes_; from then on it is converted as it comes, in longWord_,
// with room for a run over the rest of the expected bytes (of a megabyte
// when they are not known), so that such a run is converted in place and
// never copied to a bigger room on the way; the room it does not use is
// never touched. There is at most one such run for each wordRunBytes_ of
// input.
void FastScanner::Carry(std::string_view piece) {
    if (!longWord_.Active()) {
        if (carried_.Size() + piece.size() < wordRunBytes_) {
            carried_.Append(piece);
            return;
        }
        longWord_.Begin(ExpectedRunBytes(piece.size()));
        longWord_.Append(carried_.View());
        carried_.Clear();
    }
    longWord_.Append(piece);
}

// The bytes of the active run when it goes on to the end of the expected
// input, piece being its part of the block fed now.
std::size_t FastScanner::ExpectedRunBytes(std::size_t piece) const {
    if (expectedBytes_ == 0) return RunSet::LongRunBytes;
    // The bytes not fed yet count from the start of the block fed now.
    const std::uint64_t rest = expectedBytes_ > fedBytes_ ? expectedBytes_ - fedBytes_ : 0;
    const std::uint64_t expected = carried_.Size() + std::max<std::uint64_t>(rest, piece);
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(expected, std::numeric_limits<std::size_t>::max()));
}

void FastScanner::Finish() {
    if (endOfFile_) return;
    pendingLead_ = 0;
    if (runActive_) KeepCarriedRun();
    runActive_ = false;
    carried_.Clear();
}

void FastScanner::StartRun(Cursor& cursor, std::size_t at) {
    if (runActive_) return;
    runActive_ = true;
    carried_.Clear();
    cursor.runStart = at;
}

void FastScanner::EndRun(Cursor& cursor, std::size_t at) {
    if (!runActive_) return;
    runActive_ = false;
    const std::string_view here(reinterpret_cast<const char*>(cursor.bytes) + cursor.runStart,
                                at - cursor.runStart);
    if (carried_.Empty() && !longWord_.Active()) {
        KeepRun(here);
    } else {
        Carry(here);
        KeepCarriedRun();
    }
}

void FastScanner::KeepRun(std::string_view run) {
    if (run.size() >= wordRunBytes_) {
        Carry(run);
        KeepCarriedRun();
        return;
    }
    if (!detail::MayMakeWord(run)) return;
    if (run.size() > RecentRuns::MaxBytes) {
        waiting_.Add(run);
        return;
    }
    const RecentRuns::Key key = RecentRuns::KeyOf(run);
    if (recent_.Holds(key)) return;
    waiting_.Add(run);
    recent_.Remember(key);
}

// The run that ends, gathered in carried_ or converted in longWord_, goes
// into the set after the runs before it; carried_ is then empty.
void FastScanner::KeepCarriedRun() {
    waiting_.File();
    if (longWord_.Active()) {
        runs_.InsertWord(longWord_.Finish());
    } else if (detail::MayMakeWord(carried_.View())) {
        runs_.Insert(carried_.View());
    }
    carried_.Clear();
}

// One character at a time, from cursor.pos to cursor.end; a lead byte in the
// last position waits for the next block.
void FastScanner::ScanScalar(Cursor& cursor) {
    const unsigned char* bytes = cursor.bytes;
    if (const void* mark =
            std::memchr(bytes + cursor.pos, EndOfFileMark, cursor.end - cursor.pos)) {
        cursor.end = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - bytes);
        cursor.endOfFileSeen = true;
    }
    std::size_t i = cursor.pos;
    while (i < cursor.end) {
        const unsigned char b = bytes[i];
        bool kana;
        std::size_t width = 1;
        if (IsLeadByte(b)) {
            if (i + 1 == cursor.end) {
                // Before a 0x1A the lead byte ends the file alone; otherwise
                // its second byte comes with the next block.
                if (cursor.endOfFileSeen) {
                    EndRun(cursor, i);
                } else {
                    pendingLead_ = b;
                }
                i = cursor.end;
                break;
            }
            const unsigned char second = bytes[i + 1];
            if (second == CarriageReturn) {
                kana = false;
            } else {
                kana = detail::IsRunPair(b, second);
                width = 2;
            }
        } else {
            kana = detail::IsRunByte(b);
        }
        if (kana) {
            StartRun(cursor, i);
        } else {
            EndRun(cursor, i);
        }
        i += width;
    }
    cursor.pos = i;
}

namespace {

// What a block of 64 bytes holds. Plain ASCII and a block with a 0x1A are
// told apart first; their masks are not worked out.
enum class BlockKind { Ascii, Mixed, EndOfFile };
struct BlockMasks {
    std::uint64_t leadValues = 0;  // bytes with a lead-byte value (IsLeadByte)
    // Bytes that begin a run character if they begin a character at all: a
    // run byte, or a lead byte that forms IsRunPair (IsFullWidthKana) with
    // its successor.
    std::uint64_t kana = 0;
};

// ゛ and ゜ are found with one compare: their second bytes differ only in the
// lowest bit.
static_assert((VoicedMarkSecond ^ SemiVoicedMarkSecond) == 1 && (VoicedMarkSecond & 1) == 0);
constexpr unsigned char MarkPairMask = static_cast<unsigned char>(~1u);

// The bits above bit k (k < 64).
std::uint64_t AfterBit(unsigned k) { return ~((2ULL << k) - 1); }

}  // namespace

#if KANAFORGE_BYTE_BLOCKS
namespace {

using detail::CharacterLeads;
using detail::Equal;
using detail::InRange;

std::uint64_t Bits(__m128i m, int shift) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << shift;
}

__m128i KanaLanes(__m128i x, __m128i next) {
    const __m128i half = InRange(x, detail::RunBytes);
    const __m128i katakana =
        _mm_and_si128(Equal(x, KatakanaLead), InRange(next, KatakanaSecondBytes));
    const __m128i marks = Equal(_mm_and_si128(next, _mm_set1_epi8(static_cast<char>(MarkPairMask))),
                                VoicedMarkSecond);
    const __m128i signs = _mm_and_si128(Equal(x, KanaSignLead),
                                        _mm_or_si128(marks, Equal(next, LongVowelMarkSecond)));
    return _mm_or_si128(half, _mm_or_si128(katakana, signs));
}

// The block at p, 16 bytes at a time; the byte after the block is read too.
BlockKind ClassifySse2(const unsigned char* p, BlockMasks& masks) {
    __m128i x[4];
    __m128i next[4];
    for (std::size_t k = 0; k < 4; ++k) {
        x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        next[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
    }
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(Equal(x[0], EndOfFileMark), Equal(x[1], EndOfFileMark)),
                     _mm_or_si128(Equal(x[2], EndOfFileMark), Equal(x[3], EndOfFileMark)));
    if (_mm_movemask_epi8(marks) != 0) return BlockKind::EndOfFile;
    const __m128i all = _mm_or_si128(_mm_or_si128(x[0], x[1]), _mm_or_si128(x[2], x[3]));
    if (_mm_movemask_epi8(all) == 0) return BlockKind::Ascii;
    masks = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const int shift = static_cast<int>(16 * k);
        masks.leadValues |= Bits(detail::LeadValues(x[k]), shift);
        masks.kana |= Bits(KanaLanes(x[k], next[k]), shift);
    }
    return BlockKind::Mixed;
}

#if KANAFORGE_BYTE_BLOCKS_AVX2

using detail::Equal32;
using detail::InRange32;

__attribute__((target("avx2"))) inline std::uint64_t Bits32(__m256i m, int shift) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m))) << shift;
}

__attribute__((target("avx2"))) inline __m256i LeadValues32(__m256i x) {
    return _mm256_or_si256(InRange32(x, LowLeadBytes), InRange32(x, HighLeadBytes));
}

__attribute__((target("avx2"))) inline __m256i KanaLanes32(__m256i x, __m256i next) {
    const __m256i half = InRange32(x, detail::RunBytes);
    const __m256i katakana =
        _mm256_and_si256(Equal32(x, KatakanaLead), InRange32(next, KatakanaSecondBytes));
    const __m256i marks =
        Equal32(_mm256_and_si256(next, _mm256_set1_epi8(static_cast<char>(MarkPairMask))),
                VoicedMarkSecond);
    const __m256i signs = _mm256_and_si256(
        Equal32(x, KanaSignLead), _mm256_or_si256(marks, Equal32(next, LongVowelMarkSecond)));
    return _mm256_or_si256(half, _mm256_or_si256(katakana, signs));
}

// ClassifySse2 with AVX2, 32 bytes at a time.
__attribute__((target("avx2"))) inline BlockKind ClassifyAvx2(const unsigned char* p,
                                                              BlockMasks& masks) {
    const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i marks = _mm256_or_si256(Equal32(x0, EndOfFileMark), Equal32(x1, EndOfFileMark));
    if (!_mm256_testz_si256(marks, marks)) return BlockKind::EndOfFile;
    if (_mm256_movemask_epi8(_mm256_or_si256(x0, x1)) == 0) return BlockKind::Ascii;
    const __m256i next0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i next1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 33));
    masks.leadValues = Bits32(LeadValues32(x0), 0) | Bits32(LeadValues32(x1), 32);
    masks.kana = Bits32(KanaLanes32(x0, next0), 0) | Bits32(KanaLanes32(x1, next1), 32);
    return BlockKind::Mixed;
}

#endif

}  // namespace

// Whole blocks of 64 bytes while the byte after the block is there too (the
// second byte of a character begun by the block's last byte). Classify
// (ClassifySse2 or ClassifyAvx2) tells what each block holds.
template <auto Classify>
[[gnu::always_inline]] inline void FastScanner::ScanBlocksWith(Cursor& cursor) {
    constexpr std::size_t BlockSize = 64;
    const unsigned char* bytes = cursor.bytes;
    std::size_t i = cursor.pos;
    BlockMasks masks;
    while (i + BlockSize < cursor.end) {
        const unsigned char* p = bytes + i;
        const BlockKind kind = Classify(p, masks);
        if (kind == BlockKind::EndOfFile) break;  // the scalar scan takes the block up to the 0x1A
        if (kind == BlockKind::Ascii) {
            EndRun(cursor, i);
            i += BlockSize;
            continue;
        }

        const std::uint64_t leads = CharacterLeads(masks.leadValues);
        // A CR after a lead byte ends the line and leaves the lead byte alone.
        // Reading the CR as the lead's second byte instead gives the same
        // runs, since neither is katakana and the CR is no lead byte, so the
        // block needs no CR mask.
        const std::uint64_t starts = ~(leads << 1);
        std::uint64_t kana = starts & masks.kana;
        const std::uint64_t other = starts & ~kana;

        if (runActive_) {
            if (other == 0) {
                kana = 0;
            } else {
                const unsigned end = static_cast<unsigned>(__builtin_ctzll(other));
                EndRun(cursor, i + end);
                kana &= AfterBit(end);
            }
        }
        while (kana != 0) {
            const unsigned start = static_cast<unsigned>(__builtin_ctzll(kana));
            StartRun(cursor, i + start);
            const std::uint64_t after = other & ~((1ULL << start) - 1);
            if (after == 0) break;
            const unsigned end = static_cast<unsigned>(__builtin_ctzll(after));
            EndRun(cursor, i + end);
            kana &= AfterBit(end);
        }

        // A 0x1A after the last byte is never its second byte: it ends the file.
        const bool lastBeginsPair = (leads >> 63) != 0 && p[BlockSize] != EndOfFileMark;
        i += BlockSize + (lastBeginsPair ? 1 : 0);
    }
    cursor.pos = i;
}

#if KANAFORGE_BYTE_BLOCKS_AVX2
// The whole loop is compiled for AVX2, so that the classification is inlined
// into it.
__attribute__((target("avx2"))) void FastScanner::ScanBlocksAvx2(Cursor& cursor) {
    ScanBlocksWith<ClassifyAvx2>(cursor);
}
#endif

void FastScanner::ScanBlocks(Cursor& cursor) {
    switch (blocks_) {
        case Blocks::Sse2:
            ScanBlocksWith<ClassifySse2>(cursor);
            break;
        case Blocks::Avx2:
#if KANAFORGE_BYTE_BLOCKS_AVX2
            ScanBlocksAvx2(cursor);
#endif
            break;
        case Blocks::None:
            break;
    }
}
#else
void FastScanner::ScanBlocks(Cursor&) {}
#endif

namespace {

// The widest classification this processor runs, up to width.
FastScanner::Blocks ChooseBlocks(ScanBlockWidth width) {
    if (width == ScanBlockWidth::Scalar || KANAFORGE_BYTE_BLOCKS == 0) {
        return FastScanner::Blocks::None;
    }
#if KANAFORGE_BYTE_BLOCKS_AVX2
    if (width == ScanBlockWidth::Widest && __builtin_cpu_supports("avx2")) {
        return FastScanner::Blocks::Avx2;
    }
#endif
    return FastScanner::Blocks::Sse2;
}

}  // namespace

FastScanner::FastScanner(RunSet& runs, std::uint64_t expectedBytes, ScanBlockWidth width,
                         std::size_t wordRunBytes)
    : runs_(runs),
      waiting_(runs),
      blocks_(ChooseBlocks(width)),
      expectedBytes_(expectedBytes),
      // A run's word is at least half as long as the run (ウ゛ joins into
      // ヴ), and the words of long runs are not checked for being long
      // enough to store.
      wordRunBytes_(std::max(wordRunBytes, 2 * detail::MinStoredWordBytes)) {}

namespace {

// A long run is converted on its own, its word's key worked out while each
// piece of the word is still in the cache.
void StoreLongRun(std::string_view run, WordList& corpusWords, WordList& fileWords) {
    WordKeyBuilder key;
    std::string word =
        ToFullWidthKatakana(run, [&key](std::string_view written) { key.Advance(written); });
    const WordKey wordKey = key.Finish(word);
    if (&fileWords != &corpusWords) corpusWords.Add(word, wordKey);
    fileWords.AddMoved(std::move(word), wordKey);
}

}  // namespace

namespace {

// The words go to the lists a batch at a time, which looks up their places
// in the lists' tables faster than one word at a time; each list still
// gets its words in the order of the runs, as StoreRun would give them.
void StoreRawRuns(const RunSet& runs, WordList& corpusWords, WordList& fileWords) {
    constexpr std::size_t BatchWords = 1024;
    const bool oneList = &fileWords == &corpusWords;
    // Room for every run as a new word, so that no table grows on the way.
    corpusWords.Reserve(corpusWords.Size() + runs.Size());
    if (!oneList) fileWords.Reserve(fileWords.Size() + runs.Size());
    std::vector<std::string> batch;
    batch.reserve(BatchWords);
    const auto store = [&] {
        if (oneList) {
            corpusWords.AddAllMoved(batch);
        } else {
            corpusWords.AddAll(batch);
            fileWords.AddAllMoved(batch);
        }
        batch.clear();
    };
    runs.ForEach([&](std::string_view run) {
        if (run.size() >= RunSet::WordRunBytes) {  // its word is long enough to be stored
            store();
            StoreLongRun(run, corpusWords, fileWords);
            return;
        }
        std::string word = ToFullWidthKatakana(run);
        if (word.size() < detail::MinStoredWordBytes) return;
        batch.push_back(std::move(word));
        if (batch.size() == BatchWords) store();
    });
    store();
}

}  // namespace

void StoreRunsUnsorted(const RunSet& runs, WordList& corpusWords, WordList& fileWords) {
    StoreRawRuns(runs, corpusWords, fileWords);
    for (const KeyedWord& word : runs.Words()) {
        if (&fileWords != &corpusWords) corpusWords.Add(word.word, word.key);
        fileWords.Add(word.word, word.key);
    }
}

void StoreRunsUnsorted(RunSet&& runs, WordList& corpusWords, WordList& fileWords) {
    StoreRawRuns(runs, corpusWords, fileWords);
    for (KeyedWord& word : runs.TakeWords()) {
        if (&fileWords != &corpusWords) corpusWords.Add(word.word, word.key);
        fileWords.AddMoved(std::move(word.word), word.key);
    }
}

void StoreRuns(const RunSet& runs, WordList& corpusWords, WordList& fileWords) {
    StoreRunsUnsorted(runs, corpusWords, fileWords);
    corpusWords.Sort();
    fileWords.Sort();
}

void StoreRuns(RunSet&& runs, WordList& corpusWords, WordList& fileWords) {
    StoreRunsUnsorted(std::move(runs), corpusWords, fileWords);
    corpusWords.Sort();
    fileWords.Sort();
}

}  // namespace kanaforge
