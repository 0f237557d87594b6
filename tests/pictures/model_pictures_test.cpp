// Pictures of the model: well-formed SVG for any model, the heat map's
// cells found where they are drawn, and the figures the pictures add to the
// model (lengths, small kana).
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <string>
#include <string_view>
#include <vector>

#include "generate/GenerationOptions.h"
#include "model/CorpusAnalysis.h"
#include "pictures/ModelPictures.h"
#include "pictures/ModelStatistics.h"
#include "pictures/Svg.h"
#include "text/SjisCodec.h"

namespace kanaforge::pictures {
namespace {

// The literals in this file are UTF-8 and the word lists hold Shift-JIS, so every test word is
// converted here before it is added.
std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

WordList Words(std::initializer_list<const char*> words) {
    WordList list;
    for (const char* word : words) list.Add(Sjis(word));
    list.Sort();
    return list;
}

NameModel Analysed(const WordList& words) {
    NameModel model;
    AnalyzeCorpus(model, words);
    return model;
}

// Returns the parser's message, or an empty string for a well-formed document. The loop also ends
// on broken input, because atEnd() turns true once the reader has met an error.
std::string XmlError(const std::string& svg) {
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd()) reader.readNext();
    return reader.hasError() ? reader.errorString().toStdString() : "";
}

TEST(ModelPicturesTest, EveryPictureIsWellFormedSvg) {
    const WordList words = Words({"アメリカ", "カナダ", "ヴァイオリン", "ーー", "キャット"});
    NameModel model = Analysed(words);
    // A class-weighted rate far above its axis.
    model.FirstLetterRate[0] = 123456;
    // The fixed length of 14 lies well beyond the longest corpus word, ヴァイオリン with 6 letters, so
    // the pictures are also drawn for a length no word has.
    for (const GenerationOptions& options :
         {GenerationOptions{},
          GenerationOptions{.lengthMode = LengthMode::Fixed, .fixedLength = 14}}) {
        for (const PictureKind kind : AllPictureKinds) {
            const std::string svg = DrawPicture(kind, model, words, options);
            EXPECT_EQ(XmlError(svg), "") << PictureName(kind);
            EXPECT_TRUE(svg.starts_with("<?xml")) << PictureName(kind);
        }
    }
}

TEST(ModelPicturesTest, LettersAreLabelledInKanaOrderOrByFrequency) {
    const WordList words = Words({"ンンンン", "アアア", "ララ"});
    const NameModel model = Analysed(words);
    // The labels of the first panel, in the order they are drawn.
    const auto labels = [](const std::string& svg) {
        // Labels are found by their exact attributes, so this text has to change along with the
        // style the picture draws them in.
        const std::string_view label = "font-size=\"11\" fill=\"#222222\" text-anchor=\"middle\">";
        std::vector<std::string> found;
        // Each label runs up to the next '<', and the search goes on from its start. Stopping at
        // AlphabetSize labels keeps out later text in the same style.
        for (std::size_t at = svg.find(label);
             at != std::string::npos && found.size() < AlphabetSize; at = svg.find(label, at)) {
            at += label.size();
            found.push_back(svg.substr(at, svg.find('<', at) - at));
        }
        return found;
    };
    const std::vector<std::string> kana = labels(LettersPicture(model, LetterOrder::Kana));
    // Must stop the test on failure, since front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(kana.size(), std::size_t{AlphabetSize});
    // Kana order is that of the half-width katakana: ヲ at 0, the nine small kana at 1 to 9, ー at
    // 10, and ン last.
    EXPECT_EQ(kana.front(), "ヲ");
    EXPECT_EQ(kana[9], "ッ");
    EXPECT_EQ(kana[10], "ー");
    EXPECT_EQ(kana.back(), "ン");
    const std::vector<std::string> byFrequency =
        labels(LettersPicture(model, LetterOrder::ByFrequency));
    ASSERT_GE(byFrequency.size(), 4u);
    // ﾝ 4 of 9 letters, ｱ 3, ﾗ 2; then the letters without a share in kana order.
    EXPECT_EQ(std::vector<std::string>(byFrequency.begin(), byFrequency.begin() + 4),
              (std::vector<std::string>{"ン", "ア", "ラ", "ヲ"}));
}

TEST(ModelPicturesTest, EveryCellOfTheHeatMapIsFoundUnderItsCentre) {
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int q = 0; q < AlphabetSize; ++q) {
            const Point centre = FollowCellCentre({p, q});
            ASSERT_EQ(FollowCellAt(centre.x, centre.y), (LetterPair{p, q}));
        }
    }
    const Point first = FollowCellCentre({0, 0});
    const Point last = FollowCellCentre({AlphabetSize - 1, AlphabetSize - 1});
    // The second letter of a pair runs along x and the first along y. This one horizontal step
    // serves for both directions below, which takes the cells to be square.
    const double cell = FollowCellCentre({0, 1}).x - first.x;
    // One step out from the centre of a corner cell is where the next cell's centre would lie, so
    // each of the four sides is checked to end the grid.
    EXPECT_EQ(FollowCellAt(first.x - cell, first.y), std::nullopt);
    EXPECT_EQ(FollowCellAt(first.x, first.y - cell), std::nullopt);
    EXPECT_EQ(FollowCellAt(last.x + cell, last.y), std::nullopt);
    EXPECT_EQ(FollowCellAt(last.x, last.y + cell), std::nullopt);
}

