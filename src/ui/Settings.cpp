/*
 * Moves the program's settings between a StoredSettings value and one INI file. Loading checks
 * each number against its range and puts the default in place of a bad one, and it rebuilds the
 * recent lists through RememberRecentFile, the same function that maintains such a list at run
 * time. LoadSettings and SaveSettings spell the keys separately, so a key renamed in one must be
 * renamed in the other.
 */
#include "ui/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace kanaforge {

namespace {

// A missing key, text that is not a number and a number outside low..high all give fallback: toInt
// clears ok for the first two, and the comparison catches the third. With low 0, a stored -1 gives
// the default.
int ReadInt(const QSettings& store, const QString& key, int fallback, int low, int high) {
    bool ok = false;
    const int value = store.value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

GenerationOptions ReadOptions(const QSettings& store) {
    const GenerationOptions defaults;
    GenerationOptions options;
    // Enumerations are stored as plain integers, so reordering the enumerators changes the meaning
    // of existing files. The upper bound is a named enumerator; a value added after it is read as
    // the default until the bound is moved.
    options.lengthMode = static_cast<LengthMode>(
        ReadInt(store, QStringLiteral("generation/lengthMode"),
                static_cast<int>(defaults.lengthMode), 0, static_cast<int>(LengthMode::Fixed)));
    options.maxLengthSource = static_cast<MaxLengthSource>(ReadInt(
        store, QStringLiteral("generation/maxLengthSource"),
        static_cast<int>(defaults.maxLengthSource), 0, static_cast<int>(MaxLengthSource::Custom)));
    options.composeStyle = static_cast<ComposeStyle>(ReadInt(
        store, QStringLiteral("generation/composeStyle"), static_cast<int>(defaults.composeStyle),
        0, static_cast<int>(ComposeStyle::Natural)));
    options.fixedLength = ReadInt(store, QStringLiteral("generation/fixedLength"),
                                  defaults.fixedLength, MinNameLength, MaxNameLength);
    options.customMaxLength = ReadInt(store, QStringLiteral("generation/customMaxLength"),
                                      defaults.customMaxLength, MinNameLength, MaxNameLength);
    return options;
}

QStringList ReadRecent(const QSettings& store, const QString& key) {
    QStringList recent;
    for (const QString& path : store.value(key).toStringList())
        if (!path.isEmpty()) RememberRecentFile(recent, path);
    // The stored list is newest first, but each RememberRecentFile call puts its path in front, so
    // the loop turns the order round: A, B, C becomes C, B, A. Reversing restores A, B, C.
    std::reverse(recent.begin(), recent.end());
    return recent.mid(0, RecentFileCount);
}

}  // namespace

QString SettingsFile() {
    // GenericConfigLocation adds no application name, so the program's folder is spelled out here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kanaforge/kanaforge.conf");
}

std::unique_ptr<QSettings> OpenSettingsStore() {
    return std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat);
}

StoredSettings LoadSettings(QSettings& store) {
    StoredSettings settings;
    settings.options = ReadOptions(store);
    settings.windowGeometry = store.value(QStringLiteral("window/geometry")).toByteArray();
    settings.inputFolder = store.value(QStringLiteral("folders/input")).toString();
    settings.selectFolder = store.value(QStringLiteral("folders/select")).toString();
    settings.recentInputs = ReadRecent(store, QStringLiteral("recent/inputs"));
    settings.recentSelections = ReadRecent(store, QStringLiteral("recent/selections"));
    return settings;
}

void SaveSettings(QSettings& store, const StoredSettings& settings) {
    const GenerationOptions& options = settings.options;
    store.setValue(QStringLiteral("generation/lengthMode"), static_cast<int>(options.lengthMode));
    store.setValue(QStringLiteral("generation/maxLengthSource"),
                   static_cast<int>(options.maxLengthSource));
    store.setValue(QStringLiteral("generation/composeStyle"),
                   static_cast<int>(options.composeStyle));
    store.setValue(QStringLiteral("generation/fixedLength"), options.fixedLength);
    store.setValue(QStringLiteral("generation/customMaxLength"), options.customMaxLength);
    store.setValue(QStringLiteral("window/geometry"), settings.windowGeometry);
    store.setValue(QStringLiteral("folders/input"), settings.inputFolder);
    store.setValue(QStringLiteral("folders/select"), settings.selectFolder);
    store.setValue(QStringLiteral("recent/inputs"), settings.recentInputs);
    store.setValue(QStringLiteral("recent/selections"), settings.recentSelections);
    // Writes the file now instead of leaving it to the event loop or the store's destructor.
    store.sync();
}

void RememberRecentFile(QStringList& recent, const QString& path) {
    // Removing before prepending moves a known path to the front: a, b, c with c remembered gives
    // c, a, b. Paths are compared as text, so two spellings of one file count as two entries.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > RecentFileCount) recent.removeLast();
}

QString StartFolder(const QString& lastUsed) {
    // isDir is false for a folder that has since been removed, so a stale path falls through to
    // the next choice.
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) return lastUsed;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kanaforge
