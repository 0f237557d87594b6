// The help commands, F1 context help, the about box, the confirmation
// dialog, the keys that close (or do not close) the dialogs, Exit and
// close.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include "support/MainWindowHarness.h"
#include "ui/FmAbout.h"
#include "ui/FmHelp.h"
#include "ui/FmOption.h"
#include "ui/HelpContext.h"
#include "ui/HelpPages.h"
#include "ui/MemoText.h"
#include "ui/Pictures.h"

using namespace kanaforge;
using namespace kanaforge::test;

using HelpKind = ScriptedPlatform::HelpKind;

namespace {

// Controls of a fixed-size window lie inside it, and apart from each other
// so that none hides another.
void VerifyWithin(const QWidget& window, const QList<const QWidget*>& controls) {
    // geometry() is measured in the parent's coordinates, so the controls passed in must be direct
    // children of the window. That is why the about box is checked in two steps: panel and button
    // against the dialog, labels against the panel. On a failure QVERIFY2 leaves only this helper;
    // the calling test is marked as failed but runs on.
    for (const QWidget* control : controls)
        QVERIFY2(window.rect().contains(control->geometry()), qPrintable(control->objectName()));
}

// All the controls need the same parent, since their rectangles are compared in its coordinates.
// Controls that merely touch pass: one at x 0 with width 10 covers 0 to 9 and does not intersect
// one that starts at 10. Each pair is met twice, once in each order.
void VerifyApart(const QList<const QWidget*>& controls) {
    for (const QWidget* control : controls) {
        for (const QWidget* other : controls) {
            // A control with any area intersects itself, so it is skipped by comparing pointers.
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + " / " + other->objectName()));
        }
    }
}

// A text shows in full on a control of this width.
bool Fits(const QString& text, const QFont& font, int width) {
    // Measured as one unwrapped line in the given font; a text exactly as wide as the control
    // still fits.
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot whose name ends in _data
// supplies the rows for the slot of the same name. The class has no fields, so what one test does
// must not be relied on by the next; each builds the harness, platform or window it needs.
class HelpAndDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void helpCommands();
    void contextHelp_data();
    void contextHelp();
    void everyHelpContextHasATopic();
    void helpWindowFindsKeywords();
    void contextHelpInDialogUsesHelpWindow();
    void aboutBox();
    void confirmationDialog();
    void escape_data();
    void escape();
    void confirmationKeys_data();
    void confirmationKeys();
    void exitClosesAndQuitsHelp();
    void exitButtonShowsPressedPicture();
};

void HelpAndDialogsTest::helpCommands() {
    MainWindowHarness h;
    h.Trigger("MnuContents");
    h.Button("BtnHelp").click();
    h.Trigger("MnuKeyWord");
    // QCOMPARE returns from the test when the count is wrong, so the indexing below cannot run
    // past the recorded requests. They stand in the order of the three commands: the button makes
    // the same Contents request as the menu item, and only the keyword command asks for the index.
    QCOMPARE(h.platform.help.size(), std::size_t{3});
    QVERIFY(h.platform.help[0].kind == HelpKind::Contents);
    QVERIFY(h.platform.help[1].kind == HelpKind::Contents);
    QVERIFY(h.platform.help[2].kind == HelpKind::Index);
}

// Each row pairs the control that holds the focus with the topic number F1 must ask for. The
// button row expects 10000, the number the dialog tests below also expect.
void HelpAndDialogsTest::contextHelp_data() {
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
    // A disabled widget cannot take the focus, so without this the BtnSelect row would press F1
    // with the focus somewhere else.
    h.Button("BtnSelect").setEnabled(true);
    h.form.show();
    // A control gets the real keyboard focus only while its window is active, so the test waits
    // for that before moving the focus.
    QVERIFY(QTest::qWaitForWindowActive(&h.form));
    h.Find<QWidget>(focused).setFocus();
    // The key goes to the form in every row, so the differing topic numbers can only come from the
    // control that has the focus.
    QTest::keyClick(&h.form, Qt::Key_F1);
    QCOMPARE(h.platform.help.size(), std::size_t{1});
    QVERIFY(h.platform.help[0].kind == HelpKind::Topic);
    QCOMPARE(h.platform.help[0].helpContext, topic);
    // The main window asks for a popup; the same key in a dialog must ask for the help window
    // instead, as contextHelpInDialogUsesHelpWindow checks.
    QVERIFY(h.platform.help[0].placement == HelpPlacement::Popup);
}

