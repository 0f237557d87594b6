// A configuration folder of the test's own: the program's settings are
// read from and written to an empty temporary folder, never the user's.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kanaforge::test {

class TemporaryConfig {
public:
    TemporaryConfig()
        : previous_(qgetenv("XDG_CONFIG_HOME")),
          hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        if (!folder_.isValid()) qFatal("cannot make a temporary configuration folder");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
    }
    TemporaryConfig(const TemporaryConfig&) = delete;
    TemporaryConfig& operator=(const TemporaryConfig&) = delete;
    ~TemporaryConfig() {
        if (hadPrevious_) {
            qputenv("XDG_CONFIG_HOME", previous_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QString Path() const { return folder_.path(); }

private:
    QByteArray previous_;
    bool hadPrevious_;
    QTemporaryDir folder_;
};

}  // namespace kanaforge::test
