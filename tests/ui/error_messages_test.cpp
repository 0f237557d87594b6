// The engine's file failures in the words the user reads: each cause gives
// a Japanese sentence that names the file and says what to do.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "model/AnalysisFile.h"
#include "scan/InputReading.h"
#include "text/FileError.h"
#include "ui/ErrorMessages.h"

using namespace kanaforge;

// Slots whose names end in _data fill the rows, and Qt Test runs the slot without that suffix once
// for each row. The tests build the error objects by hand and compare the resulting text, so a
// full disk or a foreign link needs no real one. The folder is real because the wording can depend
// on whether the path's folder exists.
class ErrorMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row; when it fails, Qt Test skips that row. The folder
    // is shared by all of them, so a file left in it would be seen by later rows.
    void init() { QVERIFY(dir_.isValid()); }
    void wording_data();
    void wording();
    void fileProblems_data();
    void fileProblems();
    void invalidText();
    void otherFailures();
    void analysisProblems();

private:
    QTemporaryDir dir_;
};

void ErrorMessagesTest::wording_data() {
    QTest::addColumn<QString>("file");  // in the temporary folder
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("expected");  // the message up to the path
    // The columns are declared as int and QFETCH needs the very type of the column, so the enum
    // values travel as int and wording() casts them back.
    const int open = int(FileOperation::Open), read = int(FileOperation::Read);
    const int create = int(FileOperation::CreateTemporary), write = int(FileOperation::Write);
    const int replace = int(FileOperation::Replace), keep = int(FileOperation::KeepPermissions);
    QTest::newRow("missing file") << "story.txt" << open << ENOENT
                                  << "story.txt を読みこめませんでした。ファイルが見つかりません。"
                                     "ファイルの名前と場所を確かめてください。";
    // The operation and cause are those of the row above; only the path differs. Since "gone" is
    // never created in the temporary folder, the same ENOENT must blame the folder here and the
    // file there.
    QTest::newRow("missing folder, open")
        << "gone/story.txt" << open << ENOENT
        << "story.txt を読みこめませんでした。フォルダーが見つかりません。"
           "フォルダーの場所を確かめてください。";
    // The operation picks the opening: Open and Read say the file could not be read in, while the
    // saving steps, such as CreateTemporary, say it could not be saved.
    QTest::newRow("missing folder, save")
        << "gone/names.sel" << create << ENOENT
        << "names.sel を保存できませんでした。フォルダーが見つかりません。"
           "フォルダーの場所を確かめてください。";
    QTest::newRow("permission, read")
        << "story.txt" << open << EACCES
        << "story.txt を読みこめませんでした。このファイルを読む権限が"
           "ありません。ファイルの権限を確かめてください。";
    // Saving begins with a new file beside the target, so EACCES at this step speaks of the
    // folder's permission, not the file's as in the row above.
    QTest::newRow("permission, save")
        << "names.sel" << create << EACCES
        << "names.sel を保存できませんでした。このフォルダーに書き込む権限がありません。"
           "別の場所に保存してください。";
    QTest::newRow("owner not kept")
        << "names.sel" << keep << EPERM
        << "names.sel を保存できませんでした。元のファイルの持ち主や権限を引き継げないため、"
           "保存をやめました。元のファイルはそのままです。別の場所に保存してください。";
    QTest::newRow("read-only file system")
        << "names.sel" << replace << EROFS
        << "names.sel を保存できませんでした。この場所は読み取り専用で、書き込めません。"
           "別の場所に保存してください。";
    // Both causes share one text; the number in the row name keeps the two rows apart in the test
    // output.
    for (const int full : {ENOSPC, EDQUOT})
        QTest::addRow("disk full %d", full)
            << "names.sel" << write << full
            << "names.sel を保存できませんでした。ディスクの空きが足りないか、使える容量の上限に"
               "達しています。不要なファイルを削除するか、別の場所に保存してください。";
    // The operation is Read because on Linux a folder can be opened for reading, and only the read
    // that follows fails with EISDIR.
    QTest::newRow("folder for a file")
        << "story.txt" << read << EISDIR
        << "story.txt を読みこめませんでした。これはファイルではなくフォルダーです。"
           "ファイルを選んでください。";
    QTest::newRow("too large, read") << "story.txt" << read << EFBIG
                                     << "story.txt を読みこめませんでした。ファイルが大きすぎて"
                                        "読みこめません。ファイルを分けてください。";
    QTest::newRow("too large, save")
        << "names.sel" << write << EFBIG
        << "names.sel を保存できませんでした。ファイルが大きすぎて、この場所には保存できません。"
           "別の場所に保存してください。";
    QTest::newRow("encoding") << "story.txt" << read << EILSEQ
                              << "story.txt を読みこめませんでした。文字コードを読み取れません。"
                                 "Shift-JIS のテキストファイルとして保存し直してください。";
    QTest::newRow("pipe without writer")
        << "names.sel" << read << ETIMEDOUT
        << "names.sel を読みこめませんでした。パイプかデバイスで、待っても何も届きません。"
           "ふつうのファイルを選んでください。";
    // EIO stands for the causes without a sentence of their own: the user gets the system's
    // number, filled in from the constant because its value belongs to the platform.
    QTest::newRow("other cause") << "story.txt" << read << EIO
                                 << QString(
                                        "story.txt を読みこめませんでした。システムのエラー"
                                        "（番号 %1）が起きました。もう一度試すか、"
                                        "別のファイルを選んでください。")
                                        .arg(EIO);
}

