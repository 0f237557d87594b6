// The reference scanner on in-memory bytes: which runs become words, line
// ends, the end-of-file mark, lone lead bytes, and blocks split anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "scan/KatakanaScanner.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

// One input and the words it must yield; the same words are expected in the corpus list and in the
// file list, since the test starts with both empty.
struct ScanCase {
    const char* name;
    std::string input;               // Shift-JIS file bytes
    std::vector<std::string> words;  // expected, Shift-JIS, any order
};

// Shift-JIS words from UTF-8, in word list order.
std::vector<std::string> ToSjis(const std::vector<std::string>& utf8Words) {
    // Converts first and sorts after, because the order that counts is WordLess on the Shift-JIS
    // bytes. Tests that compare the result directly with Words() rely on this, as vectors are
    // compared element by element.
    std::vector<std::string> words;
    for (const std::string& word : utf8Words) words.push_back(Sjis(word));
    std::sort(words.begin(), words.end(), WordLess{});
    return words;
}

// Serves failure messages only: gtest evaluates what is streamed after an assertion only when that
// assertion fails.
std::string ShowAll(const std::vector<std::string>& words) {
    std::string shown;
    for (const std::string& word : words) shown += Show(word) + " ";
    return shown;
}

// Length is judged after marks are joined: ｶﾞ is two bytes but one letter, ガ, so it is dropped,
// while ｱﾞ cannot join and is kept as the two characters ア゛. A break can leave a single letter
// behind: アヵイウ gives ア and イウ, and only イウ is stored. A lead byte swallows the byte after it
// unless that is CR or 0x1A, so 0x88 0xB1 followed by ｲｳ loses the ｱ and gives イウ.
std::vector<ScanCase> ScanCases() {
    return {
        {"one line without line end", Sjis("アイウエオ"), ToSjis({"アイウエオ"})},
        {"long vowel, separate marks and ヴ stay in one run",
         Sjis("ヴァイオリン\r\nコーヒー\r\nカ゛"), ToSjis({"ヴァイオリン", "カ゛", "コーヒー"})},
        {"full-width middle dot breaks a run", Sjis("ジョン・スミス"),
         ToSjis({"ジョン", "スミス"})},
        {"half-width middle dot joins a run", Sjis("ｼﾞｮﾝ･ｽﾐｽ"), ToSjis({"ジョン・スミス"})},
        {"full-width full stop breaks a run", Sjis("アイウ。エオ"), ToSjis({"アイウ", "エオ"})},
        {"half-width full stop joins a run", Sjis("ｱｲｳ｡ｴｵ"), ToSjis({"アイウ。エオ"})},
        {"half- and full-width side by side", Sjis("ｱｲアイ"), ToSjis({"アイアイ"})},
        {"small ヵ breaks a run", Sjis("アヵイウ"), ToSjis({"イウ"})},
        {"small ヶ breaks a run", Sjis("イウヶア"), ToSjis({"イウ"})},
        {"single letters are not stored", Sjis("ア ｱ ｶﾞ ｳﾞ"), ToSjis({})},
        {"letter with a mark it cannot take", Sjis("ｱﾞ"), ToSjis({"ア゛"})},
        {"two long vowel marks", Sjis("ーー"), ToSjis({"ーー"})},
        {"full-width ウ゛ joins into ヴ", Sjis("ウ゛ア ウ゛"), ToSjis({"ヴア"})},
        {"half-width ｳﾞ joins into ヴ", Sjis("ｳﾞｧｲｵﾘﾝ"), ToSjis({"ヴァイオリン"})},
        {"hiragana, kanji, ASCII and ideographic space end runs",
         Sjis("カタカナとひらがな漢字アイx　ウエ"), ToSjis({"アイ", "ウエ", "カタカナ"})},
        {"full-width Latin letters end runs", Sjis("アイＡウエ"), ToSjis({"アイ", "ウエ"})},
        {"signs of the half-width block stay single bytes",
         Sjis("｢ｱｲ｣") + " \xA0\xB1",
         {Sjis("｢アイ｣"), "\xA0" + Sjis("ア")}},
        {"a mark after no letter stays half-width", Sjis("ﾞｱ ﾞﾞ"), ToSjis({"ﾞア"})},
        {"run never crosses CR LF", Sjis("ア\r\nイ"), ToSjis({})},
        {"run never crosses a lone CR", Sjis("ア\rイ"), ToSjis({})},
        {"a lone LF is an ordinary byte that ends a run", Sjis("アイ\nウエ"),
         ToSjis({"アイ", "ウエ"})},
        {"LF line ends give the same words", Sjis("アイ\nア\nイ"), ToSjis({"アイ"})},
        {"empty lines", Sjis("\r\n\r\r\nアイ\r\n\r\n"), ToSjis({"アイ"})},
        {"the same word twice is stored once", Sjis("アイ\r\nアイ アイ"), ToSjis({"アイ"})},
        {"0x1A ends the file", Sjis("アイ\x1Aウエ\r\nオカ"), ToSjis({"アイ"})},
        {"0x1A first gives no lines", Sjis("\x1Aアイ"), ToSjis({})},
        {"0x1A after a line end", Sjis("アイ\r\n\x1A\r\nウエ"), ToSjis({"アイ"})},
        {"0x1A after a lead byte still ends the file", Sjis("ｱｲ") + "\x83\x1A" + Sjis("ｳｴ"),
         ToSjis({"アイ"})},
        {"lead byte at the end of a line ends the run", Sjis("アイ") + "\x88\r\n" + Sjis("ウエ"),
         ToSjis({"アイ", "ウエ"})},
        {"lead byte at the end of the file", Sjis("アイ") + "\x83", ToSjis({"アイ"})},
        {"lead byte before CR does not take it as second byte", Sjis("ｱｲ") + "\x83\r" + Sjis("ｳ"),
         ToSjis({"アイ"})},
        {"lead byte takes a half-width katakana byte as its second byte", "\x88\xB1" + Sjis("ｲｳ"),
         ToSjis({"イウ"})},
        {"lead byte takes a lone LF as its second byte", Sjis("ｱｲ") + "\x83\n" + Sjis("ｳｴ"),
         ToSjis({"アイ", "ウエ"})},
        {"malformed pair meeting the katakana rule counts",
         "\x83\x7F\x83\x41",
         {"\x83\x7F\x83\x41"}},
        {"bytes outside both blocks end runs",
         Sjis("ｱｲ") + "\x80" + Sjis("ｳｴ") + "\xFD" + Sjis("ｵｶ"), ToSjis({"アイ", "ウエ", "オカ"})},
        {"empty file", "", ToSjis({})},
    };
}

class ScanBytesTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanBytesTest, GivesTheWordsOfTheRuns) {
    const ScanCase& c = GetParam();
    WordList corpus;
    WordList file;
    ScanBytes(c.input, corpus, file);
    std::vector<std::string> expected = c.words;
    // Some cases list raw bytes without ToSjis, so the order is made here. The scanned lists are
    // not sorted by the test: ScanBytes itself must leave them in WordLess order, without
    // duplicates.
    std::sort(expected.begin(), expected.end(), WordLess{});
    EXPECT_EQ(corpus.Words(), expected) << c.name << ": " << ShowAll(corpus.Words());
    EXPECT_EQ(file.Words(), expected) << c.name << ": " << ShowAll(file.Words());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanBytesTest, testing::ValuesIn(ScanCases()),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and the case names hold spaces, so the index is used. Inserting a
                             // case renumbers those after it.
                             return "Case" + std::to_string(info.index);
                         });

// The stream of one file, cut into two blocks at every position, must give
// the words that the whole file gives: runs, two-byte characters, CR LF
// pairs and the end-of-file mark may all be split.
TEST(KatakanaScannerTest, BlockEdgesAnywhereGiveTheSameWords) {
    // Each piece holds something a cut can split: byte 1 lies between ｶ and its mark, byte 5
    // inside the full-width ア, byte 9 between CR and LF. The 0x83 stands before a CR, which it
    // must not take, and カキ after the 0x1A must never appear.
    const std::string input = Sjis("ｶﾞｷﾞアイ\r\nウ゛ァ・ｺｰﾋｰ\rイウ\n漢字ｳﾞｪ\r\n") + "\x83" +
                              Sjis("\r\nエオ") + "\x1A" + Sjis("カキ");
    WordList wholeCorpus;
    WordList wholeFile;
    ScanBytes(input, wholeCorpus, wholeFile);
    // Checks the reference result against known words and stops on a mismatch, since comparing
    // every cut with a wrong reference would prove nothing.
    ASSERT_EQ(wholeCorpus.Words(), ToSjis({"イウ", "エオ", "ガギアイ", "コーヒー", "ヴァ", "ヴェ"}))
        << ShowAll(wholeCorpus.Words());

    // The first and last cuts, 0 and input.size(), make one block empty, so Feed must accept an
    // empty block without losing its state.
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        WordList corpus;
        WordList file;
        KatakanaScanner scanner(corpus, file);
        scanner.Feed(std::string_view(input).substr(0, cut));
        scanner.Feed(std::string_view(input).substr(cut));
        // Only Finish tells the scanner that no block follows, so the lists are compared after it;
        // until then a run or a lead byte at a block's end may still continue.
        scanner.Finish();
        EXPECT_EQ(corpus.Words(), wholeCorpus.Words()) << "cut at " << cut;
    }

    WordList corpus;
    WordList file;
    KatakanaScanner scanner(corpus, file);
    // The view points at the loop's own copy of the byte and is dead after the iteration. The
    // scanner must therefore carry unfinished characters and runs over by value, not keep pointers
    // into a block.
    for (const char b : input) scanner.Feed(std::string_view(&b, 1));
    scanner.Finish();
    EXPECT_EQ(corpus.Words(), wholeCorpus.Words()) << "one byte at a time";
}

// The scanner only adds: words already in the lists stay, and a word already
// held is not added twice.
TEST(KatakanaScannerTest, AddsToListsThatAlreadyHoldWords) {
    WordList corpus;
    WordList file;
    // Added out of order on purpose: カキ comes before アイ here, yet the corpus must end up sorted.
    corpus.Add(Sjis("カキ"));
    corpus.Add(Sjis("アイ"));
    // アイ is already in the corpus but new to the file list, so it must still be added there: a
    // word known to one list is not skipped for the other.
    ScanBytes(Sjis("アイ ウエ"), corpus, file);
    EXPECT_EQ(corpus.Words(), ToSjis({"アイ", "ウエ", "カキ"}));
    EXPECT_EQ(file.Words(), ToSjis({"アイ", "ウエ"}));
}

}  // namespace
}  // namespace kanaforge
