// Draws the program's pictures: the tool bar's pictures and the about box's
// title, each at scale 1 and 2 (name@2x.png, for screens with two device
// pixels to a point), into the folder of this source; and the program's icon
// at every size the desktop asks for, rendered from data/icons/kanaforge.svg
// into data/icons. The PNG files are its output; run it again from the top
// of the repository after changing a picture (qt6-svg-dev is needed here
// only):
//   src=src/ui/resources/pictures/draw-pictures.cpp
//   g++ -std=c++20 -fPIC $src $(pkg-config --cflags --libs Qt6Gui Qt6Svg) -o /tmp/draw-pictures
//   QT_QPA_PLATFORM=offscreen /tmp/draw-pictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <functional>

namespace {

const QColor kDarkTeal(0x00, 0x55, 0x55);
const QString kPictures = QStringLiteral("src/ui/resources/pictures/");
const QString kIcons = QStringLiteral("data/icons/");

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws the picture of width x height points at scale 1 into name.png and at
// scale 2 into name@2x.png.
void Save(int width, int height, const QString& name, const std::function<void(QPainter&)>& draw) {
    for (const int scale : {1, 2}) {
        QImage image = NewImage(width * scale, height * scale);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        image.save(kPictures + name + (scale == 1 ? QString() : QStringLiteral("@2x")) +
                   QStringLiteral(".png"));
    }
}

void SaveProgramIcons() {
    QSvgRenderer icon(kIcons + QStringLiteral("kanaforge.svg"));
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image = NewImage(size, size);
        QPainter painter(&image);
        icon.render(&painter);
        painter.end();
        image.save(kIcons + QStringLiteral("kanaforge-%1.png").arg(size));
    }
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
    Save(16, 16, QStringLiteral("help"), DrawHelp);
    Save(16, 16, QStringLiteral("exit"), [](QPainter& p) { DrawExit(p, false); });
    Save(16, 16, QStringLiteral("exit-pressed"), [](QPainter& p) { DrawExit(p, true); });
    Save(16, 16, QStringLiteral("run"), DrawRun);
    Save(153, 21, QStringLiteral("title"), DrawTitle);
    SaveProgramIcons();
    return 0;
}
