// Saves pictures of the window 解析結果, one per tab, and of the menus that
// lead to it, learned from the corpus given, for a person to look at. Not a
// test of behaviour: tools/analysis-screenshots runs it at scale 1 and 2.
//
//   kanaforge_analysis_screenshots CORPUS.txt OUTPUT_FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "support/MainWindowHarness.h"
#include "ui/FmAnalysis.h"

using namespace kanaforge;
using namespace kanaforge::test;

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

    MainWindowHarness h;
    h.form.show();
    h.platform.NextFileName(QString::fromLocal8Bit(argv[1]));
    h.platform.NextDialogAs<TFormInput>(PressNo);
    h.Trigger(QStringLiteral("MnuOpenFile"));
    if (!h.Enabled(QStringLiteral("MnuViewAnalyze"))) {
        std::fprintf(stderr, "no katakana word in %s\n", argv[1]);
        return 1;
    }
    bool saved =
        SaveMenu(h.Find<QMenu>(QStringLiteral("MnuFile")), folder, QStringLiteral("menu-file"));
    saved = SaveMenu(h.Find<QMenu>(QStringLiteral("MnuCreate")), folder,
                     QStringLiteral("menu-create")) &&
            saved;

    h.Trigger(QStringLiteral("MnuViewAnalyze"));
    auto& window = *h.form.findChild<TFormAnalysis*>(QStringLiteral("FormAnalysis"));
    window.resize(window.sizeHint());
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    auto& tabs = Child<QTabWidget>(window, QStringLiteral("TabPictures"));
    const QStringList names = {QStringLiteral("letters"), QStringLiteral("lengths"),
                               QStringLiteral("follow"), QStringLiteral("classes")};
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        saved = Save(window, folder, QStringLiteral("analysis-") + names.value(tab)) && saved;
    }
    tabs.setCurrentIndex(0);
    Child<QCheckBox>(window, QStringLiteral("ChkByFrequency")).setChecked(true);
    saved = Save(window, folder, QStringLiteral("analysis-letters-by-frequency")) && saved;
    return saved ? 0 : 1;
}
