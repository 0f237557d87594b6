// kanaforge-cli's command line, run in-process: the top level, every way a
// command line can fail with its exit code and message, and the forms of
// options and file names that are accepted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "CliRun.h"
#include "cli/CliArguments.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::CliRun;
using test::Fixture;
using test::Lines;
using test::RunInProcess;

// Names the failing case in a message. The quotes make blanks and empty arguments visible:
// {"--count", " 5"} gives '--count' ' 5'.
std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "'" + arg + "' ";
    return text;
}

// The form of a usage error. For "kanaforge-cli words" and "no input file" it gives "kanaforge-cli
// words: no input file", then a line "Try 'kanaforge-cli words --help'.", each with its LF. The
// program part includes the command once one is known, so the hint leads to that command's own
// help.
std::string TryHelp(const std::string& program, const std::string& message) {
    return program + ": " + message + "\nTry '" + program + " --help'.\n";
}

const std::string Version = "kanaforge-cli " KANAFORGE_PROJECT_VERSION "\n";

// An option before the command belongs to the top level, so --sjis is unknown there although words
// accepts it. After a command, --version still prints the version of the whole program, even
// between other options and a file name.
TEST(CliCommandLineTest, TopLevelHelpVersionAndMistakes) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string outStart;  // the start of standard output
        std::string err;
    } cases[] = {
        {{},
         ExitUsage,
         "",
         TryHelp("kanaforge-cli", "no command given (words, model or generate)")},
        {{"frobnicate", "x.txt"},
         ExitUsage,
         "",
         TryHelp("kanaforge-cli", "unknown command 'frobnicate'")},
        {{"--sjis", "words"}, ExitUsage, "", TryHelp("kanaforge-cli", "unknown option '--sjis'")},
        {{"--help"}, ExitOk, "Usage: kanaforge-cli COMMAND [OPTIONS] [--] FILE...\n", ""},
        {{"-h"}, ExitOk, "Usage: kanaforge-cli COMMAND [OPTIONS] [--] FILE...\n", ""},
        {{"--version"}, ExitOk, Version, ""},
        {{"-v"}, ExitOk, Version, ""},
        {{"words", "--version"}, ExitOk, Version, ""},
        {{"model", "--version"}, ExitOk, Version, ""},
        {{"generate", "--count", "3", "--version", "corpus.txt"}, ExitOk, Version, ""},
        {{"model", "-h"},
         ExitOk,
         "Usage: kanaforge-cli model [--output FILE.kfa] [--svg DIR] [--] FILE...\n",
         ""},
        {{"generate", "--help"}, ExitOk, "Usage: kanaforge-cli generate [--seed N]", ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << Join(c.args);
        // Compares only as much as the case gives, so the help may change below its first line
        // without touching this table.
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << Join(c.args);
        EXPECT_EQ(run.err, c.err) << Join(c.args);
    }
}

