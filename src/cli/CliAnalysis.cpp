/*
 * Fills an Analysis either by decoding the saved file that --model names or by loading words from
 * the input files and learning the model from them, turning read failures into a message and a
 * status, while contradictory arguments leave as a UsageError.
 */
#include "cli/CliAnalysis.h"

#include "cli/CliCorpus.h"
#include "cli/Commands.h"
#include "model/CorpusAnalysis.h"
#include "text/FileError.h"

namespace kanaforge::cli {

std::optional<std::string> ModelFileArgument(const ParsedArguments& arguments) {
    std::optional<std::string> path = arguments.Value(ModelFileOption.name);
    if (path && !arguments.files.empty()) {
        throw UsageError("--model takes the place of the input files; give one or the other");
    }
    return path;
}

int ReadModelFile(const std::string& path, Analysis& analysis, std::ostream& err) {
    try {
        analysis = ReadAnalysisFile(path);
        return ExitOk;
    } catch (const FileError& error) {
        err << "kanaforge-cli: cannot read " << path << ": " << error.Cause().message() << '\n';
    } catch (const AnalysisFileError& error) {
        err << "kanaforge-cli: cannot use the analysis file " << path << ": "
            << DescribeAnalysisProblem(error.Problem()) << '\n';
    }
    // Both handlers end here once their message is written, so an unreadable file and an unusable
    // one give the same status.
    return ExitUsage;
}

int LoadAnalysis(const ParsedArguments& arguments, Analysis& analysis, std::ostream& err) {
    if (const std::optional<std::string> path = ModelFileArgument(arguments)) {
        return ReadModelFile(*path, analysis, err);
    }
    if (const int status = LoadCorpus(arguments.files, analysis.words, err); status != ExitOk) {
        return status;
    }
    analysis.inputFiles = arguments.files;
    // Needs the words LoadCorpus has just stored, so a failed load returns before this step.
    AnalyzeCorpus(analysis.model, analysis.natural, analysis.words);
    return ExitOk;
}

}  // namespace kanaforge::cli
