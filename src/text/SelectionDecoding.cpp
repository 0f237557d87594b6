/*
 * Turns the bytes of a selection file into Shift-JIS entries by one of two routes. When detection
 * is uncertain or says Shift-JIS, the bytes are split into lines untouched; otherwise the text
 * goes through UTF-8, is split there, and each line is encoded on its own, so a failure can name
 * its line.
 */
#include "text/SelectionDecoding.h"

#include <unicode/ucnv.h>

#include "text/FileBytes.h"
#include "text/SelectionFile.h"
#include "text/SjisCodec.h"

namespace kanaforge {

namespace {

// Whether the encoding was told by something Shift-JIS text never holds.
bool Certain(const DetectedEncoding& detected) {
    return detected.basis == DetectionBasis::ByteOrderMark ||
           detected.basis == DetectionBasis::Escapes || detected.basis == DetectionBasis::Utf8;
}

// The text in UTF-8; an invalid sequence becomes U+FFFD, which has no
// Shift-JIS form, so that its line is refused.
std::string ToUtf8(InputEncoding encoding, std::string_view text) {
    if (encoding == InputEncoding::Utf8 || text.empty()) return std::string(text);
    const char* from = EncodingConverterName(encoding);
    const auto length = static_cast<int32_t>(text.size());
    UErrorCode status = U_ZERO_ERROR;
    // This first call has no target and only measures, so the overflow status is the expected
    // result. The second fills exactly that many bytes; the missing terminator is just a warning.
    const int32_t needed = ucnv_convert("UTF-8", from, nullptr, 0, text.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return "\xEF\xBF\xBD";
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    ucnv_convert("UTF-8", from, utf8.data(), needed, text.data(), length, &status);
    if (U_FAILURE(status)) return "\xEF\xBF\xBD";
    return utf8;
}

}  // namespace

DecodedSelection DecodeSelectionText(std::string_view bytes) {
    const std::string_view prefix = bytes.substr(0, DetectionPrefixBytes);
    const DetectedEncoding detected = DetectEncoding(prefix, prefix.size() == bytes.size());
    DecodedSelection decoded;
    if (detected.encoding == InputEncoding::ShiftJis || !Certain(detected)) {
        decoded.entries = ParseSelectionText(bytes);
        return decoded;
    }
    decoded.encoding = detected.encoding;
    const std::string utf8 = ToUtf8(detected.encoding, bytes.substr(detected.byteOrderMarkSize));
    // Splitting has to follow the conversion: a UTF-16 "A" is 41 00, and the parser ends the text
    // at a NUL.
    std::vector<std::string> lines = ParseSelectionText(utf8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> sjis = Utf8ToSjis(lines[i]);
        if (!sjis) {
            decoded.entries.clear();
            decoded.unconvertibleLine = i + 1;
            decoded.unconvertibleText = std::move(lines[i]);
            return decoded;
        }
        decoded.entries.push_back(std::move(*sjis));
    }
    return decoded;
}

DecodedSelection ReadDecodedSelectionFile(const std::string& path) {
    return DecodeSelectionText(ReadFileBytes(path, MaxSelectionFileBytes));
}

}  // namespace kanaforge
