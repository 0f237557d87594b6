#include "cli/CliCorpus.h"

#include <QFile>

#include "cli/Commands.h"
#include "scan/ScanInputFile.h"
#include "text/FileError.h"

namespace kanaforge::cli {

// Like the desktop program's Open followed by Add for each further file:
// the corpus starts empty and gathers the words of every file.
int LoadCorpus(const QStringList& files, WordList& corpusWords, std::ostream& err) {
    corpusWords.Clear();
    WordList fileWords;
    SilentStatus status;
    for (const QString& file : files) {
        fileWords.Clear();
        try {
            ScanInputFile(QFile::encodeName(file).toStdString(), corpusWords, fileWords, status);
        } catch (const FileError& error) {
            err << "kanaforge-cli: cannot read " << file.toStdString() << ": " << error.Cause().message()
                << '\n';
            return ExitUsage;
        }
    }
    if (corpusWords.Empty()) {
        err << "kanaforge-cli: no katakana word found in " << files.join(", ").toStdString()
            << '\n';
        return ExitNoWords;
    }
    return ExitOk;
}

}  // namespace kanaforge::cli
