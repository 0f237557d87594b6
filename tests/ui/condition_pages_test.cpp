// The 「条件」 and 「ローマ字」 pages of the options dialog on their own: what
// they show, the words the fields take (kana of every form, converted), the
// message for a word that is not kana, and what "更新" and the close box
// give back.
#include <QPushButton>
#include <QTest>

#include "support/ConditionPagesControls.h"
#include "support/ScriptedPlatform.h"
#include "ui/FmOption.h"

using namespace kanaforge;
using namespace kanaforge::test;

// Builds the options dialog without a main window and follows settings through it:
// SetConditionSettings fills the controls, the test edits them, and "更新" or the close box ends the
// editing. ChosenConditionSettings then tells what the dialog gives back. ConditionPagesControls
// reaches the controls, and ScriptedPlatform records the messages, so a refused word can be
// checked by its text. Each test makes its own dialog, and nothing is shared between them.
class ConditionPagesTest : public QObject {
    Q_OBJECT
private slots:
    void pagesShowTheSettings();
    void wordFieldsTakeKana_data();
    void wordFieldsTakeKana();
    void aFieldShowsKatakanaOnceLeft();
    void ngWordsAreOneALine();
    void closeBoxKeepsTheSettings();
    void romajiPage();
};

namespace {

// Differs from the defaults in both kinds of control, boxes and word lists, so a value that the
// dialog drops or resets shows up when the whole is compared.
ConditionSettings SomeSettings() {
    ConditionSettings settings = DefaultConditionSettings();
    settings.novel = true;
    settings.unique = true;
    settings.startsWith = QStringList{"ア", "カ"};
    settings.excludes = QStringList{"ン"};
    settings.ngOn = false;
    settings.ngWords = QStringList{"クソ"};
    settings.romajiColumn = true;
    settings.longVowels = LongVowelStyle::Double;
    settings.inputEncoding = InputEncoding::EucJp;
    return settings;
}

// Presses "更新" on the dialog shown modally by the test itself.
bool PressUpdate(TFormOption& form) {
    // click() runs the button's handler before it returns, so the result can be read at once.
    Child<QPushButton>(form, QStringLiteral("BtnOk")).click();
    // A refused press leaves the earlier result in place. To press again on a dialog already
    // accepted, set the result to Rejected first, as ngWordsAreOneALine does.
    return form.result() == QDialog::Accepted;
}

}  // namespace

void ConditionPagesTest::pagesShowTheSettings() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    QCOMPARE(c.PageControl1.tabText(2), QString("条件"));
    QCOMPARE(c.PageControl1.tabText(3), QString("ローマ字"));
    QCOMPARE(c.CheckNovel.text(), QString("コーパスにある語を除く"));
    QCOMPARE(c.CheckExcludeListed.text(), QString("リストにある名前を除く"));
    QCOMPARE(c.CheckUnique.text(), QString("同じ名前を繰り返さない"));
    QCOMPARE(c.CheckNgWords.text(), QString("NGワード"));

    // The same dialog is filled twice, so the second filling must also replace what the first one
    // put there.
    form.SetConditionSettings(DefaultConditionSettings());
    QVERIFY(!c.CheckNovel.isChecked() && !c.CheckExcludeListed.isChecked() &&
            !c.CheckUnique.isChecked());
    QVERIFY(c.EditStartsWith.text().isEmpty());
    // The word box can be edited only while its check box is on; SomeSettings below shows the
    // opposite case, where the words stay visible but disabled.
    QVERIFY(c.CheckNgWords.isChecked() && c.MemoNgWords.isEnabled());
    QCOMPARE(c.MemoNgWords.toPlainText(), DefaultConditionSettings().ngWords.join(u'\n'));
    QVERIFY(c.MemoNgWords.toPlainText().contains(QStringLiteral("ウンコ")));

    form.SetConditionSettings(SomeSettings());
    QVERIFY(c.CheckNovel.isChecked() && c.CheckUnique.isChecked());
    // Several words are shown joined by 、 whatever separator was typed at first.
    QCOMPARE(c.EditStartsWith.text(), QString("ア、カ"));
    QCOMPARE(c.EditExcludes.text(), QString("ン"));
    QVERIFY(!c.CheckNgWords.isChecked() && !c.MemoNgWords.isEnabled());
    QCOMPARE(c.MemoNgWords.toPlainText(), QString("クソ"));
    QVERIFY(c.CheckRomajiColumn.isChecked() && c.RadioLongDouble.isChecked());
    // Nothing was edited, so showing the settings and taking them back must not change them.
    QVERIFY(PressUpdate(form));
    QCOMPARE(form.ChosenConditionSettings(), SomeSettings());
}

