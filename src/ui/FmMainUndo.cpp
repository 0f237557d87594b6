// Undo and redo of the extraction list, what counts as an unsaved change,
// and the question about it when the window closes.
#include <QAction>
#include <QUndoStack>

#include "ui/FmMain.h"
#include "ui/ListUndo.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

// Enough steps for a session; each step holds two copies of the list.
constexpr int kUndoSteps = 200;

}  // namespace

void TFormMain::CreateUndo() {
    UndoSelect = new QUndoStack(this);
    UndoSelect->setUndoLimit(kUndoSteps);
    MnuUndo->setEnabled(false);
    MnuRedo->setEnabled(false);
    connect(UndoSelect, &QUndoStack::canUndoChanged, MnuUndo, &QAction::setEnabled);
    connect(UndoSelect, &QUndoStack::canRedoChanged, MnuRedo, &QAction::setEnabled);
}

ListSelectState TFormMain::CurrentListSelectState() const {
    return {ListSelect->Entries(), ListSelect->ItemIndex(), SelectFileName};
}

void TFormMain::ApplyListSelectState(const ListSelectState& state) {
    {
        const auto repaintsHeld = HoldRepaints(*ListSelect);
        ListSelect->SetEntries(state.entries);
        ListSelect->SetItemIndex(state.itemIndex);
    }
    SelectFileName = state.selectFileName;
    ShowFileInfo(*this);
    UpdateSelectCommands(*this);
}

void TFormMain::RecordListChange(const QString& what, const std::function<void()>& change) {
    ListSelectState before = CurrentListSelectState();
    const auto record = [&] {
        ListSelectState after = CurrentListSelectState();
        if (after.entries == before.entries && after.selectFileName == before.selectFileName)
            return;
        UndoSelect->push(new ListSelectChange(
            what, std::move(before), std::move(after),
            [this](const ListSelectState& state) { ApplyListSelectState(state); }));
    };
    try {
        change();
    } catch (...) {
        record();
        throw;
    }
    record();
}

void TFormMain::MnuUndoClick() { UndoSelect->undo(); }

void TFormMain::MnuRedoClick() { UndoSelect->redo(); }

bool TFormMain::ListSelectChanged() const { return ListSelect->Entries() != savedEntries_; }

void TFormMain::MarkListSelectSaved() { savedEntries_ = ListSelect->Entries(); }

bool TFormMain::MayClose() {
    if (!ListSelectChanged()) return true;
    switch (platform_.AskYesNoCancel(this, QStringLiteral("抽出リストの変更を保存しますか？"))) {
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
        case Answer::Yes:
            break;
    }
    // A save that fails is reported; a save-as the user cancels writes
    // nothing. Either way the list is still unsaved and the window stays.
    RunCommand([this] {
        if (SelectFileName.isEmpty())
            MnuSSaveSelectClick();
        else
            MnuSaveSelectClick();
    });
    return !ListSelectChanged();
}

}  // namespace kanaforge
