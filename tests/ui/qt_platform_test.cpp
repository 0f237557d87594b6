// The Qt implementation of the platform layer: each dialog is answered by a
// timer while it runs modally, as a person would answer it.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "ui/HelpContext.h"
#include "ui/QtPlatform.h"

using namespace kanaforge;

namespace {

// Runs act on the modal dialog as soon as it is shown.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        act(*dialog);
    });
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void openFileDialogIsPrepared();
    void saveFileDialogAsksNoOverwriteQuestion();
    void questionAnswers_data();
    void questionAnswers();
    void inputBox();
    void hourglassIsBalanced();
    void helpFromModalDialogIsUsable();
    void boxesShowFileNamesAsPlainText();
};

void QtPlatformTest::openFileDialogIsPrepared() {
    QtPlatform platform;
    const QString folder = QStringLiteral(KANAFORGE_TEST_DATA);
    const QString chosen = folder + QStringLiteral("/ui_input_no_katakana.txt");
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("解析のための入力ﾌｧｲﾙを開く"));
        QCOMPARE(dialog.nameFilters(), QStringList({"ﾃｷｽﾄﾌｧｲﾙ (*.TXT *.txt)",
                                                    "抽出ﾌｧｲﾙ (*.SEL *.sel)", "すべてのﾌｧｲﾙ (*)"}));
        QCOMPARE(dialog.directory().absolutePath(), folder);
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept is protected
    });
    FileDialogRequest request;
    request.title = QStringLiteral("解析のための入力ﾌｧｲﾙを開く");
    request.filter = QStringLiteral(
        "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|"
        "すべてのﾌｧｲﾙ (*.*)|*.*");
    request.initialDir = folder;
    QCOMPARE(platform.OpenFileName(nullptr, request), std::optional<QString>(chosen));

    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    QCOMPARE(platform.OpenFileName(nullptr, request), std::nullopt);
}

void QtPlatformTest::saveFileDialogAsksNoOverwriteQuestion() {
    // The command asks its own question before replacing a file, so the
    // dialog must not ask one too.
    QtPlatform platform;
    const QString existing = QStringLiteral(KANAFORGE_TEST_DATA "/sel_empty.sel");
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.defaultSuffix(), QString());
        dialog.selectFile(existing);
        static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept is protected
    });
    FileDialogRequest request;
    request.filter = QStringLiteral("抽出ﾌｧｲﾙ (*.sel)|*.SEL");
    request.fileName = QStringLiteral("sel_empty.sel");
    request.initialDir = QStringLiteral(KANAFORGE_TEST_DATA);
    QCOMPARE(platform.SaveFileName(nullptr, request), std::optional<QString>(existing));
}

void QtPlatformTest::questionAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << int{QMessageBox::Yes} << true;
    QTest::newRow("No") << int{QMessageBox::No} << false;
}

void QtPlatformTest::questionAnswers() {
    QFETCH(int, button);
    QFETCH(bool, yes);
    QtPlatform platform;
    const QString text = QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？");
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        QCOMPARE(box.text(), text);
        QCOMPARE(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        box.button(static_cast<QMessageBox::StandardButton>(button))->click();
    });
    QCOMPARE(platform.AskYesNo(nullptr, text), yes);
}

void QtPlatformTest::inputBox() {
    QtPlatform platform;
    WhenShown<QInputDialog>([](QInputDialog& box) {
        QCOMPARE(box.windowTitle(), QStringLiteral("抽出リストの修正"));
        QCOMPARE(box.labelText(), QStringLiteral("全角カタカナで入力してください"));
        QCOMPARE(box.textValue(), QStringLiteral("アリス"));
        box.setTextValue(QStringLiteral("アリサ"));
        box.accept();
    });
    QCOMPARE(platform.InputText(nullptr, QStringLiteral("抽出リストの修正"),
                                QStringLiteral("全角カタカナで入力してください"),
                                QStringLiteral("アリス")),
             std::optional<QString>(QStringLiteral("アリサ")));
    WhenShown<QInputDialog>([](QInputDialog& box) { box.reject(); });
    QCOMPARE(platform.InputText(nullptr, QString(), QString(), QString()), std::nullopt);
}

void QtPlatformTest::hourglassIsBalanced() {
    // Setting the hourglass twice and normal once leaves no override
    // cursor behind, however the commands nest.
    QtPlatform platform;
    platform.SetScreenCursor(ScreenCursor::Hourglass);
    platform.SetScreenCursor(ScreenCursor::Hourglass);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.SetScreenCursor(ScreenCursor::Normal);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    platform.SetScreenCursor(ScreenCursor::Normal);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void QtPlatformTest::helpFromModalDialogIsUsable() {
    // Qt lets input through a modal dialog only to windows it is an
    // ancestor of; the help opened from the dialog must be one of them, and
    // must stay open on its own once the dialog closes.
    QtPlatform platform;
    QDialog dialog;
    QPointer<QWidget> help;
    bool usable = false;
    WhenShown<QDialog>([&](QDialog& shown) {
        platform.ShowHelpTopic(HelpOptionDialog, &shown, HelpPlacement::Window);
        help = shown.findChild<QWidget*>(QStringLiteral("FormHelp"));
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        usable = shown.windowHandle()->isAncestorOf(help->windowHandle());
        shown.accept();
    });
    dialog.exec();
    QVERIFY(usable);
    QVERIFY(!help.isNull());
    QVERIFY(help->isVisible());
    QCOMPARE(help->parentWidget(), nullptr);
    platform.QuitHelp();
}

// A file named like markup reads as its name in both kinds of box, never
// as rich text.
void QtPlatformTest::boxesShowFileNamesAsPlainText() {
    QtPlatform platform;
    const QString text = QStringLiteral("<b>x</b>.sel: cannot read: File too large");
    const auto expectPlain = [&](QMessageBox& box) {
        QCOMPARE(box.textFormat(), Qt::PlainText);
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    };
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        expectPlain(box);
        box.button(QMessageBox::Ok)->click();
    });
    platform.ShowMessage(nullptr, text);
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        expectPlain(box);
        box.button(QMessageBox::No)->click();
    });
    QCOMPARE(platform.AskYesNo(nullptr, text), false);
}

QTEST_MAIN(QtPlatformTest)
#include "qt_platform_test.moc"
