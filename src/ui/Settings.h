// What the desktop program keeps between runs: the generation options, the
// window geometry, the folders last used and the files opened recently. They
// live, with the conditions on the names (ConditionSettings.h), in one INI
// file in the user's configuration folder; tests move that folder with
// XDG_CONFIG_HOME.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "generate/GenerationOptions.h"

class QSettings;

namespace kanaforge {

inline constexpr int RecentFileCount = 5;

struct StoredSettings {
    GenerationOptions options;
    QByteArray windowGeometry;  // QWidget::saveGeometry(); empty: never saved
    QString inputFolder;        // where the last input file was chosen
    QString selectFolder;       // where the last selection file was chosen
    QStringList recentInputs;   // most recent first
    QStringList recentSelections;
};

// The one file of the program's settings:
// $XDG_CONFIG_HOME/kanaforge/kanaforge.conf.
QString SettingsFile();

// The program's settings store, on SettingsFile().
std::unique_ptr<QSettings> OpenSettingsStore();

// Values out of range or of the wrong kind fall back to the defaults.
StoredSettings LoadSettings(QSettings& store);
void SaveSettings(QSettings& store, const StoredSettings& settings);

// Puts path first, without a second copy of it, and keeps the list within
// RecentFileCount entries.
void RememberRecentFile(QStringList& recent, const QString& path);

// The folder a file dialog starts in: the one last used when it still
// exists, else the user's documents folder, else the home folder.
QString StartFolder(const QString& lastUsed);

}  // namespace kanaforge
