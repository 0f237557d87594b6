// Converting text in another encoding into Shift-JIS (code page 932) block
// by block, so that the scanner reads it as it reads a Shift-JIS file.
//
// A character that Shift-JIS cannot hold, and every invalid sequence,
// becomes '?': like any character that is not katakana it ends a run, and
// never turns into katakana by accident. No character becomes 0x1A, which
// ends the text of a Shift-JIS file: in the other encodings it is an
// ordinary control character. Invalid sequences are counted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/EncodingDetection.h"

namespace kanaforge {

class SjisConversion {
public:
    // Throws std::runtime_error when ICU has no converter for encoding.
    explicit SjisConversion(InputEncoding encoding);
    SjisConversion(const SjisConversion&) = delete;
    SjisConversion& operator=(const SjisConversion&) = delete;
    ~SjisConversion();

    // Converts the next bytes of the text and appends their Shift-JIS form
    // to out; a character split between calls is joined. last tells that no
    // bytes follow, so that a sequence cut off at the end counts as invalid.
    void Convert(std::string_view bytes, bool last, std::string& out);

    // Characters read so far, invalid sequences included.
    std::uint64_t CharacterCount() const { return characters_; }
    // Invalid sequences read so far.
    std::uint64_t InvalidCount() const;

private:
    struct Converters;
    std::unique_ptr<Converters> converters_;
    std::uint64_t characters_ = 0;
};

// Converts the whole of text at once; for tests and small files.
std::string ConvertToSjis(InputEncoding encoding, std::string_view text);

}  // namespace kanaforge
