// The Run command: twenty new names appended one by one to the generated
// list, which keeps the newest CreateListLimit of them.
#include <QToolButton>

#include "generate/NameComposer.h"
#include "ui/FmMain.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

void TFormMain::MnuCreateRunClick() {
    const int maxLength = RunMaxLength(Options, NameModel);
    ListCreate->SetItemIndex(-1);
    ListSelect->setFocus();
    for (int n = 0; n < BatchSize; ++n) {
        if (ListCreate->Count() >= CreateListLimit) ListCreate->DeleteRow(0);
        const int row =
            ListCreate->Append(GenerateName(NameModel, NaturalCounts, Options, maxLength, *Random));
        ListCreate->SetItemIndex(row);
        // The names appear as they are made.
        ListCreate->RepaintNow();
    }
    UpdateCreateCommands(*this);
}

}  // namespace kanaforge
