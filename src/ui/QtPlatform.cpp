/*
 * Carries out the windows' requests with modal Qt dialogs, and keeps one help window for reuse
 * between requests. HelpWindow creates that window when needed and attaches it to the modal dialog
 * that is open, if there is one. help_ becomes null when the window is destroyed, so a later
 * request can create a new one. hourglass_ remembers whether this object has an override cursor in
 * place.
 */
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWhatsThis>

#include "ui/FmHelp.h"
#include "ui/HelpPages.h"

namespace kanaforge {

namespace {

const QString kProgramTitle = QStringLiteral("Kanaforge");

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.initialDir, ToQtFileFilter(request.filter));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The command asks its own question before replacing a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Cancelling and accepting without a file both give no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

Qt::CursorShape ShapeOf(ScreenCursor cursor) {
    switch (cursor) {
        case ScreenCursor::Hourglass:
            return Qt::WaitCursor;
        case ScreenCursor::HandPoint:
            return Qt::PointingHandCursor;
        case ScreenCursor::Normal:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

QtPlatform::QtPlatform() = default;

// Deleting is harmless when no help window exists. Widgets need a living QApplication, so this
// object must be destroyed before it.
QtPlatform::~QtPlatform() { delete help_; }

std::optional<QString> QtPlatform::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPlatform::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

// Texts name files, and a file name is never markup: "<b>x</b>.sel" is shown
// as it is written.
bool QtPlatform::AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

Answer QtPlatform::AskYesNoCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kProgramTitle, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // The words of the buttons do not depend on an installed translation.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Yes);
    // Makes the Esc key and the title bar's close button count as キャンセル.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void QtPlatform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> QtPlatform::InputText(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& text) {
    bool accepted = false;
    const QString entered =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &accepted);
    // The flag tells an accepted empty text from a cancelled box; the returned string alone would
    // not.
    if (!accepted) return std::nullopt;
    return entered;
}

int QtPlatform::ExecDialog(QDialog& dialog) { return dialog.exec(); }

void QtPlatform::SetScreenCursor(ScreenCursor cursor) {
    const bool hourglass = cursor == ScreenCursor::Hourglass;
    // Qt stacks override cursors, so each set needs exactly one restore. Hourglass, Hourglass,
    // Normal sets one cursor and removes one; without this test the second hourglass would stay.
    // HandPoint counts as not hourglass here and also restores.
    if (hourglass == hourglass_) return;
    hourglass_ = hourglass;
    if (hourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtPlatform::SetControlCursor(QWidget* control, ScreenCursor cursor) {
    // Unsetting lets the control take its parent's cursor again, where setting an arrow would
    // override it.
    if (cursor == ScreenCursor::Normal)
        control->unsetCursor();
    else
        control->setCursor(ShapeOf(cursor));
}

TFormHelp& QtPlatform::HelpWindow() {
    if (help_.isNull()) help_ = new TFormHelp;
    // Checked on each request, because a different modal dialog may be open than last time.
    KeepHelpUsableOverModalDialog();
    return *help_;
}

// A modal dialog blocks every window but its own child windows, so while
// one is open the help window becomes a child window of it, and goes back
// to standing alone when the dialog closes.
void QtPlatform::KeepHelpUsableOverModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing to do without a modal window, when the help window is itself the modal one, or when
    // it already belongs to that window.
    if (modal == nullptr || modal == help_ || help_->parentWidget() == modal) return;
    // Position and visibility are read first because setParent hides a widget and can move it.
    const QRect frame = help_->geometry();
    const bool shown = help_->isVisible();
    help_->setParent(modal, Qt::Window);
    help_->setWindowModality(Qt::NonModal);
    if (shown) help_->setGeometry(frame);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        QPointer<TFormHelp> help = help_;
        // Single-shot, so each attachment to a dialog is undone once, and a dialog that is opened
        // again does not gather old connections.
        QObject::connect(
            dialog, &QDialog::finished, help_,
            [help] {
                if (help.isNull()) return;
                const QRect kept = help->geometry();
                const bool visible = help->isVisible();
                // Detaching matters for lifetime too: a widget deletes its children, so a help
                // window left under the dialog would be destroyed with it.
                help->setParent(nullptr, Qt::Window);
                help->setGeometry(kept);
                help->setVisible(visible);
            },
            Qt::SingleShotConnection);
    }
}

void QtPlatform::ShowHelpContents() { HelpWindow().ShowContents(); }

void QtPlatform::ShowHelpIndex() { HelpWindow().ShowIndex(); }

void QtPlatform::ShowHelpTopic(int helpContext, QWidget* anchor, HelpPlacement placement) {
    // A popup needs a control to stand beside; without an anchor the topic opens in the help
    // window instead.
    if (placement == HelpPlacement::Popup && anchor != nullptr) {
        const QPoint beside =
            anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2));
        QWhatsThis::showText(beside, HelpTopicSummaryHtml(helpContext), anchor);
        return;
    }
    HelpWindow().ShowTopic(helpContext);
}

void QtPlatform::QuitHelp() {
    if (!help_.isNull()) help_->close();
    // Leaves help_ null, so a second call does nothing and the next help request builds a fresh
    // window.
    delete help_;
}

}  // namespace kanaforge
