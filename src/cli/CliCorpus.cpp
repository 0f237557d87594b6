#include "cli/CliCorpus.h"

#include <unistd.h>

#include <algorithm>

#include "cli/CliArguments.h"
#include "cli/Commands.h"
#include "scan/ScanInputFile.h"
#include "scan/ScanInputStream.h"
#include "text/FileError.h"

namespace kanaforge::cli {
namespace {

// How a message names the file.
std::string DisplayName(const std::string& file) {
    return file == StandardInputName ? "standard input" : file;
}

// The command line keeps no list of one file's words: the corpus list takes
// the place of both, so that each word is stored once.
void ScanFile(const std::string& file, WordList& corpusWords) {
    if (file == StandardInputName) {
        ScanInputStream(STDIN_FILENO, file, corpusWords, corpusWords);
    } else {
        SilentStatus status;
        ScanInputFile(file, corpusWords, corpusWords, status);
    }
}

void CheckFiles(const std::vector<std::string>& files) {
    if (files.empty()) throw UsageError("no input file");
    if (std::count(files.begin(), files.end(), StandardInputName) > 1) {
        throw UsageError("standard input (-) can be read once only");
    }
}

}  // namespace

// Like the desktop program's Open followed by Add for each further file:
// the corpus starts empty and gathers the words of every file.
int LoadCorpus(const std::vector<std::string>& files, WordList& corpusWords, std::ostream& err) {
    CheckFiles(files);
    corpusWords.Clear();
    for (const std::string& file : files) {
        try {
            ScanFile(file, corpusWords);
        } catch (const FileError& error) {
            err << "kanaforge-cli: cannot read " << DisplayName(file) << ": "
                << error.Cause().message() << '\n';
            return ExitUsage;
        }
    }
    if (corpusWords.Empty()) {
        err << "kanaforge-cli: no katakana word found in ";
        for (std::size_t i = 0; i < files.size(); ++i) {
            err << (i == 0 ? "" : ", ") << DisplayName(files[i]);
        }
        err << '\n';
        return ExitNoWords;
    }
    return ExitOk;
}

}  // namespace kanaforge::cli
