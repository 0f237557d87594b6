// Half-width <-> full-width conversion of Shift-JIS text. Both directions
// walk the text one character at a time; a lead byte takes the byte after it
// as its second byte, whatever that byte is, and a lead byte at the very end
// is copied alone. Bytes without a rule are copied unchanged, so no input
// makes these functions fail.
#include "text/HenkanJ.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <new>

#include "text/ByteBlocks.h"
#include "text/HenkanJTables.h"
#include "text/HugePages.h"
#include "text/PagePopulation.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

constexpr unsigned char VoicedMark = 0xDE;           // ﾞ
constexpr unsigned char SemiVoicedMark = 0xDF;       // ﾟ
constexpr std::uint16_t JisVoicedMark = 0x212B;      // ゛
constexpr std::uint16_t JisSemiVoicedMark = 0x212C;  // ゜
constexpr std::uint16_t JisKatakanaRow = 0x2500;
constexpr std::uint16_t JisAlphanumericRow = 0x2300;
constexpr std::uint16_t SjisU = 0x8345;           // ウ
constexpr unsigned char HalfWidthU = 0xB3;        // ｳ
constexpr std::uint16_t SjisVoicedMark = 0x814A;  // ゛
constexpr std::uint16_t SjisVu = 0x8394;          // ヴ

constexpr std::uint16_t JisToSjisCode(std::uint16_t jis) {
    const unsigned row = jis >> 8;
    const unsigned cell = jis & 0xFF;
    const unsigned lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    unsigned trail = 0;
    if (row % 2 == 0) {
        trail = cell + 0x7E;
    } else {
        trail = cell + (cell <= 0x5F ? 0x1F : 0x20);
    }
    return static_cast<std::uint16_t>(((lead & 0xFF) << 8) | (trail & 0xFF));
}

// The full-width code of each half-width letter on its own, by the rules
// of HalfToFullKana, and of the half-width signs ｡ ､ ･ ｰ by their partners
// among the signs; 0 for every other byte, marks included.
constexpr std::array<std::uint16_t, 256> MakeLetterCodes() {
    std::array<std::uint16_t, 256> codes{};
    for (std::size_t k = 0; k < HalfToFullKana.size(); ++k) {
        const std::uint8_t entry = HalfToFullKana[k];
        if (entry != 0) codes[HalfToFullFirst + k] = JisToSjisCode(JisKatakanaRow + (entry & 0x7F));
    }
    for (std::size_t k = 0; k < HalfWidthSigns.size(); ++k) {
        const auto sign = static_cast<unsigned char>(HalfWidthSigns[k]);
        if (IsHalfWidthKanaByte(sign)) {
            codes[sign] = static_cast<std::uint16_t>(
                (static_cast<unsigned char>(FullWidthSigns[2 * k]) << 8) |
                static_cast<unsigned char>(FullWidthSigns[2 * k + 1]));
        }
    }
    return codes;
}
constexpr std::array<std::uint16_t, 256> LetterCodes = MakeLetterCodes();

constexpr bool IsMark(unsigned char b) { return b == VoicedMark || b == SemiVoicedMark; }

