// The help commands, F1 context help, the about box, the confirmation
// dialog's layout, Exit and close.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "ui/FmAbout.h"
#include "ui/FmHelp.h"
#include "ui/HelpContext.h"
#include "ui/HelpPages.h"
#include "ui/MemoText.h"
#include "ui/Pictures.h"
#include "ui/QtPlatform.h"

using namespace kanaforge;
using namespace kanaforge::test;

using HelpKind = ScriptedPlatform::HelpKind;

// Drives the real forms while a ScriptedPlatform stands between them and the desktop: help
// requests land in its help vector in call order, and file names and dialog answers have to be
// queued before the command that uses them. Nearly all slots build their own harness or platform,
// so no recorded request carries over. Qt Test pairs contextHelp with contextHelp_data by name and
// runs it once per row. hourglassIsBalanced uses QtPlatform instead, because it checks the
// application's actual cursor.
class HelpAndDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void helpCommands();
    void contextHelp_data();
    void contextHelp();
    void everyHelpContextHasATopic();
    void helpWindowFindsKeywords();
    void contextHelpInDialogUsesHelpWindow();
    void hourglassIsBalanced();
    void aboutBox();
    void confirmationDialogLayout();
    void exitClosesAndQuitsHelp();
    void exitButtonShowsPressedPicture();
};

void HelpAndDialogsTest::helpCommands() {
    MainWindowHarness h;
    h.form.MnuContents->trigger();
    h.form.BtnHelp->click();
    h.form.MnuKeyWord->trigger();
    // A failed QCOMPARE returns from the slot, so the indexing below is reached only with three
    // entries recorded.
    QCOMPARE(h.platform.help.size(), std::size_t{3});
    QVERIFY(h.platform.help[0].kind == HelpKind::Contents);
    QVERIFY(h.platform.help[1].kind == HelpKind::Contents);
    QVERIFY(h.platform.help[2].kind == HelpKind::Index);
}

void HelpAndDialogsTest::contextHelp_data() {
    // Holds the objectName of a child of the main form; contextHelp looks the control up by it and
    // uses the pointer unchecked, so a misspelt name would crash instead of failing.
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("topic");
    QTest::newRow("ListCreate") << "ListCreate" << 10033;
    QTest::newRow("ListSelect") << "ListSelect" << 10034;
    QTest::newRow("MemoFileInfo") << "MemoFileInfo" << 10037;
    QTest::newRow("BtnSelect") << "BtnSelect" << 10000;
}

void HelpAndDialogsTest::contextHelp() {
    QFETCH(QString, focused);
    QFETCH(int, topic);
    MainWindowHarness h;
    // A disabled widget cannot take focus, which the BtnSelect row depends on.
    h.form.BtnSelect->setEnabled(true);
    h.form.show();
    // Keyboard focus takes effect only in the active window, so this has to come before setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&h.form));
    auto* control = h.form.findChild<QWidget*>(focused);
    control->setFocus();
    // The key is sent to the form, not to the control, so the topic can differ between rows only
    // through which control has focus.
    QTest::keyClick(&h.form, Qt::Key_F1);
    QCOMPARE(h.platform.help.size(), std::size_t{1});
    QVERIFY(h.platform.help[0].kind == HelpKind::Topic);
    QCOMPARE(h.platform.help[0].helpContext, topic);
    QVERIFY(h.platform.help[0].placement == HelpPlacement::Popup);
}

void HelpAndDialogsTest::everyHelpContextHasATopic() {
    InitProgramResources();
    // An unknown number gives the contents URL, as 12345 shows below, so a different URL means the
    // topic exists. With the size check of seven, a topic added to the table fails here until it
    // is listed too.
    for (int number : {10000, 10020, 10026, 10027, 10033, 10034, 10037}) {
        QVERIFY2(HelpTopicUrl(number) != HelpContentsUrl(), qPrintable(QString::number(number)));
        QVERIFY(HelpTopicHtml(number).contains(QStringLiteral("<h2>")));
        const QString summary = HelpTopicSummaryHtml(number);
        QVERIFY(summary.startsWith(QStringLiteral("<h2>")) &&
                summary.contains(QStringLiteral("</p>")));
        // Strictly shorter, so handing back the whole page as its own summary would fail.
        QVERIFY(summary.size() < HelpTopicHtml(number).size());
    }
    QCOMPARE(HelpTopicUrl(12345), HelpContentsUrl());
    QCOMPARE(HelpTopics().size(), std::size_t{7});
    for (const HelpKeyword& keyword : HelpKeywords())
        QVERIFY2(HelpTopicUrl(keyword.helpContext) != HelpContentsUrl(),
                 qPrintable(keyword.keyword));
}

