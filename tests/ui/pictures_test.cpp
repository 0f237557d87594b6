// The program's pictures: every tool bar picture and the about box's title
// have pixels of their own for a scale factor of 2 (not the scale-1 pixels
// blown up), and the program's icon has every size the desktop asks for.
#include "ui/Pictures.h"

#include <QTest>

using namespace kanaforge;

namespace {

// Whether the image is the small one enlarged twice, smoothly or not.
bool IsEnlarged(const QImage& large, const QImage& small) {
    const QImage plain = large.convertToFormat(QImage::Format_ARGB32);
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        if (plain == small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, mode)
                         .convertToFormat(QImage::Format_ARGB32)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitProgramResources(); }
    void sharpAtScaleTwo_data();
    void sharpAtScaleTwo();
    void programIconHasEveryDesktopSize();
};

void PicturesTest::sharpAtScaleTwo_data() {
    QTest::addColumn<QPixmap>("single");
    QTest::addColumn<QPixmap>("twice");
    QTest::addColumn<QSize>("points");
    const QSize tool(16, 16);
    for (const auto& [name, picture] :
         {std::pair{"help", PictureHelp}, std::pair{"exit", PictureExit},
          std::pair{"exit-pressed", PictureExitPressed}, std::pair{"run", PictureRun}}) {
        QTest::newRow(name) << Picture(picture).pixmap(tool, 1.0)
                            << Picture(picture).pixmap(tool, 2.0) << tool;
    }
    QTest::newRow("title") << TitlePicture(1.0) << TitlePicture(2.0) << QSize(153, 21);
}

void PicturesTest::sharpAtScaleTwo() {
    QFETCH(QPixmap, single);
    QFETCH(QPixmap, twice);
    QFETCH(QSize, points);
    QCOMPARE(single.size(), points);
    QCOMPARE(twice.size(), points * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(twice.deviceIndependentSize().toSize(), points);
    QVERIFY(!IsEnlarged(twice.toImage(), single.toImage()));
}

void PicturesTest::programIconHasEveryDesktopSize() {
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
        QCOMPARE(pixmap.size(), QSize(size, size));
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        QVERIFY(pixmap.toImage().pixelColor(size / 2, size - 2).alpha() == 255);
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
