// The letters picture: three rows of 56 bars sharing one column per letter,
// the letter rate on top, the first-letter and last-letter rates under it.
#include <algorithm>
#include <numeric>

#include "pictures/ModelPictures.h"
#include "pictures/PictureParts.h"

namespace kanaforge::pictures {
namespace {

using namespace detail;

constexpr double Left = 60;
constexpr double ColumnWidth = 14;
constexpr double BarWidth = 10;
constexpr double Right = 16;
constexpr double FirstPanelTop = 44;
constexpr double PanelHeight = 164;
constexpr double PlotTop = 22;  // from the panel's top
constexpr double PlotHeight = 112;
constexpr double PercentCeiling = 100;
// Whole percents: an axis of at least 5 has whole steps.
constexpr double MinimumAxis = 5;

// Holds its values by reference, so a panel must not outlive the model it was made from.
struct Panel {
    const char* title;
    const LetterRow& values;
    std::string_view colour;
};

// Returns letter indices, not rates: element c is the letter drawn in column c. In kana order that
// is simply 0..55.
LetterRow ColumnOrder(const NameModel& model, LetterOrder order) {
    LetterRow columns{};
    std::iota(columns.begin(), columns.end(), 0);
    if (order == LetterOrder::ByFrequency) {
        // Stable, so letters with equal rates stay in kana order: rates 5, 9, 5 for letters 0, 1,
        // 2 give the order 1, 0, 2.
        std::stable_sort(columns.begin(), columns.end(),
                         [&](int a, int b) { return model.LetterRate[a] > model.LetterRate[b]; });
    }
    return columns;
}

// A bar taller than the axis (a class-weighted rate of ｦ..ｫ) fills the plot
// and carries its value.
void DrawBar(Svg& svg, double x, double baseline, std::int32_t value, double max,
             std::string_view colour) {
    const double height = PlotHeight * std::min<double>(value, max) / max;
    svg.Rect(x, baseline - height, BarWidth, height, colour);
    if (value > max) {
        // White text inside the filled bar, reading downwards from its top, since the bar is too
        // narrow for a horizontal number.
        svg.Text(x + BarWidth / 2 + 3, baseline - PlotHeight + 3, std::to_string(value),
                 {.size = 8, .fill = "#ffffff", .rotate = 90});
    }
}

void DrawPanel(Svg& svg, double top, const Panel& panel, const LetterRow& columns) {
    double highest = 0;
    for (const std::int32_t value : panel.values) {
        // Each value is capped at 100 first, so that one rate of 250 gives an axis to 100 and not
        // to 250. DrawBar then cuts that bar off and writes 250 in it.
        highest = std::max(highest, std::min<double>(value, PercentCeiling));
    }
    const double baseline = top + PlotTop + PlotHeight;
    // Each panel has its own scale, so bar heights cannot be compared between panels. A highest
    // rate of 12 gives an axis to 20; one of 2 gives the minimum of 5, in steps of 1.
    const Axis axis{Left, Left + ColumnWidth * AlphabetSize, top + PlotTop, baseline,
                    NiceCeiling(highest, MinimumAxis)};
    svg.Text(Left, top + 12, panel.title, {.size = 12, .bold = true});
    DrawGrid(svg, axis);
    for (int column = 0; column < AlphabetSize; ++column) {
        const int letter = columns[column];
        const double x = Left + column * ColumnWidth + (ColumnWidth - BarWidth) / 2;
        // The position follows the column, the value follows the letter; mixing the two up would
        // go unnoticed in kana order, where they are equal.
        DrawBar(svg, x, baseline, panel.values[letter], axis.max, panel.colour);
        svg.Text(x + BarWidth / 2, baseline + 14, LetterLabel(letter),
                 {.size = LabelSize, .anchor = Anchor::Middle});
    }
}

}  // namespace

std::string LettersPicture(const NameModel& model, LetterOrder order) {
    const Panel panels[] = {
        {"文字の出現率（全文字のうち、％）", model.LetterRate, LetterColour},
        {"語頭の率（全語のうち、その文字で始まる語の％）", model.FirstLetterRate, FirstColour},
        {"語末の率（全語のうち、その文字で終わる語の％）", model.LastLetterRate, LastColour},
    };
    const double width = Left + ColumnWidth * AlphabetSize + Right;
    // The height follows the number of panels: 44 + 164 × 3 = 536.
    Svg svg(width, FirstPanelTop + PanelHeight * std::size(panels));
    svg.Text(Left, 26,
             order == LetterOrder::Kana ? "文字の頻度（かな順）" : "文字の頻度（出現率の高い順）",
             {.size = TitleSize, .bold = true});
    // Ordered once, by the overall letter rate, and shared by the three panels, so that a letter
    // stands in the same column in each. The first-letter and last-letter bars are therefore not
    // sorted by their own height.
    const LetterRow columns = ColumnOrder(model, order);
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        DrawPanel(svg, FirstPanelTop + PanelHeight * static_cast<double>(i), panels[i], columns);
    }
    return svg.Finish();
}

}  // namespace kanaforge::pictures
