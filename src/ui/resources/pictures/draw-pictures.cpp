// Draws the program's pictures into the current folder. The PNG files next
// to this source are its output; run it again after changing a picture:
//   g++ -std=c++20 -fPIC draw-pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw-pictures
//   QT_QPA_PLATFORM=offscreen ./draw-pictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kDarkTeal(0x00, 0x55, 0x55);

void Save(int width, int height, const QString& name, const std::function<void(QPainter&)>& draw) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    painter.end();
    image.save(name);
}

void DrawHelp(QPainter& p) {
    p.setPen(QPen(QColor(0x1a, 0x4f, 0xa0), 1));
    p.setBrush(QColor(0x2f, 0x74, 0xd0));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawExit(QPainter& p, bool pressed) {
    if (pressed) p.translate(1, 1);
    // A door standing open, with an arrow leading out of it.
    p.setPen(QPen(QColor(0x4a, 0x3a, 0x2a), 1));
    p.setBrush(QColor(0xd8, 0xd0, 0xc0));
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(pressed ? QColor(0x7a, 0x4a, 0x20) : QColor(0xa0, 0x64, 0x2c));
    QPolygonF door({{1.5, 1.5}, {6.5, 3.5}, {6.5, 15.5}, {1.5, 14.5}});
    p.drawPolygon(door);
    QColor arrow = pressed ? QColor(0xa0, 0x10, 0x10) : QColor(0xd0, 0x20, 0x20);
    p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 8.5), QPointF(12.5, 8.5));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({{12, 5}, {15.5, 8.5}, {12, 12}}));
}

void DrawRun(QPainter& p) {
    QLinearGradient fill(0, 2, 0, 14);
    fill.setColorAt(0, QColor(0x6c, 0xd8, 0x4c));
    fill.setColorAt(1, QColor(0x1e, 0x8a, 0x22));
    p.setPen(QPen(QColor(0x14, 0x5a, 0x16), 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {14.5, 8}, {3.5, 14.5}}));
}

void DrawProgramIcon(QPainter& p, int size) {
    const qreal s = size;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, QColor(0x1a, 0xa0, 0xa0));
    fill.setColorAt(1, kDarkTeal);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    // A spark over the letter, for the names it forges.
    p.setBrush(QColor(0xff, 0xc8, 0x3c));
    const QPointF c(s * 0.78, s * 0.22);
    const qreal r = s * 0.13;
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        const qreal radius = (i % 2 == 0) ? r : r * 0.35;
        const qreal angle = i * 3.14159265 / 4;
        star << c + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    }
    if (size >= 32) p.drawPolygon(star);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(static_cast<int>(s * 0.78));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, s * 0.04, s * 0.96, s), Qt::AlignCenter, QStringLiteral("カ"));
}

void DrawTitle(QPainter& p) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Kanaforge"));
    const QRectF bounds = text.boundingRect();
    text.translate((153 - bounds.width()) / 2 - bounds.left(),
                   (21 - bounds.height()) / 2 - bounds.top());
    QLinearGradient fill(0, 0, 0, 21);
    fill.setColorAt(0, QColor(0x1a, 0xa0, 0xa0));
    fill.setColorAt(1, kDarkTeal);
    p.setPen(QPen(QColor(0x00, 0x30, 0x30), 0.6));
    p.setBrush(fill);
    p.drawPath(text);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    Save(16, 16, QStringLiteral("help.png"), DrawHelp);
    Save(16, 16, QStringLiteral("exit.png"), [](QPainter& p) { DrawExit(p, false); });
    Save(16, 16, QStringLiteral("exit-pressed.png"), [](QPainter& p) { DrawExit(p, true); });
    Save(16, 16, QStringLiteral("run.png"), DrawRun);
    for (int size : {16, 32, 48, 256}) {
        Save(size, size, QStringLiteral("kanaforge-%1.png").arg(size),
             [size](QPainter& p) { DrawProgramIcon(p, size); });
    }
    Save(153, 21, QStringLiteral("title.png"), DrawTitle);
    return 0;
}
