/*
 * Turns an exception that ended a command into a Japanese message with the file, the cause and a
 * remedy. FailureMessage finds the type of the exception and hands it to the function that words
 * it. File errors are worded by the operation, which decides between the reading and the saving
 * sentence, and by the cause, which is either a FileProblem or an errno value. The full path is
 * added last, after a blank line.
 */
#include "ui/ErrorMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <new>
#include <optional>

#include "model/AnalysisFile.h"
#include "scan/InputReading.h"
#include "text/FileError.h"

namespace kanaforge {

namespace {

// Where the user picks the encoding an input file is read in.
QString EncodingChoiceHint() {
    return QStringLiteral("文字コードは［生成］→［ｵﾌﾟｼｮﾝの設定..］の「入力ﾌｧｲﾙ」タブで選べます。");
}

bool IsSave(FileOperation operation) {
    // Everything but opening and reading is a step of a save, such as making the temporary file or
    // replacing the original, so a new reading operation has to be added here.
    return operation != FileOperation::Open && operation != FileOperation::Read;
}

// A missing file and a missing folder give the same ENOENT; the folder
// tells them apart.
bool FolderMissing(const QString& path) {
    // For /data/a.txt this looks at /data. If that is missing, or is itself not a folder, the
    // answer is true; if only a.txt is missing, it is false.
    const QString folder = QFileInfo(path).absolutePath();
    return !QFileInfo(folder).isDir();
}

// The causes that errno has no value for; they share the small numbers of
// errno values, so their category tells them apart.
std::optional<QString> FileProblemSentence(FileProblem problem, bool save) {
    // The save flag changes only the first sentence; the others are the same for reading and
    // saving.
    switch (problem) {
        case FileProblem::NotRegularFile:
            return save ? QStringLiteral(
                              "保存先がふつうのファイルではありません（パイプやデバイスなど）。"
                              "別の場所に保存してください。")
                        : QStringLiteral(
                              "ふつうのファイルではありません（パイプやデバイスなど）。"
                              "ふつうのファイルを選んでください。");
        case FileProblem::OtherHardLinks:
            return QStringLiteral(
                "このファイルにはほかの名前（ハードリンク）もあり、置き換えるとそれと分かれてしまう"
                "ため、保存をやめました。元のファイルはそのままです。別の場所に保存してください。");
        case FileProblem::ForeignLink:
        case FileProblem::LinkToForeignFile:
            return QStringLiteral(
                "保存先はほかの利用者のシンボリックリンクか、ほかの利用者のファイル・ない"
                "ファイルを指すリンクのため、保存をやめました。別の場所に保存してください。");
        case FileProblem::InvalidText:
            return QStringLiteral("正しくない文字が多すぎて、テキストとして読めません。") +
                   EncodingChoiceHint();
    }
    // The value was cast from a plain int, so it may match no enumerator; the caller then uses a
    // general sentence.
    return std::nullopt;
}

QString CauseSentence(const FileError& error, const QString& path) {
    const bool save = IsSave(error.Operation());
    // This branch returns on every path, so the number of a FileProblem never reaches the errno
    // switch below, where it would pick an unrelated sentence.
    if (error.Cause().category() == FileProblemCategory()) {
        if (std::optional<QString> sentence =
                FileProblemSentence(static_cast<FileProblem>(error.Cause().value()), save))
            return *sentence;
        return QStringLiteral("原因のわからないエラーが起きました。もう一度試すか、%1")
            .arg(save ? QStringLiteral("別の場所に保存してください。")
                      : QStringLiteral("別のファイルを選んでください。"));
    }
    switch (error.Cause().value()) {
        case ENOENT:
        case ENOTDIR:
            // The disk is looked at now, after the failure, so the answer describes the folder as
            // it is when the message is made.
            if (FolderMissing(path))
                return QStringLiteral(
                    "フォルダーが見つかりません。フォルダーの場所を確かめてください。");
            return save ? QStringLiteral("保存先が見つかりません。別の場所に保存してください。")
                        : QStringLiteral(
                              "ファイルが見つかりません。ファイルの名前と場所を確かめてください。");
        case EACCES:
        case EPERM:
            // This has to come before the general save sentence: KeepPermissions counts as a save
            // too, but here the refusal concerns the owner and mode of the original file, not
            // writing to the folder.
            if (error.Operation() == FileOperation::KeepPermissions)
                return QStringLiteral(
                    "元のファイルの持ち主や権限を引き継げないため、保存をやめました。"
                    "元のファイルはそのままです。別の場所に保存してください。");
            return save ? QStringLiteral(
                              "このフォルダーに書き込む権限がありません。別の場所に保存してください"
                              "。")
                        : QStringLiteral(
                              "このファイルを読む権限がありません。ファイルの権限を確かめてください"
                              "。");
        case EROFS:
            return QStringLiteral(
                "この場所は読み取り専用で、書き込めません。別の場所に保存してください。");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral(
                "ディスクの空きが足りないか、使える容量の上限に達しています。"
                "不要なファイルを削除するか、別の場所に保存してください。");
        case EISDIR:
            return QStringLiteral(
                "これはファイルではなくフォルダーです。ファイルを選んでください。");
        case EFBIG:
        case EOVERFLOW:
            return save ? QStringLiteral(
                              "ファイルが大きすぎて、この場所には保存できません。別の場所に保存して"
                              "ください。")
                        : QStringLiteral(
                              "ファイルが大きすぎて読みこめません。ファイルを分けてください。");
        case EILSEQ:
            return QStringLiteral(
                "文字コードを読み取れません。Shift-JIS "
                "のテキストファイルとして保存し直してください。");
        case ETIMEDOUT:
            return QStringLiteral(
                "パイプかデバイスで、待っても何も届きません。ふつうのファイルを選んでください。");
        case ENAMETOOLONG:
            return QStringLiteral("ファイルの名前か場所が長すぎます。短い名前にしてください。");
        default:
            break;
    }
    // Causes without a case show their number so that the user can look it up or report it. EIO,
    // which is 5 on Linux, gives システムのエラー（番号 5）が起きました, followed by the advice for a save or a
    // read.
    return QStringLiteral("システムのエラー（番号 %1）が起きました。もう一度試すか、%2")
        .arg(error.Cause().value())
        .arg(save ? QStringLiteral("別の場所に保存してください。")
                  : QStringLiteral("別のファイルを選んでください。"));
}

// The noun for the WrongType sentence: Array gives 項目 x は配列でなければなりません. It is inserted right before
// で, so it must stay a bare noun.
QString KindWord(JsonKind kind) {
    switch (kind) {
        case JsonKind::Object:
            return QStringLiteral("オブジェクト");
        case JsonKind::Array:
            return QStringLiteral("配列");
        case JsonKind::String:
            return QStringLiteral("文字列");
        case JsonKind::WholeNumber:
            return QStringLiteral("整数");
    }
    return QString();
}

QString FileNamePart(const QString& path) {
    // A path that ends in a slash has an empty file name; the whole path is shown then, so that
    // the sentence still has a subject.
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

}  // namespace

QString AnalysisProblemSentence(const AnalysisProblem& problem) {
    using Kind = AnalysisProblem::Kind;
    // fromStdString reads the bytes as UTF-8.
    const QString field = QString::fromStdString(problem.field);
    const QString found = QString::fromStdString(problem.found);
    const QString expected = QString::fromStdString(problem.expected);
    // What found holds depends on the kind: a line number for NotJson and NumberTooLarge, a
    // version for UnsupportedVersion, a count for WrongSize, and a value, character number or word
    // for others.
    switch (problem.kind) {
        case Kind::NotJson:
            return QStringLiteral("%1 行目で JSON の書き方が崩れています。").arg(found);
        case Kind::NumberTooLarge:
            return QStringLiteral("%1 行目の数が大きすぎて読めません。").arg(found);
        case Kind::NotAnalysisFile:
            return QStringLiteral("Kanaforge の解析ファイルではありません。");
        case Kind::UnsupportedVersion:
            return QStringLiteral(
                       "版 %1 の解析ファイルには対応していません（読めるのは版 %2 です）。")
                .arg(found, expected);
        case Kind::MissingField:
            return QStringLiteral("項目 %1 がありません。").arg(field);
        case Kind::UnknownField:
            return QStringLiteral("知らない項目 %1 があります。").arg(field);
        case Kind::WrongType:
            return QStringLiteral("項目 %1 は%2でなければなりません。")
                .arg(field, KindWord(problem.expectedKind));
        case Kind::WrongSize:
            return QStringLiteral("項目 %1 の要素の数が %2 です（正しくは %3）。")
                .arg(field, found, expected);
        case Kind::OutOfRange:
            return QStringLiteral("項目 %1 の値 %2 が、とりうる範囲 %3～%4 の外です。")
                .arg(field, found, QString::number(problem.low), QString::number(problem.high));
        case Kind::NotPermutation:
            return QStringLiteral(
                       "項目 %1 に文字の番号 %2 が二度あります"
                       "（0～55 を一度ずつ並べたものでなければなりません）。")
                .arg(field, found);
        case Kind::NoWords:
            return QStringLiteral("項目 %1 に単語がひとつもありません。").arg(field);
        case Kind::NotCorpusWord:
            return QStringLiteral("%1 の「%2」は全角カタカナの単語ではありません。")
                .arg(field, found);
        case Kind::DuplicateWord:
            return QStringLiteral("%1 の「%2」は前にある単語と重なっています。").arg(field, found);
        case Kind::ModelDisagrees:
            return QStringLiteral(
                       "解析結果の %1 は %2 ですが、単語から解析しなおすと %3 になります。")
                .arg(field, found, expected);
    }
    // Reached only by a value outside the enumeration. AnalysisFileErrorMessage still names the
    // file and its path then.
    return QString();
}

QString AnalysisFileErrorMessage(const AnalysisFileError& error) {
    // The name is kept as the bytes of the file system; decodeName turns them into text the way Qt
    // does for file names.
    const QString path = QFile::decodeName(error.FileName().c_str());
    // Only the file name goes through arg. The problem and the path are joined on afterwards, so a
    // percent sign in them stays as it is.
    return QStringLiteral("%1 は解析ファイルとして使えません。").arg(FileNamePart(path)) +
           AnalysisProblemSentence(error.Problem()) + QStringLiteral("\n\n場所：") +
           QDir::toNativeSeparators(path);
}

QString FileErrorMessage(const FileError& error) {
    const QString path = QFile::decodeName(error.FileName().c_str());
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    // For a save to /data/a.txt on a full disk, the message is a.txt を保存できませんでした。, then the ENOSPC
    // sentence, then the path after a blank line.
    const QString what = IsSave(error.Operation()) ? QStringLiteral("%1 を保存できませんでした。")
                                                   : QStringLiteral("%1 を読みこめませんでした。");
    return what.arg(name) + CauseSentence(error, path) + QStringLiteral("\n\n場所：") +
           QDir::toNativeSeparators(path);
}

// Kept apart from FileErrorMessage because this error also knows the encoding tried and the
// counts, which let the user judge whether the encoding was wrong.
QString InvalidTextMessage(const InvalidTextError& error) {
    const QString path = QFile::decodeName(error.FileName().c_str());
    const std::string_view encoding = EncodingDisplayName(error.Encoding());
    return QStringLiteral(
               "%1 を読みこめませんでした。%2 として読むと、最初の %3 文字のうち %4 "
               "文字が正しくありません。ほかの文字コードのファイルかもしれません。")
               .arg(FileNamePart(path),
                    QString::fromLatin1(encoding.data(), static_cast<qsizetype>(encoding.size())))
               .arg(error.CharacterCount())
               .arg(error.InvalidCount()) +
           EncodingChoiceHint() + QStringLiteral("\n\n場所：") + QDir::toNativeSeparators(path);
}

QString FailureMessage(const std::exception& failure) {
    // The first match wins, so a type derived from another one tested here has to be tested before
    // it. The pointer form of dynamic_cast gives null for a different type instead of throwing.
    if (const auto* invalidText = dynamic_cast<const InvalidTextError*>(&failure))
        return InvalidTextMessage(*invalidText);
    if (const auto* fileError = dynamic_cast<const FileError*>(&failure))
        return FileErrorMessage(*fileError);
    if (const auto* analysisError = dynamic_cast<const AnalysisFileError*>(&failure))
        return AnalysisFileErrorMessage(*analysisError);
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return QStringLiteral(
            "メモリーが足りません。ほかのプログラムを閉じてから、もう一度試してください。");
    // Other exceptions have no Japanese wording; their own text is shown in brackets, decoded from
    // the local 8-bit encoding.
    return QStringLiteral("処理を続けられませんでした（%1）。")
        .arg(QString::fromLocal8Bit(failure.what()));
}

}  // namespace kanaforge
