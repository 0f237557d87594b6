#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QString>

// The resources live in a static library, whose registration the linker
// would drop unless it is called; Q_INIT_RESOURCE must stand outside any
// namespace.
static void RegisterKanaforgeResources() { Q_INIT_RESOURCE(kanaforge); }

namespace kanaforge {

void InitProgramResources() {
    static const bool registered = (RegisterKanaforgeResources(), true);
    (void)registered;
}

namespace {

// A picture drawn at scale 1 (name.png) and at scale 2 (name@2x.png), so that
// it stays sharp on screens with two device pixels to a point.
QIcon ScaledPicture(QLatin1String name) {
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/pictures/%1@2x.png").arg(name));
    return icon;
}

}  // namespace

QIcon Picture(ToolPicture picture) {
    static const char* const kFiles[] = {"help", "exit", "exit-pressed", "run"};
    return ScaledPicture(QLatin1String(kFiles[picture]));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/kanaforge-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap TitlePicture() { return TitlePicture(qApp->devicePixelRatio()); }

QPixmap TitlePicture(qreal devicePixelRatio) {
    return ScaledPicture(QLatin1String("title")).pixmap(QSize(153, 21), devicePixelRatio);
}

}  // namespace kanaforge
