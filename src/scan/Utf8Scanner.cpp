#include "scan/Utf8Scanner.h"

#include <algorithm>
#include <array>
#include <utility>

#include "scan/ScanRules.h"
#include "text/ByteBlocks.h"
#include "text/KatakanaForms.h"
#include "text/Utf8Steps.h"

namespace kanaforge {

namespace {

using detail::DecodeUtf8Step;
using detail::SkipAscii;
using detail::Utf8Step;
using StepKind = detail::Utf8StepKind;

constexpr std::size_t MaxCharacterBytes = 4;
constexpr std::size_t KatakanaBytes = 3;

// The table index of the three bytes at p, E3 82 xx, E3 83 xx, EF BD xx
// or EF BE xx.
std::size_t KatakanaBlockIndex(const unsigned char* p) {
    const unsigned halfWidth = (p[0] >> 2) & 1u;     // EF rather than E3
    const unsigned upper = (p[1] + halfWidth) & 1u;  // 83 or BE
    return (halfWidth << 7) | (upper << 6) | (p[2] & 0x3Fu);
}

bool IsKatakanaBlockStart(const unsigned char* p) {
    return (p[0] == 0xE3 && (p[1] == 0x82 || p[1] == 0x83)) ||
           (p[0] == 0xEF && (p[1] == 0xBD || p[1] == 0xBE));
}

void AppendBytes(std::string& out, std::string_view bytes) { out.append(bytes); }
void AppendBytes(CarriedRun& out, std::string_view bytes) { out.Append(bytes); }

// Appends the Shift-JIS forms of the katakana from begin to end to out, a
// std::string or a CarriedRun.
template <typename Out>
void AppendForms(const KatakanaForms& tables, const unsigned char* begin, const unsigned char* end,
                 Out& out) {
    for (const unsigned char* p = begin; p < end; p += KatakanaBytes) {
        const SjisForm& form = tables.forms[KatakanaBlockIndex(p)];
        AppendBytes(out, std::string_view(form.bytes.data(), form.size));
    }
}

#if KANAFORGE_BYTE_BLOCKS

// A block reads two bytes past its 64: the last byte of a katakana that
// begins at its end.
constexpr std::size_t BlockBytes = 64;
constexpr std::size_t BlockReach = BlockBytes + 2;

std::uint64_t BitsBelow(std::size_t n) {
    return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// What a block of 64 bytes holds, one bit a byte.
struct BlockClasses {
    std::uint64_t ascii = 0;
    std::uint64_t trail = 0;  // 80..BF
    std::uint64_t lead2 = 0;  // C2..DF: two-byte characters
    std::uint64_t lead3 = 0;  // E1..EF but ED: three-byte characters whose second byte is any trail
    std::uint64_t katakana = 0;  // the first bytes of katakana with a Shift-JIS form
};

// Reads the 64 bytes at p and the two bytes after them.
struct ClassifySse2 {
    static BlockClasses Classify(const unsigned char* p, const KatakanaForms& tables) {
        using detail::Equal;
        using detail::InRange;
        BlockClasses classes;
        std::uint64_t kanaBlocks = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto* const at = reinterpret_cast<const __m128i*>(p + 16 * k);
            const __m128i x = _mm_loadu_si128(at);
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
            const auto bits = [k](__m128i m) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)))
                       << (16 * k);
            };
            classes.ascii |= ~bits(x) & (std::uint64_t{0xFFFF} << (16 * k));
            // As signed bytes, 80..BF are the ones below C0.
            classes.trail |= bits(_mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(0xC0))));
            classes.lead2 |= bits(InRange(x, ByteRange{0xC2, 0xDF}));
            classes.lead3 |=
                bits(_mm_andnot_si128(Equal(x, 0xED), InRange(x, ByteRange{0xE1, 0xEF})));
            const __m128i kanaBlock =
                _mm_and_si128(Equal(x, 0xE3), InRange(next, ByteRange{0x82, 0x83}));
            const __m128i halfWidthBlock =
                _mm_and_si128(Equal(x, 0xEF), InRange(next, ByteRange{0xBD, 0xBE}));
            kanaBlocks |= bits(_mm_or_si128(kanaBlock, halfWidthBlock));
        }
        // SSE2 has no byte shuffle to look the katakana up with.
        for (; kanaBlocks != 0; kanaBlocks &= kanaBlocks - 1) {
            const auto at = static_cast<std::size_t>(__builtin_ctzll(kanaBlocks));
            if (tables.forms[KatakanaBlockIndex(p + at)].size != 0) {
                classes.katakana |= std::uint64_t{1} << at;
            }
        }
        return classes;
    }
};

