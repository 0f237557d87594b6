// The encodings the main window writes and reads besides Shift-JIS: the
// extraction list written out as UTF-8, selection files saved by an editor
// in UTF-8 or UTF-16, and the input encoding chosen on the 「入力ﾌｧｲﾙ」
// page, which Open uses and the settings file keeps.
#include <sys/resource.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "support/FormOptionControls.h"
#include "support/ListFixtures.h"
#include "ui/MemoText.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

QByteArray Utf16LeWithMark(const QString& text) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// Picks an entry of the 「入力ﾌｧｲﾙ」 page's encoding box and presses 更新.
void ChooseInputEncoding(MainWindowHarness& h, const QString& caption) {
    h.platform.NextDialogAs<TFormOption>([caption](TFormOption& dialog) {
        auto& box = Child<QComboBox>(dialog, QStringLiteral("CmbEncoding"));
        FormOptionControls(dialog).PageControl1.setCurrentWidget(box.parentWidget());
        const int index = box.findText(caption);
        if (index < 0) QTest::qFail("no such encoding in the box", __FILE__, __LINE__);
        box.setCurrentIndex(index);
        FormOptionControls(dialog).BtnOk.click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
}

void ShowRomaji(MainWindowHarness& h) {
    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        Child<QAbstractButton>(dialog, QStringLiteral("CheckRomajiColumn")).setChecked(true);
        FormOptionControls(dialog).BtnOk.click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
}

}  // namespace

class EncodingCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void exportWritesUtf8Lines_data();
    void exportWritesUtf8Lines();
    void failedExportKeepsTheOldFile();
    void selectionFileInAnotherEncoding_data();
    void selectionFileInAnotherEncoding();
    void selectionLineWithoutShiftJisIsRefused_data();
    void selectionLineWithoutShiftJisIsRefused();
    void inputEncodingIsKept_data();
    void inputEncodingIsKept();
    void chosenEncodingReadsTheInput_data();
    void chosenEncodingReadsTheInput();

private:
    QString Temp(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void EncodingCommandsTest::exportWritesUtf8Lines_data() {
    QTest::addColumn<bool>("romaji");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("names") << false << QString("アリス\nトーキョー\nヴァイオリン\n").toUtf8();
    QTest::newRow("with romaji")
        << true << QString("アリス\tArisu\nトーキョー\tTōkyō\nヴァイオリン\tVaiorin\n").toUtf8();
}

// UTF-8, LF line ends, no mark, in the list's order; the reading after a
// tab while the lists show romaji. The list and its selection file stay
// as they were.
void EncodingCommandsTest::exportWritesUtf8Lines() {
    QFETCH(bool, romaji);
    QFETCH(QByteArray, expected);
    MainWindowHarness h;
    QVERIFY(!h.Enabled("MnuExportSelect"));
    if (romaji) ShowRomaji(h);
    SetSelectList(h, {"トーキョー", "アリス", "ヴァイオリン"});
    QVERIFY(h.Enabled("MnuExportSelect"));
    const QString path = Temp("names.txt");
    h.platform.NextFileName(path);
    h.Trigger("MnuExportSelect");

    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.Unscripted(), 0);
    QVERIFY2(h.platform.messages.empty(), qPrintable(h.platform.Messages().join('\n')));
    const FileDialogRequest& request = h.platform.fileDialogs.at(0).request;
    QCOMPARE(request.title, QString("抽出ﾘｽﾄをUTF-8で書き出す"));
    QCOMPARE(request.filter, QString("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT"));
    QCOMPARE(request.fileName, QString("抽出ﾘｽﾄ.txt"));
    QCOMPARE(ReadBytes(path), expected);
    QCOMPARE(h.StatusText(), QString("保存しました"));
    QVERIFY(h.form.selectFileName().isEmpty());
    QCOMPARE(h.ListSelect().Count(), 3);
}

// Declining the overwrite question writes nothing; a write that fails half
// way is reported, never as saved, and leaves the old file and no other.
void EncodingCommandsTest::failedExportKeepsTheOldFile() {
    MainWindowHarness h;
    const QString path = Temp("kept.txt");
    const QByteArray old = QString("アリス\n").toUtf8();
    WriteBytes(path, old);
    QStringList many;
    for (int n = 0; n < 200; ++n) many << QString("アレクサンドル%1").arg(n);
    SetSelectList(h, many);

    h.platform.NextFileName(path);
    h.platform.NextAnswer(false);
    h.Trigger("MnuExportSelect");
    QCOMPARE(h.platform.questions.at(0).text, kOverwriteQuestion);
    QCOMPARE(ReadBytes(path), old);

    h.platform.NextFileName(path);
    h.platform.NextAnswer(true);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    h.Trigger("MnuExportSelect");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    const QString message = h.platform.messages[0].text;
    QVERIFY2(message.startsWith("kept.txt を保存できませんでした。") && message.contains(path),
             qPrintable(message));
    QVERIFY(h.StatusText() != QStringLiteral("保存しました"));
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
}

void EncodingCommandsTest::selectionFileInAnotherEncoding_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");  // the list afterwards
    const QString text = "ボブ\nアリス\n\nヴァイオリン\n";
    const QStringList read{"", "アリス", "ボブ", "ヴァイオリン"};  // in Shift-JIS order
    QTest::newRow("open UTF-8, LF") << "MnuOpenSelect" << text.toUtf8() << read;
    QTest::newRow("open UTF-8 with mark, CR LF")
        << "MnuOpenSelect" << ("\xEF\xBB\xBF" + QString(text).replace("\n", "\r\n").toUtf8())
        << read;
    QTest::newRow("open UTF-16LE with mark") << "MnuOpenSelect" << Utf16LeWithMark(text) << read;
    QTest::newRow("open Shift-JIS, as before")
        << "MnuOpenSelect" << CrLfLines({"ボブ", "アリス", "", "ヴァイオリン"}) << read;
    QTest::newRow("add UTF-8") << "MnuAddSelect" << QString("カナダ\nアリス\n").toUtf8()
                               << QStringList{"アリス", "カナダ", "ケン"};
}

