// The follow picture: FollowMatrix as a heat map, preceding letters down the
// left, following letters along the top.
#include <algorithm>
#include <cmath>

#include "pictures/ModelPictures.h"
#include "pictures/PictureParts.h"

namespace kanaforge::pictures {
namespace {

using namespace detail;

constexpr double GridLeft = 58;
constexpr double GridTop = 76;
constexpr double Cell = 11;
// 11 × 56 = 616, so the grid covers x 58..674 and y 76..692. FollowCellAt and FollowCellCentre use
// the same constants as the drawing, which keeps hit testing in step with the picture.
constexpr double GridSize = Cell * AlphabetSize;
constexpr double LegendLeft = GridLeft + GridSize + 20;
constexpr double LegendWidth = 16;
constexpr double Right = 56;
constexpr int LegendSteps = 40;

// Starts from 0, so a matrix without positive weights gives 0; FollowPicture raises that to 1
// before it divides by it.
std::int32_t HighestWeight(const NameModel& model) {
    std::int32_t highest = 0;
    for (const LetterRow& row : model.FollowMatrix) {
        highest = std::max(highest, *std::max_element(row.begin(), row.end()));
    }
    return highest;
}

void DrawLabels(Svg& svg) {
    svg.Text(GridLeft + GridSize / 2, GridTop - 22, "次の文字 →",
             {.size = 12, .anchor = Anchor::Middle, .fill = MutedText});
    // Turned by 90 degrees clockwise, so that the arrow in the text points down the rows.
    svg.Text(16, GridTop + GridSize / 2, "前の文字 →",
             {.size = 12, .anchor = Anchor::Middle, .fill = MutedText, .rotate = 90});
    for (int i = 0; i < AlphabetSize; ++i) {
        // A cell on the diagonal gives both positions at once: its x is the centre of column i,
        // its y the centre of row i.
        const Point centre = FollowCellCentre({i, i});
        svg.Text(centre.x, GridTop - 4, LetterLabel(i), {.size = 9, .anchor = Anchor::Middle});
        svg.Text(GridLeft - 4, centre.y + 3.5, LetterLabel(i), {.size = 9, .anchor = Anchor::End});
    }
}

void DrawLegend(Svg& svg, std::int32_t highest) {
    const double step = GridSize / 2 / LegendSteps;
    for (int i = 0; i < LegendSteps; ++i) {
        const double value = highest * (LegendSteps - i) / static_cast<double>(LegendSteps);
        // Strips run from the highest weight at the top to a fortieth of it at the bottom. Each is
        // 0.5 taller than its step, so that the next one overlaps it and no seam shows.
        svg.Rect(LegendLeft, GridTop + step * i, LegendWidth, step + 0.5,
                 HeatColour(value, highest));
    }
    svg.Rect(LegendLeft, GridTop, LegendWidth, GridSize / 2, "none", AxisColour);
    // Round ticks, and the highest weight at the top unless a tick is close.
    const double tick = NiceCeiling(highest / 4.0);
    const auto label = [&](double value) {
        const double y = GridTop + GridSize / 2 * (1 - value / highest);
        svg.Text(LegendLeft + LegendWidth + 4, y + 4, Number(value),
                 {.size = 10, .fill = MutedText});
    };
    // Counted in whole ticks, so that no rounding of a running sum adds or
    // drops a tick.
    int ticks = 0;
    for (; ticks * tick <= highest; ++ticks) label(ticks * tick);
    // After the loop, ticks is one past the last tick drawn. For a highest weight of 90 the tick
    // is 25 and the last label 75; the 15 left is at least 12.5, so 90 is labelled too. For 85
    // only 10 is left, and a label there would crowd the one at 75.
    if (highest - (ticks - 1) * tick >= tick / 2) label(highest);
}

}  // namespace

std::optional<LetterPair> FollowCellAt(double x, double y) {
    // Rounded down, not truncated: x = 57 gives -1 and is rejected, where a cast to int would give
    // column 0. x = 80 gives 22 / 11 = column 2, and the right edge, 674, gives 56, which is
    // outside.
    const double column = std::floor((x - GridLeft) / Cell);
    const double row = std::floor((y - GridTop) / Cell);
    if (column < 0 || row < 0 || column >= AlphabetSize || row >= AlphabetSize) return std::nullopt;
    return LetterPair{static_cast<int>(row), static_cast<int>(column)};
}

Point FollowCellCentre(LetterPair pair) {
    // The following letter sets x and the preceding letter y, the reverse of the index order in
    // FollowMatrix.
    return {GridLeft + Cell * (pair.following + 0.5), GridTop + Cell * (pair.preceding + 0.5)};
}

std::string FollowPicture(const NameModel& model) {
    const std::int32_t highest = std::max(HighestWeight(model), 1);
    Svg svg(LegendLeft + LegendWidth + Right, GridTop + GridSize + 16);
    svg.Text(GridLeft, 26, "文字のつながり（前の文字に次の文字が続く重み）",
             {.size = TitleSize, .bold = true});
    DrawLabels(svg);
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int q = 0; q < AlphabetSize; ++q) {
            const std::int32_t weight = model.FollowMatrix[p][q];
            // Cells without weight keep the white background, which sets them apart from the pale
            // yellow of small weights.
            if (weight <= 0) continue;
            svg.Rect(GridLeft + Cell * q, GridTop + Cell * p, Cell, Cell,
                     HeatColour(weight, highest));
        }
    }
    // Drawn after the cells, which would otherwise cover the inner half of the frame.
    svg.Rect(GridLeft, GridTop, GridSize, GridSize, "none", AxisColour);
    DrawLegend(svg, highest);
    return svg.Finish();
}

}  // namespace kanaforge::pictures
