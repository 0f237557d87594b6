// kanaforge-cli with analysis files: model --output writes one, --model
// reads one in place of the text files and gives the same output byte for
// byte, and model --svg writes the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/Commands.h"
#include "model/AnalysisFile.h"
#include "model/CorpusAnalysis.h"
#include "scan/ScanInputFile.h"
#include "scan/StatusSink.h"

namespace kanaforge::cli {
namespace {

using test::CliRun;
using test::RunInProcess;
using test::TemporaryFolder;

// Binary mode and stream iterators keep each byte, white space included. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order matters: it is the order of the arguments and of the file names kept in the analysis.
std::vector<std::string> TextFiles() {
    return {test::Fixture("cli_words_open.txt"), test::Fixture("options_katakana_words.txt")};
}

// Takes args by value, so a test can put different tails after the same command: {"words",
// "--sjis"} is run once with the text files and once with --model and the analysis file.
std::vector<std::string> Args(std::vector<std::string> args, const std::vector<std::string>& tail) {
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
}

// The analysis file of the text files, written by model --output.
std::string WriteAnalysisFile(const TemporaryFolder& folder) {
    const std::string file = folder.Path() + "/corpus.kfa";
    const CliRun run = RunInProcess(Args({"model", "--output", file}, TextFiles()));
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    return file;
}

// ShowStatus has to be overridden to create a sink; the test has no use for the texts.
struct Quiet final : StatusSink {
    void ShowStatus(const std::string&) override {}
};

// Builds the same analysis by calling the scan and the model directly, then compares it with the
// written file as a whole. The words of both files must be gathered before AnalyzeCorpus, which
// works from them, and inputFiles must hold the paths just as they were given on the command line.
TEST(CliAnalysisFileTest, OutputHoldsTheWordsModelAndFileNamesOfTheTextRoute) {
    TemporaryFolder folder;
    const std::string file = WriteAnalysisFile(folder);
    Analysis expected;
    WordList fileWords;
    Quiet quiet;
    for (const std::string& text : TextFiles())
        ScanInputFile(text, expected.words, fileWords, quiet);
    expected.inputFiles = TextFiles();
    AnalyzeCorpus(expected.model, expected.words);
    EXPECT_EQ(ReadBytes(file), FormatAnalysisText(expected));
}

TEST(CliAnalysisFileTest, ModelFileGivesTheOutputOfTheTextFilesByteForByte) {
    TemporaryFolder folder;
    const std::string file = WriteAnalysisFile(folder);
    // Each generate has its own --seed, so that the two runs of a command can be compared byte for
    // byte. Between them the commands cover both output encodings, the model text, and lengths set
    // by --fixed, --max-source and --max.
    const std::vector<std::vector<std::string>> commands = {
        {"words"},
        {"words", "--sjis"},
        {"model"},
        {"generate", "--seed", "11", "--count", "300"},
        {"generate", "--seed", "12", "--count", "100", "--fixed", "7", "--sjis"},
        {"generate", "--seed", "13", "--count", "100", "--max-source", "input"},
        {"generate", "--seed", "14", "--count", "100", "--max", "14"},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun fromText = RunInProcess(Args(command, TextFiles()));
        const CliRun fromFile = RunInProcess(Args(command, {"--model", file}));
        // Stops the test here, as a failed text run leaves nothing to compare the other run with.
        ASSERT_EQ(fromText.exitCode, ExitOk) << command[0] << fromText.err;
        EXPECT_EQ(fromFile.exitCode, ExitOk) << command[0] << fromFile.err;
        EXPECT_EQ(fromFile.out, fromText.out) << command[0];
        EXPECT_EQ(fromFile.err, "");
    }
    // Written again from the file, the file is the same.
    const std::string copy = folder.Path() + "/copy.kfa";
    // The copy is made from the analysis file alone, so anything lost or reordered in reading it
    // would show as a difference in the bytes.
    EXPECT_EQ(RunInProcess({"model", "--model", file, "--output", copy}).exitCode, ExitOk);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(file));
}

// Covers a usage error, files that cannot be read or understood, and places that cannot be
// written. They share the code ExitUsage and leave standard output empty, so the message alone
// tells them apart; it is compared whole, with the path in it.
TEST(CliAnalysisFileTest, FailuresNameTheFile) {
    TemporaryFolder folder;
    const std::string file = WriteAnalysisFile(folder);
    const std::string text = test::Fixture("cli_words_open.txt");
    const std::string missing = folder.Path() + "/missing.kfa";
    // Several levels are missing, so neither the file for --output nor the folder for --svg can be
    // made there.
    const std::string noFolder = folder.Path() + "/no/such/folder/out.kfa";
    const std::string hugeNumber = folder.Path() + "/huge-number.kfa";
    std::ofstream(hugeNumber) << "{\"format\": \"kanaforge-analysis\",\n\"version\": 1e999}";
    // In the --svg case with file, the analysis file stands where a folder is expected: it exists,
    // so the failure comes only on opening letters.svg below it.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"words", "--model", file, text},
         "kanaforge-cli words: --model takes the place of the input files; give one or the "
         "other\nTry 'kanaforge-cli words --help'.\n"},
        {{"generate", "--model", missing},
         "kanaforge-cli: cannot read " + missing + ": No such file or directory\n"},
        {{"model", "--model", text},
         "kanaforge-cli: cannot use the analysis file " + text +
             ": not JSON: a syntax error on line 1\n"},
        {{"words", "--model", hugeNumber},
         "kanaforge-cli: cannot use the analysis file " + hugeNumber +
             ": a number too large to read on line 2\n"},
        {{"model", "--output", noFolder, text},
         "kanaforge-cli: cannot write " + noFolder + ": No such file or directory\n"},
        {{"model", "--svg", file, text},
         "kanaforge-cli: cannot write " + file + "/letters.svg: Not a directory\n"},
        {{"model", "--svg", noFolder, text},
         "kanaforge-cli: cannot create the folder " + noFolder + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, ExitUsage) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliAnalysisFileTest, SvgWritesEveryPictureIntoTheFolder) {
    TemporaryFolder folder;
    // Not created here: the command has to make the last folder of the path itself.
    const std::string pictures = folder.Path() + "/pictures";
    const CliRun run = RunInProcess(Args({"model", "--svg", pictures}, TextFiles()));
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    for (const char* name :
         {"letters.svg", "letters-by-frequency.svg", "lengths.svg", "follow.svg", "classes.svg"}) {
        // A picture that was not written reads as an empty string and fails both checks; one cut
        // short fails the check of its end.
        const std::string svg = ReadBytes(pictures + "/" + name);
        EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << name;
        EXPECT_TRUE(svg.ends_with("</svg>\n")) << name;
    }
}

}  // namespace
}  // namespace kanaforge::cli
