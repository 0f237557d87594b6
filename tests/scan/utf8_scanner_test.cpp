// Scanning UTF-8 by hand gives what converting it through ICU and scanning
// its Shift-JIS form gives: the same words, the same invalid sequences and
// the same characters, however the text is cut into blocks, wherever a
// sequence falls in the 64-byte blocks the scanner passes over, with AVX2
// (where the processor has it), with SSE2 and one character at a time, and
// when a text is scanned in chunks on several threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scan/ChunkedScan.h"
#include "scan/FastScanner.h"
#include "scan/KatakanaScanner.h"
#include "scan/Utf8Scanner.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

struct Scanned {
    std::vector<std::string> words;
    std::uint64_t invalid = 0;
    std::uint64_t characters = 0;
    bool operator==(const Scanned&) const = default;
};

std::vector<std::string> Words(const std::string& sjis) {
    WordList corpus, file;
    ScanBytes(sjis, corpus, file);
    return corpus.Words();
}

Scanned ThroughIcu(std::string_view text) {
    SjisConversion conversion(InputEncoding::Utf8);
    std::string out;
    conversion.Convert(text, true, out);
    return {Words(out), conversion.InvalidCount(), conversion.CharacterCount()};
}

std::vector<std::string> Words(const RunSet& runs) {
    WordList corpus, file;
    StoreRuns(runs, corpus, file);
    return corpus.Words();
}

using BlockWidth = ScanBlockWidth;
constexpr BlockWidth Widths[] = {BlockWidth::Widest, BlockWidth::Sse2, BlockWidth::Scalar};

// Scans text in the blocks whose sizes cycle through blockSizes (all of it
// at once when there are none).
Scanned ByHand(std::string_view text, const std::vector<std::size_t>& blockSizes = {},
               BlockWidth width = BlockWidth::Widest) {
    RunSet runs;
    Utf8Scanner scanner(runs, width);
    std::size_t at = 0;
    for (std::size_t k = 0; at < text.size() && !blockSizes.empty(); ++k) {
        const std::size_t size = blockSizes[k % blockSizes.size()];
        scanner.Feed(text.substr(at, size));
        at += size;
    }
    scanner.Feed(text.substr(std::min(at, text.size())));
    scanner.Finish();
    return {Words(runs), scanner.InvalidCount(), scanner.CharacterCount()};
}

// Sequences that a hand decoder easily gets wrong, each between katakana so
// that a wrong length or a wrong verdict shows in the words.
struct Piece {
    const char* name;
    std::string_view bytes;
};

constexpr Piece Pieces[] = {
    {"katakana a", "\xE3\x82\xA2"},
    {"ァ, first of the block", "\xE3\x82\xA1"},
    {"ヴ, last of the block", "\xE3\x83\xB4"},
    {"ヵ, no katakana of the scanner", "\xE3\x83\xB5"},
    {"middle dot", "\xE3\x83\xBB"},
    {"long mark", "\xE3\x83\xBC"},
    {"voiced mark", "\xE3\x82\x9B"},
    {"semi-voiced mark", "\xE3\x82\x9C"},
    {"U+30A0", "\xE3\x82\xA0"},
    {"U+3080", "\xE3\x82\x80"},
    {"U+30FF", "\xE3\x83\xBF"},
    {"hiragana", "\xE3\x81\x82"},
    {"half-width a", "\xEF\xBD\xB1"},
    {"half-width full stop", "\xEF\xBD\xA1"},
    {"half-width semi-voiced mark", "\xEF\xBE\x9F"},
    {"U+FF60", "\xEF\xBD\xA0"},
    {"U+FFA0", "\xEF\xBE\xA0"},
    {"U+FF40", "\xEF\xBD\x80"},
    {"full-width A", "\xEF\xBC\xA1"},
    {"U+FFFF", "\xEF\xBF\xBF"},
    {"kanji", "\xE6\xBC\xA2"},
    {"byte-order mark inside the text", "\xEF\xBB\xBF"},
    {"U+001C", "\x1C"},
    {"U+001A", "\x1A"},
    {"CR LF", "\r\n"},
    {"copyright sign", "\xC2\xA9"},
    {"U+07FF", "\xDF\xBF"},
    {"U+0800", "\xE0\xA0\x80"},
    {"U+D7FF", "\xED\x9F\xBF"},
    {"U+E000", "\xEE\x80\x80"},
    {"emoji", "\xF0\x9F\x98\x80"},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF"},
    {"overlong NUL", "\xC0\x80"},
    {"overlong C1", "\xC1\xBF"},
    {"overlong three bytes", "\xE0\x80\x80"},
    {"overlong three bytes, high", "\xE0\x9F\xBF"},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
    {"lead surrogate", "\xED\xA0\x80"},
    {"trail surrogate", "\xED\xBF\xBF"},
    {"past U+10FFFF", "\xF4\x90\x80\x80"},
    {"F5 lead", "\xF5\x80\x80\x80"},
    {"FE and FF", "\xFE\xFF"},
    {"lone trail", "\x80"},
    {"two lone trails", "\xBF\xBF"},
    {"katakana cut after two bytes", "\xE3\x82"},
    {"katakana cut after its lead", "\xE3"},
    {"four bytes cut after three", "\xF0\x9F\x98"},
    {"two bytes cut", "\xC2"},
    {"half-width cut", "\xEF\xBD"},
    {"lead then a lead", "\xE3\xE3\x82\xA2"},
    {"katakana with a fourth trail", "\xE3\x82\xA2\x80"},
};