void ErrorMessagesTest::wording() {
    QFETCH(QString, file);
    QFETCH(int, operation);
    QFETCH(int, cause);
    QFETCH(QString, expected);
    const QString path = dir_.filePath(file);
    // The error holds the path as bytes in the file system's encoding; the message must turn them
    // back into the same text for the comparison below to hold.
    const FileError error(QFile::encodeName(path).toStdString(), FileOperation(operation), cause);
    const QString message = FileErrorMessage(error);
    QCOMPARE(message, expected + "\n\n場所：" + QDir::toNativeSeparators(path));
    // Nothing of the English form reaches the user.
    QVERIFY2(!message.contains(QString::fromStdString(error.Reason())), qPrintable(message));
    // FailureMessage also takes other kinds of exception; for a FileError it must add or lose
    // nothing.
    QCOMPARE(FailureMessage(error), message);
}

// The causes of the program's own category share their numbers with errno
// values (NotRegularFile is 1, as EPERM); each reads as its own sentence.
void ErrorMessagesTest::fileProblems_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("expected");  // the message up to the path
    const int open = int(FileOperation::Open), replace = int(FileOperation::Replace);
    QTest::newRow("FIFO opened")
        << open << int(FileProblem::NotRegularFile)
        << "story.txt を読みこめませんでした。ふつうのファイルではありません（パイプやデバイスなど"
           "）。ふつうのファイルを選んでください。";
    QTest::newRow("FIFO as save target")
        << replace << int(FileProblem::NotRegularFile)
        << "story.txt を保存できませんでした。保存先がふつうのファイルではありません（パイプや"
           "デバイスなど）。別の場所に保存してください。";
    QTest::newRow("other hard links")
        << replace << int(FileProblem::OtherHardLinks)
        << "story.txt を保存できませんでした。このファイルにはほかの名前（ハードリンク）もあり、"
           "置き換えるとそれと分かれてしまうため、保存をやめました。元のファイルはそのままです。"
           "別の場所に保存してください。";
    // Two different problems share one sentence, which therefore names both possibilities.
    for (const FileProblem link : {FileProblem::ForeignLink, FileProblem::LinkToForeignFile})
        QTest::addRow("foreign link %d", int(link))
            << replace << int(link)
            << "story.txt を保存できませんでした。保存先はほかの利用者のシンボリックリンクか、"
               "ほかの利用者のファイル・ないファイルを指すリンクのため、保存をやめました。"
               "別の場所に保存してください。";
    QTest::newRow("invalid text")
        << open << int(FileProblem::InvalidText)
        << "story.txt を読みこめませんでした。正しくない文字が多すぎて、テキストとして読めません。"
           "文字コードは［生成］→［ｵﾌﾟｼｮﾝの設定..］の「入力ﾌｧｲﾙ」タブで選べます。";
}

