/*
 * Builds, on first use, a table of the Shift-JIS bytes of katakana in the full-width and
 * half-width blocks, with a bit set for each character that has an entry. The bytes come from
 * ICU's converter, one character at a time.
 */
#include "text/KatakanaForms.h"

#include <unicode/ucnv.h>

#include "text/EncodingDetection.h"
#include "text/IcuConverter.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

KatakanaForms MakeKatakanaForms() {
    using Forms = KatakanaForms;
    Forms tables;
    const detail::Converter converter =
        detail::OpenConverter(EncodingConverterName(InputEncoding::ShiftJis));
    for (std::size_t i = 0; i < tables.forms.size(); ++i) {
        // The first BlockSize entries are the full-width block; the half-width block follows from
        // index BlockSize.
        const bool fullWidth = i < Forms::BlockSize;
        const std::size_t inBlock = i % Forms::BlockSize;
        const char32_t start = fullWidth ? Forms::KanaBlockStart : Forms::HalfWidthBlockStart;
        const auto c = static_cast<char16_t>(start + inBlock);
        if (!IsShiftJisKatakana(c)) continue;
        std::array<char, 4> bytes{};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t size =
            ucnv_fromUChars(converter.get(), bytes.data(), bytes.size(), &c, 1, &status);
        if (U_FAILURE(status) || size < 1 || size > 2) continue;
        tables.forms[i].bytes = {bytes[0], bytes[1]};
        tables.forms[i].size = static_cast<unsigned char>(size);
        auto& bits = fullWidth ? tables.fullWidthBits : tables.halfWidthBits;
        const std::size_t t = inBlock % Forms::HalfSize;
        // Each half of a block has its own eight bytes: t = 10 sets bit 2 of byte 1 in its half.
        bits[8 * (inBlock / Forms::HalfSize) + t / 8] |= static_cast<unsigned char>(1u << (t % 8));
    }
    return tables;
}

}  // namespace

const KatakanaForms& TheKatakanaForms() {
    // If opening the converter throws, the table stays uninitialized and the next call tries
    // again.
    static const KatakanaForms tables = MakeKatakanaForms();
    return tables;
}

}  // namespace kanaforge
