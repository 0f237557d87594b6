// The real main window driven through the scripted platform, and the
// scripted answers of the confirmation dialog.
#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include "support/Controls.h"
#include "support/ScriptedPlatform.h"
#include "support/SjisBytes.h"
#include "support/TemporaryConfig.h"
#include "ui/FmInput.h"
#include "ui/FmMain.h"
#include "ui/SjisListBox.h"

namespace kanaforge::test {

inline QString DataFile(const QString& name) {
    return QStringLiteral(KANAFORGE_TEST_DATA "/") + name;
}

// The answers of the confirmation dialog, given by its own controls.
inline int PressYes(TFormInput& dialog) {
    Child<QPushButton>(dialog, QStringLiteral("BtnYes")).click();
    return dialog.result();
}
inline int PressNo(TFormInput& dialog) {
    Child<QPushButton>(dialog, QStringLiteral("BtnNo")).click();
    return dialog.result();
}
inline int CloseBox(QDialog& dialog) {
    dialog.close();
    return dialog.result();
}

struct MainWindowHarness {
    // First, so that the window reads its settings from there.
    TemporaryConfig config;
    ScriptedPlatform platform;
    TFormMain form{platform};

    template <typename Control>
    Control& Find(const QString& name) const {
        return Child<Control>(form, name);
    }
    QAction& Action(const QString& name) const { return Find<QAction>(name); }
    QToolButton& Button(const QString& name) const { return Find<QToolButton>(name); }
    SjisListBox& ListCreate() const { return Find<SjisListBox>(QStringLiteral("ListCreate")); }
    SjisListBox& ListSelect() const { return Find<SjisListBox>(QStringLiteral("ListSelect")); }
    QString ListSelectLabel() const { return Find<QLabel>(QStringLiteral("LblListSelect")).text(); }
    QString StatusText() const {
        return Find<QStatusBar>(QStringLiteral("StatusBar1")).currentMessage();
    }
    QTextEdit& FileInfo() const { return Find<QTextEdit>(QStringLiteral("MemoFileInfo")); }

    void Trigger(const QString& name) const { Action(name).trigger(); }

    // Open (or Add, entry "MnuAddFile") of a file, answering the
    // confirmation dialog when the file has words.
    void OpenInput(const QString& entry, const QString& fixture,
                   int (*answer)(TFormInput&) = PressNo) {
        platform.NextFileName(DataFile(fixture));
        platform.NextDialogAs<TFormInput>(answer);
        Trigger(entry);
    }

    bool Enabled(const QString& name) const {
        for (const auto* action : form.findChildren<QAction*>(name))
            if (OwnControl(action, form)) return action->isEnabled();
        return Find<QWidget>(name).isEnabled();
    }
};

}  // namespace kanaforge::test