void HelpAndDialogsTest::helpWindowFindsKeywords() {
    TFormHelp help;
    help.ShowIndex();
    QCOMPARE(help.Tabs->currentIndex(), 1);
    // Counted before a filter is typed, as the baseline for the next check.
    const int all = help.KeywordList->count();
    help.KeywordFilter->setText(QStringLiteral("抽出"));
    // Both bounds matter: a filter that does nothing keeps the full count, and one that matches
    // nothing would let the loop below pass without checking a row.
    QVERIFY(help.KeywordList->count() > 0 && help.KeywordList->count() < all);
    for (int row = 0; row < help.KeywordList->count(); ++row)
        QVERIFY(help.KeywordList->item(row)->text().contains(QStringLiteral("抽出")));
    QTest::keyClick(help.KeywordFilter, Qt::Key_Return);
    // Zero is what CurrentTopic gives on the contents page, as the last line checks, so Return
    // must have opened a topic.
    QVERIFY(help.CurrentTopic() != 0);
    help.ShowTopic(10034);
    QCOMPARE(help.CurrentTopic(), 10034);
    QVERIFY(help.Page->toPlainText().contains(QStringLiteral("抽出リスト")));
    help.ShowContents();
    QCOMPARE(help.CurrentTopic(), 0);
}

void HelpAndDialogsTest::contextHelpInDialogUsesHelpWindow() {
    // Declared before the dialog so that it outlives it; the dialog records its help request here.
    ScriptedPlatform platform;
    TFormInput input(platform);
    input.show();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    input.List->setFocus();
    QTest::keyClick(&input, Qt::Key_F1);
    QCOMPARE(platform.help.size(), std::size_t{1});
    QCOMPARE(platform.help[0].helpContext, 10000);
    // The main form asks for a Popup on the same key; a dialog asks for a Window.
    QVERIFY(platform.help[0].placement == HelpPlacement::Window);
}

