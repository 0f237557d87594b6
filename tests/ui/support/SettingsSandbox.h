// Points the program's settings at a fresh temporary folder for as long as
// it lives, so that no test reads or writes the user's own settings.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace kanaforge::test {

struct SettingsSandbox {
    QTemporaryDir folder;
    SettingsSandbox() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
};

}  // namespace kanaforge::test
