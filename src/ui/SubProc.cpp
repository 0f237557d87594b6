/*
 * Brings the main window's texts and commands in line with its state. The two Update functions
 * work everything out afresh from the lists and SelectFileName, so repeating them is harmless, but
 * code that changes those has to call them. Texts from the engine come in through StatusBarSink,
 * are decoded from Shift-JIS and take the same ShowStatus path as the rest.
 */
#include "ui/SubProc.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>

#include "scan/InputReading.h"
#include "ui/DisplayText.h"
#include "ui/FmMain.h"
#include "ui/MemoText.h"
#include "ui/SjisListBox.h"

namespace kanaforge {

namespace {
constexpr int kFileInfoLineHeight = 14;  // two lines in the 32-pixel panel
}

void ShowStatus(TFormMain& form, const QString& text) {
    if (text.isEmpty())
        form.StatusBar1->clearMessage();
    else
        form.StatusBar1->showMessage(text);
    // The work that follows keeps the window from repainting.
    form.StatusBar1->repaint();
}

QString NamePart(const QString& path) { return QFileInfo(path).fileName(); }

// Joins up to three parts. The last depends on whether an offset is present, not on its value, so
// an offset of 0 is reported too. Three invalid characters and an end at 1234 add
// 「、不正な文字3個、1234ﾊﾞｲﾄ目のCtrl+Zで終わり」 to the encoding name.
QString InputReportNote(const InputReport& report) {
    const std::string_view encoding = EncodingDisplayName(report.encoding);
    QString note = QString::fromLatin1(encoding.data(), static_cast<qsizetype>(encoding.size()));
    if (report.invalidCount != 0)
        note += QStringLiteral("、不正な文字%1個").arg(report.invalidCount);
    if (report.endOfTextOffset)
        note += QStringLiteral("、%1ﾊﾞｲﾄ目のCtrl+Zで終わり").arg(*report.endOfTextOffset);
    return note;
}

void ShowFileInfo(TFormMain& form) {
    const QString note =
        form.InputFileNote.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(form.InputFileNote);
    SetMemoLines(*form.MemoFileInfo,
                 {QStringLiteral("入力ﾌｧｲﾙ名 > ") + NamePart(form.InputFileName) + note,
                  QStringLiteral("抽出ﾌｧｲﾙ名 > ") + NamePart(form.SelectFileName)},
                 kFileInfoLineHeight);
}

void UpdateCreateCommands(TFormMain& form) {
    const bool any = form.ListCreate->Count() > 0;
    form.BtnSelect->setEnabled(any);
    form.MnuSelect->setEnabled(any);
    form.MnuEraseCreate->setEnabled(any);
}

void UpdateSelectCommands(TFormMain& form) {
    const int count = form.ListSelect->Count();
    form.LblListSelect->setText(QStringLiteral("抽出リスト（全") + QString::number(count) +
                                QStringLiteral("件）"));
    const bool any = count > 0;
    form.BtnDelete->setEnabled(any);
    form.MnuDelete->setEnabled(any);
    form.MnuEraseSelect->setEnabled(any);
    form.MnuSSaveSelect->setEnabled(any);
    form.MnuExportSelect->setEnabled(any);
    form.MnuAddSelect->setEnabled(any);
    // Depends on the selection as well as the count, so this function must also run when the
    // selected row changes.
    form.MnuSelectEdit->setEnabled(any && form.ListSelect->ItemIndex() >= 0);
    // Depends on the file name alone, so the command stays enabled for a named list that has
    // become empty.
    form.MnuSaveSelect->setEnabled(!form.SelectFileName.isEmpty());
}

void StatusBarSink::ShowStatus(const std::string& text) {
    // The qualified name is needed: inside this method a plain ShowStatus finds the member, which
    // hides the free function.
    kanaforge::ShowStatus(form_, SjisToDisplay(text));
}

}  // namespace kanaforge
