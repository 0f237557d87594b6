/*
 * Works out axis scales, grids and heat colours for the pictures. NiceCeiling picks the top of an
 * axis, and NiceSteps divides it so that the labels written by DrawGrid are round; NiceSteps
 * expects a value that NiceCeiling has returned. Both heat colours come from one three-stop
 * gradient, the pale one being mixed with white afterwards.
 */
#include "pictures/PictureParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kanaforge::pictures::detail {
namespace {

struct Rgb {
    double r, g, b;
};

// Pale yellow, orange, dark red.
constexpr std::array<Rgb, 3> HeatStops{{{255, 240, 170}, {240, 130, 40}, {160, 10, 10}}};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::string Hex(const Rgb& colour) {
    // Exactly "#rrggbb" and the closing zero, so each component has to round to 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(colour.r)),
                  static_cast<int>(std::lround(colour.g)), static_cast<int>(std::lround(colour.b)));
    return text;
}

Rgb Heat(double value, double max) {
    // A value of 25 out of 100 has the root 0.5 and so already gets the middle colour, orange. A
    // max of 0 or less gives the palest colour.
    const double t = max <= 0 ? 0 : std::sqrt(std::clamp(value / max, 0.0, 1.0));
    return t < 0.5 ? Mix(HeatStops[0], HeatStops[1], t * 2)
                   : Mix(HeatStops[1], HeatStops[2], t * 2 - 1);
}

}  // namespace

double PowerOfTen(double value) { return std::pow(10.0, std::floor(std::log10(value))); }

double NiceCeiling(double value, double lowest) {
    // At least 1, so the logarithm is defined for a value of 0. 23 then has the power 10 and tries
    // 10, 20 and 25, giving 25; 60 passes 50 and gives 100.
    value = std::max({value, lowest, 1.0});
    const double power = PowerOfTen(value);
    for (const double step : {1.0, 2.0, 2.5, 5.0}) {
        if (step * power >= value) return step * power;
    }
    return 10 * power;
}

int NiceSteps(double max) {
    const double leading = max / PowerOfTen(max);
    // 20 is split into 4 steps of 5, 25 into 5 steps of 5. The leading digit comes from
    // floating-point division, so it is compared with a range around 2.
    return leading > 1.9 && leading < 2.1 ? 4 : 5;
}

void DrawGrid(Svg& svg, const Axis& axis) {
    const int steps = NiceSteps(axis.max);
    for (int step = 0; step <= steps; ++step) {
        const double y = axis.baseline - (axis.baseline - axis.top) * step / steps;
        svg.Line(axis.left, y, axis.right, y, step == 0 ? AxisColour : GridColour);
        svg.Text(axis.left - 4, y + 4, Number(axis.max * step / steps),
                 {.size = 10, .anchor = Anchor::End, .fill = MutedText});
    }
}

std::string HeatColour(double value, double max) { return Hex(Heat(value, max)); }

std::string PaleHeatColour(double value, double max) {
    return Hex(Mix({255, 255, 255}, Heat(value, max), 0.55));
}

}  // namespace kanaforge::pictures::detail
