#include "text/SjisConversion.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <stdexcept>

#include "text/IcuConverter.h"
#include "text/Iso2022JpFastPath.h"
#include "text/KatakanaForms.h"

namespace kanaforge {
namespace {

using detail::Converter;
using detail::OpenConverter;
using detail::ScanForms;

constexpr char Replacement = '?';
constexpr UChar ReplacementUnit = u'?';
constexpr char EndOfText = 0x1A;
constexpr std::size_t PivotUnits = std::size_t{16} * 1024;

// Counts an invalid or unmappable sequence and puts '?' in its place.
void CountAndReplace(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to replace
    ++*static_cast<std::uint64_t*>(const_cast<void*>(context));
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &ReplacementUnit, 1, 0, status);
}

// Eight units at a time, where SSE2 is.
constexpr std::size_t UnitGroup = 8;

#if defined(__SSE2__)

// Units of x in the block of 128 from start.
__m128i InBlock(__m128i x, UChar start) {
    const __m128i offset = _mm_sub_epi16(x, _mm_set1_epi16(static_cast<short>(start)));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    return _mm_cmpeq_epi16(_mm_and_si128(offset, high), _mm_setzero_si128());
}

__m128i Equal16(__m128i x, UChar u) {
    return _mm_cmpeq_epi16(x, _mm_set1_epi16(static_cast<short>(u)));
}

// Writes the scanning form of the UnitGroup units at unit when none of them
// is a katakana or a trail surrogate: a byte each, ASCII as it is and '?'
// for anything else. Returns false, writing nothing, for any other group.
bool AppendPlainGroup(const UChar* unit, char*& target) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
    const __m128i trail = Equal16(_mm_and_si128(x, _mm_set1_epi16(static_cast<short>(0xFC00))),
                                  static_cast<UChar>(0xDC00));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(InBlock(x, KatakanaForms::KanaBlockStart),
                                  InBlock(x, KatakanaForms::HalfWidthBlockStart)),
                     trail);
    if (_mm_movemask_epi8(special) != 0) return false;
    const __m128i ascii = _mm_andnot_si128(Equal16(x, EndOfText), InBlock(x, 0));
    const __m128i bytes =
        _mm_or_si128(_mm_and_si128(ascii, x), _mm_andnot_si128(ascii, _mm_set1_epi16(Replacement)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(bytes, bytes));
    target += UnitGroup;
    return true;
}

#else

bool AppendPlainGroup(const UChar*, char*&) { return false; }

#endif

// The scanning form of every UTF-16 unit, in one table: ASCII, then the
// two blocks of KatakanaForms.h, then one '?' for any other character, then
// nothing for a trail surrogate (its lead surrogate stood for the
// character).
constexpr std::size_t AsciiForms = 0x80;
constexpr std::size_t KanaForms = AsciiForms;
constexpr std::size_t HalfWidthForms = KanaForms + KatakanaForms::BlockSize;
constexpr std::size_t OtherForm = HalfWidthForms + KatakanaForms::BlockSize;
constexpr std::size_t TrailForm = OtherForm + 1;
static_assert(TrailForm + 1 == std::tuple_size_v<decltype(ScanForms::forms)>);

std::size_t ScanFormIndex(UChar u) {
    std::size_t index = OtherForm;
    if (u < AsciiForms) index = u;
    if (static_cast<char32_t>(u) - KatakanaForms::KanaBlockStart < KatakanaForms::BlockSize) {
        index = KanaForms + (u - KatakanaForms::KanaBlockStart);
    }
    if (static_cast<char32_t>(u) - KatakanaForms::HalfWidthBlockStart < KatakanaForms::BlockSize) {
        index = HalfWidthForms + (u - KatakanaForms::HalfWidthBlockStart);
    }
    if (U16_IS_TRAIL(u)) index = TrailForm;
    return index;
}

ScanForms MakeScanForms() {
    const SjisForm replacement{{Replacement, Replacement}, 1};
    ScanForms tables;
    auto& forms = tables.forms;
    for (std::size_t c = 0; c < AsciiForms; ++c) {
        forms[c] = {{static_cast<char>(c), Replacement}, 1};
    }
    forms[static_cast<std::size_t>(EndOfText)] = replacement;
    const KatakanaForms& katakana = TheKatakanaForms();
    for (std::size_t i = 0; i < katakana.forms.size(); ++i) {
        const SjisForm& form = katakana.forms[i];
        forms[KanaForms + i] = form.size != 0 ? form : replacement;
    }
    forms[OtherForm] = replacement;
    forms[TrailForm] = {{Replacement, Replacement}, 0};
    for (std::size_t u = 0; u < tables.index.size(); ++u) {
        tables.index[u] = static_cast<std::uint16_t>(ScanFormIndex(static_cast<UChar>(u)));
    }
    return tables;
}

}  // namespace

const ScanForms& detail::TheScanForms() {
    static const ScanForms forms = MakeScanForms();
    return forms;
}

