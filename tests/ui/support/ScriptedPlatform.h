// A stand-in for the platform services that answers every dialog from a
// script and records what was shown, so that tests drive the real windows
// without a person. An unscripted dialog is cancelled (a question answered
// No, or キャンセル where there is one) and counted in Unscripted().
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <vector>

#include "ui/Platform.h"

namespace kanaforge {

class ScriptedPlatform final : public Platform {
public:
    enum class FileDialogKind { Open, Save };
    struct FileDialogShown {
        FileDialogKind kind;
        FileDialogRequest request;
    };
    struct TextShown {
        QString text;
        ScreenCursor cursorThen;  // the screen cursor while it was shown
    };
    struct InputShown {
        QString caption, prompt, text;
    };
    enum class HelpKind { Contents, Index, Topic, Quit };
    struct HelpShown {
        HelpKind kind;
        int helpContext;  // Topic only
        HelpPlacement placement;
    };

    // ---- The script, taken in order ----
    void NextFileName(const QString& path) { fileNames_.push_back(path); }
    void NextFileCancel() { fileNames_.push_back(std::nullopt); }
    void NextAnswer(bool yes) { answers_.push_back(yes); }
    // The answer to the next question with はい, いいえ and キャンセル.
    void NextChoice(Answer answer) { choices_.push_back(answer); }
    void NextInput(const QString& text) { inputs_.push_back(text); }
    void NextInputCancel() { inputs_.push_back(std::nullopt); }
    // Acts on the next dialog, which must be a Dialog, while it is shown and
    // returns its result code. Any other dialog fails the test and is
    // cancelled.
    template <typename Dialog, typename Action>
    void NextDialogAs(Action action) {
        dialogs_.push_back([action](QDialog& shown) -> int {
            auto* dialog = qobject_cast<Dialog*>(&shown);
            if (dialog == nullptr) {
                QTest::qFail(
                    qPrintable(QStringLiteral("%1 shown instead of a %2")
                                   .arg(shown.objectName(),
                                        QString::fromLatin1(Dialog::staticMetaObject.className()))),
                    __FILE__, __LINE__);
                return QDialog::Rejected;
            }
            return action(*dialog);
        });
    }

    // ---- What was shown ----
    std::vector<FileDialogShown> fileDialogs;
    std::vector<TextShown> messages;
    std::vector<TextShown> questions;  // both kinds of question
    std::vector<InputShown> inputs;
    std::vector<HelpShown> help;
    std::vector<ScreenCursor> cursorChanges;
    ScreenCursor cursor = ScreenCursor::Normal;
    int dialogsShown = 0;
    ScreenCursor cursorAtLastDialog = ScreenCursor::Normal;
    QStringList Messages() const;
    // Dialogs and questions that found no answer in the script.
    int Unscripted() const { return unscripted_; }
    // Whether every scripted answer has been used.
    bool ScriptDone() const;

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
    std::optional<QString> TakeScripted(std::deque<std::optional<QString>>& queue);

    std::deque<std::optional<QString>> fileNames_;
    std::deque<bool> answers_;
    std::deque<Answer> choices_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::function<int(QDialog&)>> dialogs_;
    int unscripted_ = 0;
};

}  // namespace kanaforge
