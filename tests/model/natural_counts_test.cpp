// The counts of the natural composition style: the numbering of letters
// with their marks, what one word adds, and that learning them in the same
// walk leaves the name model exactly as the standard analysis makes it.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "TestKana.h"
#include "model/CorpusAnalysis.h"
#include "model/NaturalCounts.h"
#include "text/HenkanJ.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::Hw;
using test::Idx;

TEST(MarkedLetterTest, NumbersEachLetterWithEveryMarkItMayTakeOnce) {
    std::set<int> numbers;
    int voiceable = 0;
    int semiVoiceable = 0;
    int previousVoiced = -1;
    for (int index = 0; index < AlphabetSize; ++index) {
        const unsigned char letter = LetterAt(index);
        EXPECT_EQ(MarkedLetter(index, NoMarkKind), index);
        numbers.insert(index);
        const int voiced = MarkedLetter(index, VoicedKind);
        const int semiVoiced = MarkedLetter(index, SemiVoicedKind);
        if (VoiceableSet.Contains(letter)) {
            ++voiceable;
            EXPECT_TRUE(voiced >= AlphabetSize && voiced < MarkedLetterCount) << index;
            EXPECT_GT(voiced, previousVoiced) << "voiced letters in alphabet order";
            previousVoiced = voiced;
            EXPECT_TRUE(numbers.insert(voiced).second) << index;
        } else {
            EXPECT_EQ(voiced, index) << "a mark the letter cannot take";
        }
        if (SemiVoiceableSet.Contains(letter)) {
            ++semiVoiceable;
            EXPECT_TRUE(semiVoiced >= AlphabetSize && semiVoiced < MarkedLetterCount) << index;
            EXPECT_TRUE(numbers.insert(semiVoiced).second) << index;
        } else {
            EXPECT_EQ(semiVoiced, index) << "a mark the letter cannot take";
        }
    }
    EXPECT_EQ(voiceable, VoicedLetterCount);
    EXPECT_EQ(semiVoiceable, SemiVoicedLetterCount);
    // Every number is used: the tables have no holes.
    EXPECT_EQ(static_cast<int>(numbers.size()), MarkedLetterCount);
}

// A letter with its mark, written in half-width form ("ｶﾞ", "ﾝ").
int Marked(const char* utf8) {
    const std::string half = Hw(utf8);
    int mark = NoMarkKind;
    if (half.size() > 1) mark = static_cast<unsigned char>(half[1]) == VoicedMark ? 1 : 2;
    return MarkedLetter(Idx(utf8), mark);
}

struct Pair {
    const char* twoBack;  // "" for the start of the word
    const char* before;   // "" for the start of the word
    const char* letter;
};

// What one half-width word must add to reset counts.
struct NaturalCase {
    const char* word;
    std::vector<Pair> pairs;
    int lengthBin;
    const char* ending;  // the last two letters, "" for none
};

const NaturalCase NaturalCases[] = {
    {"ｶﾞｰﾃﾞﾝ", {{"", "", "ｶﾞ"}, {"", "ｶﾞ", "ｰ"}, {"ｶ", "ｰ", "ﾃﾞ"}, {"ｰ", "ﾃﾞ", "ﾝ"}}, 4, "ﾃﾝ"},
    {"ﾋﾟｮﾝ", {{"", "", "ﾋﾟ"}, {"", "ﾋﾟ", "ｮ"}, {"ﾋ", "ｮ", "ﾝ"}}, 3, "ｮﾝ"},
    // ﾁ cannot take ﾞ: counted without it.
    {"ﾁﾞｬ", {{"", "", "ﾁ"}, {"", "ﾁ", "ｬ"}}, 2, "ﾁｬ"},
    // Signs are passed over and break no pair; a mark before any letter
    // counts for none.
    {"ﾞｱ･ｲ", {{"", "", "ｱ"}, {"", "ｱ", "ｲ"}}, 2, "ｱｲ"},
    {"ﾊﾟ", {{"", "", "ﾊﾟ"}}, 1, ""},
    {"･･", {}, 0, ""},
};