#if KANAFORGE_BYTE_BLOCKS_AVX2

using detail::Equal32;
using detail::InRange32;

__attribute__((target("avx2"))) inline __m256i Broadcast16(
    const std::array<unsigned char, 16>& bytes) {
    return _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
}

// The classes 32 bytes at a time, and the katakana looked up in the bit
// tables with byte shuffles.
struct ClassifyAvx2 {
    __attribute__((target("avx2"))) static BlockClasses Classify(const unsigned char* p,
                                                                 const KatakanaForms& tables) {
        const __m256i fullWidthBits = Broadcast16(tables.fullWidthBits);
        const __m256i halfWidthBits = Broadcast16(tables.halfWidthBits);
        const __m256i bitOf =
            _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8,
                             16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
        const __m256i seven = _mm256_set1_epi8(7);
        BlockClasses classes;
        for (std::size_t k = 0; k < 2; ++k) {
            const unsigned char* const at = p + 32 * k;
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
            const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 2));
            const auto bits = [k](__m256i m) __attribute__((target("avx2"))) {
                return static_cast<std::uint64_t>(
                           static_cast<std::uint32_t>(_mm256_movemask_epi8(m)))
                       << (32 * k);
            };
            classes.ascii |= ~bits(x) & (std::uint64_t{0xFFFFFFFF} << (32 * k));
            classes.trail |= bits(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0xC0)), x));
            classes.lead2 |= bits(InRange32(x, ByteRange{0xC2, 0xDF}));
            classes.lead3 |=
                bits(_mm256_andnot_si256(Equal32(x, 0xED), InRange32(x, ByteRange{0xE1, 0xEF})));
            const __m256i halfWidth = Equal32(x, 0xEF);
            const __m256i kanaBlock =
                _mm256_and_si256(Equal32(x, 0xE3), InRange32(next, ByteRange{0x82, 0x83}));
            const __m256i halfWidthBlock =
                _mm256_and_si256(halfWidth, InRange32(next, ByteRange{0xBD, 0xBE}));
            // The upper half of a block: second byte 83 or BE.
            const __m256i upper = _mm256_or_si256(Equal32(next, 0x83), Equal32(next, 0xBE));
            const __m256i index =
                _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(last, 3), seven),
                                _mm256_and_si256(upper, _mm256_set1_epi8(8)));
            const __m256i tableByte =
                _mm256_blendv_epi8(_mm256_shuffle_epi8(fullWidthBits, index),
                                   _mm256_shuffle_epi8(halfWidthBits, index), halfWidth);
            const __m256i bit = _mm256_shuffle_epi8(bitOf, _mm256_and_si256(last, seven));
            const __m256i absent =
                _mm256_cmpeq_epi8(_mm256_and_si256(tableByte, bit), _mm256_setzero_si256());
            classes.katakana |=
                bits(_mm256_andnot_si256(absent, _mm256_or_si256(kanaBlock, halfWidthBlock)));
        }
        return classes;
    }
};

#endif

// The bytes from the start of a block of 64 that are whole, valid
// characters of the common shapes (ASCII, two bytes, three bytes with any
// trail after the lead), one bit for each character's first byte. They stop
// at the first character that is invalid, of another shape or cut off by the
// block's end; the caller decodes that one by hand.
struct CommonPrefix {
    std::size_t bytes = 0;
    std::uint64_t starts = 0;
    bool byHand = false;  // a character the block cannot take follows; else the block's end
};

inline CommonPrefix CommonCharacters(const BlockClasses& c) {
    constexpr std::uint64_t Bit62 = std::uint64_t{1} << 62;
    constexpr std::uint64_t Bit63 = std::uint64_t{1} << 63;
    const std::uint64_t leads = c.lead2 | c.lead3;
    // Characters that the block's end cuts off.
    const std::uint64_t stops = (leads & Bit63) | (c.lead3 & Bit62);
    const std::uint64_t expected = (leads << 1) | (c.lead3 << 2);
    // A lead whose trails are missing, a trail that no lead expects, and a
    // byte of no common shape.
    const std::uint64_t missing = expected & ~c.trail;
    const std::uint64_t broken = ((missing >> 1) & leads) | ((missing >> 2) & c.lead3);
    const std::uint64_t stray = c.trail & ~expected;
    const std::uint64_t uncommon = ~(c.ascii | c.trail | leads);
    const std::uint64_t bad = broken | stray | uncommon;
    const std::size_t cut = stops == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(stops));
    const std::size_t firstBad = bad == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(bad));
    const std::size_t limit = std::min(cut, firstBad);
    return {limit, (c.ascii | leads) & BitsBelow(limit), firstBad == limit && limit < 64};
}