void HelpAndDialogsTest::everyHelpContextHasATopic() {
    InitProgramResources();
    for (int number : {10000, 10020, 10026, 10027, 10028, 10029, 10030, 10033, 10034, 10037}) {
        // A number without a topic gets the contents URL, as the 12345 check below shows, so a
        // different URL proves that the topic is known.
        QVERIFY2(HelpTopicUrl(number) != HelpContentsUrl(), qPrintable(QString::number(number)));
        QVERIFY(HelpTopicHtml(number).contains(QStringLiteral("<h2>")));
        const QString summary = HelpTopicSummaryHtml(number);
        // The summary must open with the heading, hold at least one finished paragraph and be
        // shorter than the full page, so returning the whole topic would fail.
        QVERIFY(summary.startsWith(QStringLiteral("<h2>")) &&
                summary.contains(QStringLiteral("</p>")));
        QVERIFY(summary.size() < HelpTopicHtml(number).size());
    }
    QCOMPARE(HelpTopicUrl(12345), HelpContentsUrl());
    // Ten is also the length of the list looped over above. A new topic breaks this count, a
    // reminder to add its number to that list as well.
    QCOMPARE(HelpTopics().size(), std::size_t{10});
    // A keyword that points to an unknown number would land on the contents page, so each must
    // resolve to a topic of its own.
    for (const HelpKeyword& keyword : HelpKeywords())
        QVERIFY2(HelpTopicUrl(keyword.helpContext) != HelpContentsUrl(),
                 qPrintable(keyword.keyword));
}

void HelpAndDialogsTest::helpWindowFindsKeywords() {
    TFormHelp help;
    auto& keywords = Child<QListWidget>(help, "KeywordList");
    auto& filter = Child<QLineEdit>(help, "KeywordFilter");
    help.ShowIndex();
    QCOMPARE(Child<QTabWidget>(help, "Tabs").currentIndex(), 1);
    // Taken before filtering, as the yardstick for the next check. Hidden rows still count in a
    // QListWidget, so the filter has to take rows out of the list for the count to fall.
    const int all = keywords.count();
    filter.setText(QStringLiteral("抽出"));
    QVERIFY(keywords.count() > 0 && keywords.count() < all);
    for (int row = 0; row < keywords.count(); ++row)
        QVERIFY(keywords.item(row)->text().contains(QStringLiteral("抽出")));
    // No row is chosen by hand: Enter in the filter field alone must open a topic. CurrentTopic()
    // is 0 on the contents page, as the end of this test shows, so any other value means a topic
    // is open.
    QTest::keyClick(&filter, Qt::Key_Return);
    QVERIFY(help.CurrentTopic() != 0);
    help.ShowTopic(10034);
    QCOMPARE(help.CurrentTopic(), 10034);
    QVERIFY(Child<QTextBrowser>(help, "Page").toPlainText().contains(QStringLiteral("抽出リスト")));
    help.ShowContents();
    QCOMPARE(help.CurrentTopic(), 0);
}

void HelpAndDialogsTest::contextHelpInDialogUsesHelpWindow() {
    ScriptedPlatform platform;
    TFormInput input(platform);
    input.show();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    // The dialog is built directly on a scripted platform, without the main window, so the help
    // request has to come from the dialog's own handling of F1.
    Child<SjisListBox>(input, "List").setFocus();
    QTest::keyClick(&input, Qt::Key_F1);
    QCOMPARE(platform.help.size(), std::size_t{1});
    QCOMPARE(platform.help[0].helpContext, 10000);
    QVERIFY(platform.help[0].placement == HelpPlacement::Window);
}

