/*
 * Builds an SVG document as text. Rect, Line and Text each append one element to body_, and since
 * SVG paints in document order, later calls cover earlier ones. Finish puts the header and the
 * closing tag around body_ without changing it. Only the content of Text is escaped; colours go
 * into the attributes as given, so they have to be plain colour values.
 */
#include "pictures/Svg.h"

#include <charconv>
#include <cmath>

namespace kanaforge::pictures {
namespace {

// Generic family names only: each renderer finds its own Japanese font.
constexpr std::string_view FontFamily = "sans-serif";

const char* AnchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Start:
            return "start";
        case Anchor::Middle:
            return "middle";
        case Anchor::End:
            return "end";
    }
    return "start";
}

}  // namespace

std::string Number(double value) {
    // to_chars ignores the locale, which may use a decimal comma.
    const double rounded = std::round(value * 100) / 100;
    char buffer[32];
    // A small negative such as -0.001 rounds to negative zero, which equals 0 and is replaced, so
    // that "-0" is not written.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                   std::chars_format::fixed, 2)
                         .ptr;
    std::string text(buffer, end);
    while (text.back() == '0') text.pop_back();
    // The point stops the removal of zeros, so 12.50 becomes "12.5" and 100.00 becomes "100", not
    // "1".
    if (text.back() == '.') text.pop_back();
    return text;
}

// Goes through the text once, so the & of an entity just written is not escaped again. Bytes of
// multi-byte UTF-8 characters are all above 0x7F and pass through unchanged.
std::string EscapeXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

Svg::Svg(double width, double height) : width_(width), height_(height) {
    // The first element in body_, so that this white background lies under everything drawn later.
    Rect(0, 0, width, height, "#ffffff");
}

void Svg::Rect(double x, double y, double width, double height, std::string_view fill,
               std::string_view stroke) {
    body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
             "\" height=\"" + Number(height) + "\" fill=\"" + std::string(fill) + "\"";
    // Without a stroke the attribute is left out, and SVG then draws no outline.
    if (!stroke.empty()) body_ += " stroke=\"" + std::string(stroke) + "\"";
    body_ += "/>\n";
}

void Svg::Line(double x1, double y1, double x2, double y2, std::string_view stroke,
               double strokeWidth) {
    body_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
             "\" y2=\"" + Number(y2) + "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" +
             Number(strokeWidth) + "\"/>\n";
}

void Svg::Text(double x, double y, std::string_view utf8, const TextStyle& style) {
    body_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" +
             Number(style.size) + "\" fill=\"" + std::string(style.fill) + "\"";
    // Start is the default in SVG, so it needs no attribute.
    if (style.anchor != Anchor::Start) {
        body_ += " text-anchor=\"" + std::string(AnchorName(style.anchor)) + "\"";
    }
    if (style.bold) body_ += " font-weight=\"bold\"";
    if (style.rotate != 0) {
        // Turns the text about its own anchor point; without the centre it would swing about the
        // picture's origin and land elsewhere.
        body_ += " transform=\"rotate(" + Number(style.rotate) + " " + Number(x) + " " + Number(y) +
                 ")\"";
    }
    body_ += ">" + EscapeXml(utf8) + "</text>\n";
}

std::string Svg::Finish() const {
    // The viewBox has the same size as the document, so one unit is one pixel at scale 1 and a
    // viewer can enlarge the picture without changing the coordinates.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
           "width=\"" +
           Number(width_) + "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " +
           Number(width_) + " " + Number(height_) + "\" font-family=\"" + std::string(FontFamily) +
           "\">\n" + body_ + "</svg>\n";
}

}  // namespace kanaforge::pictures
