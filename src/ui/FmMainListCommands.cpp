// The extraction-list commands of the main window: extract mode, delete mode,
// editing an entry, erasing either list, and the options command. The
// selection-file commands are in FmMainSelectFiles.cpp.
#include <QAction>
#include <QScopeGuard>
#include <QToolButton>
#include <optional>

#include "text/ShiftJis.h"
#include "ui/DisplayText.h"
#include "ui/FmMain.h"
#include "ui/FmOption.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kEditCaption = QStringLiteral("抽出リストの修正");
const QString kEditPrompt = QStringLiteral("全角カタカナで入力してください");

// A mode's button and menu entry agree, and the pointer over its list is the
// hand while the mode is on.
void ShowMode(Platform& platform, bool modeOn, QToolButton& button, QAction& entry,
              SjisListBox& list) {
    button.setChecked(modeOn);
    entry.setChecked(modeOn);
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

// ---- Extract mode ----

void TFormMain::BtnSelectClick() {
    ShowMode(platform_, BtnSelect->isChecked(), *BtnSelect, *MnuSelect, *ListCreate);
}

void TFormMain::MnuSelectClick() {
    ShowMode(platform_, MnuSelect->isChecked(), *BtnSelect, *MnuSelect, *ListCreate);
}

void TFormMain::ListCreateClick() {
    const int row = ListCreate->ItemIndex();
    if (!BtnSelect->isChecked() || row < 0) return;
    RecordListChange(QStringLiteral("抽出"),
                     [&] { SelectOrAdd(*ListSelect, ListCreate->Bytes(row)); });
    UpdateSelectCommands(*this);
}

// ---- Delete mode ----

void TFormMain::BtnDeleteClick() {
    ShowMode(platform_, BtnDelete->isChecked(), *BtnDelete, *MnuDelete, *ListSelect);
}

void TFormMain::MnuDeleteClick() {
    ShowMode(platform_, MnuDelete->isChecked(), *BtnDelete, *MnuDelete, *ListSelect);
}

void TFormMain::ListSelectClick() {
    const int row = ListSelect->ItemIndex();
    MnuSelectEdit->setEnabled(row >= 0);
    if (!BtnDelete->isChecked() || row < 0) return;
    RecordListChange(QStringLiteral("削除"), [&] {
        ListSelect->DeleteRow(row);
        ListSelect->SetItemIndex(-1);
    });
    UpdateSelectCommands(*this);
}

// ---- Editing ----

void TFormMain::ListSelectDblClick() {
    const int row = ListSelect->ItemIndex();
    if (row < 0) return;
    QString text = SjisToDisplay(ListSelect->Bytes(row));
    for (;;) {
        const std::optional<QString> entered =
            platform_.InputText(this, kEditCaption, kEditPrompt, text);
        if (!entered) return;
        const std::optional<std::string> bytes = DisplayToSjis(*entered);
        if (bytes && IsFullWidthKanaText(*bytes)) {
            RecordListChange(QStringLiteral("修正"), [&] {
                ListSelect->DeleteRow(row);
                SelectOrAdd(*ListSelect, *bytes);
            });
            UpdateSelectCommands(*this);
            return;
        }
        platform_.ShowMessage(this, kEditPrompt);
        text = *entered;
    }
}

// In delete mode the first click of a double click has already removed the
// entry under the mouse; the second must not edit whatever slid into its
// place.
void TFormMain::ListSelectMouseDblClick() {
    if (BtnDelete->isChecked()) return;
    ListSelectDblClick();
}

// ---- Erasing ----

void TFormMain::MnuEraseCreateClick() {
    ListCreate->clear();
    UpdateCreateCommands(*this);
}

void TFormMain::MnuEraseSelectClick() {
    RecordListChange(QStringLiteral("全消去"), [this] { ListSelect->clear(); });
    UpdateSelectCommands(*this);
}

// ---- Options ----

// The radio choices always take effect, however the dialog was closed; a
// bar's position and the 「条件」 and 「ローマ字」 pages only with "更新",
// and only the bar of the chosen radio button.
void TFormMain::MnuOptionClick() {
    FormOption->SetFixedLength(Options.fixedLength);
    FormOption->SetMaxLengths(NameModel.ModelMaxLength, NameModel.InputMaxLength);
    FormOption->SetCustomMaxLength(Options.customMaxLength);
    FormOption->SetConditionSettings(conditions_);
    const int result = platform_.ExecDialog(*FormOption);
    Options.lengthMode = FormOption->ChosenLengthMode();
    Options.maxLengthSource = FormOption->ChosenMaxLengthSource();
    Options.composeStyle = FormOption->ChosenComposeStyle();
    const auto store = qScopeGuard([this] { StoreSettings(); });
    if (result != QDialog::Accepted) return;
    TakeConditionSettings(FormOption->ChosenConditionSettings());
    if (Options.lengthMode == LengthMode::Fixed) {
        Options.fixedLength = FormOption->FixedLengthPosition();
    }
    if (Options.maxLengthSource == MaxLengthSource::Custom) {
        Options.customMaxLength = FormOption->CustomMaxLengthPosition();
    }
}

}  // namespace kanaforge