// Each row: what is typed into a field; the words "更新" takes, or, when
// the text is not kana, the one message (and the dialog stays open).
void ConditionPagesTest::wordFieldsTakeKana_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("message");
    QTest::newRow("katakana") << "EditStartsWith"
                              << "アル" << QStringList{"アル"} << "";
    QTest::newRow("hiragana") << "EditEndsWith"
                              << "ある" << QStringList{"アル"} << "";
    // A half width mark is a character of its own and joins the letter before it: the five
    // characters ｶ ﾞ ｳ ﾞ ｧ become the three of ガヴァ.
    QTest::newRow("half width with marks") << "EditContains"
                                           << "ｶﾞｳﾞｧ" << QStringList{"ガヴァ"} << "";
    // Covers 、, the comma, the full width space and the plain space; the spaces at both ends must
    // not yield empty words.
    QTest::newRow("several, every separator")
        << "EditExcludes"
        << " あ、カ,ｻ　タ ナ " << QStringList{"ア", "カ", "サ", "タ", "ナ"} << "";
    QTest::newRow("empty") << "EditStartsWith"
                           << "" << QStringList{} << "";
    // One bad word refuses the whole field though ア is fine, and the message names the field by
    // its caption and that word alone.
    QTest::newRow("latin letters")
        << "EditStartsWith"
        << "ア、abc" << QStringList{}
        << "「先頭」の「abc」は、カタカナ・ひらがな・半角カタカナの語ではありません。"
           "カタカナ・ひらがな・半角カタカナで入力してください";
    QTest::newRow("kanji") << "EditExcludes"
                           << "漢字" << QStringList{}
                           << "「含まない」の「漢字」は、カタカナ・ひらがな・半角カタカナの語では"
                              "ありません。カタカナ・ひらがな・半角カタカナで入力してください";
}

void ConditionPagesTest::wordFieldsTakeKana() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(QString, message);
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    form.SetConditionSettings(DefaultConditionSettings());
    // Starts on another page, so that a refusal is seen to bring the conditions page to the front.
    c.PageControl1.setCurrentIndex(0);
    Child<QLineEdit>(form, field).setText(typed);
    const bool accepted = PressUpdate(form);

    QCOMPARE(accepted, message.isEmpty());
    if (!accepted) {
        QCOMPARE(platform.Messages(), QStringList{message});
        QCOMPARE(c.PageControl1.currentWidget(), &c.TabSheetConditions);
        return;
    }
    QVERIFY(platform.messages.empty());
    const ConditionSettings chosen = form.ChosenConditionSettings();
    // The last branch stands for EditExcludes; a row with a new field needs its own branch, or it
    // is compared with the wrong list.
    const QStringList* taken = field == "EditStartsWith" ? &chosen.startsWith
                               : field == "EditEndsWith" ? &chosen.endsWith
                               : field == "EditContains" ? &chosen.contains
                                                         : &chosen.excludes;
    QCOMPARE(*taken, words);
}

void ConditionPagesTest::aFieldShowsKatakanaOnceLeft() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    c.EditStartsWith.setText(QStringLiteral("あら ｶﾞ"));
    // setText() does not send this signal, so the test sends it in place of a person leaving the
    // field.
    emit c.EditStartsWith.editingFinished();
    QCOMPARE(c.EditStartsWith.text(), QString("アラ、ガ"));
    // A text that is not kana stays as typed, for the message of "更新".
    c.EditEndsWith.setText(QStringLiteral("あ x"));
    emit c.EditEndsWith.editingFinished();
    QCOMPARE(c.EditEndsWith.text(), QString("あ x"));
    QVERIFY(platform.messages.empty());
}

void ConditionPagesTest::ngWordsAreOneALine() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    form.SetConditionSettings(DefaultConditionSettings());
    // Empty lines yield no word and spaces around a word are cut, so five typed lines give three
    // words, all turned into katakana.
    c.MemoNgWords.setPlainText(QStringLiteral("うんこ\n\n  ｸｿ \nアホ\n"));
    QVERIFY(PressUpdate(form));
    QCOMPARE(form.ChosenConditionSettings().ngWords, (QStringList{"ウンコ", "クソ", "アホ"}));

    // Here a space does not separate words, unlike in the one-line fields: "foo bar" is reported
    // as one word.
    c.MemoNgWords.setPlainText(QStringLiteral("アホ\nfoo bar\n"));
    // The first press left Accepted behind, which PressUpdate would otherwise return again for the
    // refused one.
    form.setResult(QDialog::Rejected);
    QVERIFY(!PressUpdate(form));
    QCOMPARE(platform.Messages().size(), 1);
    QVERIFY(platform.Messages()[0].startsWith(QStringLiteral("「NGワード」の「foo bar」は")));
}

void ConditionPagesTest::closeBoxKeepsTheSettings() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    form.SetConditionSettings(SomeSettings());
    c.CheckNovel.setChecked(false);
    c.EditStartsWith.setText(QStringLiteral("サ"));
    c.RadioLongMacron.setChecked(true);
    // Three edits are pending, and closing drops them all: the settings given at the start come
    // back.
    form.close();
    QCOMPARE(form.ChosenConditionSettings(), SomeSettings());
}

void ConditionPagesTest::romajiPage() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    ConditionPagesControls c(form);
    form.SetConditionSettings(DefaultConditionSettings());
    QVERIFY(!c.CheckRomajiColumn.isChecked() && c.RadioLongMacron.isChecked());
    QCOMPARE(c.LblRomajiSample.text(), QString("例：トーキョー → Tōkyō"));
    // The sample follows the radio button at once, before "更新" and with the romaji column still
    // off. Both long vowels of トーキョー change: ō, ou, oo.
    c.RadioLongOu.click();
    QCOMPARE(c.LblRomajiSample.text(), QString("例：トーキョー → Toukyou"));
    c.RadioLongDouble.click();
    QCOMPARE(c.LblRomajiSample.text(), QString("例：トーキョー → Tookyoo"));
    c.CheckRomajiColumn.click();
    QVERIFY(PressUpdate(form));
    QVERIFY(form.ChosenConditionSettings().romajiColumn);
    QCOMPARE(form.ChosenConditionSettings().longVowels, LongVowelStyle::Double);
}

QTEST_MAIN(ConditionPagesTest)
#include "condition_pages_test.moc"