void HelpAndDialogsTest::aboutBox() {
    MainWindowHarness h;
    bool seen = false;
    // The callback is queued before the menu command and runs while the about box is up; its
    // return value stands for the dialog's result. The seen flag is needed because a callback that
    // never ran would report no failure by itself.
    h.platform.NextDialogAs<TFormAbout>([&](TFormAbout& about) {
        seen = true;
        auto& panel = Child<QFrame>(about, "Panel1");
        auto& ok = Child<QPushButton>(about, "BtnOk");
        // The checks sit in an inner lambda because QCOMPARE and QVERIFY leave with a plain
        // return, which a callback returning a value does not allow. A failed check also leaves
        // only this lambda, so OK is still clicked and the dialog still ends.
        [&] {
            QCOMPARE(about.objectName(), QStringLiteral("FormAbout"));
            QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            VerifyWithin(about, {&panel, &ok});
            VerifyApart({&panel, &ok});
            const auto& icon = Child<QLabel>(about, "ProgramIcon");
            const auto& title = Child<QLabel>(about, "Title");
            const auto& subtitle = Child<QLabel>(about, "Subtitle");
            const auto& version = Child<QLabel>(about, "Version");
            VerifyWithin(panel, {&icon, &title, &subtitle, &version});
            // The icon stands left of the texts, the title picture above them.
            VerifyApart({&icon, &title, &subtitle});
            // The version label gets its own set with the icon and title; subtitle and version are
            // not compared with each other.
            VerifyApart({&icon, &title, &version});
            QCOMPARE(subtitle.text(), QStringLiteral("カタカナ名前自動生成"));
            QVERIFY(subtitle.font().bold());
            // The gap is a full-width space, so an ordinary one would fail the comparison.
            QCOMPARE(version.text(), QStringLiteral("Version　1.01"));
            for (const QLabel* text : {&subtitle, &version})
                QVERIFY2(Fits(text->text(), text->font(), text->width()),
                         qPrintable(text->objectName()));
            QVERIFY(!title.pixmap().isNull());
            QVERIFY(!icon.pixmap().isNull());
            QVERIFY(ok.isDefault());
            QCOMPARE(HelpContextOf(&ok), 10000);
        }();
        ok.click();
        return about.result();
    });
    h.Trigger("MnuAbout");
    QVERIFY(seen);
    QCOMPARE(h.platform.Unscripted(), 0);
}

void HelpAndDialogsTest::confirmationDialog() {
    MainWindowHarness h;
    // The answers are queued in the order the command asks for them: first the file name, then the
    // confirmation, which opens because this file has words to confirm.
    h.platform.NextFileName(DataFile("ui_input_four_katakana_words.txt"));
    h.platform.NextDialogAs<TFormInput>([&](TFormInput& input) {
        auto& list = Child<SjisListBox>(input, "List");
        auto& memo = Child<QTextEdit>(input, "Memo1");
        auto& yes = Child<QPushButton>(input, "BtnYes");
        auto& no = Child<QPushButton>(input, "BtnNo");
        [&] {
            QCOMPARE(input.objectName(), QStringLiteral("FormInput"));
            QCOMPARE(input.windowTitle(), QStringLiteral("検出文字列の確認"));
            VerifyWithin(input, {&list, &memo, &yes, &no});
            VerifyApart({&list, &memo, &yes, &no});
            // The words run down the left side, the question beside them.
            QCOMPARE(list.geometry().left(), 0);
            // With the left edge at 0 and the full height of the dialog, the list leaves only the
            // space to its right for the memo and buttons.
            QCOMPARE(list.height(), input.height());
            const QStringList lines = {"　入力ファイルから、左記のカタカナ文字",
                                       "列を検出し、解析を終了しました。", "",
                                       "　これらの文字列を、抽出リストに挿入し", "ますか？"};
            QCOMPARE(MemoLines(memo), lines);
            // Each line must fit the viewport, not the outer widget, or it would wrap. The height
            // check that follows makes sure that the whole text shows without scrolling.
            for (const QString& line : lines)
                QVERIFY2(Fits(line, memo.font(), memo.viewport()->width()), qPrintable(line));
            QVERIFY(memo.document()->size().height() <= memo.viewport()->height());
            QCOMPARE(memo.focusPolicy(), Qt::NoFocus);
            QCOMPARE(yes.text(), QStringLiteral("挿入する"));
            QCOMPARE(no.text(), QStringLiteral("挿入しない"));
            // The yes button starts with the focus, so Enter pressed straight away inserts the
            // words. Tab then leads to no; the memo stays out of the way because it takes no
            // focus.
            QCOMPARE(input.focusWidget(), &yes);
            QCOMPARE(list.accessibleName(), QStringLiteral("検出文字列"));
            QCOMPARE(yes.nextInFocusChain(), &no);
            QCOMPARE(HelpContextOf(&list), 10000);
        }();
        return PressNo(input);
    });
    h.Trigger("MnuOpenFile");
    // This also proves that the callback ran: had no dialog opened, none of the checks in it would
    // have been made.
    QCOMPARE(h.platform.dialogsShown, 1);
}

// Esc closes the about box and answers no in the confirmation dialog; the
// options dialog has no cancel button.
void HelpAndDialogsTest::escape_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("closes");
    QTest::newRow("FormInput") << "FormInput" << true;
    QTest::newRow("FormOption") << "FormOption" << false;
    QTest::newRow("FormAbout") << "FormAbout" << true;
}

