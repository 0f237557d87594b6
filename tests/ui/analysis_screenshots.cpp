// Saves pictures of the window 解析結果, one per tab, and of the menus that
// lead to it, learned from the corpus given, for a person to look at. Not a
// test of behaviour: tools/analysis-screenshots runs it at scale 1 and 2.
//
//   kanaforge_analysis_screenshots CORPUS.txt OUTPUT_FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "ui/FmAnalysis.h"
#include "ui/FmInput.h"
#include "ui/FmMain.h"
#include "ui/ScriptedPlatform.h"

using namespace kanaforge;

namespace {

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (widget.grab().save(path)) return true;
    std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    return false;
}

// A grab draws the menu whether or not the platform shows pop-ups.
bool SaveMenu(QMenu& menu, const QDir& folder, const QString& name) {
    menu.popup(QPoint(0, 0));
    const bool saved = Save(menu, folder, name);
    menu.hide();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS.txt OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[2]));
    folder.mkpath(QStringLiteral("."));

    ScriptedPlatform platform;
    TFormMain form(platform);
    form.CreateFormOption();
    form.show();
    platform.NextFileName(QString::fromLocal8Bit(argv[1]));
    platform.NextDialog([](QDialog& dialog) {
        static_cast<TFormInput&>(dialog).BtnNo->click();
        return dialog.result();
    });
    form.MnuOpenFile->trigger();
    if (!form.MnuViewAnalyze->isEnabled()) {
        std::fprintf(stderr, "no katakana word in %s\n", argv[1]);
        return 1;
    }
    bool saved = SaveMenu(*form.MnuFile, folder, QStringLiteral("menu-file")) &&
                 SaveMenu(*form.MnuCreate, folder, QStringLiteral("menu-create"));

    form.MnuViewAnalyze->trigger();
    TFormAnalysis& window = *form.FormAnalysis;
    window.resize(window.sizeHint());
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    const QStringList names = {"letters", "lengths", "follow", "classes"};
    for (int tab = 0; tab < window.TabPictures->count(); ++tab) {
        window.TabPictures->setCurrentIndex(tab);
        saved = Save(window, folder, QStringLiteral("analysis-") + names.value(tab)) && saved;
    }
    window.TabPictures->setCurrentIndex(0);
    window.ChkByFrequency->setChecked(true);
    saved = Save(window, folder, QStringLiteral("analysis-letters-by-frequency")) && saved;
    return saved ? 0 : 1;
}
