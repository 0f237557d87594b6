// The desktop program: the application, the main window with the options
// dialog it keeps hidden, and the message loop. `kanaforge --version` prints
// the version instead, before any window.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "ui/FmMain.h"
#include "ui/QtPlatform.h"

namespace {

int PrintVersion() {
    const bool written = std::fputs("kanaforge " KANAFORGE_VERSION "\n", stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return PrintVersion();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanaforge"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KANAFORGE_APP_ID));
    // Every text of the program is Japanese; so are the buttons and labels
    // of Qt's own dialogs when its translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    kanaforge::QtPlatform platform;
    kanaforge::TFormMain formMain(platform);
    formMain.show();
    return QApplication::exec();
}