void ErrorMessagesTest::fileProblems() {
    QFETCH(int, operation);
    QFETCH(int, problem);
    QFETCH(QString, expected);
    const QString path = dir_.filePath("story.txt");
    // make_error_code carries the category along with the number. Passing the bare int, as
    // wording() does, would make it an errno value and select another sentence.
    const FileError error(QFile::encodeName(path).toStdString(), FileOperation(operation),
                          make_error_code(FileProblem(problem)));
    QCOMPARE(FileErrorMessage(error), expected + "\n\n場所：" + QDir::toNativeSeparators(path));
}

// A refused input file names the encoding tried and where another one is
// chosen.
void ErrorMessagesTest::invalidText() {
    const QString path = dir_.filePath("notes.txt");
    // 9 wrong characters among the first 200 examined; the two counts differ, so swapping them in
    // the message would fail the check below.
    const InvalidTextError error(QFile::encodeName(path).toStdString(), InputEncoding::EucJp, 9,
                                 200);
    const QString message = FailureMessage(error);
    QVERIFY2(message.startsWith("notes.txt を読みこめませんでした。EUC-JP として読むと、最初の "
                                "200 文字のうち 9 文字が正しくありません。"),
             qPrintable(message));
    // Only the end of the advice and the start of the place are checked, so the text between the
    // counts and this point may change freely.
    QVERIFY2(message.contains("「入力ﾌｧｲﾙ」タブで選べます。\n\n場所："), qPrintable(message));
}

// Running out of memory concerns no file, so the whole message is compared and has no line with a
// place.
void ErrorMessagesTest::otherFailures() {
    QCOMPARE(
        FailureMessage(std::bad_alloc()),
        QString("メモリーが足りません。ほかのプログラムを閉じてから、もう一度試してください。"));
}

// Every kind of problem in an analysis file reads as a Japanese sentence
// that names where it is; the message names the file and its place.
void ErrorMessagesTest::analysisProblems() {
    using Kind = AnalysisProblem::Kind;
    // The kinds are listed by hand: a new one is not tested until it is added here.
    for (const Kind kind :
         {Kind::NotJson, Kind::NumberTooLarge, Kind::NotAnalysisFile, Kind::UnsupportedVersion,
          Kind::MissingField, Kind::UnknownField, Kind::WrongType, Kind::WrongSize,
          Kind::OutOfRange, Kind::NotPermutation, Kind::NoWords, Kind::NotCorpusWord,
          Kind::DuplicateWord, Kind::ModelDisagrees}) {
        // All the fields are filled in whatever the kind, so a sentence may use whichever it
        // needs.
        AnalysisProblem problem;
        problem.kind = kind;
        problem.field = "model.FollowOrder[3]";
        problem.found = "7";
        problem.expected = "8";
        const QString sentence = AnalysisProblemSentence(problem);
        QVERIFY2(sentence.endsWith(u'。'), qPrintable(sentence));
        // These four kinds may leave the field out of their sentence; for the others it must
        // appear as given, index included.
        const bool placed = kind == Kind::NotJson || kind == Kind::NumberTooLarge ||
                            kind == Kind::NotAnalysisFile || kind == Kind::UnsupportedVersion;
        QVERIFY2(placed || sentence.contains("model.FollowOrder[3]"), qPrintable(sentence));
        // The engine's own description must not show up inside the sentence, not even as a part of
        // it.
        QVERIFY2(!sentence.contains(QString::fromStdString(DescribeAnalysisProblem(problem))),
                 qPrintable(sentence));
    }
    const QString path = dir_.filePath("corpus.kfa");
    AnalysisProblem problem;
    problem.kind = Kind::NoWords;
    problem.field = "words";
    // The file is never created: the message is made from the path and the problem alone, as file
    // name, sentence, blank line and place.
    const AnalysisFileError error(QFile::encodeName(path).toStdString(), problem);
    QCOMPARE(FailureMessage(error),
             "corpus.kfa は解析ファイルとして使えません。項目 words に単語がひとつもありません。"
             "\n\n場所：" +
                 QDir::toNativeSeparators(path));
}

QTEST_MAIN(ErrorMessagesTest)
#include "error_messages_test.moc"
