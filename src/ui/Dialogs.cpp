/*
 * Gives dialogs a common frame and swallows Esc where there is no cancel button.
 */
#include "ui/Dialogs.h"

#include <QKeyEvent>

#include "ui/Fonts.h"
#include "ui/HelpContext.h"

namespace kanaforge {

void SetUpDialogFrame(QDialog& dialog, const DialogFrame& frame) {
    dialog.setObjectName(frame.objectName);
    dialog.setWindowTitle(frame.caption);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (frame.systemMenu) flags |= Qt::WindowSystemMenuHint;
    // Set before the dialog is shown, because changing the flags hides a visible window.
    dialog.setWindowFlags(flags);
    dialog.setFont(PixelFont(PGothicFamily(), 12));
    dialog.setFixedSize(frame.clientSize);
    SetHelpContext(&dialog, frame.helpContext);
}

void DialogWithoutCancel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog would call reject() for Esc; accepting the event here also keeps it from the
        // parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kanaforge
