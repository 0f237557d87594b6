// kanaforge-cli generate, run in-process: its output for a seed, which the
// optional name conditions leave exactly as it is while none is given; each
// condition, the conditions no name can meet, a batch that runs out of
// attempts, the NG files and the romaji.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "../support/SjisText.h"
#include "CliRun.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::CliRun;
using test::Fixture;
using test::Lines;
using test::RunInProcess;

std::string TryHelp(const std::string& message) {
    return "kanaforge-cli generate: " + message + "\nTry 'kanaforge-cli generate --help'.\n";
}

CliRun Generate(std::vector<std::string> options) {
    std::vector<std::string> args{"generate"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(Fixture("options_katakana_words.txt"));
    return RunInProcess(args);
}

std::set<std::string> CorpusWords() {
    const std::vector<std::string> words =
        Lines(RunInProcess({"words", Fixture("options_katakana_words.txt")}).out);
    return {words.begin(), words.end()};
}

bool StartsWith(const std::string& name, const std::string& start) {
    return name.starts_with(start);
}
bool EndsWith(const std::string& name, const std::string& end) { return name.ends_with(end); }
bool Holds(const std::string& name, const std::string& word) {
    return name.find(word) != std::string::npos;
}

// Names a seed gives from one corpus, one a line, as composed before any
// name condition existed: the same seed must keep giving the same names.
TEST(CliGenerateTest, ASeedGivesTheSameNamesAsItAlwaysHas) {
    const std::string corpus = Fixture("options_katakana_words.txt");
    const struct {
        std::vector<std::string> options;
        std::string names;
    } cases[] = {
        {{"--seed", "7", "--count", "12"},
         "アラン\nウヌクル\nトンノン\nサン\nゼルアキス\nカル\nカズ\nサドダゴン\nガン\nゼブクス\nハ"
         "ス\n"
         "ウァコナ\n"},
        {{"--seed", "4294967295", "--count", "6", "--fixed", "5"},
         "セコズナス\nサグドイル\nセミハゼル\nクベカヌラ\nハゼガジル\nアネナウン\n"},
        {{"--seed", "0", "--count", "6", "--max-source", "input"},
         "トルガル\nパサラ\nトマオン\nガナツゲヒヨン\nペトウン\nミギラ\n"},
        {{"--seed", "123", "--count", "6", "--max", "14"},
         "ヴヘカスヨワル\nユス\nパカラハメトンゴソピクス\nカサッヌーホウリヨックラヤン\nパナリヌナ"
         "\n"
         "ヴオス\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(corpus);
        const CliRun run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, ExitOk) << c.options[1];
        EXPECT_EQ(run.out, c.names) << c.options[1];
        EXPECT_EQ(run.err, "") << c.options[1];
    }
}

// --style standard is the default, name for name; --style natural composes
// other names, the same for the same seed, from the text files or from the
// analysis file learned from them alike.
TEST(CliGenerateTest, StyleOption) {
    const std::vector<std::string> seed{"--seed", "42", "--count", "50"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), seed.begin(), seed.end());
        return more;
    };
    const CliRun standard = Generate(seed);
    const CliRun named = Generate(with({"--style", "standard"}));
    ASSERT_EQ(standard.exitCode, ExitOk) << standard.err;
    EXPECT_EQ(named.exitCode, ExitOk);
    EXPECT_EQ(named.out, standard.out);

    const CliRun natural = Generate(with({"--style", "natural"}));
    ASSERT_EQ(natural.exitCode, ExitOk) << natural.err;
    EXPECT_EQ(natural.err, "");
    EXPECT_EQ(Lines(natural.out).size(), 50u);
    EXPECT_NE(natural.out, standard.out);
    EXPECT_EQ(Generate(with({"--style", "natural"})).out, natural.out);

    const std::string kfa = testing::TempDir() + "cli_style_option.kfa";
    ASSERT_EQ(
        RunInProcess({"model", "--output", kfa, Fixture("options_katakana_words.txt")}).exitCode,
        ExitOk);
    std::vector<std::string> fromFile{"generate"};
    const std::vector<std::string> options = with({"--style", "natural", "--model", kfa});
    fromFile.insert(fromFile.end(), options.begin(), options.end());
    const CliRun opened = RunInProcess(fromFile);
    EXPECT_EQ(opened.exitCode, ExitOk) << opened.err;
    EXPECT_EQ(opened.out, natural.out);
}