void HelpAndDialogsTest::escape() {
    QFETCH(QString, dialog);
    QFETCH(bool, closes);
    ScriptedPlatform platform;
    // Declared after the platform, so the dialog is destroyed first, while the platform it was
    // built with still exists.
    std::unique_ptr<QDialog> shown;
    if (dialog == "FormInput") shown = std::make_unique<TFormInput>(platform);
    if (dialog == "FormOption") shown = std::make_unique<TFormOption>(platform);
    if (dialog == "FormAbout") shown = std::make_unique<TFormAbout>(platform);
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    // From the dialog itself and from each control that takes the focus.
    QList<QWidget*> targets = {shown.get()};
    // isVisible() is true only once the dialog is on screen, so the controls have to be collected
    // after show().
    for (QWidget* control : shown->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && control->isVisible()) targets << control;
    for (QWidget* target : targets) {
        // In the rows where Esc closes the dialog, the previous target has just closed it, so it
        // is shown again before the next one is tried.
        if (!shown->isVisible()) shown->show();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // The two values must differ: with closes true the dialog has to be gone, with closes
        // false it has to be still visible after every target.
        QVERIFY2(shown->isVisible() != closes, qPrintable(target->objectName()));
    }
}

// Keys in the confirmation dialog: Enter and Space press the focused
// answer, Esc answers no wherever the focus is.
void HelpAndDialogsTest::confirmationKeys_data() {
    // Keys and results travel as int, a type the data table handles without registration; the test
    // casts the key back to Qt::Key.
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on 挿入する")
        << "BtnYes" << int(Qt::Key_Return) << int(TFormInput::AnswerYes);
    QTest::newRow("keypad Enter on 挿入する")
        << "BtnYes" << int(Qt::Key_Enter) << int(TFormInput::AnswerYes);
    QTest::newRow("Enter on 挿入しない")
        << "BtnNo" << int(Qt::Key_Return) << int(TFormInput::AnswerNo);
    QTest::newRow("Space on 挿入しない")
        << "BtnNo" << int(Qt::Key_Space) << int(TFormInput::AnswerNo);
    QTest::newRow("Esc on 挿入する")
        << "BtnYes" << int(Qt::Key_Escape) << int(TFormInput::AnswerNo);
    QTest::newRow("Esc in the list") << "List" << int(Qt::Key_Escape) << int(TFormInput::AnswerNo);
}

void HelpAndDialogsTest::confirmationKeys() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, result);
    ScriptedPlatform platform;
    TFormInput input(platform);
    input.SetWords({Sjis("カナダ")});
    input.show();
    QVERIFY(QTest::qWaitForWindowActive(&input));
    auto* target = input.findChild<QWidget*>(focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // The dialog was opened with show(), not exec(), so the outcome is read from its state: hidden
    // once answered, with the answer left in result().
    QVERIFY(!input.isVisible());
    QCOMPARE(input.result(), result);
}

void HelpAndDialogsTest::exitClosesAndQuitsHelp() {
    MainWindowHarness h;
    h.form.show();
    h.ListSelect().SetEntries({Sjis("カナダ")});
    // Answering no lets the window close without saving. The count below requires exactly one
    // question.
    h.platform.NextChoice(Answer::No);  // the list was never saved
    h.Trigger("MnuExit");
    QVERIFY(!h.form.isVisible());
    QCOMPARE(h.platform.questions.size(), std::size_t(1));
    // The emptiness test comes first because back() on an empty vector is undefined. Quit must be
    // the last help request made.
    QVERIFY(!h.platform.help.empty() && h.platform.help.back().kind == HelpKind::Quit);
    QVERIFY(h.form.corpusWords().Empty());
}

void HelpAndDialogsTest::exitButtonShowsPressedPicture() {
    MainWindowHarness h;
    QToolButton& exit = h.Button("BtnExit");
    // The cache key changes when the button is given another icon, which makes it a cheap test for
    // a switch. It does not tell which picture is shown; the pixel comparison at the end does.
    const qint64 before = exit.icon().cacheKey();
    // A right press switches the picture too; the window stays open.
    QTest::mousePress(&exit, Qt::RightButton);
    QTest::mouseRelease(&exit, Qt::RightButton);
    QVERIFY(exit.icon().cacheKey() != before);
    // Compared as images because QPixmap has no comparison of contents. The button has already
    // been released here, so the pressed picture must stay after a right click.
    QCOMPARE(exit.icon().pixmap(16).toImage(), Picture(PictureExitPressed).pixmap(16).toImage());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HelpAndDialogsTest)
#include "help_and_dialogs_test.moc"