#endif

}  // namespace

Utf8Scanner::Utf8Scanner(RunSet& runs, ScanBlockWidth width)
    : runs_(runs), forms_(&TheKatakanaForms()), scan_(ChooseScan(width)) {}

Utf8Scanner::ScanWhole Utf8Scanner::ChooseScan(ScanBlockWidth width) {
    if (width == ScanBlockWidth::Scalar) return &Utf8Scanner::ScanPlain;
#if KANAFORGE_BYTE_BLOCKS_AVX2
    if ((width == ScanBlockWidth::Widest || width == ScanBlockWidth::Avx2) &&
        __builtin_cpu_supports("avx2")) {
        return &Utf8Scanner::ScanBlocksAvx2;
    }
#endif
#if KANAFORGE_BYTE_BLOCKS
    return &Utf8Scanner::ScanBlocksSse2;
#else
    return &Utf8Scanner::ScanPlain;
#endif
}

void Utf8Scanner::Feed(std::string_view bytes) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = begin + bytes.size();
    runStart_ = begin;  // the run's earlier part, if any, is in carried_
    const unsigned char* p = begin;
    if (!pending_.empty()) {
        p += FinishPending(bytes);
        if (!pending_.empty()) return;  // all of bytes went into the character
    }
    const unsigned char* const cut = (this->*scan_)(p, end);
    pending_.assign(cut, end);
    if (inRun_) AppendForms(*forms_, runStart_, cut, carried_);
}

std::size_t Utf8Scanner::FinishPending(std::string_view bytes) {
    // A character begun holds at most three bytes: the joined bytes fit in
    // the string's own buffer.
    const std::size_t held = pending_.size();
    std::string joined = pending_;
    joined.append(bytes.substr(0, MaxCharacterBytes - held));
    const std::size_t taken = joined.size() - held;
    const auto* const begin = reinterpret_cast<const unsigned char*>(joined.data());
    const Utf8Step step = DecodeUtf8Step(begin, begin + joined.size());
    if (step.kind == StepKind::Cut) {
        pending_.append(bytes.substr(0, taken));
        return taken;
    }
    pending_.clear();
    const std::size_t used = step.length - held;
    ++characters_;
    const bool katakana = step.kind == StepKind::Valid && step.length == KatakanaBytes &&
                          IsKatakanaBlockStart(begin) &&
                          forms_->forms[KatakanaBlockIndex(begin)].size != 0;
    if (step.kind == StepKind::Invalid) ++invalid_;
    if (katakana) {
        // The run goes on, or begins, in carried_.
        if (!inRun_) carried_.Clear();
        inRun_ = true;
        AppendForms(*forms_, begin, begin + KatakanaBytes, carried_);
        runStart_ += used;
    } else if (inRun_) {
        EndRun(runStart_);
    }
    return used;
}

void Utf8Scanner::Finish() {
    if (!pending_.empty()) {
        // A sequence cut off by the end of the text.
        ++characters_;
        ++invalid_;
        pending_.clear();
    }
    if (inRun_) KeepCarriedRun();
    inRun_ = false;
    carried_.Clear();
    std::string sjis;
    utf8Runs_.ForEach([&](std::string_view run) {
        const auto* const begin = reinterpret_cast<const unsigned char*>(run.data());
        sjis.clear();
        AppendForms(*forms_, begin, begin + run.size(), sjis);
        runs_.Insert(sjis);
    });
    utf8Runs_ = RunSet();
}

inline void Utf8Scanner::StartRun(const unsigned char* at) {
    inRun_ = true;
    runStart_ = at;
}

inline void Utf8Scanner::EndRun(const unsigned char* at) {
    KeepRun(at);
    inRun_ = false;
}

void Utf8Scanner::KeepRun(const unsigned char* end) {
    if (carried_.Empty()) {
        // One katakana gives two bytes at most, too few for a word.
        const auto bytes = static_cast<std::size_t>(end - runStart_);
        if (bytes > KatakanaBytes) {
            utf8Runs_.Insert(std::string_view(reinterpret_cast<const char*>(runStart_), bytes));
        }
        return;
    }
    AppendForms(*forms_, runStart_, end, carried_);
    KeepCarriedRun();
}

void Utf8Scanner::KeepCarriedRun() {
    if (detail::MayMakeWord(carried_.View())) runs_.InsertMoved(std::move(carried_));
    carried_.Clear();
}