bool IsShiftJisKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30F4) || c == 0x309B || c == 0x309C || c == 0x30FC ||
           (c >= 0xFF61 && c <= 0xFF9F);
}

struct SjisConversion::Converters {
    Converter from;
    std::uint64_t invalid = 0;
    std::array<UChar, PivotUnits> pivot{};
};

SjisConversion::SjisConversion(InputEncoding encoding, ConversionPath path)
    : converters_(std::make_unique<Converters>()), forms_(&detail::TheScanForms()) {
    converters_->from = OpenConverter(EncodingConverterName(encoding));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converters_->from.get(), CountAndReplace, &converters_->invalid, nullptr,
                        nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot set up the ICU converters");
    if (encoding == InputEncoding::Iso2022Jp && path == ConversionPath::Fastest) {
        fastPath_ = std::make_unique<Iso2022JpFastPath>();
    }
}

SjisConversion::~SjisConversion() = default;

std::uint64_t SjisConversion::CharacterCount() const {
    return characters_ + (fastPath_ ? fastPath_->CharacterCount() : 0);
}

std::uint64_t SjisConversion::InvalidCount() const {
    return converters_->invalid + (fastPath_ ? fastPath_->InvalidCount() : 0);
}

void SjisConversion::Convert(std::string_view bytes, bool last, std::string& out) {
    // A short text that comes whole goes to ICU alone: the fast path's
    // tables, made from ICU on first use, would cost more than they save.
    constexpr std::size_t ShortText = std::size_t{16} * 1024;
    if (fastPath_ && !started_ && last && bytes.size() < ShortText) fastPath_.reset();
    started_ = true;
    if (fastPath_) {
        bytes.remove_prefix(fastPath_->Decode(bytes, last, out));
        if (!fastPath_->Stopped()) return;
        HandOverToIcu(out);
    }
    ConvertWithIcu(bytes, last, out);
}

// ICU starts from the state the text had reached: its converter is reset
// and then reads the priming bytes, whose characters are dropped, and the
// start of the character the fast path had begun.
void SjisConversion::HandOverToIcu(std::string& out) {
    characters_ += fastPath_->CharacterCount();
    converters_->invalid += fastPath_->InvalidCount();
    UConverter* converter = converters_->from.get();
    ucnv_resetToUnicode(converter);
    const std::string priming = fastPath_->Priming();
    const char* source = priming.data();
    UChar* target = converters_->pivot.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, target + converters_->pivot.size(), &source,
                   priming.data() + priming.size(), nullptr, false, &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    const std::string pending(fastPath_->PendingBytes());
    fastPath_.reset();
    ConvertWithIcu(pending, false, out);
}

void SjisConversion::ConvertWithIcu(std::string_view bytes, bool last, std::string& out) {
    const char* source = bytes.data();
    const char* const sourceEnd = bytes.data() + bytes.size();
    UChar* const pivot = converters_->pivot.data();
    for (;;) {
        UChar* pivotEnd = pivot;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converters_->from.get(), &pivotEnd, pivot + PivotUnits, &source, sourceEnd,
                       nullptr, static_cast<UBool>(last), &status);
        const bool more = status == U_BUFFER_OVERFLOW_ERROR;
        if (U_FAILURE(status) && !more) throw std::runtime_error(u_errorName(status));
        AppendScanForm(pivot, pivotEnd, out);
        if (!more) return;
    }
}

void SjisConversion::AppendScanForm(const UChar* unit, const UChar* end, std::string& out) {
    // Room for two bytes a unit, the most a katakana takes.
    const std::size_t at = out.size();
    out.resize(at + 2 * static_cast<std::size_t>(end - unit));
    char* target = out.data() + at;
    const ScanForms& forms = *forms_;
    std::uint64_t trails = 0;
    const auto units = static_cast<std::uint64_t>(end - unit);
    const auto appendUnits = [&](const UChar* from, const UChar* to) {
        // Without branches on the text, whose kinds of characters come and
        // go at random; in locals, which the bytes written cannot alias.
        char* next = target;
        std::uint64_t trailsHere = 0;
        for (; from != to; ++from) {
            const std::uint16_t index = forms.index[*from];
            const SjisForm& form = forms.forms[index];
            next[0] = form.bytes[0];
            next[1] = form.bytes[1];
            next += form.size;
            trailsHere += index == TrailForm ? 1 : 0;
        }
        target = next;
        trails += trailsHere;
    };
    while (static_cast<std::size_t>(end - unit) >= UnitGroup) {
        if (!AppendPlainGroup(unit, target)) appendUnits(unit, unit + UnitGroup);
        unit += UnitGroup;
    }
    appendUnits(unit, end);
    characters_ += units - trails;
    out.resize(static_cast<std::size_t>(target - out.data()));
}

std::string ConvertToSjis(InputEncoding encoding, std::string_view text, ConversionPath path) {
    SjisConversion conversion(encoding, path);
    std::string out;
    conversion.Convert(text, true, out);
    return out;
}

}  // namespace kanaforge