TEST(ModelStatisticsTest, CorpusLengthsCountLettersAsTheAnalysisDoes) {
    // ガーデン 4 letters (marks are no letters), ・アイ 2 (・ is none), カナダ 3.
    const std::vector<std::int64_t> counts =
        CorpusLengthCounts(Words({"ガーデン", "・アイ", "カナダ"}));
    // The index is the length, and the vector ends at the longest word: one word each of 2, 3 and
    // 4 letters gives five entries.
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 0, 1, 1, 1}));
}

TEST(ModelStatisticsTest, GeneratedLengthsFollowTheOptions) {
    const NameModel model = Analysed(Words({"アメリカ", "カナダ", "コーヒー", "ドイツ"}));
    const std::vector<std::int64_t> fixed =
        GeneratedLengthCounts(model, {.lengthMode = LengthMode::Fixed, .fixedLength = 6}, 500, 3);
    // Lengths 0 to 6 make seven entries; the check also guards the index below.
    ASSERT_EQ(fixed.size(), 7u);
    EXPECT_EQ(fixed[6], 500);
    const std::vector<std::int64_t> variable = GeneratedLengthCounts(
        model, {.maxLengthSource = MaxLengthSource::Custom, .customMaxLength = 5}, 2000, 3);
    ASSERT_EQ(variable.size(), 6u);
    EXPECT_EQ(variable[0] + variable[1], 0);
    // An even spread of 2000 names over the four lengths 2 to 5 would give 500 each; the bound of
    // 300 leaves room for chance.
    for (int length = 2; length <= 5; ++length) EXPECT_GT(variable[length], 300) << length;
    // Equal arguments must give equal counts, so no random state may carry over between calls.
    EXPECT_EQ(GeneratedLengthCounts(model, {}, 100, 9), GeneratedLengthCounts(model, {}, 100, 9));
}

TEST(ModelStatisticsTest, SmallKanaShareOfTheLetters) {
    EXPECT_EQ(SmallKanaPercent(Words({"キャット"})), 50);                        // ｷ ｬ ｯ ﾄ
    EXPECT_EQ(SmallKanaPercent(Words({"キャット", "アメリカ", "カナダ"})), 18);  // 2 of 11
    // A list without letters has to give 0 rather than divide by zero.
    EXPECT_EQ(SmallKanaPercent(Words({"・・・"})), 0);
}

TEST(SvgTest, NumbersAndTextAreWrittenForAnyReader) {
    // Values are written with at most two decimals and no trailing zeros. -0.001 rounds to zero
    // and must also lose its sign.
    const struct {
        double value;
        const char* text;
    } numbers[] = {{0, "0"}, {-0.001, "0"},     {1.5, "1.5"},
                   {2, "2"}, {12.345, "12.35"}, {-3.25, "-3.25"}};
    for (const auto& n : numbers) EXPECT_EQ(Number(n.value), n.text) << n.value;
    // The & of an entity must not be escaped again: < becomes &lt;, not &amp;lt;.
    EXPECT_EQ(EscapeXml("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
    Svg svg(10, 10);
    // Written raw, these characters would be markup and the parser would report an error.
    svg.Text(1, 2, "<&>");
    EXPECT_EQ(XmlError(svg.Finish()), "");
}

}  // namespace
}  // namespace kanaforge::pictures
