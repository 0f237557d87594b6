// The desktop program: the application, the main window with the options
// dialog it keeps hidden, and the message loop. `kanaforge FILE` opens a
// text file for analysis, `kanaforge FILE.sel` a selection file; `kanaforge
// --version` prints the version instead, before any window.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "ui/FmMain.h"
#include "ui/QtPlatform.h"
#include "ui/Translations.h"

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
    kanaforge::InstallJapaneseTexts(application, QLocale::system());

    kanaforge::QtPlatform platform;
    kanaforge::TFormMain formMain(platform);
    formMain.show();
    // Each file named after the options, once the window is up: a
    // desktop's "Open with" passes them this way.
    const QStringList files = QApplication::arguments().mid(1);
    QTimer::singleShot(0, &formMain, [&formMain, files] {
        for (const QString& file : files)
            if (!file.startsWith(u'-')) formMain.OpenGivenFile(QFileInfo(file).absoluteFilePath());
    });
    return QApplication::exec();
}