// Each condition holds for every name, which the same seed without it
// breaks for some name; kana in any form give the same names.
TEST(CliGenerateTest, EveryNameMeetsTheConditionsGiven) {
    const std::set<std::string> corpus = CorpusWords();
    const std::vector<std::string> plain = Lines(Generate({"--seed", "7", "--count", "300"}).out);
    const struct {
        const char* label;
        std::vector<std::string> options;
        std::function<bool(const std::string& name, const std::vector<std::string>& before)> meets;
    } cases[] = {
        {"--novel", {"--novel"}, [&](auto& name, auto&) { return !corpus.contains(name); }},
        {"--unique",
         {"--unique"},
         [](auto& name, auto& before) {
             return std::find(before.begin(), before.end(), name) == before.end();
         }},
        {"--starts-with ア",
         {"--starts-with", "ア"},
         [](auto& name, auto&) { return StartsWith(name, "ア"); }},
        {"--starts-with あ (hiragana)",
         {"--starts-with", "あ"},
         [](auto& name, auto&) { return StartsWith(name, "ア"); }},
        {"--starts-with ｱ (half width)",
         {"--starts-with", "ｱ"},
         [](auto& name, auto&) { return StartsWith(name, "ア"); }},
        {"--starts-with サ --starts-with セ",
         {"--starts-with", "サ", "--starts-with", "セ"},
         [](auto& name, auto&) { return StartsWith(name, "サ") || StartsWith(name, "セ"); }},
        {"--ends-with ル",
         {"--ends-with", "ル"},
         [](auto& name, auto&) { return EndsWith(name, "ル"); }},
        {"--contains ラ --contains ン",
         {"--contains", "ラ", "--contains", "ン"},
         [](auto& name, auto&) { return Holds(name, "ラ") && Holds(name, "ン"); }},
        {"--excludes ン --excludes ス",
         {"--excludes", "ン", "--excludes", "ス"},
         [](auto& name, auto&) { return !Holds(name, "ン") && !Holds(name, "ス"); }},
        {"--ng-file",
         {"--ng-file", Fixture("cli_ng_words_kana_of_every_form.txt")},
         [](auto& name, auto&) {
             return !Holds(name, "パン") && !Holds(name, "サクラ") && !Holds(name, "クン");
         }},
    };
    for (const auto& c : cases) {
        std::vector<std::string> before;
        bool someFails = false;
        for (const std::string& name : plain) {
            someFails = someFails || !c.meets(name, before);
            before.push_back(name);
        }
        EXPECT_TRUE(someFails) << c.label;

        std::vector<std::string> options{"--seed", "7", "--count", "300"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const CliRun run = Generate(options);
        EXPECT_EQ(run.exitCode, ExitOk) << c.label;
        EXPECT_EQ(run.err, "") << c.label;
        const std::vector<std::string> names = Lines(run.out);
        EXPECT_EQ(names.size(), 300u) << c.label;
        before.clear();
        for (const std::string& name : names) {
            EXPECT_TRUE(c.meets(name, before)) << c.label << ": " << name;
            before.push_back(name);
        }
    }
    EXPECT_EQ(Generate({"--seed", "7", "--starts-with", "あ"}).out,
              Generate({"--seed", "7", "--starts-with", "ア"}).out);
}

// --no-ng leaves the NG files out: the names are those of no file.
TEST(CliGenerateTest, NoNgLeavesOutTheNgFiles) {
    const std::string ng = Fixture("cli_ng_words_kana_of_every_form.txt");
    const CliRun plain = Generate({"--seed", "7", "--count", "300"});
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--ng-file", ng, "--no-ng"},
          std::vector<std::string>{"--no-ng", "--ng-file", ng}}) {
        std::vector<std::string> args{"--seed", "7", "--count", "300"};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(Generate(args).out, plain.out);
    }
}

