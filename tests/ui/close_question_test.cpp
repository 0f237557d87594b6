// Closing the window with unsaved changes of the extraction list: the
// question, its three answers, and saves that fail or are cancelled.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/ListFixtures.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Closes the main window in different states and checks whether it asks about the extraction list
// and what the answer leads to. A test builds a MainWindowHarness, brings the list into a state,
// queues the coming answers on h.platform and then closes, because the question comes up during
// the close. The outcome is read from the window's visibility, the recorded questions and
// messages, and the bytes on disk. Files to be written lie in a temporary folder that init() makes
// anew.
const QString kSaveQuestion = "抽出リストの変更を保存しますか？";

}  // namespace

class CloseQuestionTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row too, so a names.sel left by one row cannot make the
    // next row's QFile::copy fail, which refuses to overwrite.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void asksOnlyAboutChanges_data();
    void asksOnlyAboutChanges();
    void answers_data();
    void answers();
    void failedSaveKeepsTheWindowOpen();

private:
    QString Temp(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

// Each row brings the window into a state and closes it by one way; the
// question comes exactly when the list differs from the one last opened or
// saved.
void CloseQuestionTest::asksOnlyAboutChanges_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<bool>("asked");
    // The names end with this function; the test compares the plain numbers 0 to 4. The order
    // counts, since its steps add up with >=.
    enum { Fresh, EntryNeverSaved, Opened, OpenedThenErased, ChangedBackByUndo };
    for (const QString& by : {QString("close box"), QString("MnuExit")}) {
        QTest::addRow("fresh window, %s", qPrintable(by)) << int(Fresh) << by << false;
        QTest::addRow("entry never saved, %s", qPrintable(by))
            << int(EntryNeverSaved) << by << true;
        QTest::addRow("opened file, %s", qPrintable(by)) << int(Opened) << by << false;
        QTest::addRow("opened then erased, %s", qPrintable(by))
            << int(OpenedThenErased) << by << true;
        QTest::addRow("erased then undone, %s", qPrintable(by))
            << int(ChangedBackByUndo) << by << false;
    }
}

void CloseQuestionTest::asksOnlyAboutChanges() {
    QFETCH(int, state);
    QFETCH(QString, closeBy);
    QFETCH(bool, asked);
    MainWindowHarness h;
    h.form.show();
    // State 4 runs three steps: open, erase, undo. State 3 stops after the erase, state 2 after
    // the opening.
    if (state == 1) SetSelectList(h, {"アリス"});
    if (state >= 2) OpenSelection(h, DataFile("sel_no_final_line_end.sel"));
    if (state >= 3) h.Trigger("MnuEraseSelect");
    if (state == 4) h.Trigger("MnuUndo");
    // キャンセル is queued so that a question leaves the window open, which lets the last check read
    // visibility as "was asked".
    if (asked) h.platform.NextChoice(Answer::Cancel);

    if (closeBy == "MnuExit")
        h.Trigger("MnuExit");
    else
        h.form.close();
    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.questions.size(), std::size_t(asked ? 1 : 0));
    if (asked) QCOMPARE(h.platform.questions[0].text, kSaveQuestion);
    QCOMPARE(h.form.isVisible(), asked);  // キャンセル keeps the window
}

void CloseQuestionTest::answers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("named");     // the list has a selection file
    QTest::addColumn<bool>("saveAsOk");  // the save-as dialog is answered
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("いいえ") << int(Answer::No) << true << false << true << false;
    QTest::newRow("キャンセル") << int(Answer::Cancel) << true << false << false << false;
    QTest::newRow("はい, file name") << int(Answer::Yes) << true << false << true << true;
    QTest::newRow("はい, save as") << int(Answer::Yes) << false << true << true << true;
    // Giving up the file dialog gives up the close as well: nothing is written and the window
    // stays.
    QTest::newRow("はい, save as cancelled")
        << int(Answer::Yes) << false << false << false << false;
}

void CloseQuestionTest::answers() {
    QFETCH(int, answer);
    QFETCH(bool, named);
    QFETCH(bool, saveAsOk);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    const QString path = Temp("names.sel");
    // A copy is opened, since answering はい overwrites the file and the shared test data must stay
    // as it is.
    QVERIFY(QFile::copy(DataFile("sel_no_final_line_end.sel"), path));
    const QByteArray old = ReadBytes(path);
    MainWindowHarness h;
    h.form.show();
    if (named) {
        OpenSelection(h, path);
        h.Trigger("MnuEraseSelect");
    } else {
        // Without a file at the path, one found there later can come only from the save under
        // test.
        QVERIFY(QFile::remove(path));
        SetSelectList(h, {"アリス", "ボブ"});
    }
    h.platform.NextChoice(Answer(answer));
    // A list with a file name must be saved without a file dialog, so no name is queued for it.
    if (answer == int(Answer::Yes) && !named) {
        if (saveAsOk)
            h.platform.NextFileName(path);
        else
            h.platform.NextFileCancel();
    }
    h.Trigger("MnuExit");

    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.Unscripted(), 0);
    QCOMPARE(h.form.isVisible(), !closes);
    // The named list was erased, so its save leaves an empty file. The other holds two names, each
    // ended by CR LF: 6 + 2 + 4 + 2 = 14 bytes in Shift_JIS.
    const QByteArray expected =
        named ? QByteArray()
              : QByteArray::fromStdString(Sjis("アリス") + "\r\n" + Sjis("ボブ") + "\r\n");
    if (written)
        QCOMPARE(ReadBytes(path), expected);
    else
        QCOMPARE(ReadBytes(path), named ? old : QByteArray("<unreadable>"));
    // Cancelling the save-as dialog is no failure and brings no message.
    QVERIFY(h.platform.messages.empty());
}

// A save that fails is reported, and the window stays open with the list.
void CloseQuestionTest::failedSaveKeepsTheWindowOpen() {
    QVERIFY(QDir(dir_->path()).mkdir("gone"));
    const QString path = Temp("gone/names.sel");
    QVERIFY(QFile::copy(DataFile("sel_no_final_line_end.sel"), path));
    MainWindowHarness h;
    h.form.show();
    OpenSelection(h, path);
    h.Trigger("MnuEraseSelect");
    // The folder goes after the file was opened, so the list keeps a path that can no longer be
    // written.
    QVERIFY(QDir(Temp("gone")).removeRecursively());

    h.platform.NextChoice(Answer::Yes);
    h.form.close();
    QVERIFY(h.form.isVisible());
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QVERIFY2(h.platform.messages[0].text.contains("names.sel"),
             qPrintable(h.platform.messages[0].text));

    // Still the erased list: the failed save neither restored nor reloaded the entries.
    QCOMPARE(h.ListSelect().Count(), 0);
    // The changes are still unsaved, so the second close asks again and needs an answer of its
    // own.
    h.platform.NextChoice(Answer::No);
    QVERIFY(h.form.close());
}

QTEST_MAIN(CloseQuestionTest)
#include "close_question_test.moc"
