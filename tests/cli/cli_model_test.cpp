// kanaforge-cli model and generate, run in-process on small fixture files.
#include <gtest/gtest.h>

#include <QStringList>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

// コーヒーとｹｰｷ、ジョン・スミス / ガギ: 5 words, 15 letters, the longest 4.
QString CorpusFile() { return QString::fromUtf8(KANAFORGE_TEST_DATA "/cli_words_open.txt"); }

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

CliRun RunCommand(const QStringList& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunCli(args, out, err);
    return {exitCode, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CliModelTest, PrintsTheFieldsInRecordOrder) {
    const CliRun run = RunCommand({"model", CorpusFile()});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u);
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "WordCount",          "LetterCount",   "LongVowelChances", "VoiceableCount",
        "SemiVoiceableCount", "LongMarkCount", "VoicedMarkCount",  "SemiVoicedMarkCount",
        "LongMarkRate",       "VoicedRate",    "SemiVoicedRate",   "InputMaxLength",
        "ModelMaxLength",     "FollowMatrix",  "ClassMatrix",      "FirstLetterRate",
        "LastLetterRate",     "LetterRate",    "LetterClass",      "FollowOrder",
        "FirstOrder"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["WordCount"], 5);
    EXPECT_EQ(json["LetterCount"], 15);
    EXPECT_EQ(json["InputMaxLength"], 4);
    EXPECT_EQ(json["ModelMaxLength"], 3);
    // Matrices as arrays of rows, first index outer.
    ASSERT_EQ(json["FollowMatrix"].size(), 56u);
    EXPECT_EQ(json["FollowMatrix"][9].size(), 56u);
    EXPECT_EQ(json["FollowMatrix"][9][0], 0);  // nothing follows ｯ as ｦ
    ASSERT_EQ(json["ClassMatrix"].size(), 6u);
    EXPECT_EQ(json["ClassMatrix"][0].size(), 6u);
    EXPECT_EQ(json["LetterClass"][10], 7);  // ｰ
    EXPECT_EQ(json["FollowOrder"][0].size(), 56u);
}

TEST(CliGenerateTest, SameSeedSameNames) {
    const CliRun first = RunCommand({"generate", "--seed", "42", CorpusFile()});
    const CliRun again = RunCommand({"generate", "--seed", "42", CorpusFile()});
    const CliRun other = RunCommand({"generate", "--seed", "43", CorpusFile()});
    ASSERT_EQ(first.exitCode, ExitOk) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Lines(first.out).size(), 20u);
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST(CliGenerateTest, LengthOptionsAndEncoding) {
    const struct {
        QStringList options;
        int count;
        int minLetters, maxLetters;
        std::size_t bytesPerLetter;  // 3 for UTF-8 katakana, 2 for Shift-JIS
    } cases[] = {
        {{"--count", "7", "--fixed", "3"}, 7, 3, 3, 3},
        {{"--count", "30", "--fixed", "14", "--sjis"}, 30, 14, 14, 2},
        {{"--count", "30", "--max", "2"}, 30, 2, 2, 3},
        {{"--count", "50", "--max-source", "input"}, 50, 2, 4, 3},
        {{"--count", "50", "--max-source", "custom", "--max", "14", "--sjis"}, 50, 2, 14, 2},
        {{"--count", "0"}, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        const std::string context = c.options.join(' ').toStdString();
        const CliRun run = RunCommand(QStringList{"generate", "--seed", "7"} + c.options +
                                      QStringList{CorpusFile()});
        ASSERT_EQ(run.exitCode, ExitOk) << context << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.count)) << context;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size() % c.bytesPerLetter, 0u) << context;
            const auto letters = static_cast<int>(line.size() / c.bytesPerLetter);
            EXPECT_TRUE(letters >= c.minLetters && letters <= c.maxLetters) << context << line;
        }
    }
}

