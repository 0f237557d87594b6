// kanaforge-cli words, run in-process on small fixture files: exact output.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "CliRun.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "text/ShiftJis.h"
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

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A word list is a corpus: `words --sjis` reads its own output back as the
// same words (but for words with a sign). And a corpus cut into shards after line ends, each
// shard's `words --sjis` merged as `sort -m -u` with LC_ALL=C merges them (in byte order, each line
// once), gives the words of the whole, wherever it is cut.
TEST(CliWordsTest, SjisOutputIsACorpusAndShardsMergeToTheWhole) {
    const test::TemporaryFolder folder;
    const std::string corpus = ReadWhole(Fixture("scan_japanese_prose_crlf.txt"));
    const test::CliRun whole =
        RunInProcess({"words", "--sjis", Fixture("scan_japanese_prose_crlf.txt")});
    ASSERT_EQ(whole.exitCode, ExitOk) << whole.err;

    // A half-width sign of a run (･ ｡ ｢ ｣ ､) becomes a full-width sign, which
    // is no katakana: such a word (ジョン・スミス here) is read back as its
    // parts. Every other word comes back as it is.
    std::string kanaWords;
    bool signWord = false;
    for (const std::string& word : test::Lines(whole.out)) {
        bool kana = true;
        for (std::size_t i = 0; i + 1 < word.size(); i += 2) {
            kana = kana && IsFullWidthKana(static_cast<unsigned char>(word[i]),
                                           static_cast<unsigned char>(word[i + 1]));
        }
        if (kana) {
            kanaWords += word + "\n";
        } else {
            signWord = true;
        }
    }
    ASSERT_TRUE(signWord);
    const std::string list = folder.Path() + "/words.sjis";
    WriteWhole(list, kanaWords);
    EXPECT_EQ(RunInProcess({"words", "--sjis", list}).out, kanaWords);

    std::vector<std::size_t> lineEnds;
    for (std::size_t at = corpus.find("\r\n"); at != std::string::npos;
         at = corpus.find("\r\n", at + 2)) {
        lineEnds.push_back(at + 2);
    }
    ASSERT_GE(lineEnds.size(), 4u);
    for (std::size_t step = 1; step <= 3; ++step) {
        std::set<std::string> merged;
        std::size_t begin = 0;
        for (std::size_t k = step - 1; begin < corpus.size(); k += step) {
            const std::size_t end = k < lineEnds.size() ? lineEnds[k] : corpus.size();
            const std::string shard = folder.Path() + "/shard.sjis";
            WriteWhole(shard, corpus.substr(begin, end - begin));
            const test::CliRun run = RunInProcess({"words", "--sjis", shard});
            for (const std::string& word : test::Lines(run.out)) merged.insert(word);
            begin = end;
        }
        std::string joined;
        for (const std::string& word : merged) joined += word + "\n";
        EXPECT_EQ(joined, whole.out) << "a shard every " << step << " lines";
    }
}

}  // namespace
}  // namespace kanaforge::cli
