// The desktop program: the application, the main window with the options
// dialog it keeps hidden, and the message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/FmMain.h"
#include "ui/QtPlatform.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanaforge"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kanaforge"));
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
