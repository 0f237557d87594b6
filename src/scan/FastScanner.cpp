#include "scan/FastScanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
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
    if (!recent_.Holds(key)) KeepNewShortRun(run, key);
}

// A run that may make a word, of at most RecentRuns::MaxBytes and shorter
// than wordRunBytes_, whose key is key and which recent_ does not hold.
void FastScanner::KeepNewShortRun(std::string_view run, const RecentRuns::Key& key) {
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

#if KANAFORGE_BYTE_BLOCKS
namespace {

using detail::Equal;
using detail::FlippedLeadBytes;
using detail::InRange;
using detail::LeadFlip;
using detail::LeadValues;
using detail::Splat;

// What a block of 64 bytes holds. A block with a 0x1A and plain ASCII are
// told apart first; their masks are not worked out.
enum class BlockKind { EndOfFile, Ascii, Mixed };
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

constexpr std::size_t BlockSize = detail::ByteBlockSize;
constexpr std::uint64_t LastBit = std::uint64_t{1} << 63;

// What one block passes to the next: its kana character starts and its
// second bytes (of which the next block looks at the last two bits and the
// last bit), and 1 when its last byte begins a character whose second byte
// is the next block's byte 0, else 0.
struct BlockCarry {
    std::uint64_t kana = 0;
    std::uint64_t seconds = 0;
    std::uint64_t secondFirst = 0;
};

// x moved up by k bits (1 or 2), the top k bits of before coming in below.
std::uint64_t ShiftIn(std::uint64_t x, std::uint64_t before, unsigned k) {
    return (x << k) | (before >> (64 - k));
}

// The bytes where runs begin or end in a block whose masks are masks. The
// character before a character start p begins at p - 1, or at p - 2 when
// p - 1 is a second byte; a run begins at a kana character start after a
// character that is not kana, and ends at a character start that is not
// kana after one that is. When the block's byte 0 is a second byte, the
// stretch of lead-byte values at its front, if any, begins its first
// character at byte 1 instead of byte 0 (CharacterLeads) and so takes the
// other parity. carry comes from the block before and is then this block's.
std::uint64_t RunBoundaries(const BlockMasks& masks, BlockCarry& carry) {
    const std::uint64_t frontStretch = masks.leadValues & ~(masks.leadValues + 1);
    const std::uint64_t leads =
        detail::CharacterLeads(masks.leadValues) ^ (frontStretch & (0 - carry.secondFirst));
    const std::uint64_t seconds = (leads << 1) | carry.secondFirst;
    const std::uint64_t kana = masks.kana & ~seconds;
    const std::uint64_t afterKana =
        ShiftIn(kana, carry.kana, 1) |
        (ShiftIn(kana, carry.kana, 2) & ShiftIn(seconds, carry.seconds, 1));
    carry = {kana, seconds, leads >> 63};
    return ~seconds & (kana ^ afterKana);
}

// The position of the lowest set bit of bits, or 63 when none is set. Bit
// 63 is set for the scan, so that bits that are all clear need no test of
// their own (the scan of 0 is undefined).
std::uint32_t LowestBitOr63(std::uint64_t bits) {
    return static_cast<std::uint32_t>(__builtin_ctzll(bits | LastBit));
}

// Writes base plus the position of each set bit of bits, lowest first, from
// out on, and returns how many there are. At least eight entries are
// written whatever the count, without a branch for each (those past the
// count are of no use): out must have room for eight entries, or for the
// count when it is more.
std::size_t WriteBitPositions(std::uint64_t bits, std::uint32_t base, std::uint32_t* out) {
    constexpr std::size_t Unconditional = 8;
    const auto count = static_cast<std::size_t>(std::popcount(bits));
    for (std::size_t k = 0; k < Unconditional; ++k) {
        out[k] = base + LowestBitOr63(bits);
        bits &= bits - 1;
    }
    for (std::size_t k = Unconditional; bits != 0; ++k) {
        out[k] = base + LowestBitOr63(bits);
        bits &= bits - 1;
    }
    return count;
}

// The run boundaries of a stretch of blocks, as offsets from the first byte
// of the stretch: runs begin at the even entries and end at the odd ones,
// or the other way round when a run goes on from before the stretch.
struct StretchBoundaries {
    // A stretch ends once it holds this many boundaries, or spans this many
    // bytes, so that the entries stay few enough to stay in the cache and
    // small enough to fit 32 bits.
    static constexpr std::size_t Enough = 1024;
    static constexpr std::size_t MaxBytes = std::size_t{1} << 20;
    // A block adds up to one boundary for each of its bytes, and writes
    // no further than that.
    std::array<std::uint32_t, Enough + BlockSize> at;
    std::size_t count = 0;

    std::span<const std::uint32_t> Found() const { return {at.data(), count}; }
};

std::uint64_t Bits16(__m128i m, int shift) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << shift;
}

__m128i KanaLanes16(__m128i x, __m128i next) {
    const __m128i half = InRange(x, detail::RunBytes);
    const __m128i katakana =
        _mm_and_si128(Equal(x, KatakanaLead), InRange(next, KatakanaSecondBytes));
    const __m128i marks = Equal(_mm_and_si128(next, Splat(MarkPairMask)), VoicedMarkSecond);
    const __m128i signs = _mm_and_si128(Equal(x, KanaSignLead),
                                        _mm_or_si128(marks, Equal(next, LongVowelMarkSecond)));
    return _mm_or_si128(half, _mm_or_si128(katakana, signs));
}

// The kind of the block at p, and the masks of a mixed one, 16 bytes at a
// time; the byte after the block is read too.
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
        masks.leadValues |= Bits16(LeadValues(x[k]), shift);
        masks.kana |= Bits16(KanaLanes16(x[k], next[k]), shift);
    }
    return BlockKind::Mixed;
}

