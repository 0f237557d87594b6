#include "text/EncodingDetection.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "text/ByteBlocks.h"
#include "text/Utf8Steps.h"

namespace kanaforge {
namespace {

using detail::SkipAscii;

struct EncodingNames {
    InputEncoding encoding;
    std::string_view display;
    std::string_view option;
    const char* converter;  // ICU's name, which its detector gives too
};

constexpr std::array<EncodingNames, 6> Names{{
    {InputEncoding::ShiftJis, "Shift-JIS", "shift-jis", "windows-31j"},
    {InputEncoding::Utf8, "UTF-8", "utf-8", "UTF-8"},
    {InputEncoding::Utf16Le, "UTF-16LE", "utf-16le", "UTF-16LE"},
    {InputEncoding::Utf16Be, "UTF-16BE", "utf-16be", "UTF-16BE"},
    {InputEncoding::EucJp, "EUC-JP", "euc-jp", "EUC-JP"},
    {InputEncoding::Iso2022Jp, "ISO-2022-JP", "iso-2022-jp", "ISO-2022-JP"},
}};

const EncodingNames& NamesOf(InputEncoding encoding) {
    return *std::find_if(Names.begin(), Names.end(),
                         [&](const EncodingNames& names) { return names.encoding == encoding; });
}

// Below this confidence (0..100) the detector's answer is not taken: on a
// line or two of text it guesses at 10.
constexpr int32_t MinDetectorConfidence = 50;
// UTF-8 with a few invalid bytes is still UTF-8 when its valid multi-byte
// characters outnumber its invalid bytes this many times; Shift-JIS and
// EUC-JP text forms valid UTF-8 only here and there.
constexpr std::size_t MinValidPerInvalid = 10;
// Counting stops once this many invalid bytes outnumber the valid
// characters so: the rest cannot make the text UTF-8.
constexpr std::size_t PlainlyNotUtf8 = 64;
// The detector needs no more than this to be sure, and its time grows
// with the bytes it weighs (about 4 ms for 64 KiB).
constexpr std::size_t DetectorBytes = std::size_t{16} << 10;

constexpr unsigned char Escape = 0x1B;

struct ByteOrderMark {
    std::string_view bytes;
    InputEncoding encoding;
};

constexpr std::array<ByteOrderMark, 3> ByteOrderMarks{{
    {"\xEF\xBB\xBF", InputEncoding::Utf8},
    {"\xFF\xFE", InputEncoding::Utf16Le},
    {"\xFE\xFF", InputEncoding::Utf16Be},
}};

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

bool IsSevenBit(std::string_view text) {
    const unsigned char* const end = BytesOf(text) + text.size();
    return SkipAscii(BytesOf(text), end) == end;
}

// ESC $ B, ESC $ @ (JIS X 0208), ESC ( J (JIS X 0201 Roman), ESC ( B (ASCII).
bool HasIso2022JpEscape(std::string_view text) {
    for (std::size_t at = text.find(static_cast<char>(Escape)); at != std::string_view::npos;
         at = text.find(static_cast<char>(Escape), at + 1)) {
        const std::string_view sequence = text.substr(at + 1, 2);
        if (sequence == "$B" || sequence == "$@" || sequence == "(J" || sequence == "(B") {
            return true;
        }
    }
    return false;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

// Whether text is EUC-JP with at least one character beyond ASCII: two
// bytes A1..FE, half-width katakana 8E A1..DF, or JIS X 0212 8F and two
// bytes A1..FE. A character cut off by the end of text passes unless
// wholeText.
bool IsMultiByteEucJp(std::string_view text, bool wholeText) {
    bool multiByte = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto first = static_cast<unsigned char>(text[i]);
        if (first < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = first == 0x8F ? 3 : 2;
        if (first != 0x8E && first != 0x8F && !InRange(first, 0xA1, 0xFE)) return false;
        const std::string_view rest = text.substr(i + 1, length - 1);
        for (std::size_t k = 0; k < rest.size(); ++k) {
            const auto b = static_cast<unsigned char>(rest[k]);
            const bool valid = first == 0x8E ? InRange(b, 0xA1, 0xDF) : InRange(b, 0xA1, 0xFE);
            if (!valid) return false;
        }
        if (rest.size() < length - 1) return !wholeText && multiByte;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

// Whether text is valid code page 932: lead bytes 81..9F, E0..FC with a
// second byte 40..7E, 80..FC; single bytes below 80 and A1..DF.
bool IsValidShiftJis(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto first = static_cast<unsigned char>(text[i]);
        if (first < 0x80 || InRange(first, 0xA1, 0xDF)) {
            ++i;
            continue;
        }
        if (!InRange(first, 0x81, 0x9F) && !InRange(first, 0xE0, 0xFC)) return false;
        if (i + 1 == text.size()) return true;  // cut off by the end of the prefix
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (!InRange(second, 0x40, 0x7E) && !InRange(second, 0x80, 0xFC)) return false;
        i += 2;
    }
    return true;
}

struct DetectorDeleter {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

std::optional<InputEncoding> EncodingOfDetectorName(const char* name) {
    for (const EncodingNames& names : Names) {
        if (std::strcmp(names.converter, name) == 0) return names.encoding;
    }
    if (std::strcmp(name, "Shift_JIS") == 0) return InputEncoding::ShiftJis;
    return std::nullopt;
}

}  // namespace

std::string_view EncodingDisplayName(InputEncoding encoding) { return NamesOf(encoding).display; }

const char* EncodingConverterName(InputEncoding encoding) { return NamesOf(encoding).converter; }

std::optional<InputEncoding> EncodingFromOptionName(std::string_view name) {
    for (const EncodingNames& names : Names) {
        if (names.option == name) return names.encoding;
    }
    return std::nullopt;
}

Utf8Tally TallyUtf8(std::string_view text, bool wholeText) {
    Utf8Tally tally;
    const unsigned char* p = BytesOf(text);
    const unsigned char* const end = p + text.size();
    while (p != end) {
        if (*p < 0x80) {
            p = SkipAscii(p, end);
            continue;
        }
        const detail::Utf8Step step = detail::DecodeUtf8Step(p, end);
        if (step.kind == detail::Utf8StepKind::Invalid) {
            ++tally.invalid;
            if (tally.invalid >= PlainlyNotUtf8 &&
                tally.invalid * MinValidPerInvalid > tally.multiByte) {
                break;
            }
            ++p;  // start again at the next byte
        } else if (step.kind == detail::Utf8StepKind::Cut) {
            if (wholeText) ++tally.invalid;
            break;
        } else {
            ++tally.multiByte;
            p += step.length;
        }
    }
    return tally;
}

bool IsMultiByteUtf8(std::string_view text, bool wholeText) {
    const Utf8Tally tally = TallyUtf8(text, wholeText);
    return tally.invalid == 0 && tally.multiByte > 0;
}

std::optional<InputEncoding> DetectWithIcu(std::string_view text) {
    text = text.substr(0, DetectorBytes);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorDeleter> detector(ucsdet_open(&status));
    if (U_FAILURE(status)) return std::nullopt;
    ucsdet_setText(detector.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // The matches come best first; the first Japanese one sure enough wins,
    // so that a Chinese or Korean guess ahead of it does not hide it.
    for (int32_t m = 0; m < count; ++m) {
        const char* name = ucsdet_getName(matches[m], &status);
        const int32_t confidence = ucsdet_getConfidence(matches[m], &status);
        if (U_FAILURE(status) || confidence < MinDetectorConfidence) return std::nullopt;
        // Without a byte-order mark, UTF-16 is a guess ICU makes on any
        // short text.
        const std::optional<InputEncoding> encoding = EncodingOfDetectorName(name);
        if (encoding && encoding != InputEncoding::Utf16Le && encoding != InputEncoding::Utf16Be) {
            return encoding;
        }
    }
    return std::nullopt;
}

namespace {

// The byte-order mark, the escapes or UTF-8; nothing when ICU's detector
// must weigh the text.
std::optional<DetectedEncoding> DetectEncodingQuickly(std::string_view prefix, bool wholeFile) {
    for (const ByteOrderMark& mark : ByteOrderMarks) {
        if (prefix.substr(0, mark.bytes.size()) == mark.bytes) {
            return DetectedEncoding{mark.encoding, mark.bytes.size(),
                                    DetectionBasis::ByteOrderMark};
        }
    }
    if (IsSevenBit(prefix)) {
        if (HasIso2022JpEscape(prefix)) {
            return DetectedEncoding{InputEncoding::Iso2022Jp, 0, DetectionBasis::Escapes};
        }
        return DetectedEncoding{};
    }
    const Utf8Tally utf8 = TallyUtf8(prefix, wholeFile);
    if (utf8.multiByte > 0 && utf8.multiByte >= MinValidPerInvalid * utf8.invalid) {
        return DetectedEncoding{InputEncoding::Utf8, 0, DetectionBasis::Utf8};
    }
    return std::nullopt;
}

// ICU's detector, then validity.
DetectedEncoding DetectEncodingByDetector(std::string_view prefix, bool wholeFile) {
    if (const std::optional<InputEncoding> detected = DetectWithIcu(prefix)) {
        return {*detected, 0, DetectionBasis::Detector};
    }
    // A few Japanese characters among much ASCII leave the detector unsure.
    // Text that is EUC-JP and cannot be Shift-JIS is EUC-JP: Shift-JIS
    // kana (lead bytes 82 and 83) are never valid EUC-JP.
    if (IsMultiByteEucJp(prefix, wholeFile) && !IsValidShiftJis(prefix)) {
        return {InputEncoding::EucJp, 0, DetectionBasis::Validity};
    }
    return {};
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view prefix, bool wholeFile) {
    if (const std::optional<DetectedEncoding> quick = DetectEncodingQuickly(prefix, wholeFile)) {
        return *quick;
    }
    return DetectEncodingByDetector(prefix, wholeFile);
}

}  // namespace kanaforge
