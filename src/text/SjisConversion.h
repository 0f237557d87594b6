// Converting text in another encoding, block by block, into the bytes the
// Shift-JIS scanner reads: its katakana in their Shift-JIS (code page 932)
// form, ASCII as it is, and every other character as one '?'. The scanner
// finds in them exactly the runs of the text's whole Shift-JIS form, as
// only katakana make runs and any other character ends one. ICU decodes
// the text (ISO-2022-JP as mail and iconv write it by a faster path of the
// same result, Iso2022JpFastPath.h); the katakana take their forms from the
// table of KatakanaForms.h.
//
// Invalid sequences become '?' too, and are counted. A character without a
// Shift-JIS form is no katakana, so it never joins or makes a word. No
// character becomes 0x1A, which ends the text of a Shift-JIS file: in the
// other encodings it is an ordinary control character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/EncodingDetection.h"
#include "text/KatakanaForms.h"

namespace kanaforge {

class Iso2022JpFastPath;

namespace detail {
// The bytes each UTF-16 unit becomes: forms[index[unit]].
struct ScanForms {
    std::array<SjisForm, 0x80 + 2 * KatakanaForms::BlockSize + 2> forms{};
    std::array<std::uint16_t, 0x10000> index{};
};
// The one table, made on first use.
const ScanForms& TheScanForms();
}  // namespace detail

// Whether ISO-2022-JP text goes through its fast path until the first thing
// that path leaves to ICU, or through ICU alone (to compare them); both give
// the same bytes and counts.
enum class ConversionPath { Fastest, IcuOnly };

class SjisConversion {
public:
    // Throws std::runtime_error when ICU has no converter for encoding.
    explicit SjisConversion(InputEncoding encoding, ConversionPath path = ConversionPath::Fastest);
    SjisConversion(const SjisConversion&) = delete;
    SjisConversion& operator=(const SjisConversion&) = delete;
    ~SjisConversion();

    // Converts the next bytes of the text and appends their scanning form
    // to out; a character split between calls is joined. last tells that no
    // bytes follow, so that a sequence cut off at the end counts as invalid.
    void Convert(std::string_view bytes, bool last, std::string& out);

    // Characters read so far, invalid sequences included.
    std::uint64_t CharacterCount() const;
    // Invalid sequences read so far.
    std::uint64_t InvalidCount() const;

private:
    struct Converters;

    // Appends the scanning form of the UTF-16 units unit..end.
    void AppendScanForm(const char16_t* unit, const char16_t* end, std::string& out);
    void ConvertWithIcu(std::string_view bytes, bool last, std::string& out);
    // Hands the text over from the fast path, which has stopped, to ICU.
    void HandOverToIcu(std::string& out);

    std::unique_ptr<Converters> converters_;
    // Until it stops, and then nullptr.
    std::unique_ptr<Iso2022JpFastPath> fastPath_;
    bool started_ = false;  // Convert has been called
    const detail::ScanForms* forms_;
    std::uint64_t characters_ = 0;
};

// The characters that are Shift-JIS katakana: ァ..ヴ, ゛ ゜ ー and the
// half-width katakana block. No other character has a Shift-JIS form that
// the scanner takes into a run.
bool IsShiftJisKatakana(char32_t c);

// The scanning form of the whole of text at once; for tests.
std::string ConvertToSjis(InputEncoding encoding, std::string_view text,
                          ConversionPath path = ConversionPath::Fastest);

}  // namespace kanaforge
