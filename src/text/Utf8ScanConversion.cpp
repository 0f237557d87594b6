#include "text/Utf8ScanConversion.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "text/ByteBlocks.h"
#include "text/EncodingDetection.h"
#include "text/SjisConversion.h"

// AVX2 is chosen at run time where the processor has it; the build targets
// plain x86-64.
#if KANAFORGE_BYTE_BLOCKS && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KANAFORGE_UTF8_AVX2 1
#else
#define KANAFORGE_UTF8_AVX2 0
#endif

namespace kanaforge {

// What a block of 64 bytes holds, one bit a byte.
struct detail::Utf8BlockClasses {
    std::uint64_t ascii = 0;
    std::uint64_t trail = 0;  // 80..BF
    std::uint64_t lead2 = 0;  // C2..DF: two-byte characters
    std::uint64_t lead3 = 0;  // E1..EF but ED: three-byte characters whose second byte is any trail
    std::uint64_t kana = 0;   // E3 82, E3 83, EF BD, EF BE: in the katakana blocks
};

namespace {

constexpr char Separator = '?';
constexpr std::size_t MaxExtraBytes = 2;
constexpr std::size_t MaxCharacterBytes = 4;

using detail::SjisForm;

// The two blocks of code points that hold every katakana of the scanner:
// U+3080..U+30FF (ァ..ヴ, ゛ ゜ ー) and U+FF40..U+FFBF (the half-width forms).
constexpr char32_t KanaBlockStart = 0x3080;
constexpr char32_t HalfWidthBlockStart = 0xFF40;
constexpr std::size_t BlockSize = 128;

using SjisTable = detail::SjisFormTable;
static_assert(std::tuple_size_v<SjisTable> == 2 * BlockSize);

struct ConverterDeleter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The Shift-JIS form of each katakana, from ICU's encoder. Every other
// character of the blocks, and a katakana the encoder cannot encode (as
// SjisConversion makes it a '?' too), has size 0 and separators for bytes.
SjisTable MakeSjisTable() {
    SjisTable table{};
    for (SjisForm& form : table) form.bytes = {Separator, Separator};
    UErrorCode status = U_ZERO_ERROR;
    const char* const name = EncodingConverterName(InputEncoding::ShiftJis);
    const std::unique_ptr<UConverter, ConverterDeleter> converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no ICU converter for ") + name);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char32_t start = i < BlockSize ? KanaBlockStart : HalfWidthBlockStart - BlockSize;
        const auto c = static_cast<char16_t>(start + i);
        if (!IsShiftJisKatakana(c)) continue;
        std::array<char, 4> bytes{};
        status = U_ZERO_ERROR;
        const int32_t size =
            ucnv_fromUChars(converter.get(), bytes.data(), bytes.size(), &c, 1, &status);
        if (U_FAILURE(status) || size < 1 || size > 2) continue;
        table[i].bytes = {bytes[0], bytes[1]};
        table[i].size = static_cast<unsigned char>(size);
    }
    return table;
}

const SjisTable& KatakanaForms() {
    static const SjisTable table = MakeSjisTable();
    return table;
}

// The table entry of a code point, or nullptr outside both blocks.
const SjisForm* FormOf(const SjisTable& table, char32_t c) {
    if (c - KanaBlockStart < BlockSize) return &table[c - KanaBlockStart];
    if (c - HalfWidthBlockStart < BlockSize) return &table[BlockSize + c - HalfWidthBlockStart];
    return nullptr;
}

// The table index of the three bytes at p, E3 82 xx, E3 83 xx, EF BD xx
// or EF BE xx: as FormOf's, from the bytes alone.
std::size_t KatakanaBlockIndex(const unsigned char* p) {
    const unsigned halfWidth = (p[0] >> 2) & 1u;     // EF rather than E3
    const unsigned upper = (p[1] + halfWidth) & 1u;  // 83 or BE
    return (halfWidth << 7) | (upper << 6) | (p[2] & 0x3Fu);
}

bool IsTrail(unsigned char b) { return (b & 0xC0) == 0x80; }

char32_t ThreeByteCodePoint(const unsigned char* p) {
    return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
}

// One step of decoding: a whole character, an invalid sequence (the longest
// start of a well-formed sequence, or else one byte), or a well-formed start
// that the end of the bytes cuts off.
enum class StepKind { Valid, Invalid, Cut };
struct Step {
    std::size_t length;
    StepKind kind;
};

Step DecodeStep(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    std::size_t need = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) return {1, StepKind::Valid};
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return {1, StepKind::Invalid};
    }
    for (std::size_t k = 1; k < need; ++k) {
        if (p + k == end) return {k, StepKind::Cut};
        const unsigned b = p[k];
        const bool fits = k == 1 ? b >= low && b <= high : IsTrail(static_cast<unsigned char>(b));
        if (!fits) return {k, StepKind::Invalid};
    }
    return {need, StepKind::Valid};
}