TEST(CliGenerateTest, FailuresGiveTheirExitCodesAndMessages) {
    const QString corpus = CorpusFile();
    const QString noKatakana = QString::fromUtf8(KANAFORGE_TEST_DATA "/cli_words_no_katakana.txt");
    const std::string prefix = "kanaforge-cli generate: ";
    const struct {
        QStringList args;
        int exitCode;
        std::string err;  // the first line of the error output
    } cases[] = {
        {{"--fixed", "1", corpus}, ExitUsage, prefix + "--fixed must be a length 2..14, not '1'"},
        {{"--fixed", "15", corpus}, ExitUsage, prefix + "--fixed must be a length 2..14, not '15'"},
        {{"--max", "0", corpus}, ExitUsage, prefix + "--max must be a length 2..14, not '0'"},
        {{"--max", "5", "--max-source", "model", corpus},
         ExitUsage,
         prefix + "--max goes with --max-source custom only"},
        {{"--max-source", "longest", corpus},
         ExitUsage,
         prefix + "--max-source must be model, input or custom, not 'longest'"},
        {{"--count", "-1", corpus},
         ExitUsage,
         prefix + "--count must be a whole number 0 or more, not '-1'"},
        {{"--count", "ten", corpus},
         ExitUsage,
         prefix + "--count must be a whole number 0 or more, not 'ten'"},
        {{"--seed", "4294967296", corpus},
         ExitUsage,
         prefix + "--seed must be a whole number 0..4294967295, not '4294967296'"},
        {{"--seed", "1"}, ExitUsage, prefix + "no input file"},
        {{"--seed"}, ExitUsage, prefix + "Missing value after '--seed'."},
        {{noKatakana},
         ExitNoWords,
         "kanaforge-cli: no katakana word found in " + noKatakana.toStdString()},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCommand(QStringList{"generate"} + c.args);
        const std::string context = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << context;
        EXPECT_EQ(run.out, "") << context;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err) << context;
    }
}

TEST(CliGenerateTest, StyleOption) {
    const QString corpus = CorpusFile();
    const CliRun standard = RunCommand({"generate", "--seed", "42", "--count", "50", corpus});
    const CliRun named =
        RunCommand({"generate", "--seed", "42", "--count", "50", "--style", "standard", corpus});
    ASSERT_EQ(standard.exitCode, ExitOk) << standard.err;
    EXPECT_EQ(named.exitCode, ExitOk);
    EXPECT_EQ(named.out, standard.out);

    const CliRun natural =
        RunCommand({"generate", "--seed", "42", "--count", "50", "--style", "natural", corpus});
    const CliRun again =
        RunCommand({"generate", "--seed", "42", "--count", "50", "--style", "natural", corpus});
    ASSERT_EQ(natural.exitCode, ExitOk) << natural.err;
    EXPECT_EQ(natural.err, "");
    EXPECT_EQ(natural.out, again.out);
    EXPECT_NE(natural.out, standard.out);
    const std::vector<std::string> lines = Lines(natural.out);
    EXPECT_EQ(lines.size(), 50u);
    for (const std::string& line : lines) {
        // UTF-8 katakana, 2 letters up to the model's maximum of 3.
        EXPECT_TRUE(line.size() == 6 || line.size() == 9) << line;
    }

    const std::string prefix = "kanaforge-cli generate: ";
    const struct {
        QStringList args;
        std::string err;  // the first line of the error output
    } failures[] = {
        {{"--style", "fancy", corpus}, prefix + "--style must be standard or natural, not 'fancy'"},
        {{"--style", "Natural", corpus},
         prefix + "--style must be standard or natural, not 'Natural'"},
        {{corpus, "--style"}, prefix + "Missing value after '--style'."},
    };
    for (const auto& c : failures) {
        const CliRun run = RunCommand(QStringList{"generate"} + c.args);
        EXPECT_EQ(run.exitCode, ExitUsage) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    }
}

TEST(CliModelTest, FailuresGiveTheirExitCodes) {
    EXPECT_EQ(RunCommand({"model"}).exitCode, ExitUsage);
    EXPECT_EQ(
        RunCommand({"model", QString::fromUtf8(KANAFORGE_TEST_DATA "/no_such_file.txt")}).exitCode,
        ExitUsage);
    EXPECT_EQ(
        RunCommand({"model", QString::fromUtf8(KANAFORGE_TEST_DATA "/cli_words_no_katakana.txt")})
            .exitCode,
        ExitNoWords);
}

}  // namespace
}  // namespace kanaforge::cli
