// The built-in tables and ResetModel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TestKana.h"
#include "model/CorpusAnalysis.h"
#include "model/NameModel.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::HwByte;
using test::Idx;

// The alphabet in code order, as readable letters: the letter at position i
// has index i.
constexpr const char* Alphabet = "ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ";

TEST(LetterIndexTest, EveryByte) {
    // Letters are exactly the bytes of the alphabet; ﾞ ﾟ, the signs ｡..･,
    // 0xA0, ASCII and all other bytes are not.
    const std::string letters = test::Hw(Alphabet);
    // Must hold before positions are used as indexes: it shows that every letter became a single
    // byte.
    ASSERT_EQ(letters.size(), static_cast<std::size_t>(AlphabetSize));
    EXPECT_EQ(KanaAlphabet, letters);
    // Going through all 256 values also covers the bytes just outside the alphabet and those that
    // are negative as a plain char.
    for (int b = 0; b < 256; ++b) {
        const std::size_t at = letters.find(static_cast<char>(b));
        const int expected = at == std::string::npos ? -1 : static_cast<int>(at);
        EXPECT_EQ(LetterIndex(static_cast<unsigned char>(b)), expected) << "byte " << b;
        // LetterAt is the inverse of LetterIndex and is called only with a valid index, never with
        // -1.
        if (expected >= 0) {
            EXPECT_EQ(LetterAt(expected), b);
        }
    }
    // Fixed numbers that do not depend on the Alphabet string. ｦ and the small letters come before
    // ｱ in the code order, which is why ｱ has index 11 and not 0.
    const struct {
        const char* letter;
        int index;
    } named[] = {{"ｦ", 0},  {"ｯ", 9},  {"ｰ", 10}, {"ｱ", 11}, {"ﾜ", 54}, {"ﾝ", 55},
                 {"ﾞ", -1}, {"ﾟ", -1}, {"･", -1}, {"｡", -1}, {" ", -1}};
    for (const auto& c : named) EXPECT_EQ(LetterIndex(HwByte(c.letter)), c.index) << c.letter;
}

// Expected members, written independently of the tables under test.
std::set<unsigned char> Bytes(std::string_view utf8Letters) {
    std::set<unsigned char> out;
    // The cast to unsigned char keeps kana bytes comparable with the 0 to 255 loop values. Being a
    // set, the result drops repeated letters.
    for (char c : test::Hw(utf8Letters)) out.insert(static_cast<unsigned char>(c));
    return out;
}

TEST(LetterSetsTest, MembershipOfEveryByte) {
    const std::set<unsigned char> voiceable = Bytes("ｳｶｷｸｹｺｻｼｽｾｿﾀﾃﾄﾊﾋﾌﾍﾎ");
    const std::set<unsigned char> semiVoiceable = Bytes("ﾊﾋﾌﾍﾎ");
    // Guards the handwritten list: a letter typed twice or left out would change the size. ﾁ and ﾂ
    // are not in it.
    ASSERT_EQ(voiceable.size(), 19u);
    const std::set<unsigned char> letters = Bytes(Alphabet);
    for (int b = 0; b < 256; ++b) {
        const auto ch = static_cast<unsigned char>(b);
        EXPECT_EQ(LetterSet.Contains(ch), letters.count(ch) == 1) << b;
        EXPECT_EQ(VoiceableSet.Contains(ch), voiceable.count(ch) == 1) << b;
        EXPECT_EQ(SemiVoiceableSet.Contains(ch), semiVoiceable.count(ch) == 1) << b;
    }
}

