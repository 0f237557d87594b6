// The classes picture: ClassMatrix as a table of shares, and the rates of
// the marks, the long vowel and the small kana.
#include <array>

#include "pictures/ModelPictures.h"
#include "pictures/ModelStatistics.h"
#include "pictures/PictureParts.h"

namespace kanaforge::pictures {
namespace {

using namespace detail;

// Listed in class order, since DrawClassTable uses the class number as the index for both its row
// and its column headings. The table covers only the classes 0..5, those that have rows and
// columns in ClassMatrix.
constexpr std::array<const char*, ClassCount> ClassNames{"ア段", "イ段", "ウ段",
                                                         "エ段", "オ段", "ン"};
constexpr double Left = 24;
constexpr double Width = 640;
constexpr double HeaderWidth = 150;
constexpr double CellWidth = 64;
constexpr double RowHeight = 26;
constexpr double TableTop = 110;
// One header row and six class rows of 26 units end at 110 + 182 = 292, and the gap of 56 puts the
// rates at 348. The gap also has to hold the heading, which DrawRates writes 14 units above
// RatesTop.
constexpr double RatesTop = TableTop + RowHeight * (ClassCount + 1) + 56;
constexpr double RateValueLeft = Left + 150;
constexpr double RateNoteLeft = Left + 222;

void DrawClassTable(Svg& svg, const NameModel& model) {
    svg.Text(Left, TableTop - 14, "母音のつながり（前の文字の段ごとに、次の文字の段の割合、％）",
             {.size = 13, .bold = true});
    const double headerY = TableTop + RowHeight - 9;
    svg.Text(Left + 4, headerY, "前 ＼ 次", {.size = 12, .fill = MutedText});
    for (int b = 0; b < ClassCount; ++b) {
        svg.Text(Left + HeaderWidth + CellWidth * (b + 0.5), headerY, ClassNames[b],
                 {.size = 12, .anchor = Anchor::Middle, .bold = true});
    }
    // The header occupies row 0 of the table, so class a is drawn in row a + 1: the first class
    // starts at 110 + 26 = 136.
    for (int a = 0; a < ClassCount; ++a) {
        const double top = TableTop + RowHeight * (a + 1);
        svg.Text(Left + 4, top + RowHeight - 9, ClassNames[a], {.size = 12, .bold = true});
        for (int b = 0; b < ClassCount; ++b) {
            const double x = Left + HeaderWidth + CellWidth * b;
            const std::int32_t share = model.ClassMatrix[a][b];
            // The colour is scaled to 100, not to the highest share present, so that one share has
            // the same colour in the pictures of different models.
            svg.Rect(x, top, CellWidth, RowHeight, PaleHeatColour(share, 100), GridColour);
            svg.Text(x + CellWidth - 10, top + RowHeight - 9, std::to_string(share),
                     {.size = 12, .anchor = Anchor::End});
        }
    }
}

struct RateLine {
    const char* name;
    std::int32_t percent;
    const char* note;
};

// Writes one row per rate, from RatesTop downwards. Three rates come straight from the model; the
// small-kana rate is counted from the words on each call.
void DrawRates(Svg& svg, const NameModel& model, const WordList& words) {
    const RateLine lines[] = {
        {"濁点の率", model.VoicedRate, "濁点のつきうる文字のうち、濁点のついた割合"},
        {"半濁点の率", model.SemiVoicedRate, "ハ行の文字のうち、半濁点のついた割合"},
        {"長音の率", model.LongMarkRate, "長音になりうる箇所のうち、「ー」と書かれた割合"},
        {"小書き文字の率", SmallKanaPercent(words), "全文字のうち、ァィゥェォャュョッの割合"},
    };
    svg.Text(Left, RatesTop - 14, "記号と小書き文字", {.size = 13, .bold = true});
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const double top = RatesTop + RowHeight * static_cast<double>(i);
        svg.Rect(Left, top, Width - 2 * Left, RowHeight, i % 2 == 0 ? "#f4f6f9" : "#ffffff");
        const double y = top + RowHeight - 9;
        svg.Text(Left + 4, y, lines[i].name, {.size = 12, .bold = true});
        // Anchored at its end, at 174 + 40 = 214, so that the percent signs line up whatever the
        // number of digits; the notes start at 246.
        svg.Text(RateValueLeft + 40, y, std::to_string(lines[i].percent) + " ％",
                 {.size = 12, .anchor = Anchor::End});
        svg.Text(RateNoteLeft, y, lines[i].note, {.size = 11, .fill = MutedText});
    }
}

}  // namespace

std::string ClassesPicture(const NameModel& model, const WordList& words) {
    // The 4 is the number of entries in the lines of DrawRates and has to change with them. The
    // height is 348 + 104 + 24 = 476; a fifth row would run to 478, past the bottom edge.
    Svg svg(Width, RatesTop + RowHeight * 4 + 24);
    svg.Text(Left, 26, "母音と記号", {.size = TitleSize, .bold = true});
    svg.Text(Left, 48,
             "語数 " + std::to_string(model.WordCount) + "、文字数 " +
                 std::to_string(model.LetterCount) + "、最長 " +
                 std::to_string(model.InputMaxLength) + " 文字",
             {.size = 12, .fill = MutedText});
    DrawClassTable(svg, model);
    DrawRates(svg, model, words);
    return svg.Finish();
}

}  // namespace kanaforge::pictures
