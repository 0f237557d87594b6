// ISO-2022-JP as mail and iconv write it, decoded straight into the
// scanning form of SjisConversion.h without going through UTF-16: ASCII,
// JIS X 0201 Roman and half-width katakana a byte at a time, JIS X 0208 a
// pair at a time, each through a table made once from ICU's own decoder, so
// that every character gives exactly what ICU would give for it.
//
// Only the text such writers produce is taken: the five escape sequences
// of the plain ISO-2022-JP repertoire (ESC ( B, ESC ( J, ESC ( I, ESC $ @,
// ESC $ B), never two in a row, which ICU reports as an error, and in each
// mode the bytes that form its characters, line ends included. At anything
// else (another escape, an escape right after an escape, SO or SI, a byte
// above 0x7F, a pair with a byte outside 0x21..0x7E, a byte the mode has
// no character for, a text that ends inside a character or an escape
// sequence) the fast path stops, and ICU takes the
// rest of the text from the same state: Priming() gives the bytes that
// bring a fresh ICU converter into that state, PendingBytes() the start of
// the character the fast path had begun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kanaforge {

class Iso2022JpFastPath {
public:
    // Appends the scanning form of the next bytes of the text to out, and
    // counts the characters and the invalid JIS X 0208 codes among them.
    // Returns how many of bytes it took; fewer than all when it stopped,
    // which it then does for good (Stopped()). A character or escape
    // sequence cut off by the end of bytes waits for the next call; last
    // tells that no bytes follow, and a cut-off one then stops the fast
    // path.
    std::size_t Decode(std::string_view bytes, bool last, std::string& out);

    bool Stopped() const { return stopped_; }
    std::uint64_t CharacterCount() const { return characters_; }
    std::uint64_t InvalidCount() const { return invalid_; }

    // Once stopped: the bytes that bring a freshly reset ICU "ISO-2022-JP"
    // converter into the state the text had reached (whatever they decode
    // to is to be dropped), and the bytes of a character or escape sequence
    // begun before the call that stopped, which ICU must read first.
    std::string Priming() const;
    std::string_view PendingBytes() const { return {pending_, pendingSize_}; }

    enum class Mode : unsigned char { Ascii, Roman, HalfWidthKana, Kanji };

private:
    // What one step over the bytes at p did.
    enum class Step : unsigned char { Took, NeedsMore, Stops };
    std::size_t DecodeSlice(std::string_view bytes, bool last, std::string& out);
    Step DecodeOne(const unsigned char* p, std::size_t available, bool last, char*& target,
                   std::size_t& taken);
    Step Escape(const unsigned char* p, std::size_t available, bool last, std::size_t& taken);
    std::size_t DecodePending(std::string_view bytes, bool last, char*& target);
    std::size_t DecodeRun(const unsigned char* p, std::size_t size, bool last, char*& target);

    Mode mode_ = Mode::Ascii;
    // An escape sequence came last: ICU takes a second one right after it
    // for an error.
    bool emptySegment_ = false;
    bool stopped_ = false;
    char pending_[3] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t characters_ = 0;
    std::uint64_t invalid_ = 0;
};

}  // namespace kanaforge
