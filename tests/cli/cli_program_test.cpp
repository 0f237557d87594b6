// kanaforge-cli as a program: every write checked (a full disk), a reader
// that goes away (a closed pipe), standard input, and the arguments as the
// bytes exec gives, and an interrupt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "CliRun.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using test::Fixture;
using test::Lines;
using test::ProgramOptions;
using test::ProgramRun;
using test::RunProgram;

std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "'" + arg + "' ";
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every command, help and version included, on a full disk.
const std::vector<std::vector<std::string>> WritingCommands = {
    {"words", Fixture("cli_words_open.txt")},
    {"words", "--sjis", Fixture("cli_words_open.txt")},
    {"model", Fixture("cli_words_open.txt")},
    {"generate", "--count", "100000", Fixture("cli_words_open.txt")},
    {"generate", "--count", "1", Fixture("cli_words_open.txt")},
    {"--help"},
    {"words", "--help"},
    {"--version"},
};

TEST(CliProgramTest, AFailedWriteIsReportedAndEndsWithExitCode2) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const auto& args : WritingCommands) {
        std::ostringstream err;
        EXPECT_EQ(RunCliToFile(args, full, err), ExitUsage) << Join(args);
        EXPECT_EQ(err.str(), "kanaforge-cli: cannot write output: No space left on device\n")
            << Join(args);
    }
    ::close(full);
}

TEST(CliProgramTest, TheProgramReportsAFullDisk) {
    for (const auto& args : WritingCommands) {
        ProgramOptions fullDisk;
        fullDisk.outputFile = "/dev/full";
        const ProgramRun run = RunProgram(args, fullDisk);
        EXPECT_TRUE(run.exited) << Join(args);
        EXPECT_EQ(run.exitCode, ExitUsage) << Join(args);
        EXPECT_EQ(run.err, "kanaforge-cli: cannot write output: No space left on device\n")
            << Join(args);
    }
}

// A reader that takes one line and goes away ends the program at once and
// quietly, as SIGPIPE ends it, whether the program started with SIGPIPE
// ignored or not. Two billion names would take minutes.
TEST(CliProgramTest, AClosedPipeEndsTheProgramQuietly) {
    for (const bool ignored : {false, true}) {
        ProgramOptions oneLineRead;
        oneLineRead.ignoreBrokenPipe = ignored;
        oneLineRead.closeOutputAfterLine = true;
        const ProgramRun run = RunProgram(
            {"generate", "--seed", "1", "--count", "2147483647", Fixture("cli_words_open.txt")},
            oneLineRead);
        EXPECT_EQ(Lines(run.out).size(), 1u) << "ignored " << ignored;
        EXPECT_FALSE(run.exited) << "ignored " << ignored << " exit code " << run.exitCode;
        EXPECT_EQ(run.signal, SIGPIPE) << "ignored " << ignored;
        EXPECT_EQ(run.err, "") << "ignored " << ignored;
    }
}

TEST(CliProgramTest, InProcessAClosedPipeStopsTheCommandWithoutAMessage) {
    ::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::ostringstream err;
    EXPECT_EQ(RunCliToFile({"generate", "--count", "2147483647", Fixture("cli_words_open.txt")},
                           ends[1], err),
              ExitOutputClosed);
    EXPECT_EQ(err.str(), "");
    ::close(ends[1]);
}

// The program writes what RunCli writes, also when it is more than one
// buffer of output.
TEST(CliProgramTest, ProgramOutputIsTheCommandOutput) {
    const std::string corpus = Fixture("cli_words_open.txt");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"words", corpus}, std::vector<std::string>{"model", corpus},
          std::vector<std::string>{"generate", "--seed", "5", "--count", "100000", corpus},
          std::vector<std::string>{"generate", "--sjis", "--seed", "5", "--count", "3", corpus},
          std::vector<std::string>{"--version"}, std::vector<std::string>{"words", "--version"}}) {
        const ProgramRun run = RunProgram(args);
        const test::CliRun expected = test::RunInProcess(args);
        EXPECT_EQ(run.exitCode, ExitOk) << Join(args) << run.err;
        EXPECT_EQ(run.out, expected.out) << Join(args);
        EXPECT_EQ(run.err, "") << Join(args);
    }
    EXPECT_EQ(RunProgram({"--version"}).out, "kanaforge-cli " KANAFORGE_PROJECT_VERSION "\n");
}

// "-" reads standard input, alone or among files, for every command.
TEST(CliProgramTest, DashReadsStandardInput) {
    const std::string corpus = Fixture("cli_words_open.txt");
    const std::string added = Fixture("cli_words_add_unmapped_byte.txt");
    const std::string corpusBytes = ReadFile(corpus);
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> sameAs;  // the same command with files only
    } cases[] = {
        {{"words", "-"}, {"words", corpus}},
        {{"words", added, "-"}, {"words", added, corpus}},
        {{"words", "--sjis", "-", added}, {"words", "--sjis", corpus, added}},
        {{"model", "-"}, {"model", corpus}},
        {{"generate", "--seed", "9", "-"}, {"generate", "--seed", "9", corpus}},
    };
    ProgramOptions corpusInput;
    corpusInput.input = corpusBytes;
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args, corpusInput);
        EXPECT_EQ(run.exitCode, ExitOk) << Join(c.args) << run.err;
        EXPECT_EQ(run.out, test::RunInProcess(c.sameAs).out) << Join(c.args);
    }
    const ProgramRun empty = RunProgram({"words", "-"});
    EXPECT_EQ(empty.exitCode, ExitNoWords);
    EXPECT_EQ(empty.err, "kanaforge-cli: no katakana word found in standard input\n");
}

// Arguments reach the files as the bytes exec gave, in any encoding.
TEST(CliProgramTest, FileNameBytesReachTheFile) {
    test::TemporaryFolder folder;
    const std::string expected = test::RunInProcess({"words", Fixture("cli_words_open.txt")}).out;
    for (const char* name : {"\xff\xfe.txt", "\x83J\x83i.txt", "カナ.txt"}) {
        folder.CopyIn(Fixture("cli_words_open.txt"), name);
        ProgramOptions inFolder;
        inFolder.folder = folder.Path();
        const ProgramRun run = RunProgram({"words", name}, inFolder);
        EXPECT_EQ(run.exitCode, ExitOk) << run.err;
        EXPECT_EQ(run.out, expected) << name;
    }
}

// Input that never ends (a pipe with no writer, a device that never runs
// dry) is read until the user interrupts, and the interrupt ends the
// program as it ends any other.
TEST(CliProgramTest, AnInterruptStopsEndlessInput) {
    test::TemporaryFolder folder;
    const std::string fifo = folder.Path() + "/no-writer";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> cases = {
        {"words", fifo},
        {"words", "/dev/zero"},
        {"model", "--encoding", "utf-8", "/dev/zero"},
        {"generate", "--encoding", "euc-jp", "/dev/zero"},
    };
    ProgramOptions interrupted;
    interrupted.interruptAfter = std::chrono::milliseconds(300);
    for (const auto& args : cases) {
        const ProgramRun run = RunProgram(args, interrupted);
        EXPECT_FALSE(run.exited) << Join(args);
        EXPECT_EQ(run.signal, SIGINT) << Join(args);
        EXPECT_EQ(run.out, "") << Join(args);
    }
}

}  // namespace
}  // namespace kanaforge::cli
