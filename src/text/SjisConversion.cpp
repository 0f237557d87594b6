#include "text/SjisConversion.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kanaforge {
namespace {

constexpr char Replacement = '?';
constexpr UChar ReplacementUnit = u'?';
constexpr char EndOfText = 0x1A;
constexpr std::size_t PivotUnits = std::size_t{16} * 1024;

struct ConverterDeleter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

Converter Open(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no ICU converter for ") + name);
    return converter;
}

// Counts an invalid or unmappable sequence and puts '?' in its place.
void CountAndReplace(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to replace
    ++*static_cast<std::uint64_t*>(const_cast<void*>(context));
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &ReplacementUnit, 1, 0, status);
}

bool IsKatakanaUnit(UChar unit) { return IsShiftJisKatakana(unit); }

// A character with no Shift-JIS form becomes '?'.
void ReplaceUnmappable(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                       UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, &Replacement, 1, 0, status);
}

}  // namespace

bool IsShiftJisKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30F4) || c == 0x309B || c == 0x309C || c == 0x30FC ||
           (c >= 0xFF61 && c <= 0xFF9F);
}

struct SjisConversion::Converters {
    Converter from;
    Converter to;
    std::uint64_t invalid = 0;
    std::array<UChar, PivotUnits> pivot{};
};

SjisConversion::SjisConversion(InputEncoding encoding)
    : converters_(std::make_unique<Converters>()) {
    converters_->from = Open(EncodingConverterName(encoding));
    converters_->to = Open(EncodingConverterName(InputEncoding::ShiftJis));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converters_->from.get(), CountAndReplace, &converters_->invalid, nullptr,
                        nullptr, &status);
    ucnv_setFromUCallBack(converters_->to.get(), ReplaceUnmappable, nullptr, nullptr, nullptr,
                          &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot set up the ICU converters");
}

SjisConversion::~SjisConversion() = default;

std::uint64_t SjisConversion::InvalidCount() const { return converters_->invalid; }

void SjisConversion::Convert(std::string_view bytes, bool last, std::string& out) {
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
    char* const limit = out.data() + out.size();
    while (unit != end) {
        if (IsKatakanaUnit(*unit)) {
            const UChar* const runEnd = std::find_if_not(unit, end, IsKatakanaUnit);
            characters_ += static_cast<std::uint64_t>(runEnd - unit);
            UErrorCode status = U_ZERO_ERROR;
            ucnv_fromUnicode(converters_->to.get(), &target, limit, &unit, runEnd, nullptr, 1,
                             &status);
            if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
            continue;
        }
        const UChar u = *unit++;
        if (U16_IS_TRAIL(u)) continue;  // its lead surrogate stood for the character
        ++characters_;
        const bool ascii = u < 0x80 && u != static_cast<UChar>(EndOfText);
        *target++ = ascii ? static_cast<char>(u) : Replacement;
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

std::string ConvertToSjis(InputEncoding encoding, std::string_view text) {
    SjisConversion conversion(encoding);
    std::string out;
    conversion.Convert(text, true, out);
    return out;
}

}  // namespace kanaforge