bool IsAsciiAlphanumeric(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool HasHalfToFullEntry(unsigned char b) {
    return b >= HalfToFullFirst && b < HalfToFullFirst + HalfToFullKana.size() &&
           HalfToFullKana[b - HalfToFullFirst] != 0;
}

bool TakesSemiVoicedMark(unsigned char letter) { return letter >= 0xCA && letter <= 0xCE; }

// Writes full-width text into a buffer sized for the longest result, so that
// no write checks for room. With joinVu set, a ゛ written right after a
// whole character ウ turns that ウ into ヴ instead.
struct FullWidthWriter {
    char* at;
    bool joinVu = false;
    bool afterU = false;  // the last character written is a whole ウ
    void Byte(unsigned char b) {
        *at++ = static_cast<char>(b);
        afterU = false;
    }
    void Code(std::uint16_t code) {
        if (afterU && code == SjisVoicedMark) {
            at[-2] = static_cast<char>(SjisVu >> 8);
            at[-1] = static_cast<char>(SjisVu & 0xFF);
            afterU = false;
            return;
        }
        at[0] = static_cast<char>(code >> 8);
        at[1] = static_cast<char>(code & 0xFF);
        at += 2;
        afterU = joinVu && code == SjisU;
    }
    void Jis(std::uint16_t jis) { Code(JisToSjis(jis)); }
};

// Writes the full-width form of the half-width letter at text[i] (which has
// a table entry), joined with a mark that follows it. Returns the number of
// bytes consumed: 1, or 2 when a mark was taken along.
std::size_t WriteFullWidthLetter(FullWidthWriter& out, std::string_view text, std::size_t i) {
    const unsigned char letter = static_cast<unsigned char>(text[i]);
    const std::uint8_t entry = HalfToFullKana[letter - HalfToFullFirst];
    const std::uint16_t jis = JisKatakanaRow + (entry & 0x7F);
    const bool takesVoiced = (entry & 0x80) != 0;
    if (i + 1 >= text.size()) {
        out.Jis(jis);
        return 1;
    }
    const unsigned char mark = static_cast<unsigned char>(text[i + 1]);
    if (mark == VoicedMark && takesVoiced) {
        out.Jis(jis + 1);
    } else if (mark == SemiVoicedMark && TakesSemiVoicedMark(letter)) {
        out.Jis(jis + 2);
    } else if (mark == VoicedMark || mark == SemiVoicedMark) {
        out.Jis(jis);
        out.Jis(mark == VoicedMark ? JisVoicedMark : JisSemiVoicedMark);
    } else {
        out.Jis(jis);
        return 1;
    }
    return 2;
}

void WriteSign(FullWidthWriter& out, unsigned char b) {
    const std::uint16_t full = SignToFullWidth(b);
    if (full < 0x100) {
        out.Byte(b);
    } else {
        out.Code(full);
    }
}

// Half-width letter and mark of a kana cell 0x21..0x76 of row 0x24 or 0x25.
void AppendHalfWidthKana(std::string& out, unsigned cell) {
    const std::uint8_t entry = FullToHalfKana[cell - FullToHalfFirstCell];
    out += static_cast<char>(0xA6 + entry % 56);
    const unsigned mark = entry / 56;
    if (mark == 1) out += static_cast<char>(VoicedMark);
    if (mark == 2) out += static_cast<char>(SemiVoicedMark);
}

// Position of the two-byte sign code among FullWidthSigns, matched as a
// whole character; npos when it is none of them.
std::size_t FullWidthSignIndex(std::uint16_t code) {
    for (std::size_t k = 0; k < HalfWidthSigns.size(); ++k) {
        if (StringToCode(FullWidthSigns.substr(2 * k, 2)) == code) return k;
    }
    return std::string_view::npos;
}

// The half-width form of one two-byte character.
void AppendHalfWidthChar(std::string& out, std::string_view twoBytes) {
    const std::uint16_t code = StringToCode(twoBytes);
    const std::uint16_t jis = SjisToJis(code);
    const unsigned row = jis >> 8;
    const unsigned cell = jis & 0xFF;
    if ((row == 0x24 || row == 0x25) && cell >= 0x21 && cell <= 0x76) {
        AppendHalfWidthKana(out, cell);
    } else if (const std::size_t k = FullWidthSignIndex(code); k != std::string_view::npos) {
        out += HalfWidthSigns[k];
    } else if (row == 0x23) {
        out += static_cast<char>(cell);
    } else {
        out += twoBytes;
    }
}

}  // namespace

std::uint16_t JisToSjis(std::uint16_t jis) { return JisToSjisCode(jis); }

std::uint16_t SjisToJis(std::uint16_t sjis) {
    const int lead = sjis >> 8;
    const int trail = sjis & 0xFF;
    int row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2;
    if (trail < 0x9F) row -= 1;
    int cell;
    if (trail < 0x80) {
        cell = trail - 0x1F;
    } else if (trail < 0x9F) {
        cell = trail - 0x20;
    } else {
        cell = trail - 0x7E;
    }
    return static_cast<std::uint16_t>(((row & 0x7F) << 8) | (cell & 0x7F));
}

