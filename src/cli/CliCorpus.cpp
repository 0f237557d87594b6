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
InputReport ScanFile(const std::string& file, const InputOptions& options, WordList& corpusWords) {
    if (file == StandardInputName) {
        return ScanInputStream(STDIN_FILENO, file, corpusWords, corpusWords, options);
    }
    SilentStatus status;
    return ScanInputFile(file, corpusWords, corpusWords, status, options);
}

// Warnings on what reading a file passed over.
void TellReport(const std::string& file, const InputReport& report, std::ostream& err) {
    if (report.invalidCount != 0) {
        err << "kanaforge-cli: warning: " << DisplayName(file) << ": " << report.invalidCount
            << " invalid " << EncodingDisplayName(report.encoding)
            << (report.invalidCount == 1 ? " sequence" : " sequences")
            << " read as ending a word\n";
    }
    if (report.endOfTextOffset) {
        err << "kanaforge-cli: warning: " << DisplayName(file) << ": Ctrl+Z (0x1A) at byte "
            << *report.endOfTextOffset << " ends the text; the bytes after it were not read\n";
    }
}

void TellInvalidText(const std::string& file, const InvalidTextError& error, std::ostream& err) {
    err << "kanaforge-cli: cannot read " << DisplayName(file) << ": " << error.InvalidCount()
        << " of the first " << error.CharacterCount() << " characters are not valid "
        << EncodingDisplayName(error.Encoding())
        << "; give its encoding with --encoding if it is in another one\n";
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
InputOptions InputOptionsArgument(const ParsedArguments& arguments) {
    InputOptions options;
    const std::optional<std::string> name = arguments.Value(EncodingOption.name);
    if (!name || *name == "auto") return options;
    options.encoding = EncodingFromOptionName(*name);
    if (!options.encoding) {
        throw UsageError(
            "--encoding must be auto, shift-jis, utf-8, utf-16le, utf-16be, euc-jp "
            "or iso-2022-jp, not '" +
            *name + "'");
    }
    return options;
}

int LoadCorpus(const std::vector<std::string>& files, const InputOptions& options,
               WordList& corpusWords, std::ostream& err) {
    CheckFiles(files);
    corpusWords.Clear();
    for (const std::string& file : files) {
        try {
            TellReport(file, ScanFile(file, options, corpusWords), err);
        } catch (const InvalidTextError& error) {
            TellInvalidText(file, error, err);
            return ExitUsage;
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