const unsigned char* Utf8Scanner::ScanCharacter(const unsigned char* p, const unsigned char* end) {
    const Utf8Step step = DecodeUtf8Step(p, end);
    if (step.kind == StepKind::Cut) return nullptr;
    ++characters_;
    bool katakana = false;
    if (step.kind == StepKind::Invalid) {
        ++invalid_;
    } else if (step.length == KatakanaBytes && IsKatakanaBlockStart(p)) {
        katakana = forms_->forms[KatakanaBlockIndex(p)].size != 0;
    }
    if (katakana) {
        if (!inRun_) StartRun(p);
    } else if (inRun_) {
        EndRun(p);
    }
    return p + step.length;
}

const unsigned char* Utf8Scanner::ScanPlain(const unsigned char* begin, const unsigned char* end) {
    const unsigned char* p = begin;
    while (p != end) {
        if (*p < 0x80) {
            const unsigned char* const next = SkipAscii(p, end);
            characters_ += static_cast<std::uint64_t>(next - p);
            if (inRun_) EndRun(p);
            p = next;
            continue;
        }
        const unsigned char* const next = ScanCharacter(p, end);
        if (next == nullptr) return p;
        p = next;
    }
    return end;
}

#if KANAFORGE_BYTE_BLOCKS

// Within the block, a run is a chain of katakana three bytes apart: it
// begins at a katakana with none right before it, and ends at one with
// none right after it, unless the next character lies past the bytes taken
// (then the run stays open for what follows).
inline void Utf8Scanner::TakeRuns(const unsigned char* p, std::size_t bytes,
                                  std::uint64_t katakana) {
    if (bytes == 0) return;
    std::uint64_t starts = katakana & ~(katakana << KatakanaBytes);
    const std::uint64_t closable = bytes > KatakanaBytes ? BitsBelow(bytes - KatakanaBytes) : 0;
    std::uint64_t ends = katakana & ~(katakana >> KatakanaBytes) & closable;
    if (inRun_) {
        if ((katakana & 1) == 0) {
            EndRun(p);
        } else {
            starts &= ~std::uint64_t{1};
            if (ends == 0) return;
            EndRun(p + __builtin_ctzll(ends) + KatakanaBytes);
            ends &= ends - 1;
        }
    }
    for (; starts != 0; starts &= starts - 1) {
        StartRun(p + __builtin_ctzll(starts));
        if (ends == 0) return;
        EndRun(p + __builtin_ctzll(ends) + KatakanaBytes);
        ends &= ends - 1;
    }
}

template <typename Classify>
__attribute__((always_inline)) inline const unsigned char* Utf8Scanner::ScanBlocks(
    const unsigned char* begin, const unsigned char* end) {
    const KatakanaForms& tables = *forms_;
    const unsigned char* p = begin;
    while (static_cast<std::size_t>(end - p) >= BlockReach) {
        const BlockClasses classes = Classify::Classify(p, tables);
        const CommonPrefix common = CommonCharacters(classes);
        characters_ += static_cast<std::uint64_t>(__builtin_popcountll(common.starts));
        TakeRuns(p, common.bytes, classes.katakana & common.starts);
        p += common.bytes;
        if (!common.byHand) continue;
        const unsigned char* const next = ScanCharacter(p, end);
        if (next == nullptr) return p;
        p = next;
    }
    return ScanPlain(p, end);
}

const unsigned char* Utf8Scanner::ScanBlocksSse2(const unsigned char* begin,
                                                 const unsigned char* end) {
    return ScanBlocks<ClassifySse2>(begin, end);
}

#if KANAFORGE_BYTE_BLOCKS_AVX2
__attribute__((target("avx2,popcnt,bmi"))) const unsigned char* Utf8Scanner::ScanBlocksAvx2(
    const unsigned char* begin, const unsigned char* end) {
    return ScanBlocks<ClassifyAvx2>(begin, end);
}
#else
const unsigned char* Utf8Scanner::ScanBlocksAvx2(const unsigned char* begin,
                                                 const unsigned char* end) {
    return ScanBlocksSse2(begin, end);
}
#endif

#else

const unsigned char* Utf8Scanner::ScanBlocksSse2(const unsigned char* begin,
                                                 const unsigned char* end) {
    return ScanPlain(begin, end);
}

const unsigned char* Utf8Scanner::ScanBlocksAvx2(const unsigned char* begin,
                                                 const unsigned char* end) {
    return ScanPlain(begin, end);
}

#endif

}  // namespace kanaforge
