// kanaforge-cli words, run in-process on small fixture files: exact output
// and exit codes.
#include <gtest/gtest.h>

#include <QStringList>
#include <sstream>

#include "../support/SjisText.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

QString Fixture(const char* name) {
    return QString::fromUtf8(KANAFORGE_TEST_DATA) + QLatin1Char('/') + QString::fromUtf8(name);
}

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

CliRun RunWords(const QStringList& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunCli(args, out, err);
    return {exitCode, out.str(), err.str()};
}

// The second file is added to the first; a word of both is printed once, and
// the byte 0xA0, which code page 932 does not map, prints as U+FFFD.
TEST(CliWordsTest, PrintsTheCorpusOfAllFilesAsUtf8) {
    const CliRun run = RunWords({"words", Fixture("cli_words_open.txt"),
                            Fixture("cli_words_add_unmapped_byte.txt")});
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_EQ(run.out, "ア\uFFFDイ\nガギ\nケーキ\nコーヒー\nジョン\nスミス\nヴァ\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliWordsTest, SjisOptionPrintsTheRawBytes) {
    const CliRun run = RunWords({"words", "--sjis", Fixture("cli_words_add_unmapped_byte.txt")});
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    using test::Sjis;
    EXPECT_EQ(run.out, Sjis("ア") + "\xA0" + Sjis("イ\nコーヒー\nヴァ\n"));
}

TEST(CliWordsTest, FailuresGiveTheirExitCodesAndMessages) {
    const QString missing = Fixture("no_such_file.txt");
    const struct {
        QStringList args;
        int exitCode;
        std::string err;  // the first line of the error output
    } cases[] = {
        {{"words", Fixture("cli_words_no_katakana.txt")},
         ExitNoWords,
         "kanaforge-cli: no katakana word found in " +
             Fixture("cli_words_no_katakana.txt").toStdString()},
        {{"words", Fixture("cli_words_open.txt"), missing},
         ExitUsage,
         "kanaforge-cli: cannot read " + missing.toStdString() + ": No such file or directory"},
        {{"words"}, ExitUsage, "kanaforge-cli words: no input file"},
        {{"words", "--utf16", Fixture("cli_words_open.txt")},
         ExitUsage,
         "kanaforge-cli words: Unknown option 'utf16'."},
    };
    for (const auto& c : cases) {
        const CliRun run = RunWords(c.args);
        const std::string context = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << context;
        EXPECT_EQ(run.out, "") << context;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err) << context;
    }
}

TEST(CliWordsTest, HelpGoesToStandardOutput) {
    const CliRun run = RunWords({"words", "--help"});
    EXPECT_EQ(run.exitCode, ExitOk);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Usage: kanaforge-cli words [--sjis] FILE...");
}

}  // namespace
}  // namespace kanaforge::cli