TEST(CliCommandLineTest, TopLevelHelpNamesTheCommandsStandardInputAndTheEndOfOptions) {
    const std::string help = RunInProcess({"--help"}).out;
    // The two leading blanks tie the command forms to the indented list of commands, apart from
    // the usage line.
    for (const char* text :
         {"  words [--sjis] FILE...", "  model [--output FILE.kfa] [--svg DIR] FILE...",
          "  generate [--seed N]", "A FILE of - reads standard input",
          "After -- every argument is a FILE"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

// Every failure: nothing on standard output, its exit code, and on standard
// error one line saying what is wrong (with where to look for a usage error).
TEST(CliCommandLineTest, FailuresGiveTheirExitCodesAndMessages) {
    // The three inputs fail in different ways: the first has katakana words and lets a case fail
    // by its options alone, the second can be read but has no such word (ExitNoWords), and the
    // third does not exist (ExitUsage).
    const std::string corpus = Fixture("cli_words_open.txt");
    const std::string noKatakana = Fixture("cli_words_no_katakana.txt");
    const std::string missing = Fixture("no_such_file.txt");
    // These three build the usage error of their command. Failures about the files themselves are
    // written out in the table instead, because they start with plain "kanaforge-cli: " and have
    // no line about --help.
    const auto words = [](const std::string& message) {
        return TryHelp("kanaforge-cli words", message);
    };
    const auto model = [](const std::string& message) {
        return TryHelp("kanaforge-cli model", message);
    };
    const auto generate = [](const std::string& message) {
        return TryHelp("kanaforge-cli generate", message);
    };
    // The limits are the largest int, 2^31 - 1, and the largest unsigned 32-bit number, 2^32 - 1.
    // The table tries the first number past each, 2147483648 and 4294967296, and a count too long
    // even for 64 bits. The message repeats the argument unchanged, so ' 5' keeps its blank.
    const std::string countRange = "--count must be a whole number 0..2147483647, not ";
    const std::string seedRange = "--seed must be a whole number 0..4294967295, not ";
    // An option that needs a value takes the next argument whatever it looks like: after --count,
    // "-1" is a bad number and not an unknown option, and a file name there is reported as a bad
    // number too. A missing file outweighs the others: with corpus, noKatakana and missing
    // together no words are printed and the code is ExitUsage. When no file has a word, the
    // message lists them as given, so the same file named twice appears twice.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"words", noKatakana},
         ExitNoWords,
         "kanaforge-cli: no katakana word found in " + noKatakana + "\n"},
        {{"words", corpus, noKatakana, missing},
         ExitUsage,
         "kanaforge-cli: cannot read " + missing + ": No such file or directory\n"},
        {{"words", KANAFORGE_TEST_DATA},
         ExitUsage,
         "kanaforge-cli: cannot read " KANAFORGE_TEST_DATA ": Is a directory\n"},
        {{"words"}, ExitUsage, words("no input file")},
        {{"words", "--sjis"}, ExitUsage, words("no input file")},
        {{"words", "--utf16", corpus}, ExitUsage, words("unknown option '--utf16'")},
        {{"words", "--sjis=yes", corpus}, ExitUsage, words("'--sjis' takes no value")},
        {{"words", "-x", corpus}, ExitUsage, words("unknown option '-x'")},
        {{"words", "-dash.txt"}, ExitUsage, words("unknown option '-dash.txt'")},
        {{"words", "-", corpus, "-"}, ExitUsage, words("standard input (-) can be read once only")},
        {{"model"}, ExitUsage, model("no input file")},
        {{"model", "--seed", "1", corpus}, ExitUsage, model("unknown option '--seed'")},
        {{"model", missing},
         ExitUsage,
         "kanaforge-cli: cannot read " + missing + ": No such file or directory\n"},
        {{"model", noKatakana, noKatakana},
         ExitNoWords,
         "kanaforge-cli: no katakana word found in " + noKatakana + ", " + noKatakana + "\n"},
        {{"generate", "--fixed", "1", corpus},
         ExitUsage,
         generate("--fixed must be a length 2..14, not '1'")},
        {{"generate", "--fixed", "15", corpus},
         ExitUsage,
         generate("--fixed must be a length 2..14, not '15'")},
        {{"generate", "--fixed=", corpus},
         ExitUsage,
         generate("--fixed must be a length 2..14, not ''")},
        {{"generate", "--max", "0", corpus},
         ExitUsage,
         generate("--max must be a length 2..14, not '0'")},
        {{"generate", "--max", "5", "--max-source", "model", corpus},
         ExitUsage,
         generate("--max goes with --max-source custom only")},
        {{"generate", "--max-source", "longest", corpus},
         ExitUsage,
         generate("--max-source must be model, input or custom, not 'longest'")},
        {{"generate", "--style", "fancy", corpus},
         ExitUsage,
         generate("--style must be standard or natural, not 'fancy'")},
        {{"generate", "--style", "Natural", corpus},
         ExitUsage,
         generate("--style must be standard or natural, not 'Natural'")},
        {{"generate", corpus, "--style"}, ExitUsage, generate("'--style' needs a value")},
        {{"generate", "--count", "-1", corpus}, ExitUsage, generate(countRange + "'-1'")},
        {{"generate", "--count", "ten", corpus}, ExitUsage, generate(countRange + "'ten'")},
        {{"generate", "--count", " 5", corpus}, ExitUsage, generate(countRange + "' 5'")},
        {{"generate", "--count", "5 ", corpus}, ExitUsage, generate(countRange + "'5 '")},
        {{"generate", "--count", "+5", corpus}, ExitUsage, generate(countRange + "'+5'")},
        {{"generate", "--count", "2147483648", corpus},
         ExitUsage,
         generate(countRange + "'2147483648'")},
        {{"generate", "--count", "99999999999999999999999", corpus},
         ExitUsage,
         generate(countRange + "'99999999999999999999999'")},
        {{"generate", "--count", corpus}, ExitUsage, generate(countRange + "'" + corpus + "'")},
        {{"generate", "--seed", "4294967296", corpus},
         ExitUsage,
         generate(seedRange + "'4294967296'")},
        {{"generate", "--seed", "-1", corpus}, ExitUsage, generate(seedRange + "'-1'")},
        {{"generate", "--seed", "abc", corpus}, ExitUsage, generate(seedRange + "'abc'")},
        {{"generate", "--seed", "1"}, ExitUsage, generate("no input file")},
        {{"generate", corpus, "--seed"}, ExitUsage, generate("'--seed' needs a value")},
        {{"generate", noKatakana},
         ExitNoWords,
         "kanaforge-cli: no katakana word found in " + noKatakana + "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << Join(c.args);
        // No failing command may leave part of a result behind, as a script could take it for a
        // complete one.
        EXPECT_EQ(run.out, "") << Join(c.args);
        EXPECT_EQ(run.err, c.err) << Join(c.args);
    }
}

// Uses the number of generated names to see which --count took effect. Leading zeros are accepted,
// so "007" gives 7 names, and 0 is a valid count that succeeds with no output. The largest seed,
// 4294967295, is accepted, next to the refused 4294967296 in the table of failures.
TEST(CliCommandLineTest, OptionFormsAndOrder) {
    const std::string corpus = Fixture("cli_words_open.txt");
    const struct {
        std::vector<std::string> args;
        std::size_t names;
    } cases[] = {
        {{"generate", "--count", "5", corpus}, 5},
        {{"generate", "--count=5", corpus}, 5},
        {{"generate", corpus, "--count", "5"}, 5},                  // options may follow the files
        {{"generate", "--count", "3", "--count", "5", corpus}, 5},  // the last one counts
        {{"generate", "--count", "007", corpus}, 7},
        {{"generate", "--count", "0", corpus}, 0},
        {{"generate", "--seed", "4294967295", "--count", "2", corpus}, 2},
        {{"generate", "--seed=0", "--count=1", "--", corpus}, 1},
    };
    for (const auto& c : cases) {
        const CliRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, ExitOk) << Join(c.args) << run.err;
        // Names are printed one to a line, so the number of lines is the number of names.
        EXPECT_EQ(Lines(run.out).size(), c.names) << Join(c.args);
    }
}

// Runs in another working folder for the rest of the scope.
class WorkingFolder {
public:
    // The old folder is remembered before the change, since the initializer runs ahead of the
    // body. The working folder belongs to the whole process, so RunCli, called in the same
    // process, resolves relative names against the new one.
    explicit WorkingFolder(const std::string& path) : previous_(::get_current_dir_name()) {
        EXPECT_EQ(::chdir(path.c_str()), 0);
    }
    // A copy would go back to the old folder and free the same string a second time.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder() {
        // Goes back first, as the string is still needed for it.
        EXPECT_EQ(::chdir(previous_), 0);
        ::free(previous_);
    }

private:
    // Allocated by get_current_dir_name with malloc, hence owned here and released with free.
    char* previous_;
};