#if KANAFORGE_BYTE_BLOCKS_AVX2

// The same with AVX2, 32 bytes at a time.

using detail::Equal32;
using detail::InRange32;
using detail::LeadValues32;
using detail::Splat32;

__attribute__((target("avx2"))) inline std::uint64_t Bits32(__m256i m, int shift) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m))) << shift;
}

__attribute__((target("avx2"))) inline __m256i KanaLanes32(__m256i x, __m256i next) {
    const __m256i half = InRange32(x, detail::RunBytes);
    const __m256i katakana =
        _mm256_and_si256(Equal32(x, KatakanaLead), InRange32(next, KatakanaSecondBytes));
    const __m256i marks = Equal32(_mm256_and_si256(next, Splat32(MarkPairMask)), VoicedMarkSecond);
    const __m256i signs = _mm256_and_si256(
        Equal32(x, KanaSignLead), _mm256_or_si256(marks, Equal32(next, LongVowelMarkSecond)));
    return _mm256_or_si256(half, _mm256_or_si256(katakana, signs));
}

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

// With AVX-512 a block is one register, and each test gives its mask
// straight away; the tests that count only where another holds are made
// only there.
#define KANAFORGE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,popcnt")))

KANAFORGE_AVX512 inline __m512i Splat64(unsigned char b) {
    __m512i bytes = _mm512_set1_epi8(static_cast<char>(b));
    asm("" : "+v"(bytes));
    return bytes;
}

// The bytes of x within range.
KANAFORGE_AVX512 inline __mmask64 InRange64(__m512i x, ByteRange range) {
    return _mm512_cmplt_epu8_mask(_mm512_sub_epi8(x, Splat64(range.first)),
                                  Splat64(static_cast<unsigned char>(range.Width())));
}

// ClassifySse2 with AVX-512, the whole block at once.
KANAFORGE_AVX512 inline BlockKind ClassifyAvx512(const unsigned char* p, BlockMasks& masks) {
    const __m512i x = _mm512_loadu_si512(p);
    if (_mm512_cmpeq_epi8_mask(x, Splat64(EndOfFileMark)) != 0) return BlockKind::EndOfFile;
    if (_mm512_movepi8_mask(x) == 0) return BlockKind::Ascii;
    const __m512i next = _mm512_loadu_si512(p + 1);
    masks.leadValues = InRange64(_mm512_xor_si512(x, Splat64(LeadFlip)), FlippedLeadBytes);
    const __m512i fromSecondBytes = _mm512_sub_epi8(next, Splat64(KatakanaSecondBytes.first));
    const __mmask64 katakana = _mm512_mask_cmplt_epu8_mask(
        _mm512_cmpeq_epi8_mask(x, Splat64(KatakanaLead)), fromSecondBytes,
        Splat64(static_cast<unsigned char>(KatakanaSecondBytes.Width())));
    const __mmask64 signLeads = _mm512_cmpeq_epi8_mask(x, Splat64(KanaSignLead));
    const __mmask64 signs =
        _mm512_mask_cmpeq_epi8_mask(signLeads, _mm512_and_si512(next, Splat64(MarkPairMask)),
                                    Splat64(VoicedMarkSecond)) |
        _mm512_mask_cmpeq_epi8_mask(signLeads, next, Splat64(LongVowelMarkSecond));
    masks.kana = InRange64(x, detail::RunBytes) | katakana | signs;
    return BlockKind::Mixed;
}

