// Saves pictures of the windows as PNG files for a reviewer to look at:
// the main window after a Run, FormInput, FormOption, FormAbout and the help
// window.
#include <QDir>
#include <QTest>

#include "MainWindowHarness.h"
#include "ui/FmAbout.h"
#include "ui/FmHelp.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Walks through the program once, grabbing each window into a PNG file under the configured
// folder. The order matters: the input file gives the model that Run needs, and the runs fill the
// list seen in the second picture. Modal dialogs are grabbed inside their scripted answers, the
// only time they are up. Failures to save are reported, but the look of the pictures is not
// compared with anything.
void Save(QWidget& window, const QString& name) {
    QDir().mkpath(QStringLiteral(KANAFORGE_SCREENSHOT_DIR));
    const QString path = QStringLiteral(KANAFORGE_SCREENSHOT_DIR "/%1.png").arg(name);
    QVERIFY(window.grab().save(path));
}

}  // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void windows();
};

void ScreenshotTest::windows() {
    MainWindowHarness h;
    h.form.show();
    // Waits until the window system has really shown the window, so the first picture is of a
    // laid-out form.
    QVERIFY(QTest::qWaitForWindowExposed(&h.form));
    Save(h.form, QStringLiteral("main-start"));

    h.platform.NextFileName(DataFile("ui_input_four_katakana_words.txt"));
    h.platform.NextDialog([](QDialog& dialog) {
        Save(dialog, QStringLiteral("form-input"));
        return PressYes(dialog);
    });
    h.form.MnuOpenFile->trigger();
    h.form.MnuCreateRun->trigger();
    // The second run brings the list from 20 to 40 names, still under the cap of 60.
    h.form.MnuCreateRun->trigger();
    Save(h.form, QStringLiteral("main-after-run"));

    h.platform.NextDialog([](QDialog& dialog) {
        Save(dialog, QStringLiteral("form-option"));
        return int{QDialog::Accepted};
    });
    h.form.MnuOption->trigger();

    h.platform.NextDialog([](QDialog& dialog) {
        Save(dialog, QStringLiteral("form-about"));
        return int{QDialog::Accepted};
    });
    h.form.MnuAbout->trigger();

    // The help window is built here directly and not through the main window, so it needs no
    // scripted answer.
    TFormHelp help;
    help.ShowTopic(10033);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    Save(help, QStringLiteral("help-topic"));
    help.ShowIndex();
    Save(help, QStringLiteral("help-index"));
    QCOMPARE(h.platform.Unscripted(), 0);
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