class NaturalCountWordTest : public testing::TestWithParam<NaturalCase> {};

TEST_P(NaturalCountWordTest, AddsExactlyTheWordsCounts) {
    const NaturalCase& c = GetParam();
    NameModel model;
    ResetModel(model);
    NaturalCounts counts;
    CountWord(model, counts, Hw(c.word));

    NaturalCounts expected;
    for (const Pair& pair : c.pairs) {
        const int twoBack = *pair.twoBack ? Idx(pair.twoBack) : WordStartLetter;
        const int before = *pair.before ? Marked(pair.before) : WordStartContext;
        ++expected.PairFollow[twoBack][before][Marked(pair.letter)];
    }
    ++expected.WordLengths[c.lengthBin];
    if (*c.ending) {
        const std::string ending = Hw(c.ending);
        ++expected.Endings[LetterIndex(ending[0])][LetterIndex(ending[1])];
    }
    EXPECT_TRUE(counts == expected) << c.word;
}

INSTANTIATE_TEST_SUITE_P(Cases, NaturalCountWordTest, testing::ValuesIn(NaturalCases));

TEST(NaturalCountWordTest, LongWordsShareTheLastLengthBin) {
    const std::string letters = Hw("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ");
    NameModel model;
    ResetModel(model);
    NaturalCounts counts;
    for (std::size_t length : {CountedLengths - 1, CountedLengths, CountedLengths + 1, 35}) {
        CountWord(model, counts, letters.substr(0, length));
    }
    EXPECT_EQ(counts.WordLengths[CountedLengths - 1], 1);
    EXPECT_EQ(counts.WordLengths[CountedLengths], 3);
}

WordList Corpus(std::initializer_list<const char*> halfWidthWords) {
    WordList words;
    for (const char* word : halfWidthWords) words.Add(ToFullWidthKatakana(ToFullWidth(Hw(word))));
    words.Sort();
    return words;
}

TEST(AnalyzeCorpusWithNaturalCountsTest, LeavesTheNameModelAsTheStandardAnalysis) {
    const WordList corpora[] = {
        Corpus({"ｼﾞｬﾑ", "ｳﾞｧｲｵﾘﾝ", "ﾋﾟｮﾝ", "ﾃﾞｨｽｸ", "ｶﾞｰﾃﾞﾝ", "ﾊﾟｰﾃｨｰ", "ｺｰﾋｰ", "ｶｱｻﾝ"}),
        Corpus({"ｰｰ", "ｯｶ", "ｶｯｱ", "ｶｶﾞ", "･ｱｲ"}),
        Corpus({"ｱ"}),
    };
    for (const WordList& corpus : corpora) {
        NameModel standard;
        AnalyzeCorpus(standard, corpus);
        NameModel model;
        NaturalCounts natural;
        AnalyzeCorpus(model, natural, corpus);
        EXPECT_TRUE(model == standard);
        // Every word has its length counted once.
        EXPECT_EQ(std::accumulate(natural.WordLengths.begin(), natural.WordLengths.end(), 0),
                  model.WordCount);
    }
}

TEST(AnalyzeCorpusWithNaturalCountsTest, EveryAnalysisStartsAfresh) {
    const WordList first = Corpus({"ｼﾞｬﾑ", "ﾋﾟｮﾝ", "ｶﾞｰﾃﾞﾝ"});
    const WordList second = Corpus({"ﾄﾞｩｰﾑ", "ﾋﾞｭｰ"});
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, first);
    AnalyzeCorpus(model, natural, second);
    NameModel freshModel;
    NaturalCounts fresh;
    AnalyzeCorpus(freshModel, fresh, second);
    EXPECT_TRUE(natural == fresh);

    AnalyzeCorpus(model, natural, WordList{});
    EXPECT_TRUE(natural == NaturalCounts{});
}

}  // namespace
}  // namespace kanaforge
