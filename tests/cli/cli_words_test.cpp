// kanaforge-cli words, run in-process on small fixture files: exact output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/SjisText.h"
#include "CliRun.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "text/SjisCodec.h"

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

// A line of a long run is decoded a piece at a time: the pieces must give
// what decoding the whole line gives, wherever a two-byte character falls,
// a lone lead byte at the end included.
TEST(CliWordsTest, LongLineIsWrittenAsItsWholeUtf8) {
    using kanaforge::test::Sjis;
    for (const std::string& front : {std::string(), std::string("a"), Sjis("ア") + "b"}) {
        std::string line = front;
        while (line.size() < 200000) line += Sjis("ヴァ");
        line += "\x83";
        std::ostringstream out;
        ASSERT_TRUE(WriteLine(out, line, false));
        EXPECT_TRUE(out.str() == SjisToUtf8(line) + "\n")
            << "front of " << front.size() << " bytes";
    }
}

}  // namespace
}  // namespace kanaforge::cli