void HelpAndDialogsTest::hourglassIsBalanced() {
    // Setting the hourglass twice and normal once leaves no override
    // cursor behind, however the commands nest.
    QtPlatform platform;
    platform.SetScreenCursor(ScreenCursor::Hourglass);
    // Qt keeps override cursors on a stack. Were this call to push a second one, the single Normal
    // below would pop only one and leave the wait cursor showing.
    platform.SetScreenCursor(ScreenCursor::Hourglass);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.SetScreenCursor(ScreenCursor::Normal);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // One Normal too many must also do nothing.
    platform.SetScreenCursor(ScreenCursor::Normal);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void HelpAndDialogsTest::aboutBox() {
    MainWindowHarness h;
    // Without this flag the test would pass if the dialog never opened, since the checks inside
    // would not run.
    bool seen = false;
    h.platform.NextDialog([&](QDialog& dialog) {
        auto& about = static_cast<TFormAbout&>(dialog);
        seen = true;
        // QCOMPARE and QVERIFY leave with a plain return, which does not fit a callback that
        // returns a result. The inner void lambda takes that return, so a failed check still goes
        // on to press OK and end the dialog.
        [&] {
            QCOMPARE(about.objectName(), QStringLiteral("FormAbout"));
            QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            QCOMPARE(about.size(), QSize(241, 132));
            QCOMPARE(about.Panel1->size(), QSize(225, 65));
            QCOMPARE(about.Subtitle->text(), QStringLiteral("カタカナ名前自動生成"));
            QVERIFY(about.Subtitle->font().bold());
            QCOMPARE(about.Version->text(), QStringLiteral("Version　1.01"));
            QCOMPARE(about.ProgramIcon->size(), QSize(33, 33));
            QCOMPARE(about.Title->size(), QSize(153, 21));
            QVERIFY(!about.Title->pixmap().isNull());
            QVERIFY(about.BtnOk->isDefault());
            QCOMPARE(HelpContextOf(about.BtnOk), 10000);
        }();
        about.BtnOk->click();
        return about.result();
    });
    h.form.MnuAbout->trigger();
    QVERIFY(seen);
    QCOMPARE(h.platform.Unscripted(), 0);
}

void HelpAndDialogsTest::confirmationDialogLayout() {
    MainWindowHarness h;
    // Opening a file asks for its name first and then shows the confirmation; both answers are
    // queued before the trigger.
    h.platform.NextFileName(DataFile("ui_input_four_katakana_words.txt"));
    h.platform.NextDialog([&](QDialog& dialog) {
        auto& input = static_cast<TFormInput&>(dialog);
        [&] {
            QCOMPARE(input.objectName(), QStringLiteral("FormInput"));
            QCOMPARE(input.windowTitle(), QStringLiteral("検出文字列の確認"));
            QCOMPARE(input.size(), QSize(372, 114));
            QCOMPARE(input.List->geometry(), QRect(0, 0, 161, 114));
            QCOMPARE(input.Memo1->geometry(), QRect(164, 6, 205, 65));
            QCOMPARE(MemoLines(*input.Memo1),
                     QStringList({"　入力ファイルから、左記のカタカナ文字",
                                  "列を検出し、解析を終了しました。", "",
                                  "　これらの文字列を、抽出リストに挿入し", "ますか？"}));
            QCOMPARE(input.Memo1->focusPolicy(), Qt::NoFocus);
            QCOMPARE(input.BtnYes->text(), QStringLiteral("挿入する"));
            QCOMPARE(input.BtnYes->geometry(), QRect(192, 80, 73, 25));
            QCOMPARE(input.BtnNo->text(), QStringLiteral("挿入しない"));
            QCOMPARE(input.BtnNo->geometry(), QRect(272, 80, 73, 25));
            QVERIFY(!input.BtnYes->isDefault() && !input.BtnNo->isDefault());
            // Tab goes from the Yes button straight to the No button.
            QCOMPARE(input.BtnYes->nextInFocusChain(), input.BtnNo);
            // Esc does not close it: no button is the cancel button.
            QTest::keyClick(&input, Qt::Key_Escape);
            // QDialog rejects itself on Esc by default, so this holds only if TFormInput changes
            // that.
            QVERIFY(input.isVisible());
            QCOMPARE(HelpContextOf(input.List), 10000);
        }();
        // Outside the inner lambda, so the dialog is answered even after a failed check.
        return PressNo(dialog);
    });
    h.form.MnuOpenFile->trigger();
    // Also fails if the dialog never opened and the checks above were skipped.
    QCOMPARE(h.platform.dialogsShown, 1);
}

void HelpAndDialogsTest::exitClosesAndQuitsHelp() {
    MainWindowHarness h;
    h.form.show();
    // A filled selection list shows that Exit asks no question even when there are entries to
    // lose.
    h.form.ListSelect->SetEntries({Sjis("カナダ")});
    h.form.MnuExit->trigger();
    QVERIFY(!h.form.isVisible());
    QVERIFY(h.platform.questions.empty());
    // Only the last request must be Quit; others may come before it.
    QVERIFY(!h.platform.help.empty() && h.platform.help.back().kind == HelpKind::Quit);
    // The form belongs to the harness, so it can still be read after closing.
    QVERIFY(h.form.CorpusWords.Empty());
}

void HelpAndDialogsTest::exitButtonShowsPressedPicture() {
    MainWindowHarness h;
    const qint64 before = h.form.BtnExit->icon().cacheKey();
    // A right press switches the picture too; the window stays open.
    QTest::mousePress(h.form.BtnExit, Qt::RightButton);
    // The checks follow the release, so the pressed picture has to stay after the button is let
    // go.
    QTest::mouseRelease(h.form.BtnExit, Qt::RightButton);
    QVERIFY(h.form.BtnExit->icon().cacheKey() != before);
    // The changed key shows only that the icon was replaced; comparing pixels shows by which
    // picture.
    QCOMPARE(h.form.BtnExit->icon().pixmap(16).toImage(),
             Picture(PictureExitPressed).pixmap(16).toImage());
}

// Creates the application object the widgets need, then runs the slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(HelpAndDialogsTest)
#include "HelpAndDialogsTest.moc"
