// The real main window driven through the scripted platform, and helpers
// shared by the GUI tests.
#pragma once

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>

#include "EncodeSjis.h"
#include "ui/FmInput.h"
#include "ui/FmMain.h"
#include "ui/ScriptedPlatform.h"
#include "ui/SjisListBox.h"

namespace kanaforge::test {

inline QString DataFile(const char* name) {
    return QStringLiteral(KANAFORGE_TEST_DATA "/") + QString::fromUtf8(name);
}

// UTF-8 source text to the Shift-JIS bytes the program keeps.
inline std::string Sjis(const char* utf8) { return EncodeSjis(QString::fromUtf8(utf8)); }

// The answers of the confirmation dialog, given by its own controls.
inline int PressYes(QDialog& dialog) {
    static_cast<TFormInput&>(dialog).BtnYes->click();
    return dialog.result();
}
inline int PressNo(QDialog& dialog) {
    static_cast<TFormInput&>(dialog).BtnNo->click();
    return dialog.result();
}
inline int CloseBox(QDialog& dialog) {
    dialog.close();
    return dialog.result();
}

struct MainWindowHarness {
    ScriptedPlatform platform;
    TFormMain form{platform};

    MainWindowHarness() { form.CreateFormOption(); }

    // Open (or Add) of a file, answering the confirmation dialog when the
    // file has words.
    void OpenInput(QAction* entry, const char* fixture, int (*answer)(QDialog&) = PressNo) {
        platform.NextFileName(DataFile(fixture));
        platform.NextDialog(answer);
        entry->trigger();
    }

    bool Enabled(const QString& name) const {
        if (const auto* action = form.findChild<QAction*>(name)) return action->isEnabled();
        if (const auto* widget = form.findChild<QWidget*>(name)) return widget->isEnabled();
        return false;
    }
};

}  // namespace kanaforge::test
