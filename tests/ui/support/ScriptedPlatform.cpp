/*
 * Each prompt records its request, then takes the front entry of the queue for its kind, so order
 * is kept within a kind but not checked between kinds. Open and save requests draw on the same
 * file name queue. A prompt that finds its queue empty raises one shared counter and returns the
 * cancelling result. The shape last given to SetScreenCursor is copied into the records of later
 * messages, questions and dialogs.
 */
#include "support/ScriptedPlatform.h"

#include <QDialog>
#include <QWidget>

namespace kanaforge {

QStringList ScriptedPlatform::Messages() const {
    QStringList texts;
    for (const TextShown& shown : messages) texts << shown.text;
    return texts;
}

// Looks only for leftovers: it is also true when prompts ran past the script, so an exact match
// needs Unscripted() to be 0 as well.
bool ScriptedPlatform::ScriptDone() const {
    return fileNames_.empty() && answers_.empty() && choices_.empty() && inputs_.empty() &&
           dialogs_.empty();
}

// A queued nullopt is a scripted cancel: the caller gets the same value as from an empty queue,
// but the counter stays put.
std::optional<QString> ScriptedPlatform::TakeScripted(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) {
        ++unscripted_;
        return std::nullopt;
    }
    // Moved out rather than copied: GCC 12 misreads a copied optional<QString>
    // as possibly uninitialised.
    std::optional<QString> next;
    next.swap(queue.front());
    queue.pop_front();
    return next;
}

std::optional<QString> ScriptedPlatform::OpenFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs.push_back({FileDialogKind::Open, request});
    return TakeScripted(fileNames_);
}

std::optional<QString> ScriptedPlatform::SaveFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs.push_back({FileDialogKind::Save, request});
    return TakeScripted(fileNames_);
}

bool ScriptedPlatform::AskYesNo(QWidget*, const QString& text) {
    questions.push_back({text, cursor});
    if (answers_.empty()) {
        ++unscripted_;
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

Answer ScriptedPlatform::AskYesNoCancel(QWidget*, const QString& text) {
    questions.push_back({text, cursor});
    if (choices_.empty()) {
        ++unscripted_;
        return Answer::Cancel;
    }
    const Answer answer = choices_.front();
    choices_.pop_front();
    return answer;
}

// Needs no answer, so it touches neither a queue nor the unscripted count.
void ScriptedPlatform::ShowMessage(QWidget*, const QString& text) {
    messages.push_back({text, cursor});
}

std::optional<QString> ScriptedPlatform::InputText(QWidget*, const QString& caption,
                                                   const QString& prompt, const QString& text) {
    inputs.push_back({caption, prompt, text});
    return TakeScripted(inputs_);
}

int ScriptedPlatform::ExecDialog(QDialog& dialog) {
    ++dialogsShown;
    cursorAtLastDialog = cursor;
    if (dialogs_.empty()) {
        ++unscripted_;
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a dialog opened from inside the action gets the next
    // entry, not this one again.
    std::function<int(QDialog&)> action = std::move(dialogs_.front());
    dialogs_.pop_front();
    // Shown while the script acts, so that its controls are visible as in a
    // real modal showing; hidden again afterwards like a closed dialog.
    dialog.show();
    const int result = action(dialog);
    dialog.hide();
    // Keeps dialog.result() equal to the returned code, whatever the action did to the dialog.
    dialog.setResult(result);
    return result;
}

void ScriptedPlatform::SetScreenCursor(ScreenCursor shape) {
    cursor = shape;
    cursorChanges.push_back(shape);
}

void ScriptedPlatform::SetControlCursor(QWidget* control, ScreenCursor shape) {
    // Changes the widget alone; cursor and cursorChanges follow only the screen cursor.
    if (shape == ScreenCursor::HandPoint)
        control->setCursor(Qt::PointingHandCursor);
    else if (shape == ScreenCursor::Hourglass)
        control->setCursor(Qt::WaitCursor);
    else
        control->unsetCursor();
}

void ScriptedPlatform::ShowHelpContents() {
    help.push_back({HelpKind::Contents, 0, HelpPlacement::Window});
}

void ScriptedPlatform::ShowHelpIndex() {
    help.push_back({HelpKind::Index, 0, HelpPlacement::Window});
}

// Alone among the help calls in storing the caller's context and placement; the shared list keeps
// their order.
void ScriptedPlatform::ShowHelpTopic(int helpContext, QWidget*, HelpPlacement placement) {
    help.push_back({HelpKind::Topic, helpContext, placement});
}

void ScriptedPlatform::QuitHelp() { help.push_back({HelpKind::Quit, 0, HelpPlacement::Window}); }

}  // namespace kanaforge
