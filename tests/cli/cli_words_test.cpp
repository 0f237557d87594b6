// kanaforge-cli words, run in-process on small fixture files: exact output.
#include <gtest/gtest.h>

#include "../support/SjisText.h"
#include "CliRun.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::Fixture;
using test::RunInProcess;

// The second file is added to the first; a word of both is printed once, and
// the byte 0xA0, which code page 932 does not map, prints as U+FFFD.
TEST(CliWordsTest, PrintsTheCorpusOfAllFilesAsUtf8) {
    const test::CliRun run = RunInProcess(
        {"words", Fixture("cli_words_open.txt"), Fixture("cli_words_add_unmapped_byte.txt")});
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_EQ(run.out, "ア\uFFFDイ\nガギ\nケーキ\nコーヒー\nジョン\nスミス\nヴァ\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliWordsTest, SjisOptionPrintsTheRawBytes) {
    const test::CliRun run =
        RunInProcess({"words", "--sjis", Fixture("cli_words_add_unmapped_byte.txt")});
    EXPECT_EQ(run.exitCode, ExitOk) << run.err;
    using kanaforge::test::Sjis;
    EXPECT_EQ(run.out, Sjis("ア") + "\xA0" + Sjis("イ\nコーヒー\nヴァ\n"));
}

TEST(CliWordsTest, HelpGoesToStandardOutput) {
    const test::CliRun run = RunInProcess({"words", "--help"});
    EXPECT_EQ(run.exitCode, ExitOk);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Usage: kanaforge-cli words [--sjis] [--] FILE...");
}

}  // namespace
}  // namespace kanaforge::cli