TEST(LetterClassTest, ClassesOfTheLetterGroups) {
    const struct {
        const char* letters;
        int cls;
    } groups[] = {{"ｧｬｱｶｻﾀﾅﾊﾏﾔﾗﾜ", 0}, {"ｨｲｷｼﾁﾆﾋﾐﾘ", 1}, {"ｩｭｳｸｽﾂﾇﾌﾑﾕﾙ", 2}, {"ｪｴｹｾﾃﾈﾍﾒﾚ", 3},
                  {"ｦｫｮｵｺｿﾄﾉﾎﾓﾖﾛ", 4}, {"ﾝ", 5},         {"ｯ", 6},           {"ｰ", 7}};
    NameModel model;
    ResetModel(model);
    // Counts the letters checked. A repeat inside a group is dropped by the set, and a letter in
    // two groups would fail one of its class checks, so reaching AlphabetSize means that no letter
    // was left out.
    int letters = 0;
    for (const auto& group : groups) {
        for (unsigned char b : Bytes(group.letters)) {
            EXPECT_EQ(model.LetterClass[LetterIndex(b)], group.cls) << group.letters;
            ++letters;
        }
    }
    EXPECT_EQ(letters, AlphabetSize);
}

// Letters that may follow p, described in words rather than by the table.
std::set<int> AllowedFollowers(int p) {
    std::set<int> allowed;
    const auto add = [&](std::string_view letters) {
        for (unsigned char b : Bytes(letters)) allowed.insert(LetterIndex(b));
    };
    // Works on index order, with both ends included, so a range such as ｶ to ﾜ covers 16 to 54.
    const auto addRange = [&](int first, int last) {
        for (int q = first; q <= last; ++q) allowed.insert(q);
    };
    if (p == Idx("ｯ")) {
        addRange(Idx("ｶ"), Idx("ﾜ"));
    } else if (p == Idx("ｰ")) {
        addRange(Idx("ｱ"), Idx("ﾝ"));
    } else if (p == Idx("ﾝ")) {
        addRange(Idx("ｱ"), Idx("ﾜ"));
    } else {
        // This range starts at index 9, so it leaves out ｦ and the small letters at 1 to 8. The
        // additions below bring back small letters for certain p, but ｦ follows no letter at all.
        addRange(Idx("ｯ"), Idx("ﾝ"));  // the ordinary row
    }
    const std::string_view letter = KanaAlphabet.substr(p, 1);
    const auto is = [&](std::string_view utf8) { return letter == test::Hw(utf8); };
    if (is("ｳ") || is("ﾂ")) add("ｧｨｪｫ");
    if (is("ｷ") || is("ﾆ") || is("ﾐ") || is("ﾘ")) add("ｬｭｮ");
    if (is("ｼ") || is("ﾁ")) add("ｪｬｭｮ");
    // ﾃ, for example, ends up with 9 to 55 plus 2 for ｨ and 7 for ｭ.
    if (is("ﾃ")) add("ｨｭ");
    if (is("ﾄ")) add("ｩ");
    if (is("ﾋ")) add("ｬｭ");
    if (is("ﾌ")) add("ｧｨｪｫｭ");
    return allowed;
}

TEST(ResetModelTest, FollowMatrixHoldsTheCompatibilityOfEveryPair) {
    NameModel model;
    ResetModel(model);
    int ordinaryRows = 0;
    for (int p = 0; p < AlphabetSize; ++p) {
        const std::set<int> allowed = AllowedFollowers(p);
        for (int q = 0; q < AlphabetSize; ++q) {
            // A reset matrix is not empty: each allowed pair starts at 1, and CountWord adds to
            // that.
            EXPECT_EQ(model.FollowMatrix[p][q], allowed.count(q) ? 1 : 0) << p << "→" << q;
        }
        // A row counts as ordinary when it equals the row of ｱ, a letter with no additions of its
        // own.
        if (CompatibilityRows[p] == CompatibilityRows[Idx("ｱ")]) ++ordinaryRows;
    }
    // Of the 56 letters, ｯ, ｰ and ﾝ have their own ranges and 12 more gain small letters: ｳ ﾂ ｷ ﾆ
    // ﾐ ﾘ ｼ ﾁ ﾃ ﾄ ﾋ ﾌ. That leaves 41.
    EXPECT_EQ(ordinaryRows, 41);
    // Literal values for pairs at the edges of the rules, so that a mistake in AllowedFollowers
    // cannot hide the same mistake in the table.
    const struct {
        const char* pair;
        int value;
    } named[] = {{"ｯｶ", 1}, {"ｯｱ", 0}, {"ｯﾝ", 0}, {"ｶｯ", 1}, {"ﾃｨ", 1},
                 {"ﾃｧ", 0}, {"ﾋｮ", 0}, {"ﾝﾝ", 0}, {"ｰｱ", 1}};
    for (const auto& c : named) {
        const std::string pair = test::Hw(c.pair);
        EXPECT_EQ(model.FollowMatrix[LetterIndex(pair[0])][LetterIndex(pair[1])], c.value)
            << c.pair;
    }
}

