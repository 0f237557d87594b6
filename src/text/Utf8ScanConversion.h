// Converting UTF-8 text, block by block, into a short stream in which the
// Shift-JIS scanner finds exactly the runs it finds in the text's Shift-JIS
// form: each katakana run in its Shift-JIS (code page 932) form, and one '?'
// wherever any other characters (one or many) stand between two runs.
//
// It decodes UTF-8 by hand, 64 bytes at a time with vector instructions
// where the characters are of the common shapes and one at a time
// elsewhere, and takes the Shift-JIS form of each katakana from a table
// filled once from ICU's encoder. Invalid sequences are counted as ICU's UTF-8 decoder
// counts them: each maximal part of a well-formed sequence that breaks off,
// or else each single byte, is one invalid sequence and one character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kanaforge {

namespace detail {
// The Shift-JIS form of a character; size 0 for a character that is no
// katakana of the scanner.
struct SjisForm {
    std::array<char, 2> bytes{};
    unsigned char size = 0;
};
// The forms of U+3080..U+30FF, then of U+FF40..U+FFBF.
using SjisFormTable = std::array<SjisForm, 256>;
// What a block of 64 bytes holds, and the function that finds it out.
struct Utf8BlockClasses;
using Utf8Classifier = Utf8BlockClasses (*)(const unsigned char* block);
}  // namespace detail

class Utf8ScanConversion {
public:
    // How wide the vector instructions that classify bytes may be: the
    // widest the processor has (AVX2 where there is, else SSE2), or SSE2.
    enum class BlockWidth { Widest, Sse2 };
    explicit Utf8ScanConversion(BlockWidth width = BlockWidth::Widest);

    // Converts the next bytes of the text and appends their scanning form
    // to out; a character split between calls is joined. last tells that no
    // bytes follow, so that a sequence cut off at the end counts as invalid.
    void Convert(std::string_view bytes, bool last, std::string& out);

    // Characters read so far, invalid sequences included.
    std::uint64_t CharacterCount() const { return characters_; }
    // Invalid sequences read so far.
    std::uint64_t InvalidCount() const { return invalid_; }

private:
    // Completes the character begun in pending_ with the first bytes of
    // bytes; returns how many of them it took.
    std::size_t FinishPending(std::string_view bytes, bool last);
    // Converts whole characters from bytes; returns where a character cut
    // off by the end of bytes begins (bytes.size() when none is).
    std::size_t ConvertWhole(std::string_view bytes, bool last);

    // Converts the first bytes of a block at p, whole characters that
    // begin at the bits of starts, with kana the bits of those in the
    // katakana blocks.
    void ConvertCommon(const unsigned char* p, std::size_t bytes, std::uint64_t starts,
                       std::uint64_t kana);
    // Converts the character at p; nullptr when the end cuts it off and
    // more bytes follow.
    const unsigned char* ConvertCharacter(const unsigned char* p, const unsigned char* end,
                                          bool last);
    void AppendKatakana(const char* sjis, std::size_t size);
    void AppendOther();

    const detail::SjisFormTable* table_;  // the Shift-JIS forms of the katakana blocks
    detail::Utf8Classifier classify_;
    char* target_ = nullptr;  // where Convert writes next
    std::uint64_t characters_ = 0;
    std::uint64_t invalid_ = 0;
    bool inRun_ = false;   // the last character converted was a katakana
    std::string pending_;  // a character begun at the end of the previous call
};

}  // namespace kanaforge
