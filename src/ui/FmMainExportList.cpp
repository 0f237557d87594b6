// The extraction list written out as UTF-8 text for other programs: one
// name a line, each line ended by LF, and, while the lists show romaji, the
// name's reading after a tab. The file is saved as a selection file is: a
// failed save leaves the previous file as it was.
#include <QFile>
#include <QFileInfo>

#include "text/FileReplace.h"
#include "text/Romaji.h"
#include "text/SjisCodec.h"
#include "ui/FmMain.h"
#include "ui/Platform.h"
#include "ui/Settings.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kTextFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT");

std::string Utf8ListText(const std::vector<std::string>& entries,
                         const std::optional<LongVowelStyle>& romaji) {
    std::string text;
    for (const std::string& entry : entries) {
        text += SjisToUtf8(entry);
        if (romaji) {
            const std::string reading = RomajiOf(entry, *romaji);
            if (!reading.empty()) text += '\t' + reading;
        }
        text += '\n';
    }
    return text;
}

// The selection file's name, else the input file's, with ".txt" in place
// of its extension; 抽出ﾘｽﾄ.txt when neither is known.
QString SuggestedTextName(const QString& selectFileName, const QString& inputFileName) {
    const QString from = selectFileName.isEmpty() ? inputFileName : selectFileName;
    if (from.isEmpty()) return QStringLiteral("抽出ﾘｽﾄ.txt");
    const QString name = NamePart(from);
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".txt");
}

}  // namespace

void TFormMain::MnuExportSelectClick() {
    const QString folder =
        QFileInfo(LastSelectFolder()).isDir() ? LastSelectFolder() : StartFolder(QString());
    const std::optional<QString> path =
        platform_.SaveFileName(this, {QStringLiteral("抽出ﾘｽﾄをUTF-8で書き出す"), kTextFilter,
                                      SuggestedTextName(SelectFileName, InputFileName), folder});
    if (!path) return;
    if (QFileInfo::exists(*path) &&
        !platform_.AskYesNo(this,
                            QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"))) {
        return;
    }
    std::optional<LongVowelStyle> romaji;
    if (conditions_.romajiColumn) romaji = conditions_.longVowels;
    ReplaceFile(QFile::encodeName(*path).toStdString(),
                Utf8ListText(ListSelect->Entries(), romaji));
    ShowSavedNotice();
}

}  // namespace kanaforge
