// A small SVG document written as text: rectangles, lines and UTF-8 text in
// picture units (1 unit = 1 pixel at scale 1). Only elements and attributes
// that every SVG renderer knows (SVG Tiny) are used, so that browsers and
// Qt's renderer draw the same picture.
#pragma once

#include <string>
#include <string_view>

namespace kanaforge::pictures {

enum class Anchor { Start, Middle, End };

struct TextStyle {
    double size = 12;
    Anchor anchor = Anchor::Start;
    std::string_view fill = "#222222";
    bool bold = false;
    // Degrees, turned about the text's anchor point.
    double rotate = 0;
};

class Svg {
public:
    // A white page of width × height units.
    Svg(double width, double height);

    void Rect(double x, double y, double width, double height, std::string_view fill,
              std::string_view stroke = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view stroke,
              double strokeWidth = 1);
    // Text whose baseline starts (or is centred, or ends) at x, y.
    void Text(double x, double y, std::string_view utf8, const TextStyle& style = {});

    // The whole document.
    std::string Finish() const;

private:
    double width_;
    double height_;
    std::string body_;
};

// A number as SVG writes it: at most two decimals, no trailing zeros.
std::string Number(double value);

// Text with & < > " escaped for XML.
std::string EscapeXml(std::string_view text);

}  // namespace kanaforge::pictures
