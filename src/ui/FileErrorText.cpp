/*
 * Words file failures and analysis file problems as short phrases without a file name, a remedy or
 * a closing full stop, so that a caller can set them into a text of its own. FileErrorText joins
 * the step that failed with its cause in brackets. AnalysisProblemText picks a sentence by kind
 * and fills in the field and values the problem carries.
 */
#include "ui/FileErrorText.h"

#include <cerrno>

namespace kanaforge {
namespace {

QString OperationText(FileOperation operation) {
    // Each step of a save has its own phrase, so the text tells whether the temporary file, the
    // permissions or the final replacement failed.
    switch (operation) {
        case FileOperation::Open:
            return QStringLiteral("ﾌｧｲﾙを開けませんでした");
        case FileOperation::Read:
            return QStringLiteral("読みこみに失敗しました");
        case FileOperation::Write:
            return QStringLiteral("書きこみに失敗しました");
        case FileOperation::CreateTemporary:
            return QStringLiteral("保存先のﾌｫﾙﾀﾞに一時ﾌｧｲﾙを作れませんでした");
        case FileOperation::KeepPermissions:
            return QStringLiteral("元のﾌｧｲﾙの権限を引きつげませんでした");
        case FileOperation::Replace:
            return QStringLiteral("元のﾌｧｲﾙと置きかえられませんでした");
    }
    // Keeps the phrase complete for an operation value without a case.
    return QStringLiteral("ﾌｧｲﾙを扱えませんでした");
}

// The common causes in Japanese; any other keeps the system's own words.
QString CauseText(const std::error_code& cause) {
    // The errno constants mean something only in these two categories. Another category may use
    // the same small numbers for other causes, so its errors skip the switch and use their own
    // message.
    if (cause.category() == std::generic_category() || cause.category() == std::system_category()) {
        switch (cause.value()) {
            case ENOENT:
                return QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません");
            case EACCES:
            case EPERM:
                return QStringLiteral("ｱｸｾｽが許可されていません");
            case ENOSPC:
                return QStringLiteral("ﾃﾞｨｽｸに空きがありません");
            case EDQUOT:
                return QStringLiteral("ﾃﾞｨｽｸの使用量の上限に達しました");
            case EROFS:
                return QStringLiteral("読み取り専用の場所です");
            case EISDIR:
                return QStringLiteral("ﾌｫﾙﾀﾞです");
            case ENOTDIR:
                return QStringLiteral("ﾊﾟｽの途中にﾌｫﾙﾀﾞでないものがあります");
            case EIO:
                return QStringLiteral("入出力ｴﾗｰが起きました");
            // An errno value not listed, such as ETIMEDOUT, leaves the switch and gets the
            // system's message below.
            default:
                break;
        }
    }
    return QString::fromLocal8Bit(cause.message());
}

// Gives a bare noun, because the WrongType phrase puts it directly before でなければなりません.
QString KindText(JsonKind kind) {
    switch (kind) {
        case JsonKind::Object:
            return QStringLiteral("ｵﾌﾞｼﾞｪｸﾄ");
        case JsonKind::Array:
            return QStringLiteral("配列");
        case JsonKind::String:
            return QStringLiteral("文字列");
        case JsonKind::WholeNumber:
            return QStringLiteral("整数");
    }
    return QString();
}

QString Utf8(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

// Opening a file that does not exist gives ﾌｧｲﾙを開けませんでした（ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません）.
QString FileErrorText(const FileError& error) {
    return OperationText(error.Operation()) + QStringLiteral("（") + CauseText(error.Cause()) +
           QStringLiteral("）");
}

QString AnalysisProblemText(const AnalysisProblem& problem) {
    using Kind = AnalysisProblem::Kind;
    const QString field = Utf8(problem.field);
    const QString found = Utf8(problem.found);
    const QString expected = Utf8(problem.expected);
    switch (problem.kind) {
        case Kind::NotJson:
            // For this kind found is the number of the line where parsing failed, not a piece of
            // the file.
            return QStringLiteral("JSON として読めません（%1 行目に書式の誤りがあります）")
                .arg(found);
        case Kind::NotAnalysisFile:
            return QStringLiteral("Kanaforge の解析ﾌｧｲﾙではありません");
        case Kind::UnsupportedVersion:
            return QStringLiteral("版 %1 の解析ﾌｧｲﾙには対応していません（対応する版は %2 です）")
                .arg(found, expected);
        case Kind::MissingField:
            return QStringLiteral("項目 %1 がありません").arg(field);
        case Kind::UnknownField:
            return QStringLiteral("不明な項目 %1 があります").arg(field);
        case Kind::WrongType:
            return QStringLiteral("項目 %1 は%2でなければなりません")
                .arg(field, KindText(problem.expectedKind));
        case Kind::WrongSize:
            return QStringLiteral("項目 %1 の要素の数が %2 です（正しくは %3）")
                .arg(field, found, expected);
        case Kind::OutOfRange:
            // For a field x with the value 300 and the limits 0 and 255 this reads 項目 x の値 300 が範囲
            // 0～255 の外です.
            return QStringLiteral("項目 %1 の値 %2 が範囲 %3～%4 の外です")
                .arg(field, found, QString::number(problem.low), QString::number(problem.high));
        case Kind::NotPermutation:
            return QStringLiteral(
                       "項目 %1 に文字番号 %2 が2度あります（0～55 "
                       "を1度ずつ並べたものでなければなりません）")
                .arg(field, found);
        case Kind::NoWords:
            return QStringLiteral("項目 %1 に単語がひとつもありません").arg(field);
        case Kind::NotCorpusWord:
            return QStringLiteral("%1 の「%2」は全角ｶﾀｶﾅの単語ではありません").arg(field, found);
        case Kind::DuplicateWord:
            return QStringLiteral("%1 の「%2」は前にある単語と重複しています").arg(field, found);
        case Kind::ModelDisagrees:
            return QStringLiteral("解析結果の %1 が %2 ですが、単語を解析しなおすと %3 になります")
                .arg(field, found, expected);
    }
    // A kind without a case above gets this general phrase, so the caller never has an empty text
    // to show.
    return QStringLiteral("解析ﾌｧｲﾙとして使えません");
}

}  // namespace kanaforge