// What no name can meet is said before anything is composed; a batch that
// runs out of attempts says how many names met the conditions.
TEST(CliGenerateTest, ImpossibleConditionsAndShortBatchesEndWithExitCode3) {
    const std::string prefix = "kanaforge-cli generate: ";
    const struct {
        std::vector<std::string> options;
        int lines;
        std::string err;
    } cases[] = {
        {{"--starts-with", "ヲ"},
         0,
         prefix + "no name can meet --starts-with ヲ: the model never begins a name with ヲ\n"},
        {{"--starts-with", "ヲ", "--starts-with", "ぬ"},
         0,
         prefix + "no name can meet any of the 2 --starts-with words; the first, ヲ: the model "
                  "never begins a name with ヲ\n"},
        {{"--ends-with", "ヲ"},
         0,
         prefix + "no name can meet --ends-with ヲ: the model never ends a name with ヲ\n"},
        {{"--contains", "ヰ"},
         0,
         prefix + "no name can meet --contains ヰ: the model never composes ヰ\n"},
        {{"--fixed", "2", "--contains", "アイウ"},
         0,
         prefix + "no name can meet --contains アイウ: アイウ has 3 letters, and the names have at "
                  "most 2\n"},
        {{"--contains", "パンダ", "--ng-file", Fixture("cli_ng_words_kana_of_every_form.txt")},
         0,
         prefix + "no name can meet --contains パンダ: パンダ holds パン, which --excludes or the "
                  "NG words leave out\n"},
        {{"--seed", "1", "--unique", "--fixed", "2", "--count", "500"},
         126,
         prefix + "126 of 500 names met the conditions in 500000 attempts\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Generate(c.options);
        EXPECT_EQ(run.exitCode, ExitFewerNames) << c.err;
        EXPECT_EQ(Lines(run.out).size(), static_cast<std::size_t>(c.lines)) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliGenerateTest, BadConditionsAndNgFiles) {
    const struct {
        std::vector<std::string> options;
        std::string err;
    } cases[] = {
        {{"--starts-with", "abc"},
         TryHelp("--starts-with must be a word of katakana, hiragana or half-width katakana, not "
                 "'abc'")},
        {{"--excludes", "ア ン"},
         TryHelp("--excludes must be a word of katakana, hiragana or half-width katakana, not "
                 "'ア ン'")},
        {{"--contains", ""},
         TryHelp("--contains must be a word of katakana, hiragana or half-width katakana, not ''")},
        {{"--long-vowels", "ou"}, TryHelp("--long-vowels goes with --romaji only")},
        {{"--romaji", "--long-vowels", "long"},
         TryHelp("--long-vowels must be macron, ou or double, not 'long'")},
        {{"--romaji", "--sjis"},
         TryHelp("--romaji with --sjis needs --long-vowels ou or double: macrons have no "
                 "Shift-JIS form")},
        {{"--ng-file", Fixture("cli_ng_words_not_kana.txt")},
         "kanaforge-cli: " + Fixture("cli_ng_words_not_kana.txt") +
             ": 'banana' is not a word of katakana, hiragana or half-width katakana\n"},
        {{"--ng-file", Fixture("no_such_file.txt")},
         "kanaforge-cli: cannot read " + Fixture("no_such_file.txt") +
             ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Generate(c.options);
        EXPECT_EQ(run.exitCode, ExitUsage) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

// The names are those of the same seed without --romaji, each followed by a
// tab and its reading.
TEST(CliGenerateTest, RomajiFollowsEachNameAfterATab) {
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{"--romaji"}, "アラン\tAran\nウヌクル\tUnukuru\nトンノン\tTonnon\n"},
        {{"--seed", "3", "--contains", "オー", "--romaji"}, "カチオール\tKachiōru\n"},
        {{"--seed", "3", "--contains", "オー", "--romaji", "--long-vowels", "ou"},
         "カチオール\tKachiouru\n"},
        {{"--seed", "3", "--contains", "オー", "--romaji", "--long-vowels", "double"},
         "カチオール\tKachiooru\n"},
        {{"--sjis", "--romaji", "--long-vowels", "ou"},
         "\x83\x41\x83\x89\x83\x93\tAran\n\x83\x45\x83\x6B\x83\x4E\x83\x8B\tUnukuru\n"
         "\x83\x67\x83\x93\x83\x6D\x83\x93\tTonnon\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options{"--seed", "7", "--count", "3"};
        if (c.options.front() == "--seed") options = {"--count", "1"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const CliRun run = Generate(options);
        EXPECT_EQ(run.exitCode, ExitOk);
        EXPECT_EQ(run.out, c.out);
    }
}

// FNV-1a of the whole output.
std::uint64_t OutputDigest(const std::string& out) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : out) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// Thousands of names in every output form, pinned by the digest of the
// output as recorded when these cases were written: the names, their bytes
// in UTF-8 and in Shift-JIS, and the readings must not change, however the
// output is assembled (the output is larger than any buffer in between).
TEST(CliGenerateTest, LongOutputsStayByteForByte) {
    const struct {
        std::vector<std::string> options;
        std::uint64_t digest;
    } cases[] = {
        {{"--seed", "1"}, 0xbfb42a83944862b0u},
        {{"--seed", "2", "--sjis"}, 0xdf5acc3e3222b284u},
        {{"--seed", "3", "--fixed", "14"}, 0x89f367abb26cd8aeu},
        {{"--seed", "4", "--romaji", "--long-vowels", "ou"}, 0xa449ef6fdc9aa9d2u},
        {{"--seed", "5", "--sjis", "--romaji", "--long-vowels", "double"}, 0x0c1d26b1b94c23e5u},
        {{"--seed", "6", "--style", "natural", "--max", "14"}, 0xb903cd904bc09a46u},
        {{"--seed", "7", "--starts-with", "カ", "--excludes", "ル"}, 0x126ddb433ffd2367u},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options{"--count", "6000"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const CliRun run = Generate(options);
        EXPECT_EQ(run.exitCode, ExitOk) << c.options[1];
        EXPECT_EQ(Lines(run.out).size(), 6000u) << c.options[1];
        EXPECT_EQ(OutputDigest(run.out), c.digest)
            << c.options[1] << ": 0x" << std::hex << OutputDigest(run.out);
    }
}

// Lines gathered by a LineBuffer are the bytes WriteLine writes for each:
// the table's kana, signs and hiragana, and from any other character on
// (kanji, half-width kana, a byte no character has, a lone lead byte at
// the end) what the codec gives for the rest; in both output forms.
TEST(CliGenerateTest, BufferedLinesAreWhatWriteLineWrites) {
    using kanaforge::test::Sjis;
    const std::string texts[] = {
        "",
        Sjis("アラン"),
        Sjis("ヴァー・ぁゝ") + "abc",
        Sjis("カ漢字ナ"),
        "\xB1\xDE" + Sjis("ン"),
        Sjis("ン") + "\x80\xA0\xFD" + Sjis("ア"),
        Sjis("ア") + "\x83",
    };
    for (const bool raw : {false, true}) {
        std::ostringstream expected;
        std::ostringstream buffered;
        LineBuffer lines(buffered, raw);
        for (int round = 0; round < 4000; ++round) {  // past the buffer's size
            for (const std::string& text : texts) {
                ASSERT_TRUE(WriteLine(expected, text, raw));
                lines.AppendText(text);
                ASSERT_TRUE(lines.EndLine());
            }
        }
        ASSERT_TRUE(lines.Flush());
        EXPECT_TRUE(buffered.str() == expected.str()) << "raw " << raw;
    }
}

}  // namespace
}  // namespace kanaforge::cli
