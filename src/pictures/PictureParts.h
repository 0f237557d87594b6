// What the pictures of the model share: colours, the scale of an axis and
// its grid.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/Svg.h"

namespace kanaforge::pictures::detail {

inline constexpr std::string_view LetterColour = "#4a7ab5";
inline constexpr std::string_view FirstColour = "#4f9a55";
inline constexpr std::string_view LastColour = "#d0803a";
inline constexpr std::string_view GridColour = "#dddddd";
inline constexpr std::string_view AxisColour = "#888888";
inline constexpr std::string_view MutedText = "#555555";
inline constexpr double TitleSize = 16;
inline constexpr double LabelSize = 11;

// The smallest of 1, 2, 2.5, 5 × a power of ten that is at least value and
// at least lowest, so that an axis from 0 to it has round steps.
double NiceCeiling(double value, double lowest = 1);

// The number of round steps from 0 to a NiceCeiling value: 0.2, 0.5 or 1 ×
// its power of ten.
int NiceSteps(double max);

// A horizontal grid of round steps from 0 at baseline up to max at top, with
// its value labels left of left.
struct Axis {
    double left, right, top, baseline;
    double max;
};
void DrawGrid(Svg& svg, const Axis& axis);

// Heat colour of value 0..max: from pale yellow for small values to dark red
// for max (square-root scale, so that small weights still show).
std::string HeatColour(double value, double max);
// The same colour mixed with white, for the background of a table cell.
std::string PaleHeatColour(double value, double max);

}  // namespace kanaforge::pictures::detail
