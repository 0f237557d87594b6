// The platform services with Qt's dialogs, cursors and the program's own
// help window.
#pragma once

#include <QPointer>

#include "ui/Platform.h"

namespace kanaforge {

// A forward declaration is enough here because the header names the help window only through a
// reference and a QPointer; code that calls its members needs the full type.
class TFormHelp;

class QtPlatform final : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& text) override;
    int ExecDialog(QDialog& dialog) override;
    void SetScreenCursor(ScreenCursor cursor) override;
    void SetControlCursor(QWidget* control, ScreenCursor cursor) override;
    void ShowHelpContents() override;
    void ShowHelpIndex() override;
    void ShowHelpTopic(int helpContext, QWidget* anchor, HelpPlacement placement) override;
    void QuitHelp() override;

private:
    TFormHelp& HelpWindow();
    void KeepHelpUsableOverModalDialog();

    // Becomes null by itself when the help window is destroyed elsewhere, so test it before each
    // use. A QPointer does not own its object: letting go of this one does not delete the window.
    QPointer<TFormHelp> help_;
    bool hourglass_ = false;
};

}  // namespace kanaforge