// After "--" every argument is a file, also one that looks like an option.
TEST(CliCommandLineTest, DoubleDashEndsTheOptions) {
    test::TemporaryFolder folder;
    folder.CopyIn(Fixture("cli_words_open.txt"), "-dash.txt");
    folder.CopyIn(Fixture("cli_words_open.txt"), "--sjis");
    // Declared after folder and so destroyed before it: the process has left the temporary folder
    // by the time that is removed.
    WorkingFolder inFolder(folder.Path());
    // The five words of the fixture. Naming two copies of it gives the same text, so a word found
    // in both files is printed once.
    const std::string words = "ガギ\nケーキ\nコーヒー\nジョン\nスミス\n";
    // The names are relative on purpose: with a folder in front they would no longer start with a
    // dash. In the last case "--" comes too late, and "-dash.txt" is still read as an option.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    } cases[] = {
        {{"words", "--", "-dash.txt"}, ExitOk, words},
        {{"words", "--", "--sjis", "-dash.txt"}, ExitOk, words},  // two files, the same words
        {{"words", "-dash.txt", "--"}, ExitUsage, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << Join(c.args) << run.err;
        EXPECT_EQ(run.out, c.out) << Join(c.args);
    }
}

// File names are the bytes given, whether or not they are valid UTF-8.
TEST(CliCommandLineTest, FileNamesAreTakenAsBytes) {
    test::TemporaryFolder folder;
    // A file name on Linux may hold any byte but "/" and NUL. The first two names are not valid
    // UTF-8, since neither FF nor 83 can begin a character; the third is valid but not ASCII, and
    // the last has a backslash, a blank and quotes, which must pass without being escaped or
    // split.
    for (const char* name : {"\xff\xfe.txt", "\x83J\x83i.txt", "カナ.txt", "a\\b 'c'.txt"}) {
        const std::string path = folder.CopyIn(Fixture("cli_words_open.txt"), name);
        const CliRun run = RunInProcess({"words", path});
        EXPECT_EQ(run.exitCode, ExitOk) << path << run.err;
        EXPECT_EQ(Lines(run.out).size(), 5u) << path;
    }
    // The message must carry the FF byte unchanged as well, not a replacement character or an
    // escape.
    const std::string missing = folder.Path() + "/\xff-missing.txt";
    EXPECT_EQ(RunInProcess({"words", missing}).err,
              "kanaforge-cli: cannot read " + missing + ": No such file or directory\n");
}