// Fillers that put a piece anywhere in a 64-byte block: ASCII, kanji, and
// the katakana run it sits in.
std::string Around(std::string_view piece, std::size_t offset, bool kanjiFiller) {
    std::string text;
    const std::string_view filler = kanjiFiller ? "\xE6\xBC\xA2" : "x";
    while (text.size() < offset) text += filler;
    text += "\xE3\x82\xAB\xE3\x82\xBF";  // カタ
    text += piece;
    text += "\xE3\x82\xAB\xE3\x83\x8A";  // カナ
    text += "\xEF\xBD\xB6\xEF\xBE\x85";  // ｶﾅ
    text += piece;
    while (text.size() < offset + 160) text += filler;
    return text;
}

TEST(Utf8ScannerTest, EachTrickySequenceAnywhereInABlockGivesWhatIcuGives) {
    for (const Piece& piece : Pieces) {
        for (const bool kanji : {false, true}) {
            for (std::size_t offset = 0; offset < 70; ++offset) {
                const std::string text = Around(piece.bytes, offset, kanji);
                SCOPED_TRACE(std::string(piece.name) + " at " + std::to_string(offset) +
                             (kanji ? " after kanji" : " after ASCII"));
                const Scanned icu = ThroughIcu(text);
                ASSERT_EQ(ByHand(text), icu);
                ASSERT_EQ(ByHand(text, {1}), icu);
                ASSERT_EQ(ByHand(text, {offset % 7 + 1, 64}), icu);
                ASSERT_EQ(ByHand(text, {}, BlockWidth::Sse2), icu);
                ASSERT_EQ(ByHand(text, {}, BlockWidth::Scalar), icu);
            }
        }
    }
}

TEST(Utf8ScannerTest, TextEndingInAPieceGivesWhatIcuGives) {
    for (const Piece& piece : Pieces) {
        for (const std::size_t lead : {0, 1, 63, 64, 65, 130}) {
            const std::string text =
                std::string(lead, 'x') + "\xE3\x82\xA2\xE3\x82\xA2" + std::string(piece.bytes);
            SCOPED_TRACE(std::string(piece.name) + " after " + std::to_string(lead));
            const Scanned icu = ThroughIcu(text);
            EXPECT_EQ(ByHand(text), icu);
            EXPECT_EQ(ByHand(text, {1}), icu);
            EXPECT_EQ(ByHand(text, {text.size() - 1}), icu);
            EXPECT_EQ(ByHand(text, {}, BlockWidth::Sse2), icu);
            EXPECT_EQ(ByHand(text, {}, BlockWidth::Scalar), icu);
        }
    }
}

// Many texts strung together from the pieces at random, in blocks of
// random sizes: what no table of single pieces foresees.
TEST(Utf8ScannerTest, RandomTextsOfThePiecesGiveWhatIcuGives) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<std::size_t> length(1, 300);
    std::uniform_int_distribution<std::size_t> block(1, 100);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t pieces = length(random);
        for (std::size_t k = 0; k < pieces; ++k) text += Pieces[pick(random)].bytes;
        const std::vector<std::size_t> blocks = {block(random), block(random), block(random)};
        SCOPED_TRACE("round " + std::to_string(round));
        const Scanned icu = ThroughIcu(text);
        ASSERT_EQ(ByHand(text), icu);
        ASSERT_EQ(ByHand(text, blocks), icu);
        ASSERT_EQ(ByHand(text, blocks, BlockWidth::Sse2), icu);
        ASSERT_EQ(ByHand(text, blocks, BlockWidth::Scalar), icu);
    }
}

// Every character of the two blocks that hold the katakana, inside a run
// of katakana, at each offset of a block that a katakana may take: the
// bit tables and the forms must agree with ICU on each.
TEST(Utf8ScannerTest, EveryCharacterOfTheKatakanaBlocksGivesWhatIcuGives) {
    for (const char32_t first : {char32_t{0x3080}, char32_t{0xFF40}}) {
        for (char32_t c = first; c < first + 128; ++c) {
            const std::string character = {static_cast<char>(0xE0 | (c >> 12)),
                                           static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                           static_cast<char>(0x80 | (c & 0x3F))};
            for (const std::size_t offset : {0, 1, 2, 30, 31, 32, 33, 58, 59, 60, 61, 62, 63}) {
                const std::string text = Around(character, offset, false);
                SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c)) + " at " +
                             std::to_string(offset));
                const Scanned icu = ThroughIcu(text);
                for (const BlockWidth width : Widths) ASSERT_EQ(ByHand(text, {}, width), icu);
            }
        }
    }
}

// A text scanned in chunks: every chunk begins after an ASCII byte, and
// the words and counts of the chunks together are those of one scan.
TEST(Utf8ScannerTest, ChunksGiveTheWordsAndCountsOfOneScan) {
    std::mt19937 random(16122026);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(Pieces) - 1);
    for (int round = 0; round < 40; ++round) {
        std::string text = "\xEF\xBB\xBF";  // a byte-order mark, which the scan skips
        while (text.size() < 20000) text += Pieces[pick(random)].bytes;
        const Scanned icu = ThroughIcu(std::string_view(text).substr(3));
        for (const unsigned chunks : {2u, 3u, 7u}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(chunks) +
                         " chunks");
            MemorySource source(text);
            ScanOptions options;
            options.bufferSize = 777;
            options.threads = 2;
            options.chunks = chunks;
            options.minChunkBytes = 1;
            RunSet runs;
            const Utf8Counts counts = CollectUtf8Runs(source, 3, options, runs);
            ASSERT_EQ((Scanned{Words(runs), counts.invalid, counts.characters}), icu);
        }
    }
}

}  // namespace
}  // namespace kanaforge
