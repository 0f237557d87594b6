/*
 * Runs kanaforge-cli for the tests, either by calling RunCli with string streams or by spawning
 * the built program with pipes on its standard streams. A spawned run keeps a fixed order: the
 * child gets its ends of the pipes, the parent closes its own copies of them, writes the input,
 * reads both outputs until they end, and only then collects the exit status. A descriptor is set
 * to -1 once closed, so a second close does nothing and poll skips it.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "cli/Commands.h"

extern char** environ;

namespace kanaforge::cli::test {
namespace {

constexpr auto ProgramTimeLimit = std::chrono::minutes(1);

// Both ends are close-on-exec, so the child keeps only the copies made for its standard streams.
// If it also held the write end of its own input, it would never see that input end. There is no
// destructor: RunProgram closes the ends.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
};

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Milliseconds from now until then, at least 0.
int MillisecondsUntil(std::chrono::steady_clock::time_point then) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        then - std::chrono::steady_clock::now());
    // Clamped because poll takes a negative time as waiting without limit.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads stdout and stderr of the child until both end or the time is up,
// interrupting it once when the options ask for it. Returns false when the
// time ran out.
bool ReadOutputs(pid_t pid, int& outFd, int& errFd, const ProgramOptions& options,
                 ProgramRun& run) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + ProgramTimeLimit;
    bool interruptPending = options.interruptAfter.count() > 0;
    char buffer[65536];
    while (outFd >= 0 || errFd >= 0) {
        if (interruptPending && MillisecondsUntil(start + options.interruptAfter) == 0) {
            ::kill(pid, SIGINT);
            interruptPending = false;
        }
        int wait = MillisecondsUntil(deadline);
        if (wait == 0) return false;
        // Wakes poll in time for the interrupt even when the child prints nothing.
        if (interruptPending)
            wait = std::min(wait, MillisecondsUntil(start + options.interruptAfter));
        // poll ignores an entry with a negative descriptor and leaves its revents 0, so a closed
        // output needs no case of its own.
        pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (::poll(fds, 2, wait) < 0 && errno != EINTR) return false;
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? outFd : errFd;
            if (fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // 0 is the end of the output; an error ends the reading of this pipe too.
            if (n <= 0) {
                CloseFd(fd);
                continue;
            }
            std::string& text = i == 0 ? run.out : run.err;
            text.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several lines: of "a\nb\nc" only "a\n" is kept. Closing the read
            // end makes the child's next write to it fail as a broken pipe.
            if (i == 0 && options.closeOutputAfterLine && text.find('\n') != std::string::npos) {
                text.erase(text.find('\n') + 1);
                CloseFd(fd);
            }
        }
    }
    return true;
}

}  // namespace

std::string Fixture(const char* name) { return std::string(KANAFORGE_TEST_DATA "/") + name; }

CliRun RunInProcess(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunCli(args, out, err);
    return {exitCode, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The LF at the end adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text
    // gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ProgramRun RunProgram(const std::vector<std::string>& args, const ProgramOptions& options) {
    ProgramRun run;
    // Writing the input to a program that has ended must fail here, not end
    // the test.
    ::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 is not close-on-exec, so it outlives the exec while the original
    // goes.
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    if (options.outputFile.empty()) {
        posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    } else {
        // Leaves -1 for ReadOutputs, which then waits for standard error alone.
        CloseFd(out.read);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputFile.c_str(),
                                         O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    if (!options.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec, so the SIG_IGN set above would reach the child.
    // It is put back to the default unless the test wants it ignored.
    if (!options.ignoreBrokenPipe) {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<std::string> argv0{KANAFORGE_CLI_PROGRAM};
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken once argv0 is complete, since adding to it could move the strings.
    for (std::string& arg : argv0) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, KANAFORGE_CLI_PROGRAM, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While the parent held the write ends of the outputs, their reading would never come to an
    // end.
    CloseFd(in.read);
    CloseFd(out.write);
    CloseFd(err.write);
    EXPECT_EQ(spawned, 0) << "cannot start " << KANAFORGE_CLI_PROGRAM;
    if (spawned == 0) {
        if (!options.input.empty()) {
            (void)!::write(in.write, options.input.data(), options.input.size());
        }
        // Gives the child the end of its input, also when there was none to write.
        CloseFd(in.write);
        if (!ReadOutputs(pid, out.read, err.read, options, run)) {
            ADD_FAILURE() << "kanaforge-cli did not end in time";
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exited = WIFEXITED(status);
        run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    CloseFd(in.write);
    CloseFd(out.read);
    CloseFd(err.read);
    return run;
}

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the six X in place, so pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kanaforge-cli-XXXXXX");
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::CopyIn(const std::string& from, const std::string& name) const {
    const std::string to = path_ + "/" + name;
    // Throws when name is already in the folder, as copy_file does not overwrite by default.
    std::filesystem::copy_file(from, to);
    return to;
}

}  // namespace kanaforge::cli::test