// The first byte from p on that is not ASCII, or end.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    constexpr std::size_t Width = 16;
    while (static_cast<std::size_t>(end - p) >= Width) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(x));
        if (high != 0) return p + __builtin_ctz(high);
        p += Width;
    }
#endif
    while (p != end && *p < 0x80) ++p;
    return p;
}

bool StartsKatakanaBlock(const unsigned char* p, const unsigned char* end) {
    if (end - p < 3) return false;
    return (p[0] == 0xE3 && (p[1] == 0x82 || p[1] == 0x83)) ||
           (p[0] == 0xEF && (p[1] == 0xBD || p[1] == 0xBE));
}

#if KANAFORGE_BYTE_BLOCKS

using detail::Utf8BlockClasses;
using BlockClasses = Utf8BlockClasses;

// Reads the 64 bytes at p and the byte after them.
BlockClasses ClassifyBlock(const unsigned char* p) {
    using detail::Equal;
    using detail::InRange;
    BlockClasses classes;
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
        classes.lead3 |= bits(_mm_andnot_si128(Equal(x, 0xED), InRange(x, ByteRange{0xE1, 0xEF})));
        const __m128i kanaBlock =
            _mm_and_si128(Equal(x, 0xE3), InRange(next, ByteRange{0x82, 0x83}));
        const __m128i halfWidthBlock =
            _mm_and_si128(Equal(x, 0xEF), InRange(next, ByteRange{0xBD, 0xBE}));
        classes.kana |= bits(_mm_or_si128(kanaBlock, halfWidthBlock));
    }
    return classes;
}

#if KANAFORGE_UTF8_AVX2

// The byte lanes of x in range, as InRange for 32 bytes.
__attribute__((target("avx2"))) inline __m256i InRange32(__m256i x, ByteRange range) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i first = _mm256_set1_epi8(static_cast<char>(range.first));
    const __m256i shifted = _mm256_xor_si256(_mm256_sub_epi8(x, first), bias);
    const __m256i width = _mm256_set1_epi8(static_cast<char>(range.Width() ^ 0x80));
    return _mm256_cmpgt_epi8(width, shifted);
}

__attribute__((target("avx2"))) inline __m256i Equal32(__m256i x, unsigned char b) {
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(b)));
}

// ClassifyBlock with AVX2, 32 bytes at a time.
__attribute__((target("avx2"))) BlockClasses ClassifyBlockAvx2(const unsigned char* p) {
    BlockClasses classes;
    for (std::size_t k = 0; k < 2; ++k) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k + 1));
        const auto bits = [k](__m256i m) __attribute__((target("avx2"))) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m)))
                   << (32 * k);
        };
        classes.ascii |= ~bits(x) & (std::uint64_t{0xFFFFFFFF} << (32 * k));
        classes.trail |= bits(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0xC0)), x));
        classes.lead2 |= bits(InRange32(x, ByteRange{0xC2, 0xDF}));
        classes.lead3 |=
            bits(_mm256_andnot_si256(Equal32(x, 0xED), InRange32(x, ByteRange{0xE1, 0xEF})));
        const __m256i kanaBlock =
            _mm256_and_si256(Equal32(x, 0xE3), InRange32(next, ByteRange{0x82, 0x83}));
        const __m256i halfWidthBlock =
            _mm256_and_si256(Equal32(x, 0xEF), InRange32(next, ByteRange{0xBD, 0xBE}));
        classes.kana |= bits(_mm256_or_si256(kanaBlock, halfWidthBlock));
    }
    return classes;
}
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