// The lines come into the list as their Shift-JIS form; a later Ctrl+S
// writes the selection file's own format, Shift-JIS with CR LF.
void EncodingCommandsTest::selectionFileInAnotherEncoding() {
    QFETCH(QString, command);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    MainWindowHarness h;
    const bool add = command == "MnuAddSelect";
    if (add) SetSelectList(h, {"ケン", "アリス"});
    const QString path = Temp("edited.sel");
    WriteBytes(path, bytes);
    h.platform.NextFileName(path);
    h.Trigger(command);
    QVERIFY2(h.platform.messages.empty(), qPrintable(h.platform.Messages().join('\n')));
    QCOMPARE(ShownAll(h.ListSelect().Entries()), expected);
    if (add) return;
    QCOMPARE(h.form.selectFileName(), path);
    h.Trigger("MnuSaveSelect");
    QCOMPARE(ReadBytes(path), CrLfLines(expected));
}

void EncodingCommandsTest::selectionLineWithoutShiftJisIsRefused_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "MnuOpenSelect";
    QTest::newRow("add") << "MnuAddSelect";
}

// A name that Shift-JIS cannot hold would be lost at the next save: the
// file is refused whole, naming the line, and the list stays as it was.
void EncodingCommandsTest::selectionLineWithoutShiftJisIsRefused() {
    QFETCH(QString, command);
    MainWindowHarness h;
    SetSelectList(h, {"ケン"});
    const QString path = Temp("emoji.sel");
    WriteBytes(path, QString("アリス\nネコ😺\nボブ\n").toUtf8());
    if (command == "MnuOpenSelect") h.platform.NextAnswer(true);
    h.platform.NextFileName(path);
    h.Trigger(command);
    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    const QString message = h.platform.messages[0].text;
    QVERIFY2(message.startsWith("emoji.sel を読みこめませんでした。UTF-8 として読むと、2 行目"
                                "「ネコ😺」に、Shift-JIS で表せない文字"),
             qPrintable(message));
    QVERIFY2(message.endsWith("\n\n場所：" + QDir::toNativeSeparators(path)), qPrintable(message));
    QCOMPARE(ShownAll(h.ListSelect().Entries()), QStringList{"ケン"});
    QVERIFY(h.form.selectFileName().isEmpty());
    QVERIFY(!h.Enabled("MnuUndo"));
}

