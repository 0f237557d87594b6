// FormInput: shows the words found in an input file and asks whether they
// go into the extraction list.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class QTextEdit;

namespace kanaforge {

class Platform;
class SjisListBox;

class TFormInput : public QDialog {
    Q_OBJECT
public:
    // The dialog's result codes; the close box gives AnswerCancel, which
    // counts as no.
    enum Answer { AnswerCancel = 0, AnswerYes = 6, AnswerNo = 7 };

    TFormInput(Platform& platform, QWidget* parent = nullptr);

    void SetWords(const std::vector<std::string>& words);

    SjisListBox* List = nullptr;
    QTextEdit* Memo1 = nullptr;
    QPushButton* BtnYes = nullptr;
    QPushButton* BtnNo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace kanaforge
