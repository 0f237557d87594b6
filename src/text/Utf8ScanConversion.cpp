#include "text/Utf8ScanConversion.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <memory>

#include "text/EncodingDetection.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kanaforge {
namespace {

constexpr char Separator = '?';

// The Shift-JIS form of a character; size 0 for a character that is no
// katakana of the scanner.
struct SjisForm {
    std::array<char, 2> bytes{};
    unsigned char size = 0;
};

// The two blocks of code points that hold every katakana of the scanner:
// U+3080..U+30FF (ァ..ヴ, ゛ ゜ ー) and U+FF40..U+FFBF (the half-width forms).
constexpr char32_t KanaBlockStart = 0x3080;
constexpr char32_t HalfWidthBlockStart = 0xFF40;
constexpr std::size_t BlockSize = 128;

bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30F4) || c == 0x309B || c == 0x309C || c == 0x30FC ||
           (c >= 0xFF61 && c <= 0xFF9F);
}

using SjisTable = std::array<SjisForm, 2 * BlockSize>;

struct ConverterDeleter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The Shift-JIS form of each katakana, from ICU's encoder; a character it
// cannot encode stays size 0, as the ICU route makes it a '?' too.
SjisTable MakeSjisTable() {
    SjisTable table{};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterDeleter> converter(
        ucnv_open(EncodingConverterName(InputEncoding::ShiftJis), &status));
    if (U_FAILURE(status)) return table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char32_t start = i < BlockSize ? KanaBlockStart : HalfWidthBlockStart - BlockSize;
        const auto c = static_cast<char16_t>(start + i);
        if (!IsKatakana(c)) continue;
        std::array<char, 4> bytes{};
        status = U_ZERO_ERROR;
        const int32_t size = ucnv_fromUChars(converter.get(), bytes.data(), bytes.size(), &c, 1,
                                             &status);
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

}  // namespace

void Utf8ScanConversion::AppendKatakana(const char* sjis, std::size_t size, std::string& out) {
    out.append(sjis, size);
    inRun_ = true;
}

void Utf8ScanConversion::AppendOther(std::string& out) {
    if (!inRun_) return;
    out.push_back(Separator);
    inRun_ = false;
}

void Utf8ScanConversion::Convert(std::string_view bytes, bool last, std::string& out) {
    if (!pending_.empty()) bytes.remove_prefix(FinishPending(bytes, last, out));
    if (!pending_.empty()) return;  // still cut off: bytes were too few
    const std::size_t cut = ConvertWhole(bytes, last, out);
    pending_.assign(bytes.substr(cut));
}

std::size_t Utf8ScanConversion::FinishPending(std::string_view bytes, bool last,
                                              std::string& out) {
    std::array<unsigned char, 4> joined{};
    const std::size_t held = pending_.size();
    const std::size_t taken = std::min(bytes.size(), joined.size() - held);
    std::copy_n(pending_.begin(), held, joined.begin());
    std::copy_n(bytes.begin(), taken, joined.begin() + held);
    const unsigned char* const begin = joined.data();
    Step step = DecodeStep(begin, begin + held + taken);
    if (step.kind == StepKind::Cut) {
        if (!last) {
            pending_.append(bytes.substr(0, taken));
            return taken;
        }
        step.kind = StepKind::Invalid;
    }
    ++characters_;
    if (step.kind == StepKind::Invalid) {
        ++invalid_;
        AppendOther(out);
    } else {
        const SjisForm* form = step.length == 3 ? FormOf(KatakanaForms(), ThreeByteCodePoint(begin))
                                                : nullptr;
        if (form != nullptr && form->size != 0) {
            AppendKatakana(form->bytes.data(), form->size, out);
        } else {
            AppendOther(out);
        }
    }
    pending_.clear();
    return step.length - held;
}

std::size_t Utf8ScanConversion::ConvertWhole(std::string_view bytes, bool last,
                                             std::string& out) {
    const SjisTable& table = KatakanaForms();
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = begin + bytes.size();
    const unsigned char* p = begin;
    while (p != end) {
        if (*p < 0x80) {
            const unsigned char* const next = SkipAscii(p, end);
            characters_ += static_cast<std::uint64_t>(next - p);
            AppendOther(out);
            p = next;
            continue;
        }
        Step step = DecodeStep(p, end);
        if (step.kind == StepKind::Cut) {
            if (!last) return static_cast<std::size_t>(p - begin);
            step.kind = StepKind::Invalid;
        }
        ++characters_;
        const SjisForm* form = nullptr;
        if (step.kind == StepKind::Invalid) {
            ++invalid_;
        } else if (step.length == 3) {
            form = FormOf(table, ThreeByteCodePoint(p));
        }
        if (form != nullptr && form->size != 0) {
            AppendKatakana(form->bytes.data(), form->size, out);
        } else {
            AppendOther(out);
        }
        p += step.length;
    }
    return bytes.size();
}

}  // namespace kanaforge
