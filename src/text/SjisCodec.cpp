#include "text/SjisCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "text/IcuConverter.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

// ICU's name for code page 932 with its vendor extensions.
constexpr const char* ConverterName = "windows-31j";
constexpr std::string_view ReplacementUtf8 = "\xEF\xBF\xBD";

using detail::Converter;

// A converter that stops at the first character it cannot map.
Converter OpenStrictConverter() {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(ConverterName, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// The UTF-8 form of one Shift-JIS character, or U+FFFD.
std::string DecodeOne(UConverter* converter, std::string_view character) {
    if (converter == nullptr) return std::string(ReplacementUtf8);
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length = ucnv_toUChars(converter, units, 4, character.data(),
                                         static_cast<int32_t>(character.size()), &status);
    if (U_FAILURE(status) || length <= 0) return std::string(ReplacementUtf8);
    char utf8[16];
    int32_t utf8Length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8, sizeof utf8, &utf8Length, units, length, &status);
    if (U_FAILURE(status)) return std::string(ReplacementUtf8);
    return std::string(utf8, static_cast<std::size_t>(utf8Length));
}

// A character's UTF-8 bytes packed with their count (at most 3 bytes: every
// character of code page 932 lies in the Basic Multilingual Plane).
struct Utf8Code {
    std::uint8_t size = 0;
    std::array<char, 3> bytes{};
};

Utf8Code Pack(const std::string& utf8) {
    Utf8Code code;
    if (utf8.size() > code.bytes.size()) return Pack(std::string(ReplacementUtf8));
    code.size = static_cast<std::uint8_t>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), code.bytes.begin());
    return code;
}

// The decoding table, built from ICU's converter a row at a time on first
// use: row 0 holds the one-byte characters, row L the two-byte characters
// with lead byte L. A row's storage is made with it, so that a program that
// decodes a few characters maps no memory for the rows it never reads.
class DecodeTable {
public:
    const Utf8Code& Lookup(unsigned char first, unsigned char second) {
        const unsigned row = IsLeadByte(first) ? first : 0;
        std::call_once(built_[row], [&] { BuildRow(row); });
        return (*rows_[row])[row == 0 ? first : second];
    }

private:
    using Row = std::array<Utf8Code, 256>;

    void BuildRow(unsigned row) {
        const Converter converter = OpenStrictConverter();
        auto codes = std::make_unique<Row>();
        for (unsigned column = 0; column < 256; ++column) {
            std::string character;
            if (row != 0) character += static_cast<char>(row);
            character += static_cast<char>(column);
            (*codes)[column] = Pack(DecodeOne(converter.get(), character));
        }
        rows_[row] = std::move(codes);
    }

    std::array<std::once_flag, 256> built_;
    std::array<std::unique_ptr<Row>, 256> rows_;
};

DecodeTable& SharedDecodeTable() {
    static DecodeTable* table = new DecodeTable;  // lives to the end of the process
    return *table;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    DecodeTable& table = SharedDecodeTable();
    std::string utf8;
    utf8.reserve(sjis.size() + sjis.size() / 2);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto first = static_cast<unsigned char>(sjis[i]);
        if (first < 0x80) {
            utf8 += static_cast<char>(first);
            ++i;
            continue;
        }
        if (IsLeadByte(first) && i + 1 < sjis.size()) {
            const Utf8Code& code = table.Lookup(first, static_cast<unsigned char>(sjis[i + 1]));
            utf8.append(code.bytes.data(), code.size);
            i += 2;
            continue;
        }
        if (IsLeadByte(first)) {
            utf8 += ReplacementUtf8;
        } else {
            const Utf8Code& code = table.Lookup(first, 0);
            utf8.append(code.bytes.data(), code.size);
        }
        ++i;
    }
    return utf8;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
    std::u16string units(utf8.size(), u'\0');
    int32_t unitCount = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                  &unitCount, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    const Converter converter = OpenStrictConverter();
    if (!converter) return std::nullopt;
    std::string sjis;
    for (int32_t i = 0; i < unitCount;) {
        const char16_t unit = units[static_cast<std::size_t>(i)];
        if (unit < 0x80) {
            sjis += static_cast<char>(unit);
            ++i;
            continue;
        }
        const int32_t width = U16_IS_LEAD(unit) ? 2 : 1;
        char bytes[8];
        status = U_ZERO_ERROR;
        ucnv_reset(converter.get());
        const int32_t size =
            ucnv_fromUChars(converter.get(), bytes, sizeof bytes,
                            reinterpret_cast<const UChar*>(units.data()) + i, width, &status);
        if (U_FAILURE(status) || size <= 0) return std::nullopt;
        sjis.append(bytes, static_cast<std::size_t>(size));
        i += width;
    }
    return sjis;
}

}  // namespace kanaforge
