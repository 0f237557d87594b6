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
              "Usage: kanaforge-cli words [--sjis] [--encoding E] [--] FILE...");
}

// The same text in UTF-8, UTF-16 with its mark and EUC-JP: the same words,
// detected or given, from a file and from standard input.
TEST(CliWordsTest, EveryEncodingGivesTheSameWords) {
    const test::CliRun utf8 = RunInProcess({"words", Fixture("encoding_same_text.txt")});
    ASSERT_EQ(utf8.exitCode, ExitOk) << utf8.err;
    EXPECT_NE(utf8.out.find("クロワッサン\n"), std::string::npos);
    struct Case {
        const char* fixture;
        const char* encoding;
    };
    const Case cases[] = {
        {"encoding_same_text.txt", "utf-8"},
        {"encoding_same_text_utf16le.txt", "utf-16le"},
        {"encoding_same_text_euc_jp.txt", "euc-jp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        for (const std::string& encoding : {std::string("auto"), std::string(c.encoding)}) {
            const test::CliRun run =
                RunInProcess({"words", "--encoding", encoding, Fixture(c.fixture)});
            EXPECT_EQ(run.exitCode, ExitOk) << run.err;
            EXPECT_EQ(run.out, utf8.out) << encoding;
            EXPECT_EQ(run.err, "");
        }
        std::ifstream in(Fixture(c.fixture), std::ios::binary);
        test::ProgramOptions options;
        options.input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const test::ProgramRun piped = test::RunProgram({"words", "-"}, options);
        EXPECT_EQ(piped.exitCode, ExitOk) << piped.err;
        EXPECT_EQ(piped.out, utf8.out);
    }
}

// What reading passed over is told on standard error; the words stay as
// they are.
TEST(CliWordsTest, WarnsOfInvalidBytesAndOfTheEndOfTextMark) {
    const test::CliRun marked =
        RunInProcess({"words", Fixture("scan_mixed_line_ends_and_eof_mark.txt")});
    EXPECT_EQ(marked.exitCode, ExitOk);
    EXPECT_EQ(marked.err,
              "kanaforge-cli: warning: " + Fixture("scan_mixed_line_ends_and_eof_mark.txt") +
                  ": Ctrl+Z (0x1A) at byte 61 ends the text; the bytes after it "
                  "were not read\n");

    const std::string file = Fixture("cli_words_utf8_with_an_invalid_byte.txt");
    const test::CliRun invalid = RunInProcess({"words", file});
    EXPECT_EQ(invalid.exitCode, ExitOk) << invalid.err;
    EXPECT_NE(invalid.out.find("\nロワッサン\n"), std::string::npos) << invalid.out;
    EXPECT_EQ(invalid.err, "kanaforge-cli: warning: " + file +
                               ": 1 invalid UTF-8 sequence read as ending a word\n");
}

TEST(CliWordsTest, MostlyInvalidTextIsRefusedNamingFileAndEncoding) {
    const std::string file = Fixture("ui_utf8_mark_before_shift_jis.txt");
    const test::CliRun run = RunInProcess({"words", file});
    EXPECT_EQ(run.exitCode, ExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("kanaforge-cli: cannot read " + file + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("not valid UTF-8"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--encoding"), std::string::npos) << run.err;
}

TEST(CliWordsTest, UnknownEncodingIsAUsageError) {
    const test::CliRun run =
        RunInProcess({"words", "--encoding", "latin1", Fixture("cli_words_open.txt")});
    EXPECT_EQ(run.exitCode, ExitUsage);
    EXPECT_NE(run.err.find("--encoding must be auto, shift-jis"), std::string::npos) << run.err;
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
