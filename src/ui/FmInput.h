// FormInput: shows the words found in an input file and asks whether they
// go into the extraction list. Its controls (object names List, Memo1,
// BtnYes, BtnNo) are its own.
#pragma once

#include <string>
#include <vector>

#include "ui/Dialogs.h"

class QPushButton;
class QTextEdit;

namespace kanaforge {

class Platform;
class SjisListBox;

class TFormInput : public DialogWithoutCancel {
    Q_OBJECT
public:
    // The dialog's result codes; the close box gives AnswerCancel, which
    // counts as no.
    enum Answer { AnswerCancel = 0, AnswerYes = 6, AnswerNo = 7 };

    explicit TFormInput(Platform& platform, QWidget* parent = nullptr);

    void SetWords(const std::vector<std::string>& words);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateMemo();

    SjisListBox* List = nullptr;
    QTextEdit* Memo1 = nullptr;
    QPushButton* BtnYes = nullptr;
    QPushButton* BtnNo = nullptr;
};

}  // namespace kanaforge
