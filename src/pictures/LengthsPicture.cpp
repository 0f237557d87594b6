// The lengths picture: for each length, the share of the corpus's words and
// the share of the names the options give, side by side.
#include <algorithm>
#include <numeric>

#include "generate/NameComposer.h"
#include "pictures/ModelPictures.h"
#include "pictures/ModelStatistics.h"
#include "pictures/PictureParts.h"

namespace kanaforge::pictures {
namespace {

using namespace detail;

// Enough names for shares that do not move visibly from one seed to another.
constexpr int SampleNames = 10000;
// Fixed, so that the same model and options draw the same picture each time.
constexpr std::uint32_t SampleSeed = 1;
// Longer words share the last column.
constexpr std::size_t LongestColumn = 30;

constexpr double Left = 60;
constexpr double ColumnWidth = 30;
constexpr double BarWidth = 12;
constexpr double Right = 16;
constexpr double MinimumWidth = 560;
constexpr double PlotTop = 84;
constexpr double PlotHeight = 220;

// Shares in percent of columns first..last; the last column also takes
// every longer length.
std::vector<double> Shares(const std::vector<std::int64_t>& counts, std::size_t first,
                           std::size_t last) {
    // Taken over all lengths, including any below first, so the shares shown add up to less than
    // 100 when such words exist.
    const double total =
        static_cast<double>(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
    std::vector<double> shares(last - first + 1, 0.0);
    for (std::size_t length = first; length < counts.size(); ++length) {
        // With columns 1..30, length 33 is added to element 29 together with length 30. A total of
        // 0 leaves every share at 0 instead of dividing by it.
        shares[std::min(length, last) - first] +=
            total == 0 ? 0 : static_cast<double>(counts[length]) * 100.0 / total;
    }
    return shares;
}

std::string OptionsCaption(const NameModel& model, const GenerationOptions& options) {
    if (options.lengthMode == LengthMode::Fixed) {
        return "固定長 " + std::to_string(options.fixedLength) + " 文字";
    }
    // The larger of the two is used so that the range does not run backwards when RunMaxLength is
    // below MinNameLength.
    const int maxLength = std::max(MinNameLength, RunMaxLength(options, model));
    return "可変長 " + std::to_string(MinNameLength) + "～" + std::to_string(maxLength) + " 文字";
}

void DrawLegend(Svg& svg, double y, const std::string& corpus, const std::string& generated) {
    svg.Rect(Left, y - 10, 12, 12, LetterColour);
    svg.Text(Left + 18, y, corpus, {.size = 12});
    svg.Rect(Left, y + 8, 12, 12, LastColour);
    svg.Text(Left + 18, y + 18, generated, {.size = 12});
}

}  // namespace

std::string LengthsPicture(const NameModel& model, const WordList& words,
                           const GenerationOptions& options) {
    const std::vector<std::int64_t> corpus = CorpusLengthCounts(words);
    const std::vector<std::int64_t> generated =
        GeneratedLengthCounts(model, options, SampleNames, SampleSeed);
    // Column 0 appears only when the corpus has words without any letter. Generated names of
    // length 0 do not open it.
    const std::size_t first = !corpus.empty() && corpus[0] > 0 ? 0 : 1;
    // The count vectors are one longer than their longest length, hence the - 1. The MaxNameLength
    // term keeps columns up to that length even for short words, and keeps the unsigned
    // subtraction from wrapping when both vectors are empty.
    const std::size_t longest =
        std::max({corpus.size(), generated.size(), std::size_t{MaxNameLength + 1}}) - 1;
    const std::size_t last = std::min(longest, LongestColumn);
    // Both calls take the same first and last, so the two results have equal sizes and one column
    // index serves both.
    const std::vector<double> corpusShares = Shares(corpus, first, last);
    const std::vector<double> generatedShares = Shares(generated, first, last);

    const std::size_t columns = last - first + 1;
    const double plotWidth = ColumnWidth * static_cast<double>(columns);
    // The minimum leaves room for the title and legend when there are few columns: 16 columns need
    // only 60 + 480 + 16 = 556, so the picture is 560 wide.
    Svg svg(std::max(MinimumWidth, Left + plotWidth + Right), PlotTop + PlotHeight + 48);
    svg.Text(Left, 26, "語の長さ（文字数ごとの割合、％）", {.size = TitleSize, .bold = true});
    DrawLegend(svg, 48, "コーパスの語（" + std::to_string(words.Size()) + " 語）",
               "いまのオプションで生成される名前（" + OptionsCaption(model, options) + "）");

    // Taken from the shares after folding, because the last column can be the highest once the
    // longer words are added to it.
    const double highest =
        std::max(*std::max_element(corpusShares.begin(), corpusShares.end()),
                 *std::max_element(generatedShares.begin(), generatedShares.end()));
    const double baseline = PlotTop + PlotHeight;
    // NiceCeiling gives at least 1, so the bar heights below can be divided by axis.max even when
    // every share is 0. A highest share of 23 gives an axis to 25.
    const Axis axis{Left, Left + plotWidth, PlotTop, baseline, NiceCeiling(highest)};
    DrawGrid(svg, axis);
    for (std::size_t column = 0; column < columns; ++column) {
        const double x = Left + ColumnWidth * static_cast<double>(column);
        const double corpusHeight = PlotHeight * corpusShares[column] / axis.max;
        const double generatedHeight = PlotHeight * generatedShares[column] / axis.max;
        // The two bars of 12 touch each other and leave 3 units on either side, which fills the
        // column of 30.
        svg.Rect(x + 3, baseline - corpusHeight, BarWidth, corpusHeight, LetterColour);
        svg.Rect(x + 3 + BarWidth, baseline - generatedHeight, BarWidth, generatedHeight,
                 LastColour);
        const std::size_t length = first + column;
        // The plus sign marks a column that really stands for several lengths: when the longest is
        // 30 the label is "30", when it is 33 the label is "30+".
        const bool folded = length == last && longest > last;
        svg.Text(x + ColumnWidth / 2, baseline + 15, std::to_string(length) + (folded ? "+" : ""),
                 {.size = LabelSize, .anchor = Anchor::Middle});
    }
    svg.Text(Left + plotWidth / 2, baseline + 36, "文字数",
             {.size = 12, .anchor = Anchor::Middle, .fill = MutedText});
    return svg.Finish();
}

}  // namespace kanaforge::pictures
