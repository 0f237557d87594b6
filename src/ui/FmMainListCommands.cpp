// Extraction-list commands, selection files and the options command of the
// main window.
#include "ui/FmMain.h"

namespace kanaforge {

void TFormMain::CreateFormOption() {}
void TFormMain::ListCreateClick() {}
void TFormMain::ListSelectClick() {}
void TFormMain::ListSelectDblClick() {}
void TFormMain::BtnSelectClick() {}
void TFormMain::MnuSelectClick() {}
void TFormMain::BtnDeleteClick() {}
void TFormMain::MnuDeleteClick() {}
void TFormMain::MnuEraseCreateClick() {}
void TFormMain::MnuEraseSelectClick() {}
void TFormMain::MnuOpenSelectClick() {}
void TFormMain::MnuAddSelectClick() {}
void TFormMain::MnuSaveSelectClick() {}
void TFormMain::MnuSSaveSelectClick() {}
void TFormMain::MnuOptionClick() {}

}  // namespace kanaforge