std::string CodeToString(std::uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::uint16_t StringToCode(std::string_view text) {
    std::uint16_t code = 0;
    for (std::size_t i = 0; i < text.size() && i < 2; ++i) {
        code = static_cast<std::uint16_t>((code << 8) | static_cast<unsigned char>(text[i]));
    }
    return code;
}

std::uint16_t SignToFullWidth(unsigned char ch) {
    const std::size_t k = HalfWidthSigns.find(static_cast<char>(ch));
    if (k == std::string_view::npos) return ch;
    return StringToCode(FullWidthSigns.substr(2 * k, 2));
}

namespace {

constexpr bool LittleEndian = std::endian::native == std::endian::little;

// The bytes of a letter's code in memory order (lead byte first), as the
// number that two bytes read from memory give; 0 for no letter.
constexpr std::array<std::uint16_t, 256> MakeLetterBytes() {
    std::array<std::uint16_t, 256> bytes{};
    for (std::size_t b = 0; b < bytes.size(); ++b) {
        const std::uint16_t code = LetterCodes[b];
        bytes[b] = LittleEndian ? static_cast<std::uint16_t>((code >> 8) | (code << 8)) : code;
    }
    return bytes;
}
constexpr std::array<std::uint16_t, 256> LetterBytes = MakeLetterBytes();

// The codes of four letters at p in memory order, as the number that eight
// bytes read from memory give, or 0 when one of the four bytes is no letter.
std::uint64_t FourLetterCodes(const unsigned char* p) {
    const std::uint64_t c0 = LetterBytes[p[0]];
    const std::uint64_t c1 = LetterBytes[p[1]];
    const std::uint64_t c2 = LetterBytes[p[2]];
    const std::uint64_t c3 = LetterBytes[p[3]];
    const bool letters = (c0 != 0) & (c1 != 0) & (c2 != 0) & (c3 != 0);
    if (!letters) return 0;
    if (LittleEndian) return c0 | (c1 << 16) | (c2 << 32) | (c3 << 48);
    return (c0 << 48) | (c1 << 32) | (c2 << 16) | c3;
}

#if KANAFORGE_BYTE_BLOCKS_AVX2
// The letters and signs with a code of their own all lie in 0xA0..0xDF,
// where the low six bits of a byte tell it apart: LetterBytes of those
// bytes by their low six bits, 0 for a byte without a code (a mark among
// them), in two halves of 32 for the lookup of AVX-512.
constexpr unsigned char SixBitBlock = 0xA0;
constexpr std::array<std::uint16_t, 64> MakeSixBitLetterBytes() {
    std::array<std::uint16_t, 64> bytes{};
    for (unsigned b = SixBitBlock; b < SixBitBlock + 64u; ++b) bytes[b & 0x3F] = LetterBytes[b];
    return bytes;
}
alignas(64) constexpr std::array<std::uint16_t, 64> SixBitLetterBytes = MakeSixBitLetterBytes();

constexpr bool EveryCodeInSixBitBlock() {
    for (unsigned b = 0; b < 256; ++b) {
        const bool inBlock = b >= SixBitBlock && b < SixBitBlock + 64u;
        if (LetterCodes[b] != 0 && IsHalfWidthKanaByte(static_cast<unsigned char>(b)) && !inBlock)
            return false;
    }
    return LetterCodes[VoicedMark] == 0 && LetterCodes[SemiVoicedMark] == 0;
}
static_assert(EveryCodeInSixBitBlock());

// ﾞ and ﾟ are found with one compare: they differ only in their lowest bit.
static_assert((VoicedMark ^ SemiVoicedMark) == 1);

#define KANAFORGE_LETTERS_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// WriteLoneLetters' eight at a time, up to thirty-two at a time with
// AVX-512: each byte picks its code from the table by its low six bits
// (when it lies in the table's block), and the codes of the letters before
// the first byte that is no letter, or is followed by a mark, are kept.
KANAFORGE_LETTERS_AVX512 std::size_t WriteLoneLettersAvx512(FullWidthWriter& writer,
                                                            const unsigned char* bytes,
                                                            std::size_t i, std::size_t stop) {
    constexpr std::size_t Width = 32;
    const __m512i lowHalf = _mm512_load_si512(SixBitLetterBytes.data());
    const __m512i highHalf = _mm512_load_si512(SixBitLetterBytes.data() + 32);
    const __m256i blockStart = _mm256_set1_epi8(static_cast<char>(SixBitBlock));
    const __m256i blockSize = _mm256_set1_epi8(64);
    const __m256i notSemiVoiced =
        _mm256_set1_epi8(static_cast<char>(~(VoicedMark ^ SemiVoicedMark)));
    const __m256i voiced = _mm256_set1_epi8(static_cast<char>(VoicedMark));
    while (i + Width < stop) {  // the byte after the 32 is there
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 1));
        // Bit 5 of an index picks the half, its low five bits the entry.
        const __m512i codes = _mm512_permutex2var_epi16(lowHalf, _mm512_cvtepu8_epi16(x), highHalf);
        const std::uint32_t letters =
            _mm256_cmplt_epu8_mask(_mm256_sub_epi8(x, blockStart), blockSize) &
            _mm512_test_epi16_mask(codes, codes) &
            ~_mm256_cmpeq_epu8_mask(_mm256_and_si256(next, notSemiVoiced), voiced);
        const auto kept = static_cast<std::size_t>(std::countr_one(letters));
        if (kept == 0) break;
        // All 64 bytes are written: the 32 bytes of text before stop may
        // take as many, and those past the letters kept are written again.
        _mm512_storeu_si512(writer.at, codes);
        writer.at += 2 * kept;
        writer.afterU = writer.joinVu && bytes[i + kept - 1] == HalfWidthU;
        i += kept;
        if (kept < Width) break;
    }
    return i;
}