void EncodingCommandsTest::inputEncodingIsKept_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("encoding");  // -1: detection
    QTest::newRow("自動判別") << "自動判別" << -1;
    QTest::newRow("Shift-JIS") << "Shift-JIS" << int(InputEncoding::ShiftJis);
    QTest::newRow("UTF-8") << "UTF-8" << int(InputEncoding::Utf8);
    QTest::newRow("UTF-16LE") << "UTF-16LE" << int(InputEncoding::Utf16Le);
    QTest::newRow("UTF-16BE") << "UTF-16BE" << int(InputEncoding::Utf16Be);
    QTest::newRow("EUC-JP") << "EUC-JP" << int(InputEncoding::EucJp);
    QTest::newRow("JIS") << "JIS (ISO-2022-JP)" << int(InputEncoding::Iso2022Jp);
}

// The choice goes to the settings file and comes back in a new window and
// on the page the next time it shows.
void EncodingCommandsTest::inputEncodingIsKept() {
    QFETCH(QString, caption);
    QFETCH(int, encoding);
    const std::optional<InputEncoding> expected =
        encoding < 0 ? std::nullopt : std::optional(InputEncoding(encoding));
    MainWindowHarness h;
    QCOMPARE(h.form.conditionSettings().inputEncoding, std::nullopt);
    if (expected) ChooseInputEncoding(h, "UTF-16BE");  // something else first
    ChooseInputEncoding(h, caption);
    QCOMPARE(h.form.conditionSettings().inputEncoding, expected);
    QCOMPARE(LoadConditionSettings().inputEncoding, expected);
    TFormMain again(h.platform);
    QCOMPARE(again.conditionSettings().inputEncoding, expected);
    QString shown;
    h.platform.NextDialogAs<TFormOption>([&shown](TFormOption& dialog) {
        shown = Child<QComboBox>(dialog, QStringLiteral("CmbEncoding")).currentText();
        return CloseBox(dialog);
    });
    h.Trigger("MnuOption");
    QCOMPARE(shown, caption);
}

void EncodingCommandsTest::chosenEncodingReadsTheInput_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("encoding");  // what the file information says; empty: refused
    QTest::newRow("detected") << "自動判別"
                              << "encoding_same_text_euc_jp.txt"
                              << "EUC-JP";
    QTest::newRow("given") << "EUC-JP"
                           << "encoding_same_text_euc_jp.txt"
                           << "EUC-JP";
    QTest::newRow("given wrongly") << "UTF-8"
                                   << "encoding_same_text_euc_jp.txt" << QString();
    QTest::newRow("given UTF-16LE") << "UTF-16LE"
                                    << "encoding_same_text_utf16le.txt"
                                    << "UTF-16LE";
}

// Open reads in the chosen encoding; a file that is not text in it is
// refused with a message that points to where the encoding is chosen.
void EncodingCommandsTest::chosenEncodingReadsTheInput() {
    QFETCH(QString, caption);
    QFETCH(QString, fixture);
    QFETCH(QString, encoding);
    MainWindowHarness h;
    ChooseInputEncoding(h, caption);
    QStringList shownWords;
    h.platform.NextFileName(DataFile(fixture));
    if (!encoding.isEmpty()) {
        h.platform.NextDialogAs<TFormInput>([&](TFormInput& dialog) {
            shownWords = ShownAll(Child<SjisListBox>(dialog, "List").Entries());
            return PressNo(dialog);
        });
    }
    h.Trigger("MnuOpenFile");
    QVERIFY(h.platform.ScriptDone());
    if (encoding.isEmpty()) {
        QCOMPARE(h.platform.messages.size(), std::size_t(1));
        const QString message = h.platform.messages[0].text;
        QVERIFY2(message.contains("UTF-8 として読むと") &&
                     message.contains("［生成］→［ｵﾌﾟｼｮﾝの設定..］の「入力ﾌｧｲﾙ」タブで選べます。"),
                 qPrintable(message));
        QCOMPARE(h.form.corpusWords().Size(), std::size_t{0});
        QVERIFY(h.form.inputFileName().isEmpty());
        return;
    }
    QCOMPARE(shownWords.size(), 35);
    QVERIFY(shownWords.contains("クロワッサン"));
    QCOMPARE(MemoLines(h.FileInfo()).at(0),
             QStringLiteral("入力ﾌｧｲﾙ名 > %1 (%2)").arg(fixture, encoding));
}

QTEST_MAIN(EncodingCommandsTest)
#include "encoding_commands_test.moc"
