#include "ui/SelectFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kanaforge {

namespace {

// A folder that exists (created when missing) and can be written.
bool UsableFolder(const QString& path) {
    return QDir().mkpath(path) && QFileInfo(path).isDir() && QFileInfo(path).isWritable();
}

}  // namespace

QString ChooseSelectFolder(const QString& exeFolder, const QString& dataFolder) {
    // Beside the program only for a portable copy that brought its folder;
    // nothing is ever created there.
    QString beside = exeFolder + QStringLiteral("/Select");
    if (QFileInfo(beside).isDir() && QFileInfo(beside).isWritable()) return beside;
    QString inData = dataFolder + QStringLiteral("/Select");
    if (!dataFolder.isEmpty() && UsableFolder(inData)) return inData;
    return beside;
}

}  // namespace kanaforge