bool HasAvx512Letters() {
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has;
}
#endif

// Writes the codes of half-width letters (and of ｡ ､ ･ ｰ) from text[i] on
// for as long as each is followed by neither ﾞ nor ﾟ, eight at a time (32
// with AVX-512): each is then its table code alone, and none of them is a
// ゛ to join. Stops at stop or before the first byte that needs the rules;
// returns where.
std::size_t WriteLoneLetters(FullWidthWriter& writer, std::string_view text, std::size_t i,
                             std::size_t stop) {
    constexpr std::size_t Width = 8;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
#if KANAFORGE_BYTE_BLOCKS_AVX2
    // A word of a few letters, as nearly every word is, is not worth the
    // call and the table's registers.
    if (i + 32 < stop && HasAvx512Letters()) i = WriteLoneLettersAvx512(writer, bytes, i, stop);
#endif
    while (i + Width < stop && !IsMark(bytes[i + Width])) {  // the byte after the eight is there
        const std::uint64_t low = FourLetterCodes(bytes + i);
        const std::uint64_t high = FourLetterCodes(bytes + i + 4);
        if (low == 0 || high == 0) break;
        std::memcpy(writer.at, &low, sizeof low);
        std::memcpy(writer.at + sizeof low, &high, sizeof high);
        writer.at += 2 * Width;
        writer.afterU = writer.joinVu && bytes[i + Width - 1] == HalfWidthU;
        i += Width;
    }
    while (i + 1 < stop && LetterCodes[bytes[i]] != 0 && !IsMark(bytes[i + 1])) {
        writer.Code(LetterCodes[bytes[i]]);
        ++i;
    }
    return i;
}

// Writes the full-width form of the characters of text that begin before
// stop (the last one may end after it) and returns the position after
// them; with writer.joinVu, every ウ directly followed by ゛ (as written)
// becomes ヴ. A ゛ is joined as it is written, which gives what joining the
// whole converted text from the front would give.
std::size_t WriteFullWidth(FullWidthWriter& out, std::string_view text, std::size_t i,
                           std::size_t stop) {
    FullWidthWriter writer = out;  // a copy the compiler keeps in registers
    const std::size_t size = text.size();
    while (i < stop) {
        i = WriteLoneLetters(writer, text, i, stop);
        if (i >= stop) break;
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (HasHalfToFullEntry(b)) {
            i += WriteFullWidthLetter(writer, text, i);
        } else if (IsLeadByte(b)) {
            if (i + 1 < size) {
                writer.Code(
                    static_cast<std::uint16_t>((b << 8) | static_cast<unsigned char>(text[i + 1])));
            } else {
                writer.Byte(b);
            }
            i += 2;
        } else if (IsAsciiAlphanumeric(b)) {
            writer.Jis(JisAlphanumericRow + b);
            ++i;
        } else {
            WriteSign(writer, b);
            ++i;
        }
    }
    out = writer;
    return i;
}

// Texts up to this size, nearly every word, are converted on the stack in
// one piece, so that the result is allocated at its own size (a short one
// held within the string) rather than at twice the text's. Longer texts
// are converted a slice at a time by a FullWidthStream into a result with
// room for the longest conversion: its memory is written once, not zeroed
// first and then overwritten.
constexpr std::size_t SliceSize = FullWidthStream::SliceSize;

std::string ConvertToFullWidth(std::string_view text, FullWidthStream::JoinVu joinVu) {
    if (text.size() <= SliceSize) {
        std::array<char, 2 * (SliceSize + 1)> buffer;
        FullWidthWriter writer{buffer.data(), joinVu == FullWidthStream::JoinVu::Yes};
        WriteFullWidth(writer, text, 0, text.size());
        return std::string(buffer.data(), static_cast<std::size_t>(writer.at - buffer.data()));
    }
    FullWidthStream stream(joinVu);
    stream.Reserve(text.size());
    stream.Append(text);
    return stream.Finish();
}

}  // namespace

