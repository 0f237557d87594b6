// The platform services the windows call: file dialogs, questions, messages,
// the input box, the screen cursor and the help viewer.
//
// Every window reaches the user only through this interface, so the same
// window code runs with the Qt implementation (QtPlatform) in the program and
// with a scripted stand-in in the tests.
#pragma once

#include <QScopeGuard>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace kanaforge {

// What a file dialog is prepared with before it is shown.
struct FileDialogRequest {
    QString title;       // empty: the system's default title
    QString filter;      // "description|*.EXT|description|*.EXT|..."
    QString fileName;    // suggested file name; may be empty
    QString initialDir;  // folder the dialog starts in
};

enum class ScreenCursor { Normal, Hourglass, HandPoint };

// The answer to a question with the buttons はい, いいえ and キャンセル.
enum class Answer { Yes, No, Cancel };

// How a help topic is shown: as a popup beside a control (main window) or
// in the help window (dialogs).
enum class HelpPlacement { Popup, Window };

class Platform {
public:
    virtual ~Platform() = default;

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent,
                                                const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* parent,
                                                const FileDialogRequest& request) = 0;
    // A confirmation box with Yes and No; true only for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // A question with はい, いいえ and キャンセル; closing the box is Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // A plain message box with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // An input box; the accepted text, or nothing when cancelled.
    virtual std::optional<QString> InputText(QWidget* parent, const QString& caption,
                                             const QString& prompt, const QString& text) = 0;
    // Shows a dialog modally and returns its result code (QDialog::done()).
    virtual int ExecDialog(QDialog& dialog) = 0;

    // The screen cursor: the hourglass covers the whole program until it is
    // set back to Normal. HandPoint is for SetControlCursor.
    virtual void SetScreenCursor(ScreenCursor cursor) = 0;
    // The cursor shown while the mouse is over one control.
    virtual void SetControlCursor(QWidget* control, ScreenCursor cursor) = 0;

    // The help viewer.
    virtual void ShowHelpContents() = 0;
    virtual void ShowHelpIndex() = 0;
    // The topic of a help context number; anchor is the control it is about.
    virtual void ShowHelpTopic(int helpContext, QWidget* anchor, HelpPlacement placement) = 0;
    // Closes whatever help window the program opened.
    virtual void QuitHelp() = 0;
};

// Sets the screen cursor back to normal when the returned guard goes out of
// scope, whichever way the scope ends; a command that shows the hourglass
// holds one of these.
[[nodiscard]] inline auto NormalCursorOnExit(Platform& platform) {
    return qScopeGuard([&platform] { platform.SetScreenCursor(ScreenCursor::Normal); });
}

// "desc|*.EXT|desc|*.EXT" to Qt's "desc (*.EXT *.ext);;...": each pattern is
// given in both cases, so that a case-sensitive native dialog matches files
// of either spelling, and "*.*" becomes "*", every file.
QString ToQtFileFilter(const QString& filter);

}  // namespace kanaforge
