// The extraction-list commands of the main window: extract mode, delete mode,
// editing an entry, erasing either list, and the options command. The
// selection-file commands are in FmMainSelectFiles.cpp.
#include <QAction>
#include <QStringEncoder>
#include <QToolButton>
#include <optional>

#include "text/ShiftJis.h"
#include "ui/FmMain.h"
#include "ui/FmOption.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kEditCaption = "抽出リストの修正";
const QString kEditPrompt = "全角カタカナで入力してください";

// The Shift-JIS bytes of text, or nothing when some character of it has no
// Shift-JIS form.
std::optional<std::string> EncodeSjisExactly(const QString& text) {
    QStringEncoder encoder("Shift_JIS");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

// The hand pointer over a list while its mode is on.
void ApplyModeCursor(Platform& platform, SjisListBox& list, bool modeOn) {
    platform.SetControlCursor(list.viewport(),
                              modeOn ? ScreenCursor::HandPoint : ScreenCursor::Normal);
}

// Selects the entry of list equal to bytes, adding it first when there is
// none: the list never gets a second equal entry this way.
void SelectOrAdd(SjisListBox& list, std::string_view bytes) {
    int row = list.IndexOf(bytes);
    if (row < 0) row = list.AddSorted(bytes);
    list.SetItemIndex(row);
}

}  // namespace

void TFormMain::CreateFormOption() { FormOption = new TFormOption(platform_, this); }

// ---- Extract mode ----

void TFormMain::BtnSelectClick() {
    MnuSelect->setChecked(BtnSelect->isChecked());
    ApplyModeCursor(platform_, *ListCreate, BtnSelect->isChecked());
}

void TFormMain::MnuSelectClick() {
    BtnSelect->setChecked(MnuSelect->isChecked());
    ApplyModeCursor(platform_, *ListCreate, BtnSelect->isChecked());
}

void TFormMain::ListCreateClick() {
    const int row = ListCreate->ItemIndex();
    if (!BtnSelect->isChecked() || row < 0) return;
    SelectOrAdd(*ListSelect, ListCreate->Bytes(row));
    UpdateSelectCommands(*this);
}

// ---- Delete mode ----

void TFormMain::BtnDeleteClick() {
    MnuDelete->setChecked(BtnDelete->isChecked());
    ApplyModeCursor(platform_, *ListSelect, BtnDelete->isChecked());
}

void TFormMain::MnuDeleteClick() {
    BtnDelete->setChecked(MnuDelete->isChecked());
    ApplyModeCursor(platform_, *ListSelect, BtnDelete->isChecked());
}

void TFormMain::ListSelectClick() {
    const int row = ListSelect->ItemIndex();
    MnuSelectEdit->setEnabled(row >= 0);
    if (!BtnDelete->isChecked() || row < 0) return;
    ListSelect->DeleteRow(row);
    ListSelect->SetItemIndex(-1);
    UpdateSelectCommands(*this);
}

// ---- Editing ----

void TFormMain::ListSelectDblClick() {
    const int row = ListSelect->ItemIndex();
    if (row < 0) return;
    QString text = DecodeSjis(ListSelect->Bytes(row));
    for (;;) {
        const std::optional<QString> entered =
            platform_.InputText(this, kEditCaption, kEditPrompt, text);
        if (!entered) return;
        const std::optional<std::string> bytes = EncodeSjisExactly(*entered);
        if (bytes && IsFullWidthKanaText(*bytes)) {
            ListSelect->DeleteRow(row);
            SelectOrAdd(*ListSelect, *bytes);
            UpdateSelectCommands(*this);
            return;
        }
        platform_.ShowMessage(this, kEditPrompt);
        text = *entered;
    }
}

// ---- Erasing ----

void TFormMain::MnuEraseCreateClick() {
    ListCreate->clear();
    UpdateCreateCommands(*this);
}

void TFormMain::MnuEraseSelectClick() {
    ListSelect->clear();
    UpdateSelectCommands(*this);
}

// ---- Options ----

// The radio choices always take effect, however the dialog was closed; a
// bar's position only with "更新", and only the bar of the chosen radio
// button.
void TFormMain::MnuOptionClick() {
    FormOption->SetFixedLength(Options.fixedLength);
    FormOption->SetMaxLengths(NameModel.ModelMaxLength, NameModel.InputMaxLength);
    FormOption->SetCustomMaxLength(Options.customMaxLength);
    const int result = platform_.ExecDialog(*FormOption);
    Options.lengthMode = FormOption->ChosenLengthMode();
    Options.maxLengthSource = FormOption->ChosenMaxLengthSource();
    Options.composeStyle = FormOption->ChosenComposeStyle();
    if (result != QDialog::Accepted) return;
    if (Options.lengthMode == LengthMode::Fixed) {
        Options.fixedLength = FormOption->FixedLengthPosition();
    }
    if (Options.maxLengthSource == MaxLengthSource::Custom) {
        Options.customMaxLength = FormOption->CustomMaxLengthPosition();
    }
}

}  // namespace kanaforge
