#include "ui/ErrorMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <new>

#include "text/FileError.h"

namespace kanaforge {

namespace {

bool IsSave(FileOperation operation) {
    return operation != FileOperation::Open && operation != FileOperation::Read;
}

// A missing file and a missing folder give the same ENOENT; the folder
// tells them apart.
bool FolderMissing(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return !QFileInfo(folder).isDir();
}

QString CauseSentence(const FileError& error, const QString& path) {
    const bool save = IsSave(error.Operation());
    switch (error.Cause().value()) {
        case ENOENT:
        case ENOTDIR:
            if (FolderMissing(path))
                return QStringLiteral(
                    "フォルダーが見つかりません。フォルダーの場所を確かめてください。");
            return save ? QStringLiteral("保存先が見つかりません。別の場所に保存してください。")
                        : QStringLiteral(
                              "ファイルが見つかりません。ファイルの名前と場所を確かめてください。");
        case EACCES:
        case EPERM:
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
        case ENAMETOOLONG:
            return QStringLiteral("ファイルの名前か場所が長すぎます。短い名前にしてください。");
        default:
            break;
    }
    return QStringLiteral("システムのエラー（番号 %1）が起きました。もう一度試すか、%2")
        .arg(error.Cause().value())
        .arg(save ? QStringLiteral("別の場所に保存してください。")
                  : QStringLiteral("別のファイルを選んでください。"));
}

}  // namespace

QString FileErrorMessage(const FileError& error) {
    const QString path = QFile::decodeName(error.FileName().c_str());
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    const QString what = IsSave(error.Operation()) ? QStringLiteral("%1 を保存できませんでした。")
                                                   : QStringLiteral("%1 を読みこめませんでした。");
    return what.arg(name) + CauseSentence(error, path) + QStringLiteral("\n\n場所：") +
           QDir::toNativeSeparators(path);
}

QString FailureMessage(const std::exception& failure) {
    if (const auto* fileError = dynamic_cast<const FileError*>(&failure))
        return FileErrorMessage(*fileError);
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return QStringLiteral(
            "メモリーが足りません。ほかのプログラムを閉じてから、もう一度試してください。");
    return QStringLiteral("処理を続けられませんでした（%1）。")
        .arg(QString::fromLocal8Bit(failure.what()));
}

}  // namespace kanaforge