// WriteBitPositions with AVX-512: the positions of up to 16 bits are
// gathered at once, sixteen written whatever their count. More bits, which
// are rare, take the scalar loop.
KANAFORGE_AVX512 inline std::size_t WriteBitPositionsAvx512(std::uint64_t bits, std::uint32_t base,
                                                            std::uint32_t* out) {
    constexpr std::size_t Gathered = 16;
    const auto count = static_cast<std::size_t>(std::popcount(bits));
    if (count > Gathered) return WriteBitPositions(bits, base, out);
    const __m512i positions = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
        40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512i set = _mm512_maskz_compress_epi8(bits, positions);
    // The zero-masking forms, which GCC 12 does not take for reads of
    // registers left undefined.
    constexpr __mmask16 AllLanes = 0xFFFF;
    const __m128i firstBytes = _mm512_maskz_extracti32x4_epi32(0xF, set, 0);
    const __m512i firstSet = _mm512_maskz_cvtepu8_epi32(AllLanes, firstBytes);
    _mm512_storeu_si512(out, _mm512_add_epi32(firstSet, _mm512_set1_epi32(static_cast<int>(base))));
    return count;
}

#endif

// Whether a block of plain ASCII can be passed over whole: after a
// character that is not kana, it begins and ends no run, and the carry it
// would pass on says the same as the one it got.
bool PassesOverAscii(const BlockCarry& carry) {
    return (carry.kana >> 62 | carry.secondFirst) == 0;
}

// The run boundaries of the blocks from i on, while the byte after the
// block is there too (the second byte of a character begun by the block's
// last byte), into found, until found has enough boundaries or spans its
// most bytes, or a block holds a 0x1A. Classify (ClassifySse2, ClassifyAvx2
// or ClassifyAvx512) tells what each block holds, and WritePositions
// (WriteBitPositions or WriteBitPositionsAvx512) writes the boundaries
// down. No call leaves the loop, so that the classification's constants
// stay in their registers. Returns false at a block with a 0x1A, which is
// left to the scalar scan.
template <auto Classify, auto WritePositions>
[[gnu::always_inline]] inline bool FindBoundaries(const unsigned char* bytes, std::size_t end,
                                                  std::size_t& i, BlockCarry& carry,
                                                  StretchBoundaries& found) {
    const std::size_t first = i;
    const std::size_t stop = std::min(end, first + StretchBoundaries::MaxBytes);
    std::size_t count = 0;
    BlockMasks masks;
    while (i + BlockSize < stop && count < StretchBoundaries::Enough) {
        const BlockKind kind = Classify(bytes + i, masks);
        if (kind == BlockKind::EndOfFile) {
            found.count = count;
            return false;
        }
        if (kind == BlockKind::Ascii) {
            if (PassesOverAscii(carry)) {
                i += BlockSize;
                continue;
            }
            masks = {};
        }
        const std::uint64_t boundaries = RunBoundaries(masks, carry);
        count += WritePositions(boundaries, static_cast<std::uint32_t>(i - first),
                                found.at.data() + count);
        i += BlockSize;
    }
    found.count = count;
    return true;
}

}  // namespace

// Whole blocks of 64 bytes, a stretch at a time: first the boundaries of
// the runs in the stretch, then the runs between them. A CR after a lead
// byte ends the line and leaves the lead byte alone. Reading the CR as the
// lead's second byte instead gives the same runs, since neither is katakana
// and the CR is no lead byte, so the blocks need no CR mask.
template <auto Classify, auto WritePositions>
[[gnu::always_inline]] inline void FastScanner::ScanBlocksWith(Cursor& cursor) {
    BlockCarry carry{runActive_ ? LastBit : 0, 0, 0};
    StretchBoundaries found;
    std::size_t i = cursor.pos;
    bool goOn = true;
    while (goOn && i + BlockSize < cursor.end) {
        const std::size_t first = i;
        goOn = FindBoundaries<Classify, WritePositions>(cursor.bytes, cursor.end, i, carry, found);
        TakeRuns(cursor, first, found.Found());
    }
    // The scan goes on after the second byte of a character begun by the
    // last block; a 0x1A there is never its second byte, but ends the file.
    const bool afterSecond = carry.secondFirst != 0 && cursor.bytes[i] != EndOfFileMark;
    cursor.pos = i + (afterSecond ? 1 : 0);
}

