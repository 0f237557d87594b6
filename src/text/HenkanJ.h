// Conversion of Shift-JIS text (code page 932) between its half-width
// (one-byte) and full-width (two-byte) forms.
//
// Every function takes any byte string, malformed Shift-JIS included, and
// never fails: bytes it has no rule for are copied unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kanaforge {

// JIS X 0208 code (row high, cell low) to its Shift-JIS code (lead byte high).
std::uint16_t JisToSjis(std::uint16_t jis);
// Shift-JIS code (lead byte high) to its JIS X 0208 code.
std::uint16_t SjisToJis(std::uint16_t sjis);

// The two bytes of a 16-bit code, high byte first.
std::string CodeToString(std::uint16_t code);
// The 16-bit code of the first two bytes of text (first byte high).
// Text shorter than two bytes gives the bytes it has, high first.
std::uint16_t StringToCode(std::string_view text);

// The Shift-JIS code of the full-width partner of a one-byte sign, or the
// byte itself when it is not one of the half-width signs.
std::uint16_t SignToFullWidth(unsigned char ch);

// Half-width katakana, ASCII letters, digits and signs to full width.
std::string ToFullWidth(std::string_view text);
// ToFullWidth, then every ウ directly followed by ゛ joined into ヴ.
std::string ToFullWidthKatakana(std::string_view text);
// ToFullWidthKatakana, calling written with the result written so far each
// time a piece of a long result is written, so that a caller can read the
// piece while it is still in the cache.
std::string ToFullWidthKatakana(std::string_view text,
                                const std::function<void(std::string_view)>& written);
// ToFullWidth or ToFullWidthKatakana of a text that comes a piece at a time,
// split anywhere: the result is the conversion of all the pieces joined.
// Each piece is converted as it comes, all but its last byte, which waits
// for the byte after it (a mark to join, or the second byte of a lead
// byte); a ウ written last waits too, for a ゛ to join. Written() is the
// result so far, which later pieces only add to.
class FullWidthStream {
public:
    enum class JoinVu : bool { No, Yes };  // ToFullWidth or ToFullWidthKatakana
    explicit FullWidthStream(JoinVu joinVu) : joinVu_(joinVu == JoinVu::Yes) {}

    // Makes room for the conversion of textBytes more bytes of text when
    // memory allows. Memory the result never reaches is never touched.
    void Reserve(std::size_t textBytes);
    void Append(std::string_view piece);
    std::string_view Written() const { return out_; }
    // The whole result; the stream is then empty, ready for another text.
    std::string Finish();

    // Bytes converted at a time, through a buffer that stays in the cache.
    static constexpr std::size_t SliceSize = 4096;

private:
    // Converts text from i up to stop into buffer_ and appends the result
    // to out_, all but a ウ written last. Returns where it stopped.
    std::size_t ConvertSlice(std::string_view text, std::size_t i, std::size_t stop);
    void Flush(std::size_t keep);
    void EnsureRoom(std::size_t bytes);
    void MakeRoom(std::size_t capacity);
    void PopulateAhead(std::size_t needed);

    std::string out_;
    std::size_t populated_ = 0;  // the bytes of out_'s room mapped so far
    // No byte gives more than two; a slice's last character may end one
    // byte after the slice, and a ウ kept back from the slice before comes
    // first.
    std::array<char, 2 * (SliceSize + 1) + 2> buffer_{};
    std::size_t buffered_ = 0;  // bytes of a ウ kept back in buffer_
    bool afterU_ = false;       // buffer_ ends with a whole ウ
    bool joinVu_;
    bool hasWaiting_ = false;  // a piece's last byte waits for the next piece
    char waiting_ = 0;
};

// Full-width kana (katakana and hiragana), digits, letters and signs to
// their one-byte forms, with ﾞ and ﾟ as separate bytes after their letter.
std::string ToHalfWidth(std::string_view text);

}  // namespace kanaforge
