// The desktop program: the application, the main window with the options
// dialog it keeps hidden, and the message loop.
#include <QApplication>

#include "ui/FmMain.h"
#include "ui/QtPlatform.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanaforge"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kanaforge"));

    kanaforge::QtPlatform platform;
    kanaforge::TFormMain formMain(platform);
    formMain.CreateFormOption();
    formMain.show();
    return QApplication::exec();
}