#if KANAFORGE_BYTE_BLOCKS_AVX2
// The whole loop is compiled for AVX2 (and the bit instructions of every
// processor with AVX2), so that the classification is inlined into it.
__attribute__((target("avx2,bmi,popcnt"))) void FastScanner::ScanBlocksAvx2(Cursor& cursor) {
    ScanBlocksWith<ClassifyAvx2, WriteBitPositions>(cursor);
}

KANAFORGE_AVX512 void FastScanner::ScanBlocksAvx512(Cursor& cursor) {
    ScanBlocksWith<ClassifyAvx512, WriteBitPositionsAvx512>(cursor);
}
#undef KANAFORGE_AVX512
#endif

void FastScanner::ScanBlocks(Cursor& cursor) {
    switch (blocks_) {
        case Blocks::Sse2:
            ScanBlocksWith<ClassifySse2, WriteBitPositions>(cursor);
            break;
        case Blocks::Avx2:
#if KANAFORGE_BYTE_BLOCKS_AVX2
            ScanBlocksAvx2(cursor);
#endif
            break;
        case Blocks::Avx512:
#if KANAFORGE_BYTE_BLOCKS_AVX2
            ScanBlocksAvx512(cursor);
#endif
            break;
        case Blocks::None:
            break;
    }
}
#else
void FastScanner::ScanBlocks(Cursor&) {}
#endif

// The runs of a stretch of blocks that begins at first: those that end in
// it (one that began before it first), and then the one that goes on after
// it, if any.
void FastScanner::TakeRuns(Cursor& cursor, std::size_t first, std::span<const std::uint32_t> at) {
    const std::size_t count = at.size();
    std::size_t k = 0;
    if (runActive_ && count != 0) {
        EndRun(cursor, first + at[0]);
        k = 1;
    }
    const char* stretch = reinterpret_cast<const char*>(cursor.bytes) + first;
    // A run that begins up to here is keyed where it lies.
    const std::size_t keyedInPlace = cursor.end - first - RecentRuns::MaxBytes;
    for (; k + 1 < count; k += 2) {
        const std::string_view run(stretch + at[k], at[k + 1] - at[k]);
        if (run.size() >= detail::MinStoredWordBytes && run.size() <= shortRunBytes_ &&
            at[k] <= keyedInPlace) {
            const RecentRuns::Key key = RecentRuns::KeyOfReadable(run);
            if (!recent_.Holds(key)) KeepNewShortRun(run, key);
        } else {
            KeepRun(run);
        }
    }
    if (k < count) StartRun(cursor, first + at[k]);
}

namespace {

// The widest classification this processor runs, up to width.
FastScanner::Blocks ChooseBlocks(ScanBlockWidth width) {
    if (width == ScanBlockWidth::Scalar || KANAFORGE_BYTE_BLOCKS == 0) {
        return FastScanner::Blocks::None;
    }
#if KANAFORGE_BYTE_BLOCKS_AVX2
    // The wider loops are compiled for the bit instructions too, which
    // every processor with AVX2 has.
    const bool bitInstructions = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    if (width == ScanBlockWidth::Widest && bitInstructions && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi2")) {
        return FastScanner::Blocks::Avx512;
    }
    if ((width == ScanBlockWidth::Widest || width == ScanBlockWidth::Avx2) && bitInstructions &&
        __builtin_cpu_supports("avx2")) {
        return FastScanner::Blocks::Avx2;
    }
#endif
    return FastScanner::Blocks::Sse2;
}

}  // namespace

FastScanner::FastScanner(RunSet& runs, std::uint64_t expectedBytes, ScanBlockWidth width,
                         std::size_t wordRunBytes, std::size_t recentRunSets)
    : runs_(runs),
      waiting_(runs),
      recent_(recentRunSets),
      blocks_(ChooseBlocks(width)),
      expectedBytes_(expectedBytes),
      // A run's word is at least half as long as the run (ウ゛ joins into
      // ヴ), and the words of long runs are not checked for being long
      // enough to store.
      wordRunBytes_(std::max(wordRunBytes, 2 * detail::MinStoredWordBytes)),
      shortRunBytes_(std::min(RecentRuns::MaxBytes, wordRunBytes_ - 1)) {}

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
