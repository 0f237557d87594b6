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
    QString beside = exeFolder + QStringLiteral("/Select");
    if (UsableFolder(beside)) return beside;
    QString inData = dataFolder + QStringLiteral("/Select");
    if (!dataFolder.isEmpty() && UsableFolder(inData)) return inData;
    return beside;
}

}  // namespace kanaforge