std::uint64_t BitsBelow(std::size_t n) {
    return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

CommonPrefix CommonCharacters(const BlockClasses& c) {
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

// The widest classifier this processor runs, up to width.
detail::Utf8Classifier ChooseClassifier(Utf8ScanConversion::BlockWidth width) {
#if KANAFORGE_UTF8_AVX2
    const bool avx2 = width == Utf8ScanConversion::BlockWidth::Widest;
    if (avx2 && __builtin_cpu_supports("avx2")) return ClassifyBlockAvx2;
#endif
    (void)width;
#if KANAFORGE_BYTE_BLOCKS
    return ClassifyBlock;
#else
    return nullptr;  // no blocks: every character is decoded by hand
#endif
}

}  // namespace

Utf8ScanConversion::Utf8ScanConversion(BlockWidth width)
    : table_(&KatakanaForms()), classify_(ChooseClassifier(width)) {}

void Utf8ScanConversion::AppendKatakana(const char* sjis, std::size_t size) {
    target_[0] = sjis[0];
    target_[1] = sjis[1];
    target_ += size;
    inRun_ = true;
}

void Utf8ScanConversion::AppendOther() {
    if (!inRun_) return;
    *target_++ = Separator;
    inRun_ = false;
}

void Utf8ScanConversion::Convert(std::string_view bytes, bool last, std::string& out) {
    // A character gives at most one byte more than it has only when its
    // first bytes came in the previous call: a katakana, three bytes, gives
    // two, and any other character one '?' at most.
    const std::size_t at = out.size();
    out.resize(at + bytes.size() + MaxExtraBytes);
    target_ = out.data() + at;
    if (!pending_.empty()) bytes.remove_prefix(FinishPending(bytes, last));
    if (pending_.empty()) {
        const std::size_t cut = ConvertWhole(bytes, last);
        pending_.assign(bytes.substr(cut));
    }
    out.resize(static_cast<std::size_t>(target_ - out.data()));
    target_ = nullptr;
}

std::size_t Utf8ScanConversion::FinishPending(std::string_view bytes, bool last) {
    // A character begun holds at most three bytes: the joined bytes fit in
    // the string's own buffer.
    const std::size_t held = pending_.size();
    std::string joined = pending_;
    joined.append(bytes.substr(0, MaxCharacterBytes - held));
    const std::size_t taken = joined.size() - held;
    const auto* const begin = reinterpret_cast<const unsigned char*>(joined.data());
    const unsigned char* const next = ConvertCharacter(begin, begin + joined.size(), last);
    if (next == nullptr) {
        pending_.append(bytes.substr(0, taken));
        return taken;
    }
    pending_.clear();
    return static_cast<std::size_t>(next - begin) - held;
}

std::size_t Utf8ScanConversion::ConvertWhole(std::string_view bytes, bool last) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = begin + bytes.size();
    const unsigned char* p = begin;
    while (p != end) {
#if KANAFORGE_BYTE_BLOCKS
        if (end - p > 64) {
            const BlockClasses classes = classify_(p);
            const CommonPrefix common = CommonCharacters(classes);
            ConvertCommon(p, common.bytes, common.starts, classes.kana & common.starts);
            p += common.bytes;
            if (!common.byHand) continue;
            // The character that ended the common ones, and the rest of a
            // katakana run; the end of the bytes may cut off the first.
            const unsigned char* next = ConvertCharacter(p, end, last);
            if (next == nullptr) return static_cast<std::size_t>(p - begin);
            while (StartsKatakanaBlock(next, end)) next = ConvertCharacter(next, end, last);
            p = next;
            continue;
        }
#endif
        if (*p < 0x80) {
            const unsigned char* const next = SkipAscii(p, end);
            characters_ += static_cast<std::uint64_t>(next - p);
            AppendOther();
            p = next;
            continue;
        }
        const unsigned char* const next = ConvertCharacter(p, end, last);
        if (next == nullptr) return static_cast<std::size_t>(p - begin);
        p = next;
    }
    return bytes.size();
}

#if KANAFORGE_BYTE_BLOCKS

void Utf8ScanConversion::ConvertCommon(const unsigned char* p, std::size_t bytes,
                                       std::uint64_t starts, std::uint64_t kana) {
    const SjisTable& table = *table_;
    characters_ += static_cast<std::uint64_t>(__builtin_popcountll(starts));
    std::size_t passed = 0;  // bytes of the block converted so far
    char* target = target_;
    std::size_t inRun = inRun_ ? 1 : 0;
    // Without branches on the text, whose katakana and other characters of
    // the same blocks (half the hiragana) come and go at random: each step
    // writes a separator or a form, whose bytes are separators for a
    // character that is no katakana, and moves on by what counts.
    while (kana != 0) {
        const auto at = static_cast<std::size_t>(__builtin_ctzll(kana));
        kana &= kana - 1;
        // Some other character begins where the last katakana ended.
        const std::size_t gap = at != passed ? 1 : 0;
        passed = at + 3;
        *target = Separator;
        target += inRun & gap;
        inRun &= gap ^ 1;
        const SjisForm& form = table[KatakanaBlockIndex(p + at)];
        const std::size_t other = form.size == 0 ? 1 : 0;
        target[0] = form.bytes[0];
        target[1] = form.bytes[1];
        target += form.size + (inRun & other);
        inRun = other ^ 1;
    }
    if (passed < bytes) {
        *target = Separator;
        target += inRun;
        inRun = 0;
    }
    target_ = target;
    inRun_ = inRun != 0;
}

#endif

const unsigned char* Utf8ScanConversion::ConvertCharacter(const unsigned char* p,
                                                          const unsigned char* end, bool last) {
    Step step = DecodeStep(p, end);
    if (step.kind == StepKind::Cut) {
        if (!last) return nullptr;
        step.kind = StepKind::Invalid;
    }
    ++characters_;
    const SjisForm* form = nullptr;
    if (step.kind == StepKind::Invalid) {
        ++invalid_;
    } else if (step.length == 3) {
        form = FormOf(*table_, ThreeByteCodePoint(p));
    }
    if (form != nullptr && form->size != 0) {
        AppendKatakana(form->bytes.data(), form->size);
    } else {
        AppendOther();
    }
    return p + step.length;
}

}  // namespace kanaforge