TEST(ResetModelTest, CountersZeroAndOrdersInAlphabetOrder) {
    NameModel model;
    // Values are dirtied first, in scalars, matrices and orders, so that the checks below show the
    // work of ResetModel and not just the state of a new model.
    model.WordCount = 5;
    model.ModelMaxLength = 9;
    model.ClassMatrix[2][3] = 7;
    model.LetterRate[4] = 3;
    model.FirstOrder[0] = 30;
    model.FollowOrder[3][0] = 12;
    ResetModel(model);
    const struct {
        const char* name;
        std::int32_t value;
    } counters[] = {
        {"WordCount", model.WordCount},
        {"LetterCount", model.LetterCount},
        {"LongVowelChances", model.LongVowelChances},
        {"VoiceableCount", model.VoiceableCount},
        {"SemiVoiceableCount", model.SemiVoiceableCount},
        {"LongMarkCount", model.LongMarkCount},
        {"VoicedMarkCount", model.VoicedMarkCount},
        {"SemiVoicedMarkCount", model.SemiVoicedMarkCount},
        {"LongMarkRate", model.LongMarkRate},
        {"VoicedRate", model.VoicedRate},
        {"SemiVoicedRate", model.SemiVoicedRate},
        {"InputMaxLength", model.InputMaxLength},
        {"ModelMaxLength", model.ModelMaxLength},
    };
    for (const auto& c : counters) EXPECT_EQ(c.value, 0) << c.name;
    for (const auto& row : model.ClassMatrix) {
        for (const std::int32_t count : row) EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(model.FirstLetterRate, LetterRow{});
    EXPECT_EQ(model.LastLetterRate, LetterRow{});
    EXPECT_EQ(model.LetterRate, LetterRow{});
    // Alphabet order: ｦ first, ﾝ last, every letter once in between.
    const auto inAlphabetOrder = [](const LetterRow& order) {
        // is_sorted accepts equal neighbours, so adjacent_find must rule them out. A strictly
        // rising row of 56 integers from 0 to 55 has no room for a gap, so each position holds its
        // own index.
        return std::is_sorted(order.begin(), order.end()) && order.front() == Idx("ｦ") &&
               order.back() == Idx("ﾝ") &&
               std::adjacent_find(order.begin(), order.end()) == order.end();
    };
    EXPECT_TRUE(inAlphabetOrder(model.FirstOrder));
    for (const LetterRow& order : model.FollowOrder) EXPECT_TRUE(inAlphabetOrder(order));
}

TEST(ResetModelTest, AfterAnAnalysisGivesTheFreshState) {
    WordList words;
    words.Add("\x83\x4B\x81\x5B\x83\x66\x83\x93");  // ガーデン
    words.Add("\x83\x70\x83\x93");                  // パン
    words.Sort();
    // The analysis replaces counts by percentages and reorders the rankings, so this model differs
    // from a fresh one in far more than its counters.
    NameModel analysed;
    AnalyzeCorpus(analysed, words);
    NameModel fresh;
    ResetModel(fresh);
    // Without this check the last comparison could pass merely because the analysis had changed
    // nothing.
    ASSERT_FALSE(analysed == fresh);
    ResetModel(analysed);
    EXPECT_TRUE(analysed == fresh);
}

}  // namespace
}  // namespace kanaforge
