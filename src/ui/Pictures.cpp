#include "ui/Pictures.h"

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

QIcon Picture(ToolPicture picture) {
    static const char* const kFiles[] = {"help", "exit", "exit-pressed", "run"};
    return QIcon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(kFiles[picture])));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/pictures/kanaforge-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap TitlePicture() { return QPixmap(QStringLiteral(":/pictures/title.png")); }

}  // namespace kanaforge
