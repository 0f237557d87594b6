// What the program's dialogs share: their frame, and Esc for the dialogs
// that have no cancel button.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

namespace kanaforge {

struct DialogFrame {
    QString objectName;
    QString caption;
    QSize clientSize;  // fixed: the dialogs cannot be resized
    int helpContext;
    bool systemMenu;  // false: the title bar has the close box only
};

// Caption, fixed size, the program's font and help context of a dialog.
void SetUpDialogFrame(QDialog& dialog, const DialogFrame& frame);

// A dialog without a cancel button: Esc does not close it, only its own
// buttons and the window's close box do.
class DialogWithoutCancel : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kanaforge
