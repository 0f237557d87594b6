// Which encoding an input file is in, decided from its first bytes.
//
// A byte-order mark decides first; then ISO-2022-JP escapes in 7-bit text;
// then text that is UTF-8 with multi-byte characters (and no more than a
// few invalid bytes). The rest goes to
// ICU's charset detector; when it is not sure, text that is valid EUC-JP
// and invalid Shift-JIS is EUC-JP. Everything else, pure ASCII included,
// is Shift-JIS: the encoding the program has always read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kanaforge {

enum class InputEncoding { ShiftJis, Utf8, Utf16Le, Utf16Be, EucJp, Iso2022Jp };

// How much of a file detection looks at.
inline constexpr std::size_t DetectionPrefixBytes = std::size_t{1} << 20;

// The name shown to the user: "Shift-JIS", "UTF-8", "UTF-16LE", "UTF-16BE",
// "EUC-JP", "ISO-2022-JP".
std::string_view EncodingDisplayName(InputEncoding encoding);
// ICU's converter name for the encoding.
const char* EncodingConverterName(InputEncoding encoding);
// The encoding of a lower-case option value such as "utf-8" or "shift-jis";
// nothing for an unknown value.
std::optional<InputEncoding> EncodingFromOptionName(std::string_view name);

// What decided the encoding.
enum class DetectionBasis { ByteOrderMark, Escapes, Utf8, Detector, Validity, Default };

struct DetectedEncoding {
    InputEncoding encoding = InputEncoding::ShiftJis;
    std::size_t byteOrderMarkSize = 0;  // bytes to skip before the text
    DetectionBasis basis = DetectionBasis::Default;
};

// Decides the encoding of a file from its first bytes (up to
// DetectionPrefixBytes). wholeFile tells that prefix is the whole file, so
// that a UTF-8 character cut off at its end counts against UTF-8.
DetectedEncoding DetectEncoding(std::string_view prefix, bool wholeFile);

// What ICU's charset detector alone makes of text, among the encodings
// above; nothing when it is not sure.
std::optional<InputEncoding> DetectWithIcu(std::string_view text);

// The valid multi-byte UTF-8 characters of text and its invalid bytes
// (overlong forms, surrogates and code points past U+10FFFF included). A
// sequence cut off by the end of text is invalid only when wholeText.
// Counting stops early once the invalid bytes plainly outnumber the rest.
struct Utf8Tally {
    std::size_t multiByte = 0;
    std::size_t invalid = 0;
};
Utf8Tally TallyUtf8(std::string_view text, bool wholeText);

// True when text is valid UTF-8 and holds at least one multi-byte
// character.
bool IsMultiByteUtf8(std::string_view text, bool wholeText);

}  // namespace kanaforge