void FullWidthStream::Reserve(std::size_t textBytes) {
    const std::size_t held = out_.size() + buffered_;
    if (textBytes > (out_.max_size() - held) / 2) return;
    const std::size_t capacity = held + 2 * textBytes + 2;
    if (capacity <= out_.capacity()) return;
    try {
        MakeRoom(capacity);
    } catch (const std::bad_alloc&) {
        // The result grows step by step instead.
    }
}

void FullWidthStream::EnsureRoom(std::size_t bytes) {
    if (out_.capacity() - out_.size() >= bytes) return;
    MakeRoom(std::max(2 * out_.capacity(), out_.size() + bytes));
}

// The room past the bytes written is not mapped yet: it can take huge pages.
void FullWidthStream::MakeRoom(std::size_t capacity) {
    out_.reserve(capacity);
    detail::AdviseHugePages(out_.data() + out_.size(), out_.capacity() - out_.size());
    populated_ = out_.size();
}

// A big result's pages are mapped a stretch at a time ahead of the bytes
// written (PopulateForWriting). Past its end at most Ahead bytes are mapped
// that it never uses.
void FullWidthStream::PopulateAhead(std::size_t needed) {
    constexpr std::size_t BigResult = std::size_t{256} << 10;
    constexpr std::size_t Ahead = std::size_t{128} << 10;
    if (out_.capacity() < BigResult) {
        populated_ = out_.capacity();
        return;
    }
    const std::size_t to = std::min(out_.capacity(), needed + Ahead);
    detail::PopulateForWriting(out_.data() + std::max(populated_, out_.size()), out_.data() + to);
    populated_ = to;
}

void FullWidthStream::Flush(std::size_t keep) {
    const std::size_t flushed = buffered_ - keep;
    EnsureRoom(flushed);
    if (out_.size() + flushed > populated_) PopulateAhead(out_.size() + flushed);
    out_.append(buffer_.data(), flushed);
    std::memmove(buffer_.data(), buffer_.data() + flushed, keep);
    buffered_ = keep;
}

std::size_t FullWidthStream::ConvertSlice(std::string_view text, std::size_t i, std::size_t stop) {
    FullWidthWriter writer{buffer_.data() + buffered_, joinVu_, afterU_};
    i = WriteFullWidth(writer, text, i, stop);
    afterU_ = writer.afterU;
    buffered_ = static_cast<std::size_t>(writer.at - buffer_.data());
    // A ウ at the end may still become ヴ: it waits for the next slice.
    Flush(afterU_ ? 2 : 0);
    return i;
}

void FullWidthStream::Append(std::string_view piece) {
    if (piece.empty()) return;
    std::size_t i = 0;
    if (hasWaiting_) {
        // The waiting byte's character ends in the piece's first byte or
        // before it.
        hasWaiting_ = false;
        const std::array<char, 2> joined{waiting_, piece[0]};
        i = ConvertSlice(std::string_view(joined.data(), joined.size()), 0, 1) - 1;
    }
    const std::size_t last = piece.size() - 1;
    while (i < last) i = ConvertSlice(piece, i, std::min(last, i + SliceSize));
    if (i == last) {
        waiting_ = piece[last];
        hasWaiting_ = true;
    }
}

std::string FullWidthStream::Finish() {
    if (hasWaiting_) {
        hasWaiting_ = false;
        ConvertSlice(std::string_view(&waiting_, 1), 0, 1);
    }
    Flush(0);
    afterU_ = false;
    std::string out = std::move(out_);
    out_ = std::string();
    populated_ = 0;
    return out;
}

std::string ToFullWidth(std::string_view text) {
    return ConvertToFullWidth(text, FullWidthStream::JoinVu::No);
}

std::string ToFullWidthKatakana(std::string_view text) {
    return ConvertToFullWidth(text, FullWidthStream::JoinVu::Yes);
}

std::string ToFullWidthKatakana(std::string_view text,
                                const std::function<void(std::string_view)>& written) {
    FullWidthStream stream(FullWidthStream::JoinVu::Yes);
    stream.Reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += SliceSize) {
        stream.Append(text.substr(i, SliceSize));
        written(stream.Written());
    }
    return stream.Finish();
}

std::string ToHalfWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(b) && i + 1 < text.size()) {
            AppendHalfWidthChar(out, text.substr(i, 2));
            i += 2;
        } else {
            out += static_cast<char>(b);
            ++i;
        }
    }
    return out;
}

}  // namespace kanaforge