// Checks the parser behind the number options on its own, with limits that the command line does
// not use. The whole text must be digits: a blank, an LF, a sign, a point, an exponent or a
// hexadecimal prefix makes it fail, wherever it stands. "-0" fails too, although its value would
// be in range.
TEST(CliArgumentsTest, WholeNumbersAreDecimalDigitsUpToTheirLimit) {
    constexpr std::uint64_t IntMax = std::numeric_limits<int>::max();
    // At this limit the sum itself could overflow: 18446744073709551616 is 2^64 and would wrap
    // round to 0, which is below any limit. The parser has to notice that while it adds digits,
    // not by comparing the result with max afterwards.
    constexpr std::uint64_t Max64 = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* text;
        std::uint64_t max;
        // Empty for a refused text, which keeps a failure apart from the valid number 0.
        std::optional<std::uint64_t> value;
    } cases[] = {
        {"0", IntMax, 0},
        {"0042", IntMax, 42},
        {"2147483647", IntMax, IntMax},
        {"2147483648", IntMax, std::nullopt},
        {"18446744073709551615", Max64, Max64},
        {"18446744073709551616", Max64, std::nullopt},
        {"", IntMax, std::nullopt},
        {" 5", IntMax, std::nullopt},
        {"5 ", IntMax, std::nullopt},
        {"5\n", IntMax, std::nullopt},
        {"+5", IntMax, std::nullopt},
        {"-0", IntMax, std::nullopt},
        {"0x10", IntMax, std::nullopt},
        {"1e3", IntMax, std::nullopt},
        {"1.0", IntMax, std::nullopt},
        {"\xd9\xa3", IntMax, std::nullopt},  // ARABIC-INDIC DIGIT THREE
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, c.max), c.value) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace kanaforge::cli
